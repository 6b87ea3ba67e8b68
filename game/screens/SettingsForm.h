// The settings dialog: sound, music, vibration and full-screen switches, the language and the
// way to a fresh start. Each switch shows exactly one of its two images (on or off). Sound and
// music mute their sound groups (stored by the sound helper); vibration is the stored
// "Setting.VibrateSwitch", on when never set; full screen is "Setting.FullScreen" (the window's
// F11 switches it too, and the switch follows). The three language buttons switch every open
// text at once; the current language's button carries the selection mark. "Reset progress"
// asks first (ResetConfirmForm).
#pragma once

#include "engine/objects/GameObject.h"
#include "engine/ui/TextComponents.h"
#include "framework/localization/LocalizationManager.h"
#include "game/host/LanguageSetting.h"
#include "game/ui/UGuiForm.h"

#include <array>
#include <string>

namespace Vedevuz {

class SettingsForm : public UGuiForm {
public:
    static constexpr const char* kSoundOnPath = "Panel_Settings/Row_Sound/Button_Sound/Image_On";
    static constexpr const char* kSoundOffPath = "Panel_Settings/Row_Sound/Button_Sound/Image_Off";
    static constexpr const char* kMusicOnPath = "Panel_Settings/Row_Music/Button_Music/Image_On";
    static constexpr const char* kMusicOffPath = "Panel_Settings/Row_Music/Button_Music/Image_Off";
    static constexpr const char* kVibrationOnPath = "Panel_Settings/Row_Vibration/Button_Vibration/Image_On";
    static constexpr const char* kVibrationOffPath = "Panel_Settings/Row_Vibration/Button_Vibration/Image_Off";
    static constexpr const char* kFullScreenOnPath = "Panel_Settings/Row_FullScreen/Button_FullScreen/Image_On";
    static constexpr const char* kFullScreenOffPath = "Panel_Settings/Row_FullScreen/Button_FullScreen/Image_Off";
    // The language buttons, in the order of LanguageSetting::kLanguages; each has "Image_Selected".
    static constexpr std::array<const char*, 3> kLanguageButtonPaths{
        "Panel_Settings/Row_Language/Button_English", "Panel_Settings/Row_Language/Button_ChineseSimplified",
        "Panel_Settings/Row_Language/Button_ChineseTraditional"};
    static constexpr const char* kResetButtonPath = "Panel_Settings/Button_Reset";
    // The line naming the game controller in use ("Settings_Controller"), or that none is
    // connected ("Settings_NoController").
    static constexpr const char* kControllerTextPath = "Panel_Settings/Text_Controller";

    // Binds the toggles, the language buttons, the reset and BtnCloseClicked for the layout and
    // finds the images.
    void OnInit(const std::any& userData) override;
    // Plays the root's "Frame_BG_Shadow_In" and shows the switches and the language as they stand.
    void OnOpen(const std::any& userData) override;
    // Rewinds every tween.
    void OnClose(bool isShutdown, const std::any& userData) override;
    // The full-screen switch follows a change made by the window's key, the controller line a
    // controller plugged in or out.
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    // The texts in the new language, and the selection mark on its button.
    void OnLanguageChanged() override;

    // Mutes the group when it was not muted, unmutes it when it was; the switch shows the new state.
    void ToggleSound();
    void ToggleMusic();
    // Inverts "Setting.VibrateSwitch", shows it, stores it and saves the settings.
    void ToggleVibration();
    // Inverts the full-screen mode, shows it, stores it and saves the settings.
    void ToggleFullScreen();
    // Switches the game to language (nothing for the current one); the texts change when its
    // dictionary has been read, in the loader's next update.
    void SelectLanguage(Language language);
    // Opens the reset question (ResetConfirmForm) over the dialog.
    void BtnResetClicked();
    // Closes at once, without a sound.
    void BtnCloseClicked();

    GameObject* ImgSoundOn = nullptr;
    GameObject* ImgSoundOff = nullptr;
    GameObject* ImgMusicOn = nullptr;
    GameObject* ImgMusicOff = nullptr;
    GameObject* ImgVibrationOn = nullptr;
    GameObject* ImgVibrationOff = nullptr;
    GameObject* ImgFullScreenOn = nullptr;
    GameObject* ImgFullScreenOff = nullptr;
    // The selection marks of the language buttons, in the order of LanguageSetting::kLanguages.
    std::array<GameObject*, LanguageSetting::kLanguages.size()> ImgLanguageSelected{};

private:
    // Exactly one of the pair is active: on when isOn.
    static void ShowSwitch(GameObject* on, GameObject* off, bool isOn);
    void ToggleGroup(const char* group, GameObject* on, GameObject* off);
    void ShowLanguage();
    void ShowController();
    bool m_ShownFullScreen = false;
    std::string m_ShownController;
    UIText* m_ControllerText = nullptr;
};

} // namespace Vedevuz
