#include "game/shell/procedures/ProcedureLaunch.h"

#include "game/base/Constant.h"
#include "game/base/GameEntry.h"
#include "game/base/Global.h"
#include "game/base/ResolutionAdapter.h"
#include "game/data/SoundExtension.h"
#include "game/progress/PersistentDataComponent.h"
#include "game/shell/BuildDataComponent.h"
#include "game/shell/procedures/ProcedureSplash.h"
#include "game/ui/HBSDKManager.h"

namespace Vedevuz {

void ProcedureLaunch::OnEnter(ProcedureOwner& /*owner*/) {
    GameEntry::BuildData().InitBuildInfo();
    InitLanguageSettings();
    InitCurrentVariant();
    InitQualitySettings();
    InitSoundSettings();
    GameEntry::BuildData().InitDefaultDictionary();
    ResolutionAdapter::Init();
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
    // A language forced on the command line stands for the editor's explicit language.
    if (GameEntry::Base().ForcedLanguage()) {
        localization.SetLanguage(*GameEntry::Base().ForcedLanguage());
        return;
    }
    Language language = localization.SystemLanguage();
    const std::string stored = GameEntry::Setting().GetString(Constant::Setting::Language);
    if (!stored.empty()) language = ParseLanguage(stored).value_or(Language::Unspecified);
    if (language != Language::ChineseSimplified && language != Language::ChineseTraditional &&
        language != Language::English) {
        language = Language::English;
        GameEntry::Setting().SetString(Constant::Setting::Language, LanguageName(Language::English));
        GameEntry::Setting().Save();
    }
    localization.SetLanguage(language);
}

void ProcedureLaunch::InitCurrentVariant() {
    if (GameEntry::Base().EditorResourceMode()) return;
    switch (GameEntry::Localization().GetLanguage()) {
    case Language::ChineseSimplified: GameEntry::Resource().SetCurrentVariant("zh-cn"); break;
    case Language::ChineseTraditional: GameEntry::Resource().SetCurrentVariant("zh-tw"); break;
    default: GameEntry::Resource().SetCurrentVariant("en-us"); break;
    }
}

void ProcedureLaunch::InitQualitySettings() {
    const auto defaultQuality = static_cast<int>(
        GameEntry::BuildData().GetDeviceModelConfig().GetDefaultQualityLevel(GameEntry::GetEngine().Device().Model));
    const int quality = GameEntry::Setting().GetInt(Constant::Setting::QualityLevel, defaultQuality);
    GameEntry::GetEngine().SetQualityLevel(quality, true);
}

void ProcedureLaunch::InitSoundSettings() {
    SettingManager& setting = GameEntry::Setting();
    SoundExtension::Mute(SoundExtension::kMusicGroup, setting.GetBool(Constant::Setting::MusicMuted, false));
    SoundExtension::SetVolume(SoundExtension::kMusicGroup, setting.GetFloat(Constant::Setting::MusicVolume, 0.3f));
    SoundExtension::Mute(SoundExtension::kSoundGroup, setting.GetBool(Constant::Setting::SoundMuted, false));
    SoundExtension::SetVolume(SoundExtension::kSoundGroup, setting.GetFloat(Constant::Setting::SoundVolume, 1.0f));
    const bool vibrate = setting.GetBool(Constant::Setting::VibrateSwitch, true);
    setting.SetBool(Constant::Setting::VibrateSwitch, vibrate);
    setting.Save();
}

} // namespace Vedevuz
