// The open fonts of a renderer: each font name resolves once to its files, each file opens at a
// pixel size when first needed, a fallback file only when a character the files before it lack
// is drawn. At most kMaxOpenFonts files stay open: a text whose size is tweened passes through
// many sizes, and each open size holds its own face and glyph cache. A name that cannot be
// served is reported once, naming the font.
#pragma once

#include "backend/render/RenderResources.h"
#include "backend/render/SdlHandles.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace Vedevuz {

// One file open at one pixel size, and when a chain last used it.
struct OpenFont {
    FontHandle Font;
    long long LastUsed = 0;
};

// The fonts of one name at one pixel size: its own font first, then its fallbacks. Valid until
// the next FontSet::Chain or Reset.
class FontChain {
public:
    TTF_Font* Primary() const { return m_Fonts.front()->Font.get(); }

private:
    friend class FontSet;
    const std::string* m_Name = nullptr;                            // the name it serves
    const std::vector<std::filesystem::path>* m_Files = nullptr;    // of the name's resolution
    const std::vector<std::filesystem::path>* m_Embolden = nullptr; // the same
    int m_PixelSize = 0;
    std::vector<OpenFont*> m_Fonts; // null where not opened yet, or where the file failed
    std::vector<bool> m_Tried;      // whether each file was asked for at this size
};

class FontSet {
public:
    // Open files (one file at one pixel size each) kept at the most once a chain is handed
    // out: the least recently used beyond it are closed then (a chain's fallbacks opened
    // while it is drawn may pass it until the next chain is asked for).
    static constexpr std::size_t kMaxOpenFonts = 32;

    explicit FontSet(std::function<FontFiles(const std::string&)> resolver);

    // The fonts of name at pixelSize, with its own font open. Null when the name resolves to
    // nothing or its own file cannot be opened (logged once per name).
    FontChain* Chain(const std::string& name, int pixelSize);
    // The first font of chain that has point, opening fallbacks as they are reached; the chain's
    // own font when none has it.
    TTF_Font* FontFor(FontChain& chain, char32_t point);
    // Forgets every resolution and font (after the language, and so the font list, changed).
    void Reset();
    // Files open now, and files opened since the set was made (reopening counts again).
    std::size_t OpenCount() const { return m_Open.size(); }
    long long OpenedCount() const { return m_Opened; }

private:
    struct Resolution {
        std::vector<std::filesystem::path> Files;
        std::vector<std::filesystem::path> Embolden;
        bool Failed = false;
    };
    const Resolution& Resolve(const std::string& name);
    // The file at pixelSize, opened once; embolden draws it with a synthetic bold stroke.
    OpenFont* Open(const std::filesystem::path& file, int pixelSize, const std::string& fontName, bool embolden);
    // File index of chain, opened if it was not asked for yet, marked as used; null when it fails.
    TTF_Font* Reach(FontChain& chain, std::size_t index);
    // Closes the least recently used files beyond kMaxOpenFonts, and forgets them in the chains.
    void CloseUnused();

    std::function<FontFiles(const std::string&)> m_Resolver;
    std::map<std::string, Resolution> m_Names;
    std::map<std::pair<std::string, int>, FontChain> m_Chains;
    std::map<std::pair<std::filesystem::path, int>, OpenFont> m_Open;
    std::map<std::filesystem::path, bool> m_BrokenFiles; // reported already
    long long m_Uses = 0;
    long long m_Opened = 0;
};

} // namespace Vedevuz
