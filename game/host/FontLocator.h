// Finds the files of the game's fonts: a font shipped in the asset folder is used as it is; other
// font names are served from the first existing system font that "UI/UIFonts/Fonts.json" lists,
// per language where the list names one (the Chinese languages need CJK glyphs), followed by
// the list's fallback fonts for characters the chosen font lacks.
#pragma once

#include "framework/localization/LocalizationManager.h"
#include "framework/resource/ResourceLoader.h"

#include <filesystem>
#include <string>
#include <vector>

namespace Vedevuz {

// The files that draw one font in one language: the font itself first, then the fallbacks.
struct FontFileChoice {
    std::vector<std::filesystem::path> Files;    // empty: the font cannot be drawn
    std::vector<std::filesystem::path> Embolden; // files of Files the list draws with a synthetic bold
    std::vector<std::string> Problems;           // what was wrong or missing, each naming the font
};

class FontLocator {
public:
    static constexpr const char* kFontMapAsset = "Assets/Game/UI/UIFonts/Fonts.json";

    // Without a list nothing is mapped. Maps every listed font that is not shipped to its first existing candidate. Returns the
    // problems found (a damaged list, a font none of whose candidates exists), each naming the
    // font and the files tried; the load of such a font then fails with its own message.
    static std::vector<std::string> MapSystemFonts(ResourceLoader& resources);

    // The files to draw fontName with in language, first existing of each step:
    // "Localization/<Language>/Fonts/<name>.TTF" when shipped; else the list's
    // "languages"."<Language>"."<name>" files; else the font's own file (shipped under
    // "UI/UIFonts/" or mapped) or the list's "fonts"."<name>" files. Then every existing file of
    // "fallback" not chosen already. Files listed in "embolden" (faces with one weight only) are
    // named in Embolden. A language list none of whose files exists is a problem
    // (the font's own file is used instead); no font file at all leaves Files empty.
    static FontFileChoice FontFilesFor(const ResourceLoader& resources, const std::string& fontName, Language language);
};

} // namespace Vedevuz
