// Reading a PNG file one row at a time, so that a picture can be shrunk (or copied into its
// texture's pixels) as its rows arrive instead of being held whole at its file size first.
#pragma once

#include <cstdint>
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

namespace Vedevuz {

class PngRows {
public:
    // Opens file and reads its header. Open() is false when the file cannot be read as a PNG;
    // Streamable() is false for the kinds read here only whole (palette, grey, 16-bit channels,
    // interlaced), which SDL_image then decodes as before.
    explicit PngRows(const std::filesystem::path& file);
    ~PngRows();
    PngRows(const PngRows&) = delete;
    PngRows& operator=(const PngRows&) = delete;

    bool Open() const { return m_Png != nullptr && m_Width > 0; }
    bool Streamable() const { return Open() && m_Streamable; }
    int Width() const { return m_Width; }
    int Height() const { return m_Height; }
    // Bytes per pixel of the rows: 4 (red, green, blue, alpha) or 3 (red, green, blue).
    int Channels() const { return m_Channels; }
    // Reads the next row, Width() * Channels() bytes, into row; false (with Error() set) when
    // the file is damaged or every row has been read.
    bool NextRow(std::uint8_t* row);
    const std::string& Error() const { return m_Error; }

private:
    struct FileCloser {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    std::unique_ptr<std::FILE, FileCloser> m_File;
    char m_Fault[256] = {}; // libpng's last error message, kept here without allocating
    void* m_Png = nullptr;  // png_structp
    void* m_Info = nullptr; // png_infop
    int m_Width = 0;
    int m_Height = 0;
    int m_Channels = 0;
    int m_RowsRead = 0;
    bool m_Streamable = false;
    std::string m_Error;
};

// The pixel size of a PNG file from its header alone; false when file is not a readable PNG.
bool ReadPngSize(const std::filesystem::path& file, int& width, int& height);

} // namespace Vedevuz
