// Finds the files of the game's fonts: a font shipped in the asset folder is used as it is; other
// font names are served from the first existing system font that "UI/UIFonts/Fonts.json" lists.
#pragma once

#include "framework/resource/ResourceLoader.h"

#include <string>
#include <vector>

namespace Vedevuz {

class FontLocator {
public:
    static constexpr const char* kFontMapAsset = "Assets/Game/UI/UIFonts/Fonts.json";

    // Without a list nothing is mapped. Maps every listed font that is not shipped to its first existing candidate. Returns the
    // problems found (a damaged list, a font none of whose candidates exists), each naming the
    // font and the files tried; the load of such a font then fails with its own message.
    static std::vector<std::string> MapSystemFonts(ResourceLoader& resources);
};

} // namespace Vedevuz
