// The open fonts of a renderer: each font name resolves once to its files, each file opens
// once per pixel size. A name that cannot be served is reported once, naming the font.
// Room for many pixel sizes of every name and file is kept from the start, so that a text whose
// size is tweened opens its fonts at new sizes without allocating anything of the set's own.
#pragma once

#include "backend/render/RenderResources.h"
#include "backend/render/SdlHandles.h"

#include <cstddef>
#include <map>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace Vedevuz {

// A font at one pixel size and then its fallbacks, in order.
using FontChain = std::span<TTF_Font* const>;

class FontSet {
public:
    // Pixel sizes of one name (and of one file) the set has room for before it grows.
    static constexpr std::size_t kSizesKept = 64;

    explicit FontSet(std::function<FontFiles(const std::string&)> resolver);

    // The fonts of name at pixelSize, the font itself first and then its fallbacks; valid until
    // the next call. Empty when the name resolves to nothing or its own file cannot be opened
    // (logged once per name, and once per broken file).
    FontChain Chain(const std::string& name, int pixelSize);
    // Forgets every resolution and font (after the language, and so the font list, changed).
    void Reset();

private:
    // A chain at one size: Count fonts of the name's Fonts from First.
    struct SizedChain {
        int PixelSize = 0;
        std::size_t First = 0;
        std::size_t Count = 0;
    };
    struct Resolution {
        std::vector<std::size_t> Files; // into m_Files, the font's own first
        std::vector<bool> Embolden;     // of each of Files
        bool Failed = false;
        std::vector<SizedChain> Chains;
        std::vector<TTF_Font*> Fonts; // of every chain
    };
    // One font file and its open sizes.
    struct FontFile {
        std::filesystem::path Path;
        std::vector<std::pair<int, FontHandle>> Sizes;
        bool Reported = false; // that it cannot be opened
    };
    Resolution& Resolve(const std::string& name);
    std::size_t FileIndex(const std::filesystem::path& path);
    // The file at pixelSize, opened once; embolden draws it with a synthetic bold stroke.
    TTF_Font* Open(FontFile& file, int pixelSize, const std::string& fontName, bool embolden);

    std::function<FontFiles(const std::string&)> m_Resolver;
    std::map<std::string, Resolution, std::less<>> m_Names;
    std::vector<FontFile> m_Files;
};

} // namespace Vedevuz
