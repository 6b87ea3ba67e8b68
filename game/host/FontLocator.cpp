#include "game/host/FontLocator.h"

#include "game/shell/AssetUtility.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace Vedevuz {

std::vector<std::string> FontLocator::MapSystemFonts(ResourceLoader& resources) {
    std::vector<std::string> problems;
    const auto mapFile = resources.ResolvePath(kFontMapAsset);
    std::ifstream in(mapFile, std::ios::binary);
    if (!in) return {}; // nothing to map: every font must then be shipped
    std::ostringstream text;
    text << in.rdbuf();
    const auto root = nlohmann::json::parse(text.str(), nullptr, false);
    if (root.is_discarded() || !root.is_object() || !root.contains("fonts") || !root["fonts"].is_object())
        return {std::string("Font list '") + kFontMapAsset + "': expected an object with an object \"fonts\""};

    for (const auto& [name, candidates] : root["fonts"].items()) {
        const std::string assetName = AssetUtility::GetUIFontAsset(name);
        std::error_code ec;
        if (std::filesystem::is_regular_file(resources.ResolvePath(assetName), ec)) continue;
        if (!candidates.is_array()) {
            problems.push_back(std::string("Font list '") + kFontMapAsset + "': fonts." + name + " must be a list of files");
            continue;
        }
        std::string tried;
        bool found = false;
        for (const auto& candidate : candidates) {
            if (!candidate.is_string()) continue;
            const std::filesystem::path file = candidate.get<std::string>();
            if (std::filesystem::is_regular_file(file, ec)) {
                resources.MapAsset(assetName, file);
                found = true;
                break;
            }
            tried += (tried.empty() ? "" : ", ") + file.string();
        }
        if (!found) problems.push_back("Font '" + name + "': none of its files exists (tried " + tried + ")");
    }
    return problems;
}

} // namespace Vedevuz
