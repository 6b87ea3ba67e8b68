// Texture and font resolvers of the program.
#include "app/RenderSetup.h"

#include "backend/render/RgbaImage.h"
#include "engine/core/Log.h"
#include "game/host/FontLocator.h"

#include <map>
#include <memory>

namespace Vedevuz {

RenderResolvers MakeRenderResolvers(const ResourceLoader& resources, std::function<Language()> language) {
    RenderResolvers resolvers;
    resolvers.Texture = [&resources](const std::string& assetName) { return resources.ResolvePath(assetName); };
    // The language is asked for at each font lookup, so a change during the run takes effect with
    // the next one. An empty language function means English.
    resolvers.Font = [&resources, language = std::move(language)](const std::string& fontName) {
        const Language current = language ? language() : Language::English;
        FontFileChoice choice = FontLocator::FontFilesFor(resources, fontName, current);
        FontFiles files;
        files.Files = std::move(choice.Files);
        files.Embolden = std::move(choice.Embolden);
        for (const std::string& problem : choice.Problems) {
            if (!files.Files.empty()) Log::Warning(problem);
            // Problems are joined into Error even when a file was found, so Error alone does not
            // mean the font is unusable.
            files.Error += (files.Error.empty() ? "" : "; ") + problem;
        }
        return files;
    };
    return resolvers;
}

std::function<Vector2(const std::string& texture)> MakeTextureSizeLookup(const ResourceLoader& resources) {
    // Copies of a std::function copy its captures; the shared pointer lets them all fill one map.
    auto sizes = std::make_shared<std::map<std::string, Vector2>>();
    return [sizes, &resources](const std::string& texture) {
        auto found = sizes->find(texture);
        if (found != sizes->end()) return found->second;
        int width = 0;
        int height = 0;
        Vector2 size;
        if (ReadImageSize(resources.ResolvePath(texture), width, height))
            size = {static_cast<float>(width), static_cast<float>(height)};
        // A failed read is remembered as well, so a file that appears later keeps its zero size
        // for this lookup.
        sizes->emplace(texture, size);
        return size;
    };
}

} // namespace Vedevuz
