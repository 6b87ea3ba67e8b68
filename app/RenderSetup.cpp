// Texture and font resolvers of the program.
#include "app/RenderSetup.h"

#include "engine/core/Log.h"
#include "game/host/FontLocator.h"

namespace Vedevuz {

RenderResolvers MakeRenderResolvers(const ResourceLoader& resources, std::function<Language()> language) {
    RenderResolvers resolvers;
    resolvers.Texture = [&resources](const std::string& assetName) { return resources.ResolvePath(assetName); };
    resolvers.Font = [&resources, language = std::move(language)](const std::string& fontName) {
        const Language current = language ? language() : Language::English;
        FontFileChoice choice = FontLocator::FontFilesFor(resources, fontName, current);
        FontFiles files;
        files.Files = std::move(choice.Files);
        for (const std::string& problem : choice.Problems) {
            if (!files.Files.empty()) Log::Warning(problem);
            files.Error += (files.Error.empty() ? "" : "; ") + problem;
        }
        return files;
    };
    return resolvers;
}

} // namespace Vedevuz
