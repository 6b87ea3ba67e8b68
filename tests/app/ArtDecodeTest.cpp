// Art read row by row and shrunk as the rows arrive gives the pixels of the whole-picture way
// (SDL_image's decoding, then shrinking the surface), for pictures with and without alpha, at
// odd sizes and scales; files it cannot stream fall back to that way; damaged files are reported
// with their name; the shrinking buffers are reused from one picture to the next.
#include "backend/render/ArtDecode.h"
#include "backend/render/PngRows.h"
#include "backend/render/RgbaImage.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

namespace Vedevuz {
namespace {

// Writes pixels (width * height * channels bytes, channels 3 or 4) as an eight-bit PNG; false
// when libpng fails. Nothing with a destructor lives here across libpng's long jump.
bool WriteFixture(const char* file, int width, int height, int channels, bool interlaced, const std::uint8_t* pixels) {
    std::FILE* out = std::fopen(file, "wb");
    if (out == nullptr) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    bool written = false;
    if (info != nullptr && setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, out);
        png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                     channels == 4 ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB,
                     interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        const int passes = png_set_interlace_handling(png);
        for (int pass = 0; pass < passes; ++pass)
            for (int y = 0; y < height; ++y)
                png_write_row(png, pixels + static_cast<std::ptrdiff_t>(y) * width * channels);
        png_write_end(png, info);
        written = true;
    }
    png_destroy_write_struct(&png, &info);
    std::fclose(out);
    return written;
}

// A picture whose every pixel differs from its neighbours, with alpha running through 0 (fully
// clear), partial values and 255, so that premultiplying and its undoing are both exercised.
std::vector<std::uint8_t> Pattern(int width, int height, int channels) {
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            pixels.push_back(static_cast<std::uint8_t>((x * 37 + y * 11) % 256));
            pixels.push_back(static_cast<std::uint8_t>((x * 5 + y * 53) % 256));
            pixels.push_back(static_cast<std::uint8_t>((x * y * 7 + 19) % 256));
            if (channels == 4) pixels.push_back(static_cast<std::uint8_t>(x % 4 == 0 ? 0 : (x * 29 + y * 61) % 256 | (y % 5 == 0 ? 255 : 0)));
        }
    return pixels;
}

// The pixel rows of a surface without its padding, and its size and format, for comparing.
struct Picture {
    int Width = 0;
    int Height = 0;
    Uint32 Format = 0;
    std::vector<std::uint8_t> Bytes;
    bool operator==(const Picture&) const = default;
};

Picture PictureOf(SDL_Surface* surface) {
    Picture picture{surface->w, surface->h, surface->format->format, {}};
    const int rowBytes = surface->w * surface->format->BytesPerPixel;
    for (int y = 0; y < surface->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch;
        picture.Bytes.insert(picture.Bytes.end(), row, row + rowBytes);
    }
    return picture;
}

struct Case {
    const char* Name;
    int Width;
    int Height;
    int Channels;
    bool Interlaced; // read whole by the fallback
    float Scale;
};

class ArtDecodeTest : public ::testing::TestWithParam<Case> {};

TEST_P(ArtDecodeTest, StreamedPixelsEqualTheWholePicturePath) {
    const Case& c = GetParam();
    Testing::TempFolder folder;
    const std::filesystem::path file = folder.Path() / "art.png";
    const std::vector<std::uint8_t> pixels = Pattern(c.Width, c.Height, c.Channels);
    ASSERT_TRUE(WriteFixture(file.c_str(), c.Width, c.Height, c.Channels, c.Interlaced, pixels.data()));
    EXPECT_EQ(PngRows(file).Streamable(), !c.Interlaced);

    ShrinkBuffers streamedBuffers;
    ShrinkBuffers wholeBuffers;
    std::string error;
    SurfaceHandle streamed = DecodeShrunk(file, c.Scale, streamedBuffers, error);
    ASSERT_TRUE(streamed) << error;
    SurfaceHandle whole = DecodeShrunkWhole(file, c.Scale, wholeBuffers, error);
    ASSERT_TRUE(whole) << error;
    EXPECT_EQ(streamed->w, ShrunkSide(c.Width, c.Scale));
    EXPECT_EQ(streamed->h, ShrunkSide(c.Height, c.Scale));
    EXPECT_TRUE(PictureOf(streamed.get()) == PictureOf(whole.get()))
        << "the streamed picture differs from SDL_image's (format " << SDL_GetPixelFormatName(streamed->format->format)
        << " against " << SDL_GetPixelFormatName(whole->format->format) << ")";
}

