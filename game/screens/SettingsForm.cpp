// The settings dialog.
#include "game/screens/SettingsForm.h"

#include "engine/anim/TweenSystem.h"
#include "engine/core/Log.h"
#include "engine/prefab/MethodBindings.h"
#include "game/base/Constant.h"
#include "game/base/GameEntry.h"
#include "game/base/TraceEvent.h"
#include "game/data/SoundExtension.h"
#include "game/host/LocalizeFormatHelper.h"
#include "game/screens/LanguageSwitch.h"
#include "game/ui/ActivityHelper.h"
#include "game/ui/FormAnimations.h"
#include "game/ui/FullScreenSetting.h"
#include "game/ui/UIExtension.h"
#include "game/ui/UIFormId.h"

#include <string>
#include <string_view>

namespace Vedevuz {

namespace {

// The state of the switches as the mixer and the settings hold them now, and the language.
nlohmann::ordered_json SwitchStates() {
    // Mute flags are inverted so that true means "on" for every switch. The values are read at the
    // time of the call, so a toggle has to apply its change before it traces them.
    return {{"sound", !SoundExtension::IsMuted(SoundExtension::kSoundGroup)},
            {"music", !SoundExtension::IsMuted(SoundExtension::kMusicGroup)},
            {"vibration", ActivityHelper::VibrationOn()},
            {"fullscreen", FullScreenSetting::IsOn()},
            {"language", LanguageName(GameEntry::Localization().GetLanguage())}};
}

} // namespace

void SettingsForm::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    MethodBindings bindings;
    bindings.Add("ToggleSound", [this] { ToggleSound(); });
    bindings.Add("ToggleMusic", [this] { ToggleMusic(); });
    bindings.Add("ToggleVibration", [this] { ToggleVibration(); });
    bindings.Add("ToggleFullScreen", [this] { ToggleFullScreen(); });
    // Builds one binding name per language, "Select" followed by LanguageName, which the layout's
    // buttons have to use. The language is captured by value because the loop variable is gone by
    // the time a button is pressed.
    for (const Language language : LanguageSetting::kLanguages)
        bindings.Add(std::string("Select") + LanguageName(language), [this, language] { SelectLanguage(language); });
    bindings.Add("BtnResetClicked", [this] { BtnResetClicked(); });
    bindings.Add("BtnCloseClicked", [this] { BtnCloseClicked(); });
    BindMethods(Object(), bindings, UIFormAssetName());
    // Searches inactive objects too, since one image of each on/off pair is normally hidden. A
    // missing image is logged and stays null, which ShowSwitch and ShowLanguage tolerate, so the
    // rest of the dialog keeps working.
    const auto find = [this](const std::string& path) {
        GameObject* found = Object().FindIncludingInactive(path);
        if (found == nullptr) Log::Error("SettingsForm: the layout has no switch image at '" + path + "'");
        return found;
    };
    ImgSoundOn = find(kSoundOnPath);
    ImgSoundOff = find(kSoundOffPath);
    ImgMusicOn = find(kMusicOnPath);
    ImgMusicOff = find(kMusicOffPath);
    ImgVibrationOn = find(kVibrationOnPath);
    ImgVibrationOff = find(kVibrationOffPath);
    ImgFullScreenOn = find(kFullScreenOnPath);
    ImgFullScreenOff = find(kFullScreenOffPath);
    // Index i ties a button path to LanguageSetting::kLanguages[i], whose length also sizes
    // ImgLanguageSelected. A new language therefore needs an entry at the same position in both
    // lists.
    for (std::size_t i = 0; i < kLanguageButtonPaths.size(); ++i)
        ImgLanguageSelected[i] = find(std::string(kLanguageButtonPaths[i]) + "/Image_Selected");
    GameObject* controller = Object().FindIncludingInactive(kControllerTextPath);
    m_ControllerText = controller != nullptr ? controller->GetComponent<UIText>() : nullptr;
    if (m_ControllerText == nullptr) Log::Error(std::string("SettingsForm: the layout has no controller text at '") + kControllerTextPath + "'");
}

void SettingsForm::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    // Without such a tween on the root the dialog simply appears unanimated.
    if (Tween* in = FormAnimations::FirstOwnWithId(Object(), "Frame_BG_Shadow_In"))
        FormAnimations::PlayOnOwnerOf(in, "Frame_BG_Shadow_In");
    // The images are set from the live state on each opening, because settings such as full screen
    // can change while the dialog is closed.
    ShowSwitch(ImgVibrationOn, ImgVibrationOff, ActivityHelper::VibrationOn());
    ShowSwitch(ImgMusicOn, ImgMusicOff, !SoundExtension::IsMuted(SoundExtension::kMusicGroup));
    ShowSwitch(ImgSoundOn, ImgSoundOff, !SoundExtension::IsMuted(SoundExtension::kSoundGroup));
    // Remembered so that OnUpdate can tell a later change from what is already on show.
    m_ShownFullScreen = FullScreenSetting::IsOn();
    ShowSwitch(ImgFullScreenOn, ImgFullScreenOff, m_ShownFullScreen);
    ShowLanguage();
    ShowController();
    TraceEvent("settings_open", SwitchStates());
}

