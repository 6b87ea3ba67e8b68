// Font name → files → open SDL_ttf fonts, each step done once while it is in use.
#include "backend/render/FontSet.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace Vedevuz {

// Serves a font name and pixel size as a chain of open fonts, then picks from it the font for a
// character. Chain looks the name up through Resolve, finds or adds the chain of that size, opens
// its first file through Reach and Open, and closes what is over the limit; FontFor reaches the
// later files as characters need them. The tables refer to one another by index, because their
// vectors may move as they grow. Chain advances m_Uses, and the stamps taken from it decide which
// font closes first.
FontSet::FontSet(std::function<FontFiles(const std::string&)> resolver) : m_Resolver(std::move(resolver)) {}

// The tables hold indices into one another, so they are emptied together. m_Uses and m_Opened run
// on.
void FontSet::Reset() {
    m_NameIndex.clear();
    m_Names.clear();
    m_Files.clear();
    m_OpenCount = 0;
}

// Names that share a file get the same index, and so share its open sizes.
std::size_t FontSet::FileIndex(const std::filesystem::path& path) {
    for (std::size_t i = 0; i < m_Files.size(); ++i)
        if (m_Files[i].Path == path) return i;
    FontFile& file = m_Files.emplace_back();
    file.Path = path;
    file.Sizes.reserve(kSizesKept);
    return m_Files.size() - 1;
}

std::size_t FontSet::Resolve(const std::string& name) {
    auto found = m_NameIndex.find(name);
    if (found != m_NameIndex.end()) return found->second;
    Resolution resolution;
    resolution.Name = name;
    // A missing resolver gives an empty file list with its own message, so it takes the same path
    // as a name without files.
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
    resolution.Slots.reserve(kSizesKept * resolution.Files.size());
    // A failed name is stored too: later lookups find it in m_NameIndex and neither resolve nor
    // log again.
    m_Names.push_back(std::move(resolution));
    m_NameIndex.emplace(name, m_Names.size() - 1);
    return m_Names.size() - 1;
}

std::size_t FontSet::Open(FontFile& file, int pixelSize, const std::string& fontName, bool embolden) {
    std::size_t index = 0;
    while (index < file.Sizes.size() && file.Sizes[index].PixelSize != pixelSize) ++index;
    // A place whose font is closed keeps its index and falls through to be filled again, so slots
    // that hold the index stay right.
    if (index < file.Sizes.size() && file.Sizes[index].Font) return index;
    FontHandle font(TTF_OpenFont(file.Path.c_str(), pixelSize));
    if (!font) {
        if (!file.Reported) {
            file.Reported = true;
            Log::Error("Font '" + fontName + "': cannot open '" + file.Path.string() + "': " + TTF_GetError());
        }
        return kNone;
    }
    if (embolden) TTF_SetFontStyle(font.get(), TTF_STYLE_BOLD);
    ++m_Opened;
    ++m_OpenCount;
    // A place is added only after the font has opened, so a failed size leaves no entry behind.
    if (index == file.Sizes.size()) file.Sizes.push_back(SizedFont{pixelSize, {}, 0});
    SizedFont& sized = file.Sizes[index];
    sized.Font = std::move(font);
    sized.LastUsed = m_Uses;
    return index;
}

TTF_Font* FontSet::Reach(FontChain& chain, std::size_t index) {
    Resolution& resolution = m_Names[chain.m_Name];
    Slot& slot = resolution.Slots[chain.m_First + index];
    // A failure is remembered for this size until Reset, so a broken fallback is not tried again
    // for each character.
    if (slot.Failed) return nullptr;
    FontFile& file = m_Files[resolution.Files[index]];
    // A size closed since the chain last used it opens again in its old place.
    if (slot.Size == kNone || !file.Sizes[slot.Size].Font) {
        slot.Size = Open(file, chain.m_PixelSize, resolution.Name, resolution.Embolden[index]);
        if (slot.Size == kNone) {
            slot.Failed = true;
            return nullptr;
        }
    }
    SizedFont& sized = file.Sizes[slot.Size];
    sized.LastUsed = m_Uses;
    return sized.Font.get();
}

void FontSet::CloseUnused() {
    // The smallest LastUsed goes first, one font per turn: with 34 open, two are closed.
    while (m_OpenCount > kMaxOpenFonts) {
        SizedFont* oldest = nullptr;
        for (FontFile& file : m_Files)
            for (SizedFont& sized : file.Sizes)
                if (sized.Font && (oldest == nullptr || sized.LastUsed < oldest->LastUsed)) oldest = &sized;
        if (oldest == nullptr) return;
        oldest->Font.reset();
        --m_OpenCount;
    }
}

FontChain* FontSet::Chain(const std::string& name, int pixelSize) {
    ++m_Uses;
    // Resolve may grow m_Names, so the reference is taken only after it returns.
    Resolution& resolution = m_Names[Resolve(name)];
    if (resolution.Failed) return nullptr;
    auto found = std::find_if(resolution.Chains.begin(), resolution.Chains.end(),
                              [pixelSize](const FontChain& chain) { return chain.m_PixelSize == pixelSize; });
    if (found == resolution.Chains.end()) {
        FontChain chain;
        chain.m_Name = static_cast<std::size_t>(&resolution - m_Names.data());
        // Each chain owns a run of slots, one for each file. With three files, the first size has
        // slots 0 to 2 and the second starts at 3.
        chain.m_First = resolution.Slots.size();
        chain.m_Count = resolution.Files.size();
        chain.m_PixelSize = pixelSize;
        resolution.Slots.resize(resolution.Slots.size() + resolution.Files.size());
        resolution.Chains.push_back(chain);
        found = resolution.Chains.end() - 1;
    }
    FontChain& chain = *found;
    // Without its own file the font is not drawn at all.
    chain.m_Primary = Reach(chain, 0);
    if (chain.m_Primary == nullptr) return nullptr;
    // Fonts are closed only here, as a chain is handed out, its own open fonts marked as used
    // first: the chain a caller draws with keeps its fonts while it opens fallbacks.
    for (std::size_t i = 0; i < chain.m_Count; ++i) {
        const Slot& slot = resolution.Slots[chain.m_First + i];
        // Fallbacks not reached yet stay unopened here; only FontFor opens them.
        if (slot.Size == kNone) continue;
        SizedFont& sized = m_Files[resolution.Files[i]].Sizes[slot.Size];
        if (sized.Font) sized.LastUsed = m_Uses;
    }
    CloseUnused();
    return &chain;
}

// Files are tried in order, so an earlier one wins when several have the character. One that
// cannot be opened is passed over.
TTF_Font* FontSet::FontFor(FontChain& chain, char32_t point) {
    for (std::size_t i = 0; i < chain.m_Count; ++i) {
        TTF_Font* font = Reach(chain, i);
        if (font != nullptr && TTF_GlyphIsProvided32(font, static_cast<Uint32>(point)) != 0) return font;
    }
    return chain.Primary();
}

} // namespace Vedevuz