INSTANTIATE_TEST_SUITE_P(Pictures, ArtDecodeTest,
                         ::testing::Values(Case{"RgbaUnshrunk", 37, 23, 4, false, 1.0f},
                                           Case{"RgbaHalf", 37, 23, 4, false, 0.5f},
                                           Case{"RgbaOddScale", 41, 29, 4, false, 0.37f},
                                           Case{"RgbaToOnePixelHigh", 53, 3, 4, false, 0.2f},
                                           Case{"RgbaToOnePixel", 9, 7, 4, false, 0.01f},
                                           Case{"RgbUnshrunk", 31, 17, 3, false, 1.0f},
                                           Case{"RgbOddScale", 31, 17, 3, false, 0.61f},
                                           Case{"RgbaInterlaced", 37, 23, 4, true, 0.5f},
                                           Case{"RgbInterlacedUnshrunk", 19, 13, 3, true, 1.0f}),
                         [](const ::testing::TestParamInfo<Case>& param) { return std::string(param.param.Name); });

TEST(ArtDecode, BuffersReusedAcrossPicturesGiveTheSamePixelsAndStopGrowing) {
    Testing::TempFolder folder;
    const std::filesystem::path large = folder.Path() / "large.png";
    const std::filesystem::path small = folder.Path() / "small.png";
    const std::vector<std::uint8_t> largePixels = Pattern(64, 48, 4);
    const std::vector<std::uint8_t> smallPixels = Pattern(21, 33, 3);
    ASSERT_TRUE(WriteFixture(large.c_str(), 64, 48, 4, false, largePixels.data()));
    ASSERT_TRUE(WriteFixture(small.c_str(), 21, 33, 3, false, smallPixels.data()));

    ShrinkBuffers shared;
    std::string error;
    SurfaceHandle first = DecodeShrunk(large, 0.45f, shared, error);
    ASSERT_TRUE(first) << error;
    const float* narrow = shared.Narrow.data();
    const int* weights = shared.Columns.First.data();
    // A smaller picture after a larger one: stale weights or rows would show in its pixels.
    SurfaceHandle second = DecodeShrunk(small, 0.7f, shared, error);
    ASSERT_TRUE(second) << error;
    ShrinkBuffers fresh;
    SurfaceHandle expected = DecodeShrunk(small, 0.7f, fresh, error);
    ASSERT_TRUE(expected) << error;
    EXPECT_TRUE(PictureOf(second.get()) == PictureOf(expected.get()));
    // The larger picture again: its weights are computed anew into the lists it grew, and no
    // buffer moves.
    SurfaceHandle again = DecodeShrunk(large, 0.45f, shared, error);
    ASSERT_TRUE(again) << error;
    EXPECT_TRUE(PictureOf(again.get()) == PictureOf(first.get()));
    EXPECT_EQ(shared.Narrow.data(), narrow);
    EXPECT_EQ(shared.Columns.First.data(), weights);
}

TEST(ArtDecode, DamagedAndForeignFilesAreReportedByName) {
    Testing::TempFolder folder;
    const std::filesystem::path good = folder.Path() / "good.png";
    const std::vector<std::uint8_t> pixels = Pattern(40, 40, 4);
    ASSERT_TRUE(WriteFixture(good.c_str(), 40, 40, 4, false, pixels.data()));
    std::ifstream in(good, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The header is whole, the picture data cut off in the middle.
    const std::filesystem::path cut = folder.Write("cut.png", bytes.substr(0, bytes.size() / 2));
    const std::filesystem::path text = folder.Write("text.png", "not a picture at all");
    const std::filesystem::path missing = folder.Path() / "missing.png";

    for (const auto& file : {cut, text, missing}) {
        for (float scale : {1.0f, 0.5f}) {
            ShrinkBuffers buffers;
            std::string error;
            EXPECT_FALSE(DecodeShrunk(file, scale, buffers, error)) << file;
            EXPECT_NE(error.find("cannot load '" + file.string() + "'"), std::string::npos) << error;
        }
    }
    PngRows rows(cut);
    ASSERT_TRUE(rows.Streamable());
    std::vector<std::uint8_t> row(40 * 4);
    int read = 0;
    while (rows.NextRow(row.data())) ++read;
    EXPECT_LT(read, 40);
    EXPECT_FALSE(rows.Error().empty());
}

TEST(ArtDecode, SizesComeFromThePngHeader) {
    Testing::TempFolder folder;
    const std::filesystem::path file = folder.Path() / "wide.png";
    const std::vector<std::uint8_t> pixels = Pattern(27, 5, 3);
    ASSERT_TRUE(WriteFixture(file.c_str(), 27, 5, 3, false, pixels.data()));
    int width = 0;
    int height = 0;
    ASSERT_TRUE(ReadImageSize(file, width, height));
    EXPECT_EQ(width, 27);
    EXPECT_EQ(height, 5);
    EXPECT_FALSE(ReadImageSize(folder.Write("text.png", "not a picture"), width, height));
}

} // namespace
} // namespace Vedevuz
