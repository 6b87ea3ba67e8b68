// The settings dialog: sound, music and vibration switches. Each switch shows exactly one of its
// two images (on or off). Sound and music mute their sound groups (stored by the sound helper);
// vibration is the stored "Setting.VibrateSwitch", on when never set.
#pragma once

#include "engine/objects/GameObject.h"
#include "game/ui/UGuiForm.h"

namespace Vedevuz {

class SettingsForm : public UGuiForm {
public:
    static constexpr const char* kSoundOnPath = "Panel_Settings/Row_Sound/Button_Sound/Image_On";
    static constexpr const char* kSoundOffPath = "Panel_Settings/Row_Sound/Button_Sound/Image_Off";
    static constexpr const char* kMusicOnPath = "Panel_Settings/Row_Music/Button_Music/Image_On";
    static constexpr const char* kMusicOffPath = "Panel_Settings/Row_Music/Button_Music/Image_Off";
    static constexpr const char* kVibrationOnPath = "Panel_Settings/Row_Vibration/Button_Vibration/Image_On";
    static constexpr const char* kVibrationOffPath = "Panel_Settings/Row_Vibration/Button_Vibration/Image_Off";

    // Binds the three toggles and BtnCloseClicked for the layout and finds the six images.
    void OnInit(const std::any& userData) override;
    // Plays the root's "Frame_BG_Shadow_In" and shows the three switches as they stand.
    void OnOpen(const std::any& userData) override;
    // Rewinds every tween.
    void OnClose(bool isShutdown, const std::any& userData) override;

    // Mutes the group when it was not muted, unmutes it when it was; the switch shows the new state.
    void ToggleSound();
    void ToggleMusic();
    // Inverts "Setting.VibrateSwitch", shows it, stores it and saves the settings.
    void ToggleVibration();
    // Closes at once, without a sound.
    void BtnCloseClicked();

    GameObject* ImgSoundOn = nullptr;
    GameObject* ImgSoundOff = nullptr;
    GameObject* ImgMusicOn = nullptr;
    GameObject* ImgMusicOff = nullptr;
    GameObject* ImgVibrationOn = nullptr;
    GameObject* ImgVibrationOff = nullptr;

private:
    // Exactly one of the pair is active: on when isOn.
    static void ShowSwitch(GameObject* on, GameObject* off, bool isOn);
    void ToggleGroup(const char* group, GameObject* on, GameObject* off);
};

} // namespace Vedevuz
