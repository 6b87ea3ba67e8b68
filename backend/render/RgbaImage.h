// A picture in memory, four bytes per pixel (red, green, blue, alpha), rows top to bottom,
// and its PNG file form.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Vedevuz {

struct RgbaImage {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint8_t> Pixels; // Width * Height * 4 bytes

    struct Pixel {
        std::uint8_t R, G, B, A;
    };
    // The pixel at (x, y) from the top left; the caller keeps x and y inside the image.
    Pixel At(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(Width) + static_cast<std::size_t>(x)) * 4;
        return {Pixels[i], Pixels[i + 1], Pixels[i + 2], Pixels[i + 3]};
    }
};

// Writes image as an opaque RGB PNG (alpha dropped: a frame is opaque). The same pixels always
// give the same bytes. False with error naming the file and the reason.
bool WritePng(const RgbaImage& image, const std::filesystem::path& file, std::string& error);
// The pixel size of an image file (PNG and the other kinds SDL_image reads); false when the file
// cannot be read as an image.
bool ReadImageSize(const std::filesystem::path& file, int& width, int& height);
// Reads any PNG into RGBA pixels; nullopt with error naming the file and the reason.
std::optional<RgbaImage> ReadPng(const std::filesystem::path& file, std::string& error);

} // namespace Vedevuz
