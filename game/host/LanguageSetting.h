// The player's language as the settings keep it ("Setting.Language", spelt as the localisation
// manager spells languages): the languages the game's texts exist in, the stored choice read
// with its faults reported, and the resource variant of each language.
#pragma once

#include "framework/localization/LocalizationManager.h"

#include <array>
#include <optional>

namespace Vedevuz {

class LanguageSetting {
public:
    // The languages the game's texts exist in, in the order the settings dialog offers them.
    static constexpr std::array<Language, 3> kLanguages{Language::English, Language::ChineseSimplified,
                                                        Language::ChineseTraditional};

    static bool IsSupported(Language language);
    // The stored language; none when nothing is stored. A stored value that is not text, or
    // names no language the game's texts exist in, is logged as an error naming the key and the
    // value, and reads as none.
    static std::optional<Language> Stored();
    // Stores language and saves the settings.
    static void Store(Language language);
    // The packaged resources' variant of a language: "zh-cn", "zh-tw", else "en-us".
    static const char* ResourceVariant(Language language);
    // The dictionary key of the language's own name ("Settings_Lang_English", ...).
    static const char* NameKey(Language language);
};

} // namespace Vedevuz
