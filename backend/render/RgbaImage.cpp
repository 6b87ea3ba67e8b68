// PNG files of frames through SDL_image.
#include "backend/render/RgbaImage.h"

#include "backend/render/SdlHandles.h"

#include <SDL_image.h>

#include <cstring>

namespace Vedevuz {

bool WritePng(const RgbaImage& image, const std::filesystem::path& file, std::string& error) {
    if (image.Width <= 0 || image.Height <= 0 ||
        image.Pixels.size() != static_cast<std::size_t>(image.Width) * static_cast<std::size_t>(image.Height) * 4) {
        error = "Screenshot '" + file.string() + "': the picture is empty or damaged";
        return false;
    }
    SurfaceHandle rgb(SDL_CreateRGBSurfaceWithFormat(0, image.Width, image.Height, 24, SDL_PIXELFORMAT_RGB24));
    if (!rgb) {
        error = "Screenshot '" + file.string() + "': " + SDL_GetError();
        return false;
    }
    for (int y = 0; y < image.Height; ++y) {
        auto* row = static_cast<std::uint8_t*>(rgb->pixels) + static_cast<std::ptrdiff_t>(y) * rgb->pitch;
        const std::uint8_t* source = image.Pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(image.Width) * 4;
        for (int x = 0; x < image.Width; ++x) {
            row[x * 3] = source[x * 4];
            row[x * 3 + 1] = source[x * 4 + 1];
            row[x * 3 + 2] = source[x * 4 + 2];
        }
    }
    if (file.has_parent_path()) {
        std::error_code ignored;
        std::filesystem::create_directories(file.parent_path(), ignored);
    }
    if (IMG_SavePNG(rgb.get(), file.string().c_str()) != 0) {
        error = "Screenshot '" + file.string() + "': cannot write it: " + IMG_GetError();
        return false;
    }
    return true;
}

bool ReadImageSize(const std::filesystem::path& file, int& width, int& height) {
    if (file.empty()) return false;
    SurfaceHandle loaded(IMG_Load(file.string().c_str()));
    if (!loaded) return false;
    width = loaded->w;
    height = loaded->h;
    return true;
}

std::optional<RgbaImage> ReadPng(const std::filesystem::path& file, std::string& error) {
    SurfaceHandle loaded(IMG_Load(file.string().c_str()));
    if (!loaded) {
        error = "Picture '" + file.string() + "': " + IMG_GetError();
        return std::nullopt;
    }
    SurfaceHandle rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) {
        error = "Picture '" + file.string() + "': " + SDL_GetError();
        return std::nullopt;
    }
    RgbaImage image;
    image.Width = rgba->w;
    image.Height = rgba->h;
    image.Pixels.resize(static_cast<std::size_t>(image.Width) * static_cast<std::size_t>(image.Height) * 4);
    for (int y = 0; y < image.Height; ++y)
        std::memcpy(image.Pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(image.Width) * 4,
                    static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch,
                    static_cast<std::size_t>(image.Width) * 4);
    return image;
}

} // namespace Vedevuz