void SettingsForm::OnClose(bool isShutdown, const std::any& userData) {
    UGuiForm::OnClose(isShutdown, userData);
    TweenSystem::RewindAll(Object(), true);
}

void SettingsForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    UGuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
    // The name is compared on every update, but the text is rebuilt only when it differs. This
    // check stands before the full-screen one, which returns early when nothing has changed.
    if (GameEntry::GetEngine().GetInput().ControllerName() != m_ShownController) ShowController();
    if (FullScreenSetting::IsOn() == m_ShownFullScreen) return;
    m_ShownFullScreen = FullScreenSetting::IsOn();
    ShowSwitch(ImgFullScreenOn, ImgFullScreenOff, m_ShownFullScreen);
}

void SettingsForm::OnLanguageChanged() {
    UGuiForm::OnLanguageChanged();
    ShowLanguage();
    // Called directly because the controller's name has not changed, so the comparison in OnUpdate
    // would leave the line in the old language.
    ShowController();
}

void SettingsForm::ShowController() {
    // Stored even when the layout has no text for it; otherwise OnUpdate would see a difference on
    // every update and call this again each time.
    m_ShownController = GameEntry::GetEngine().GetInput().ControllerName();
    if (m_ControllerText == nullptr) return;
    // An empty name stands for no controller; any other name is put into the localised pattern.
    m_ControllerText->SetText(m_ShownController.empty()
                                  ? LocalizeFormatHelper::GetLocalizedString("Settings_NoController")
                                  : LocalizeFormatHelper::FormatValue(LocalizeFormatHelper::GetLocalizedString("Settings_Controller"),
                                                                      m_ShownController));
}

void SettingsForm::ShowLanguage() {
    const Language current = GameEntry::Localization().GetLanguage();
    // A current language that is not in kLanguages leaves all the marks off.
    for (std::size_t i = 0; i < ImgLanguageSelected.size(); ++i)
        if (ImgLanguageSelected[i] != nullptr) ImgLanguageSelected[i]->SetActive(LanguageSetting::kLanguages[i] == current);
}

void SettingsForm::ShowSwitch(GameObject* on, GameObject* off, bool isOn) {
    if (on != nullptr) on->SetActive(isOn);
    if (off != nullptr) off->SetActive(!isOn);
}

void SettingsForm::ToggleGroup(const char* group, GameObject* on, GameObject* off) {
    const bool wasMuted = SoundExtension::IsMuted(group);
    SoundExtension::Mute(group, !wasMuted);
    // The old mute state is also the new switch state: a group that was muted is now audible, so
    // wasMuted true shows the "on" image.
    ShowSwitch(on, off, wasMuted);
    TraceEvent("settings_toggle", SwitchStates());
}

void SettingsForm::ToggleSound() { ToggleGroup(SoundExtension::kSoundGroup, ImgSoundOn, ImgSoundOff); }

void SettingsForm::ToggleMusic() { ToggleGroup(SoundExtension::kMusicGroup, ImgMusicOn, ImgMusicOff); }

void SettingsForm::ToggleVibration() {
    const bool on = !ActivityHelper::VibrationOn();
    ShowSwitch(ImgVibrationOn, ImgVibrationOff, on);
    // Unlike the sound groups, whose helper stores their state, this setting is written and saved
    // here. It has to be written before the trace, which reads the vibration state again.
    GameEntry::Setting().SetBool(Constant::Setting::VibrateSwitch, on);
    GameEntry::Setting().Save();
    TraceEvent("settings_toggle", SwitchStates());
}

void SettingsForm::ToggleFullScreen() {
    FullScreenSetting::Toggle();
    // Reads the mode back instead of assuming that it flipped, so the image shows the mode
    // actually in force. Updating the remembered value also spares OnUpdate from handling the same
    // change again.
    m_ShownFullScreen = FullScreenSetting::IsOn();
    ShowSwitch(ImgFullScreenOn, ImgFullScreenOff, m_ShownFullScreen);
    TraceEvent("settings_toggle", SwitchStates());
}

void SettingsForm::SelectLanguage(Language language) {
    // Pressing the current language neither traces nor reloads anything.
    if (language == GameEntry::Localization().GetLanguage()) return;
    TraceEvent("settings_language", {{"language", LanguageName(language)}});
    // The selection mark is not moved here; it follows in OnLanguageChanged, so it changes
    // together with the texts.
    LanguageSwitch::Switch(language);
}

void SettingsForm::BtnResetClicked() {
    UIManager& ui = GameEntry::UI();
    // A form that is still loading counts as well, so a quick second press does not open the
    // question twice.
    if (UIExtension::IsUIFormOpenOrLoading(ui, UIFormId::ResetConfirmForm)) return;
    if (!UIExtension::OpenUIForm(ui, UIFormId::ResetConfirmForm))
        Log::Error("SettingsForm: the reset question cannot open: ResetConfirmForm (form id " +
                   std::to_string(static_cast<int>(UIFormId::ResetConfirmForm)) + ") has no row in table 'UIForm'");
}

// There is nothing to save or undo here, since each switch applies its change when pressed.
void SettingsForm::BtnCloseClicked() { Close(true); }

} // namespace Vedevuz
