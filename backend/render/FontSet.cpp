// Font name → files → open SDL_ttf fonts, each step done once.
#include "backend/render/FontSet.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace Vedevuz {

// Serves ordered lists of open fonts for a name and pixel size, caching each stage. Chain asks
// Resolve for the name's files and Open for each file at that size, then stores the resulting
// list. The chains hold plain pointers to fonts owned by the map of open fonts, so they are valid
// only until Reset. Failures are remembered too, which keeps the log from repeating them.
FontSet::FontSet(std::function<FontFiles(const std::string&)> resolver) : m_Resolver(std::move(resolver)) {}

void FontSet::Reset() {
    // Chains are dropped first, as they point at the fonts that the next line closes.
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
    // A failed name is stored as well, so neither the resolver nor the log is called for it again.
    // References into a std::map survive later insertions, so the result holds until Reset.
    return m_Names.emplace(name, std::move(resolution)).first->second;
}

TTF_Font* FontSet::Open(const std::filesystem::path& file, int pixelSize, const std::string& fontName, bool embolden) {
    const auto key = std::make_pair(file, pixelSize);
    auto found = m_Open.find(key);
    if (found != m_Open.end()) return found->second.get();
    FontHandle font(TTF_OpenFont(file.string().c_str(), pixelSize));
    if (!font) {
        // The emplace succeeds only the first time, so a file that fails at sizes 20 and 30 is
        // logged once.
        if (m_BrokenFiles.emplace(file, true).second)
            Log::Error("Font '" + fontName + "': cannot open '" + file.string() + "': " + TTF_GetError());
        return nullptr;
    }
    if (embolden) TTF_SetFontStyle(font.get(), TTF_STYLE_BOLD);
    return m_Open.emplace(key, std::move(font)).first->second.get();
}

const std::vector<TTF_Font*>* FontSet::Chain(const std::string& name, int pixelSize) {
    const auto key = std::make_pair(name, pixelSize);
    auto found = m_Chains.find(key);
    // An empty stored chain marks a font that could not be served; it returns null without trying
    // the files again.
    if (found != m_Chains.end()) return found->second.empty() ? nullptr : &found->second;
    std::vector<TTF_Font*> chain;
    const Resolution& resolution = Resolve(name);
    if (!resolution.Failed) {
        for (std::size_t i = 0; i < resolution.Files.size(); ++i) {
            const std::filesystem::path& file = resolution.Files[i];
            const bool embolden =
                std::find(resolution.Embolden.begin(), resolution.Embolden.end(), file) != resolution.Embolden.end();
            TTF_Font* font = Open(file, pixelSize, name, embolden);
            // A fallback that does not open is left out and the rest keep their order: if the
            // second of three files fails, the chain holds the first and third.
            if (font) chain.push_back(font);
            else if (i == 0) break; // without its own file the font is not drawn at all
        }
    }
    auto& stored = m_Chains.emplace(key, std::move(chain)).first->second;
    return stored.empty() ? nullptr : &stored;
}

} // namespace Vedevuz
