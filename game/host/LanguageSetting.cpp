// The stored language choice.
#include "game/host/LanguageSetting.h"

#include "engine/core/Log.h"
#include "game/base/Constant.h"
#include "game/base/GameEntry.h"

#include <algorithm>

namespace Vedevuz {

// ParseLanguage succeeding is not enough for Stored: the language must also be in kLanguages,
// which this tests.
bool LanguageSetting::IsSupported(Language language) {
    return std::find(kLanguages.begin(), kLanguages.end(), language) != kLanguages.end();
}

std::optional<Language> LanguageSetting::Stored() {
    const std::string key = Constant::Setting::Language;
    SettingManager& settings = GameEntry::Setting();
    // Comes first so that a setting not yet made reads as none without an error in the log.
    if (!settings.HasSetting(key)) return std::nullopt;
    // Checked before the text is read, so a number gets its own message instead of being treated
    // as a misspelt name.
    if (!settings.HoldsText(key)) {
        Log::Error("Setting '" + key + "' is stored as a number, not as a language name; it is not used");
        return std::nullopt;
    }
    const std::string stored = settings.GetString(key);
    const std::optional<Language> language = ParseLanguage(stored);
    if (!language || !IsSupported(*language)) {
        Log::Error("Setting '" + key + "' holds \"" + stored +
                   "\", which is not English, ChineseSimplified or ChineseTraditional; it is not used");
        return std::nullopt;
    }
    return language;
}

// Expects one of kLanguages. Another language would be written without complaint, but Stored would
// then log an error and read it as none.
void LanguageSetting::Store(Language language) {
    GameEntry::Setting().SetString(Constant::Setting::Language, LanguageName(language));
    GameEntry::Setting().Save();
}

const char* LanguageSetting::ResourceVariant(Language language) {
    switch (language) {
    case Language::ChineseSimplified: return "zh-cn";
    case Language::ChineseTraditional: return "zh-tw";
    // English shares this branch with the languages that have no variant of their own.
    default: return "en-us";
    }
}

const char* LanguageSetting::NameKey(Language language) {
    switch (language) {
    case Language::ChineseSimplified: return "Settings_Lang_ChineseSimplified";
    case Language::ChineseTraditional: return "Settings_Lang_ChineseTraditional";
    default: return "Settings_Lang_English";
    }
}

} // namespace Vedevuz
