// The pixel size of a PNG file, read from its header alone (no decoding).
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace Vedevuz {

struct PngSize {
    int Width = 0;
    int Height = 0;
};

// nullopt with error when the file cannot be read or is not a PNG with a sane header.
std::optional<PngSize> ReadPngSize(const std::filesystem::path& file, std::string& error);

} // namespace Vedevuz
