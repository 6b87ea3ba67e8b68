// The open fonts of a renderer: each font name resolves once to its files, each file opens
// once per pixel size. A name that cannot be served is reported once, naming the font.
#pragma once

#include "backend/render/RenderResources.h"
#include "backend/render/SdlHandles.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace Vedevuz {

class FontSet {
public:
    explicit FontSet(std::function<FontFiles(const std::string&)> resolver);

    // The fonts of name at pixelSize, the font itself first and then its fallbacks. Null when
    // the name resolves to nothing or its own file cannot be opened (logged once per name).
    const std::vector<TTF_Font*>* Chain(const std::string& name, int pixelSize);
    // Forgets every resolution and font (after the language, and so the font list, changed).
    void Reset();

private:
    struct Resolution {
        std::vector<std::filesystem::path> Files;
        std::vector<std::filesystem::path> Embolden;
        bool Failed = false;
    };
    const Resolution& Resolve(const std::string& name);
    // The file at pixelSize, opened once; embolden draws it with a synthetic bold stroke.
    TTF_Font* Open(const std::filesystem::path& file, int pixelSize, const std::string& fontName, bool embolden);

    std::function<FontFiles(const std::string&)> m_Resolver;
    std::map<std::string, Resolution> m_Names;
    std::map<std::pair<std::string, int>, std::vector<TTF_Font*>> m_Chains;
    std::map<std::pair<std::filesystem::path, int>, FontHandle> m_Open;
    std::map<std::filesystem::path, bool> m_BrokenFiles; // reported already
};

} // namespace Vedevuz
