// Row-by-row PNG reading with libpng. libpng reports errors by a long jump back to the call that
// set it up, so every call into it runs inside a small function that holds nothing with a
// destructor.
#include "backend/render/PngRows.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstring>

namespace Vedevuz {

namespace {

// The size of the buffer libpng's error message is copied into (PngRows::m_Fault).
constexpr std::size_t kFaultSize = 256;

[[noreturn]] void OnPngError(png_structp png, png_const_charp message) {
    auto* fault = static_cast<char*>(png_get_error_ptr(png));
    if (fault != nullptr) {
        std::strncpy(fault, message != nullptr ? message : "unknown error", kFaultSize - 1);
        fault[kFaultSize - 1] = '\0';
    }
    png_longjmp(png, 1);
}

// Warnings (such as an unknown chunk or a colour profile it does not check) do not stop the
// picture from being read; SDL_image reads the same files without a word either.
void OnPngWarning(png_structp, png_const_charp) {}

bool ReadHeader(png_structp png, png_infop info, std::FILE* file, png_uint_32& width, png_uint_32& height, int& depth,
                int& colour, int& interlace) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_init_io(png, file);
    png_read_info(png, info);
    png_get_IHDR(png, info, &width, &height, &depth, &colour, &interlace, nullptr, nullptr);
    return true;
}

bool ReadRow(png_structp png, std::uint8_t* row) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_row(png, row, nullptr);
    return true;
}

} // namespace

PngRows::PngRows(const std::filesystem::path& file) {
    m_File.reset(std::fopen(file.c_str(), "rb"));
    if (!m_File) {
        m_Error = std::strerror(errno);
        return;
    }
    unsigned char signature[8] = {};
    if (std::fread(signature, 1, sizeof signature, m_File.get()) != sizeof signature || png_sig_cmp(signature, 0, sizeof signature) != 0) {
        m_Error = "not a PNG file";
        return;
    }
    static_assert(sizeof m_Fault == kFaultSize);
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, m_Fault, OnPngError, OnPngWarning);
    if (png == nullptr) {
        m_Error = "libpng cannot start";
        return;
    }
    png_infop info = png_create_info_struct(png);
    m_Png = png;
    m_Info = info;
    if (info == nullptr) {
        m_Error = "libpng cannot start";
        return;
    }
    png_set_sig_bytes(png, sizeof signature);
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int depth = 0;
    int colour = 0;
    int interlace = 0;
    if (!ReadHeader(png, info, m_File.get(), width, height, depth, colour, interlace) || width == 0 || height == 0 ||
        width > 0x7fffff || height > 0x7fffff) {
        m_Error = m_Fault[0] != '\0' ? m_Fault : "damaged header";
        m_Width = m_Height = 0;
        return;
    }
    m_Width = static_cast<int>(width);
    m_Height = static_cast<int>(height);
    // Eight-bit RGB and RGBA rows are the file's bytes as they are, as SDL_image gives them.
    m_Streamable = depth == 8 && interlace == PNG_INTERLACE_NONE &&
                   (colour == PNG_COLOR_TYPE_RGB || colour == PNG_COLOR_TYPE_RGB_ALPHA) && !png_get_valid(png, info, PNG_INFO_tRNS);
    m_Channels = colour == PNG_COLOR_TYPE_RGB ? 3 : 4;
}

PngRows::~PngRows() {
    auto png = static_cast<png_structp>(m_Png);
    auto info = static_cast<png_infop>(m_Info);
    if (png != nullptr) png_destroy_read_struct(&png, info != nullptr ? &info : nullptr, nullptr);
}

bool PngRows::NextRow(std::uint8_t* row) {
    if (!Streamable()) {
        if (m_Error.empty()) m_Error = "the file is not read row by row";
        return false;
    }
    if (m_RowsRead >= m_Height) {
        m_Error = "every row has been read";
        return false;
    }
    if (!ReadRow(static_cast<png_structp>(m_Png), row)) {
        m_Error = m_Fault[0] != '\0' ? m_Fault : "damaged picture data";
        m_Streamable = false;
        return false;
    }
    ++m_RowsRead;
    return true;
}

bool ReadPngSize(const std::filesystem::path& file, int& width, int& height) {
    PngRows rows(file);
    if (!rows.Open()) return false;
    width = rows.Width();
    height = rows.Height();
    return true;
}

} // namespace Vedevuz
