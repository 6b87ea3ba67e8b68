// The open fonts of a renderer: each font name resolves once to its files, each file opens at a
// pixel size when first needed, a fallback file only when a character the files before it lack
// is drawn. At most kMaxOpenFonts files stay open: a text whose size is tweened passes through
// many sizes, and each open size holds its own face and glyph cache. A name that cannot be
// served is reported once, naming the font.
// The tables of names, files and sizes have room for kSizesKept pixel sizes of every name and
// file from the start and keep a closed size's place, so that a text whose size is tweened opens
// (and reopens) its fonts without allocating anything of the set's own.
#pragma once

#include "backend/render/RenderResources.h"
#include "backend/render/SdlHandles.h"

#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace Vedevuz {

class FontSet;

// The fonts of one name at one pixel size: its own font first, then its fallbacks. Valid until
// the next FontSet::Chain or Reset.
class FontChain {
public:
    TTF_Font* Primary() const { return m_Primary; }

private:
    friend class FontSet;
    std::size_t m_Name = 0;   // into the set's names
    std::size_t m_First = 0;  // the first of its files' slots in its name's slots
    std::size_t m_Count = 0;  // files of the name
    int m_PixelSize = 0;
    TTF_Font* m_Primary = nullptr; // set while the chain is handed out
};

class FontSet {
public:
    // Open files (one file at one pixel size each) kept at the most once a chain is handed
    // out: the least recently used beyond it are closed then (a chain's fallbacks opened
    // while it is drawn may pass it until the next chain is asked for).
    static constexpr std::size_t kMaxOpenFonts = 32;
    // Pixel sizes of one name (and of one file) the set has room for before it grows.
    static constexpr std::size_t kSizesKept = 64;

    explicit FontSet(std::function<FontFiles(const std::string&)> resolver);

    // The fonts of name at pixelSize, with its own font open. Null when the name resolves to
    // nothing or its own file cannot be opened (logged once per name, and once per broken file).
    FontChain* Chain(const std::string& name, int pixelSize);
    // The first font of chain that has point, opening fallbacks as they are reached; the chain's
    // own font when none has it.
    TTF_Font* FontFor(FontChain& chain, char32_t point);
    // Forgets every resolution and font (after the language, and so the font list, changed).
    void Reset();
    // Files open now, and files opened since the set was made (reopening counts again).
    std::size_t OpenCount() const { return m_OpenCount; }
    long long OpenedCount() const { return m_Opened; }

private:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    // One pixel size of a file; its place stays when the font is closed, to be opened again.
    struct SizedFont {
        int PixelSize = 0;
        FontHandle Font; // null while closed
        long long LastUsed = 0;
    };
    // One font file and the sizes it was opened at.
    struct FontFile {
        std::filesystem::path Path;
        std::vector<SizedFont> Sizes;
        bool Reported = false; // that it cannot be opened
    };
    // A file of a chain: which size of the file serves it, once asked for.
    struct Slot {
        std::size_t Size = kNone; // into the file's Sizes
        bool Failed = false;      // the file could not be opened at this size
    };
    struct Resolution {
        std::string Name;
        std::vector<std::size_t> Files; // into m_Files, the font's own first
        std::vector<bool> Embolden;     // of each of Files
        bool Failed = false;
        std::vector<FontChain> Chains;  // one for each pixel size asked for
        std::vector<Slot> Slots;        // Files.size() for each of Chains
    };
    std::size_t Resolve(const std::string& name);
    std::size_t FileIndex(const std::filesystem::path& path);
    // File index of chain, opened if it is not open, marked as used; null when it fails.
    TTF_Font* Reach(FontChain& chain, std::size_t index);
    // The file at pixelSize, opened if it is not open; embolden draws it with a synthetic bold
    // stroke. The index into the file's Sizes, kNone when it cannot be opened.
    std::size_t Open(FontFile& file, int pixelSize, const std::string& fontName, bool embolden);
    // Closes the least recently used files beyond kMaxOpenFonts.
    void CloseUnused();

    std::function<FontFiles(const std::string&)> m_Resolver;
    std::map<std::string, std::size_t, std::less<>> m_NameIndex; // into m_Names
    std::vector<Resolution> m_Names;
    std::vector<FontFile> m_Files;
    std::size_t m_OpenCount = 0;
    long long m_Uses = 0;
    long long m_Opened = 0;
};

} // namespace Vedevuz
