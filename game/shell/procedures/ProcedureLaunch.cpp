/*
 * Applies the stored or default settings in one synchronous pass and leaves on the first update.
 * The order in OnEnter matters: the resource variant is derived from the language that has just
 * been set. Each stored setting that is missing has a default, so a first run goes through the
 * same steps as later ones.
 */
#include "game/shell/procedures/ProcedureLaunch.h"

#include "game/base/Constant.h"
#include "game/base/GameEntry.h"
#include "game/base/Global.h"
#include "game/base/ResolutionAdapter.h"
#include "game/data/SoundExtension.h"
#include "game/host/LanguageSetting.h"
#include "game/progress/PersistentDataComponent.h"
#include "game/shell/BuildDataComponent.h"
#include "game/shell/procedures/ProcedureSplash.h"
#include "game/ui/FullScreenSetting.h"
#include "game/ui/HBSDKManager.h"

namespace Vedevuz {

void ProcedureLaunch::OnEnter(ProcedureOwner& /*owner*/) {
    GameEntry::BuildData().InitBuildInfo();
    InitLanguageSettings();
    InitCurrentVariant();
    InitQualitySettings();
    InitSoundSettings();
    FullScreenSetting::Apply();
    GameEntry::BuildData().InitDefaultDictionary();
    ResolutionAdapter::Init();
    // The coin count is read when the timer fires, not when it is started, so the event carries
    // the player's count at that moment.
    Global::StartTimer([] {
        HBSDKManager& sdk = GameEntry::SDKManager();
        sdk.PlayTimeObj.coin = GameEntry::PersistentData().GetCoinCount();
        sdk.SendEvent(SDKStatisticsEventType::PlayTime);
    });
}

void ProcedureLaunch::OnUpdate(ProcedureOwner& owner, float /*elapseSeconds*/, float /*realElapseSeconds*/) {
    owner.ChangeState<ProcedureSplash>();
}

void ProcedureLaunch::InitLanguageSettings() {
    LocalizationManager& localization = GameEntry::Localization();
    // A language forced on the command line stands for the editor's explicit language: it wins
    // for this run and leaves the stored choice alone.
    if (GameEntry::Base().ForcedLanguage()) {
        localization.SetLanguage(*GameEntry::Base().ForcedLanguage());
        return;
    }
    // A usable stored choice ends the search and is not written again.
    if (const std::optional<Language> stored = LanguageSetting::Stored()) {
        localization.SetLanguage(*stored);
        return;
    }
    // Nothing usable stored: the device's language when the texts exist in it, else English,
    // which is then stored (as it is in place of a faulty stored value, already logged).
    Language language = localization.SystemLanguage();
    // Stored() gave nothing, so a setting that exists all the same is one that could not be used.
    const bool faulty = GameEntry::Setting().HasSetting(Constant::Setting::Language);
    if (!LanguageSetting::IsSupported(language)) language = Language::English;
    // A supported device language with no setting is used but not stored, so the next start
    // follows the device again. An unsupported one becomes English and is stored.
    if (faulty || language != localization.SystemLanguage()) LanguageSetting::Store(language);
    localization.SetLanguage(language);
}

// Needs the language to be set already. In editor resource mode no variant is chosen.
void ProcedureLaunch::InitCurrentVariant() {
    if (GameEntry::Base().EditorResourceMode()) return;
    GameEntry::Resource().SetCurrentVariant(LanguageSetting::ResourceVariant(GameEntry::Localization().GetLanguage()));
}

void ProcedureLaunch::InitQualitySettings() {
    // The level for this device model is only the default: a stored quality level wins, and the
    // default is not written back.
    const auto defaultQuality = static_cast<int>(
        GameEntry::BuildData().GetDeviceModelConfig().GetDefaultQualityLevel(GameEntry::GetEngine().Device().Model));
    const int quality = GameEntry::Setting().GetInt(Constant::Setting::QualityLevel, defaultQuality);
    GameEntry::GetEngine().SetQualityLevel(quality, true);
}

// Music starts at 0.3 and effects at full volume until the player has stored other values; neither
// default is saved here.
void ProcedureLaunch::InitSoundSettings() {
    SettingManager& setting = GameEntry::Setting();
    SoundExtension::Mute(SoundExtension::kMusicGroup, setting.GetBool(Constant::Setting::MusicMuted, false));
    SoundExtension::SetVolume(SoundExtension::kMusicGroup, setting.GetFloat(Constant::Setting::MusicVolume, 0.3f));
    SoundExtension::Mute(SoundExtension::kSoundGroup, setting.GetBool(Constant::Setting::SoundMuted, false));
    SoundExtension::SetVolume(SoundExtension::kSoundGroup, setting.GetFloat(Constant::Setting::SoundVolume, 1.0f));
    const bool vibrate = setting.GetBool(Constant::Setting::VibrateSwitch, true);
    // Writing the value back makes the switch exist in the settings after the first launch, with
    // true as its starting value.
    setting.SetBool(Constant::Setting::VibrateSwitch, vibrate);
    setting.Save();
}

} // namespace Vedevuz
