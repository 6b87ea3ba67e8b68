// Font name → files → open SDL_ttf fonts, each step done once while it is in use.
#include "backend/render/FontSet.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace Vedevuz {

FontSet::FontSet(std::function<FontFiles(const std::string&)> resolver) : m_Resolver(std::move(resolver)) {}

void FontSet::Reset() {
    m_Chains.clear();
    m_Open.clear();
    m_Names.clear();
    m_BrokenFiles.clear();
}

const FontSet::Resolution& FontSet::Resolve(const std::string& name) {
    auto found = m_Names.find(name);
    if (found != m_Names.end()) return found->second;
    Resolution resolution;
    FontFiles files = m_Resolver ? m_Resolver(name) : FontFiles{{}, "Font '" + name + "': no font resolver is set", {}};
    if (files.Files.empty()) {
        resolution.Failed = true;
        Log::Error(files.Error.empty() ? "Font '" + name + "': no file serves it" : files.Error);
    }
    resolution.Files = std::move(files.Files);
    resolution.Embolden = std::move(files.Embolden);
    return m_Names.emplace(name, std::move(resolution)).first->second;
}

OpenFont* FontSet::Open(const std::filesystem::path& file, int pixelSize, const std::string& fontName, bool embolden) {
    const auto key = std::make_pair(file, pixelSize);
    auto found = m_Open.find(key);
    if (found != m_Open.end()) return &found->second;
    FontHandle font(TTF_OpenFont(file.string().c_str(), pixelSize));
    if (!font) {
        if (m_BrokenFiles.emplace(file, true).second)
            Log::Error("Font '" + fontName + "': cannot open '" + file.string() + "': " + TTF_GetError());
        return nullptr;
    }
    if (embolden) TTF_SetFontStyle(font.get(), TTF_STYLE_BOLD);
    ++m_Opened;
    return &m_Open.emplace(key, OpenFont{std::move(font), m_Uses}).first->second;
}

TTF_Font* FontSet::Reach(FontChain& chain, std::size_t index) {
    if (!chain.m_Tried[index]) {
        chain.m_Tried[index] = true;
        const std::filesystem::path& file = (*chain.m_Files)[index];
        const bool embolden = std::find(chain.m_Embolden->begin(), chain.m_Embolden->end(), file) != chain.m_Embolden->end();
        chain.m_Fonts[index] = Open(file, chain.m_PixelSize, *chain.m_Name, embolden);
    }
    OpenFont* open = chain.m_Fonts[index];
    if (open == nullptr) return nullptr;
    open->LastUsed = m_Uses;
    return open->Font.get();
}

void FontSet::CloseUnused() {
    while (m_Open.size() > kMaxOpenFonts) {
        auto oldest = std::min_element(m_Open.begin(), m_Open.end(),
                                       [](const auto& a, const auto& b) { return a.second.LastUsed < b.second.LastUsed; });
        const OpenFont* closing = &oldest->second;
        for (auto& [key, chain] : m_Chains)
            for (std::size_t i = 0; i < chain.m_Fonts.size(); ++i)
                if (chain.m_Fonts[i] == closing) {
                    chain.m_Fonts[i] = nullptr;
                    chain.m_Tried[i] = false;
                }
        m_Open.erase(oldest);
    }
}

FontChain* FontSet::Chain(const std::string& name, int pixelSize) {
    ++m_Uses;
    const auto key = std::make_pair(name, pixelSize);
    auto found = m_Chains.find(key);
    if (found == m_Chains.end()) {
        FontChain chain;
        const Resolution& resolution = Resolve(name);
        if (!resolution.Failed) {
            chain.m_Name = &m_Names.find(name)->first;
            chain.m_Files = &resolution.Files;
            chain.m_Embolden = &resolution.Embolden;
            chain.m_PixelSize = pixelSize;
            chain.m_Fonts.assign(resolution.Files.size(), nullptr);
            chain.m_Tried.assign(resolution.Files.size(), false);
        }
        found = m_Chains.emplace(key, std::move(chain)).first;
    }
    FontChain& chain = found->second;
    if (chain.m_Files == nullptr) return nullptr;
    // Without its own file the font is not drawn at all.
    if (Reach(chain, 0) == nullptr) return nullptr;
    // Fonts are closed only here, as a chain is handed out, its own fonts marked as used first:
    // the chain a caller draws with keeps its fonts while it opens fallbacks.
    for (OpenFont* open : chain.m_Fonts)
        if (open != nullptr) open->LastUsed = m_Uses;
    CloseUnused();
    return &chain;
}

TTF_Font* FontSet::FontFor(FontChain& chain, char32_t point) {
    for (std::size_t i = 0; i < chain.m_Fonts.size(); ++i) {
        TTF_Font* font = Reach(chain, i);
        if (font != nullptr && TTF_GlyphIsProvided32(font, static_cast<Uint32>(point)) != 0) return font;
    }
    return chain.Primary();
}

} // namespace Vedevuz
