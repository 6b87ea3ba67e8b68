/*
 * Reads the first 24 bytes of a file, checks the PNG signature and the IHDR tag, and decodes the
 * two big-endian sides that follow, reporting failures as a phrase without the file name.
 */
#include "engine/render/PngInfo.h"

#include <array>
#include <cstdint>
#include <fstream>

namespace Vedevuz {

namespace {
constexpr std::array<unsigned char, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// Largest side accepted, 32768 itself included.
constexpr std::uint32_t kMaxSide = 1u << 15;

// Widening each byte before the shift keeps the top byte out of the sign bit of an int. Bytes 00
// 00 04 38 give 4 * 256 + 56 = 1080.
std::uint32_t BigEndian(const unsigned char* bytes) {
    return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) | (std::uint32_t{bytes[2]} << 8) |
           std::uint32_t{bytes[3]};
}
} // namespace

std::optional<PngSize> ReadPngSize(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot be read";
        return std::nullopt;
    }
    // Signature (8), IHDR length (4), "IHDR" (4), width (4), height (4).
    std::array<unsigned char, 24> header{};
    in.read(reinterpret_cast<char*>(header.data()), static_cast<std::streamsize>(header.size()));
    // A file shorter than 24 bytes fails on the count.
    if (in.gcount() != static_cast<std::streamsize>(header.size()) ||
        !std::equal(kSignature.begin(), kSignature.end(), header.begin()) || header[12] != 'I' || header[13] != 'H' ||
        header[14] != 'D' || header[15] != 'R') {
        error = "is not a PNG picture";
        return std::nullopt;
    }
    const std::uint32_t width = BigEndian(&header[16]);
    const std::uint32_t height = BigEndian(&header[20]);
    // Checked while still unsigned, so the casts to int below cannot overflow.
    if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide) {
        error = "has an impossible size " + std::to_string(width) + "x" + std::to_string(height);
        return std::nullopt;
    }
    return PngSize{static_cast<int>(width), static_cast<int>(height)};
}

} // namespace Vedevuz
