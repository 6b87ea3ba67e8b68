// How a renderer finds its files: the program resolves texture asset names and font names, so
// the backends know nothing of the asset folder or the font list.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace Vedevuz {

// The files of one font name: the first is the font itself, the rest are used, in order, for
// characters it has no glyph for. No files: Error says why (naming the font).
struct FontFiles {
    std::vector<std::filesystem::path> Files;
    std::string Error;
    // Files of Files drawn with a synthetic bold stroke (faces that come in one weight only).
    std::vector<std::filesystem::path> Embolden;
};

struct RenderResolvers {
    // Asset name ("Assets/Game/Textures/...png") to its file; empty when the name is not valid.
    std::function<std::filesystem::path(const std::string& assetName)> Texture;
    // Font name as the game spells it ("ARLRDBD") to its files.
    std::function<FontFiles(const std::string& fontName)> Font;
};

// How well the text cache served the frames drawn so far.
struct TextCacheStats {
    long long Hits = 0;    // text runs drawn from a texture made in an earlier frame
    long long Misses = 0;  // text runs rasterised anew
    std::size_t Entries = 0;
    std::size_t TextureBytes = 0; // pixels of the texts kept
    double HitRate() const {
        const long long total = Hits + Misses;
        return total == 0 ? 0.0 : static_cast<double>(Hits) / static_cast<double>(total);
    }
};

} // namespace Vedevuz
