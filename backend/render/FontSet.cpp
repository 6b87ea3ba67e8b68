// Font name → files → open SDL_ttf fonts, each step done once.
#include "backend/render/FontSet.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace Vedevuz {

FontSet::FontSet(std::function<FontFiles(const std::string&)> resolver) : m_Resolver(std::move(resolver)) {}

void FontSet::Reset() {
    m_Names.clear();
    m_Files.clear();
}

std::size_t FontSet::FileIndex(const std::filesystem::path& path) {
    for (std::size_t i = 0; i < m_Files.size(); ++i)
        if (m_Files[i].Path == path) return i;
    FontFile& file = m_Files.emplace_back();
    file.Path = path;
    file.Sizes.reserve(kSizesKept);
    return m_Files.size() - 1;
}

FontSet::Resolution& FontSet::Resolve(const std::string& name) {
    auto found = m_Names.find(name);
    if (found != m_Names.end()) return found->second;
    Resolution resolution;
    FontFiles files = m_Resolver ? m_Resolver(name) : FontFiles{{}, "Font '" + name + "': no font resolver is set", {}};
    if (files.Files.empty()) {
        resolution.Failed = true;
        Log::Error(files.Error.empty() ? "Font '" + name + "': no file serves it" : files.Error);
    }
    for (const std::filesystem::path& path : files.Files) {
        resolution.Files.push_back(FileIndex(path));
        resolution.Embolden.push_back(std::find(files.Embolden.begin(), files.Embolden.end(), path) != files.Embolden.end());
    }
    resolution.Chains.reserve(kSizesKept);
    resolution.Fonts.reserve(kSizesKept * resolution.Files.size());
    return m_Names.emplace(name, std::move(resolution)).first->second;
}

TTF_Font* FontSet::Open(FontFile& file, int pixelSize, const std::string& fontName, bool embolden) {
    for (const auto& [size, font] : file.Sizes)
        if (size == pixelSize) return font.get();
    FontHandle font(TTF_OpenFont(file.Path.c_str(), pixelSize));
    if (!font) {
        if (!file.Reported) {
            file.Reported = true;
            Log::Error("Font '" + fontName + "': cannot open '" + file.Path.string() + "': " + TTF_GetError());
        }
        return nullptr;
    }
    if (embolden) TTF_SetFontStyle(font.get(), TTF_STYLE_BOLD);
    return file.Sizes.emplace_back(pixelSize, std::move(font)).second.get();
}

FontChain FontSet::Chain(const std::string& name, int pixelSize) {
    Resolution& resolution = Resolve(name);
    for (const SizedChain& chain : resolution.Chains)
        if (chain.PixelSize == pixelSize) return FontChain(resolution.Fonts).subspan(chain.First, chain.Count);
    SizedChain chain{pixelSize, resolution.Fonts.size(), 0};
    if (!resolution.Failed) {
        for (std::size_t i = 0; i < resolution.Files.size(); ++i) {
            TTF_Font* font = Open(m_Files[resolution.Files[i]], pixelSize, name, resolution.Embolden[i]);
            if (font) resolution.Fonts.push_back(font);
            else if (i == 0) break; // without its own file the font is not drawn at all
        }
    }
    chain.Count = resolution.Fonts.size() - chain.First;
    resolution.Chains.push_back(chain);
    return FontChain(resolution.Fonts).subspan(chain.First, chain.Count);
}

} // namespace Vedevuz
