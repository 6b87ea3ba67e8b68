// Font list texts ("UI/UIFonts/Fonts.json"): any input maps the fonts it can and names each
// problem with the list's file or the font it is about; choosing the files of a font in every
// language never fails.
#include "FuzzSupport.h"
#include "game/host/FontLocator.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace Vedevuz;
    Fuzz::QuietLog();
    const Fuzz::TempFolder& folder = Fuzz::ProcessFolder();
    folder.Write("UI/UIFonts/Fonts.json", Fuzz::Text(data, size));
    ResourceLoader resources(folder.Path());
    for (const std::string& problem : FontLocator::MapSystemFonts(resources))
        if (problem.find("Fonts.json") == std::string::npos && problem.rfind("Font '", 0) != 0) std::abort();
    for (const Language language : {Language::English, Language::ChineseSimplified, Language::ChineseTraditional})
        static_cast<void>(FontLocator::FontFilesFor(resources, "ARLRDBD", language));
    return 0;
}
