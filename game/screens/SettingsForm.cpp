// The settings dialog.
#include "game/screens/SettingsForm.h"

#include "engine/anim/TweenSystem.h"
#include "engine/core/Log.h"
#include "engine/prefab/MethodBindings.h"
#include "framework/trace/TraceRecorder.h"
#include "game/base/Constant.h"
#include "game/base/GameEntry.h"
#include "game/data/SoundExtension.h"
#include "game/ui/ActivityHelper.h"
#include "game/ui/FormAnimations.h"

#include <string>
#include <string_view>

namespace Vedevuz {

namespace {

// The state of the three switches as the mixer and the settings hold them now.
nlohmann::ordered_json SwitchStates() {
    return {{"sound", !SoundExtension::IsMuted(SoundExtension::kSoundGroup)},
            {"music", !SoundExtension::IsMuted(SoundExtension::kMusicGroup)},
            {"vibration", ActivityHelper::VibrationOn()}};
}

void Trace(std::string_view event, const nlohmann::ordered_json& fields) {
    TraceRecorder& trace = GameEntry::Trace();
    if (trace.IsOpen()) trace.Write(event, fields);
}

} // namespace

void SettingsForm::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    MethodBindings bindings;
    bindings.Add("ToggleSound", [this] { ToggleSound(); });
    bindings.Add("ToggleMusic", [this] { ToggleMusic(); });
    bindings.Add("ToggleVibration", [this] { ToggleVibration(); });
    bindings.Add("BtnCloseClicked", [this] { BtnCloseClicked(); });
    BindMethods(Object(), bindings, UIFormAssetName());
    const auto find = [this](const char* path) {
        GameObject* found = Object().FindIncludingInactive(path);
        if (found == nullptr)
            Log::Error(std::string("SettingsForm: the layout has no switch image at '") + path + "'");
        return found;
    };
    ImgSoundOn = find(kSoundOnPath);
    ImgSoundOff = find(kSoundOffPath);
    ImgMusicOn = find(kMusicOnPath);
    ImgMusicOff = find(kMusicOffPath);
    ImgVibrationOn = find(kVibrationOnPath);
    ImgVibrationOff = find(kVibrationOffPath);
}

void SettingsForm::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    if (Tween* in = FormAnimations::FirstOwnWithId(Object(), "Frame_BG_Shadow_In"))
        FormAnimations::PlayOnOwnerOf(in, "Frame_BG_Shadow_In");
    ShowSwitch(ImgVibrationOn, ImgVibrationOff, ActivityHelper::VibrationOn());
    ShowSwitch(ImgMusicOn, ImgMusicOff, !SoundExtension::IsMuted(SoundExtension::kMusicGroup));
    ShowSwitch(ImgSoundOn, ImgSoundOff, !SoundExtension::IsMuted(SoundExtension::kSoundGroup));
    Trace("settings_open", SwitchStates());
}

void SettingsForm::OnClose(bool isShutdown, const std::any& userData) {
    UGuiForm::OnClose(isShutdown, userData);
    TweenSystem::RewindAll(Object(), true);
}

void SettingsForm::ShowSwitch(GameObject* on, GameObject* off, bool isOn) {
    if (on != nullptr) on->SetActive(isOn);
    if (off != nullptr) off->SetActive(!isOn);
}

void SettingsForm::ToggleGroup(const char* group, GameObject* on, GameObject* off) {
    const bool wasMuted = SoundExtension::IsMuted(group);
    SoundExtension::Mute(group, !wasMuted);
    ShowSwitch(on, off, wasMuted);
    Trace("settings_toggle", SwitchStates());
}

void SettingsForm::ToggleSound() { ToggleGroup(SoundExtension::kSoundGroup, ImgSoundOn, ImgSoundOff); }

void SettingsForm::ToggleMusic() { ToggleGroup(SoundExtension::kMusicGroup, ImgMusicOn, ImgMusicOff); }

void SettingsForm::ToggleVibration() {
    const bool on = !ActivityHelper::VibrationOn();
    ShowSwitch(ImgVibrationOn, ImgVibrationOff, on);
    GameEntry::Setting().SetBool(Constant::Setting::VibrateSwitch, on);
    GameEntry::Setting().Save();
    Trace("settings_toggle", SwitchStates());
}

void SettingsForm::BtnCloseClicked() { Close(true); }

} // namespace Vedevuz
