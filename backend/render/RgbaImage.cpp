// PNG files of frames through SDL_image.
#include "backend/render/RgbaImage.h"

#include "backend/render/PngRows.h"
#include "backend/render/SdlHandles.h"

#include <SDL_image.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace Vedevuz {

namespace {

// An SDL stream that collects what is written into bytes, so that the file itself is written
// (and every write and the close checked) here rather than inside SDL_image.
struct ByteSink {
    std::vector<std::uint8_t> Bytes;
    // May lie beyond the end of Bytes after a seek; the next non-empty write then fills the gap
    // with zeros.
    std::size_t Position = 0;
};

// data1 is set by WritePng to its own local sink, so the stream is usable only while that call is
// running.
ByteSink& SinkOf(SDL_RWops* stream) { return *static_cast<ByteSink*>(stream->hidden.unknown.data1); }

Sint64 SinkSize(SDL_RWops* stream) { return static_cast<Sint64>(SinkOf(stream).Bytes.size()); }

// Any whence other than RW_SEEK_SET and RW_SEEK_CUR counts from the end: with 100 bytes held,
// offset -8 gives position 92. A seek never resizes Bytes.
Sint64 SinkSeek(SDL_RWops* stream, Sint64 offset, int whence) {
    ByteSink& sink = SinkOf(stream);
    const Sint64 base = whence == RW_SEEK_SET   ? 0
                        : whence == RW_SEEK_CUR ? static_cast<Sint64>(sink.Position)
                                                : static_cast<Sint64>(sink.Bytes.size());
    const Sint64 target = base + offset;
    // SDL_SetError returns -1, which is also how a seek reports failure; Position stays as it was.
    if (target < 0) return SDL_SetError("seek before the start of the picture");
    sink.Position = static_cast<std::size_t>(target);
    return target;
}

// The stream is only written to, so a reader is told that there are no objects left.
std::size_t SinkRead(SDL_RWops*, void*, std::size_t, std::size_t) { return 0; }

std::size_t SinkWrite(SDL_RWops* stream, const void* data, std::size_t size, std::size_t count) {
    ByteSink& sink = SinkOf(stream);
    const std::size_t length = size * count;
    // An empty write must not reach memcpy, since data could be null.
    if (length == 0) return count;
    // Grows only when the write passes the end, so bytes after an overwritten stretch survive: 4
    // bytes at position 8 of 10 make the size 12.
    if (sink.Bytes.size() < sink.Position + length) sink.Bytes.resize(sink.Position + length);
    std::memcpy(sink.Bytes.data() + sink.Position, data, length);
    sink.Position += length;
    return count;
}

// Nothing to release: the sink is WritePng's local variable.
int SinkClose(SDL_RWops*) { return 0; }

// Writes bytes to file (replacing it); false with error holding the system's reason.
bool WriteBytes(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes, std::string& error) {
    // O_TRUNC empties an existing file at once, so a later failure leaves it incomplete.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
        // A signal arrived before anything was written; done is unchanged, so the same bytes are
        // tried again.
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) {
            // The reason is taken before close, which may change errno. A result of 0 sets no
            // errno, and going on after it could loop forever.
            error = wrote < 0 ? std::strerror(errno) : "nothing could be written";
            ::close(fd);
            return false;
        }
        // write may take fewer bytes than asked; the next pass goes on from there.
        done += static_cast<std::size_t>(wrote);
    }
    // Some file systems report a failed write only on close, so its result counts too.
    if (::close(fd) != 0) {
        error = std::strerror(errno);
        return false;
    }
    return true;
}

} // namespace

bool WritePng(const RgbaImage& image, const std::filesystem::path& file, std::string& error) {
    // The sizes are widened before multiplying so that the product does not overflow int. The copy
    // loop below relies on this exact match to stay inside Pixels.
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
        // Rows are stepped by pitch because SDL may pad them: a row 3 pixels wide holds 9 bytes
        // but can take up 12.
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
        // A failure here is not reported by itself; if the folder is missing, opening the file in
        // WriteBytes fails and gives the reason.
        std::filesystem::create_directories(file.parent_path(), ignored);
    }
    ByteSink sink;
    SDL_RWops* stream = SDL_AllocRW();
    if (stream == nullptr) {
        error = "Screenshot '" + file.string() + "': " + SDL_GetError();
        return false;
    }
    stream->size = SinkSize;
    stream->seek = SinkSeek;
    stream->read = SinkRead;
    stream->write = SinkWrite;
    stream->close = SinkClose;
    stream->type = SDL_RWOPS_UNKNOWN;
    stream->hidden.unknown.data1 = &sink;
    // The last argument, 0, leaves the stream to this function, which frees it on success and
    // failure alike before looking at the result.
    const int encoded = IMG_SavePNG_RW(rgb.get(), stream, 0);
    SDL_FreeRW(stream);
    if (encoded != 0) {
        error = "Screenshot '" + file.string() + "': cannot encode it: " + IMG_GetError();
        return false;
    }
    std::string reason;
    // The file is first touched here, after encoding has succeeded, so a picture that cannot be
    // encoded leaves an existing file as it was.
    if (!WriteBytes(file, sink.Bytes, reason)) {
        error = "Screenshot '" + file.string() + "': cannot write it: " + reason;
        return false;
    }
    return true;
}

bool ReadImageSize(const std::filesystem::path& file, int& width, int& height) {
    if (file.empty()) return false;
    // A PNG's header gives its size without decoding the picture.
    if (ReadPngSize(file, width, height)) return true;
    // Other image kinds are decoded whole just to learn their size.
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
    // RGBA32 names the byte order red, green, blue, alpha in memory on every platform, which is
    // the layout of Pixels.
    SurfaceHandle rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) {
        error = "Picture '" + file.string() + "': " + SDL_GetError();
        return std::nullopt;
    }
    RgbaImage image;
    image.Width = rgba->w;
    image.Height = rgba->h;
    image.Pixels.resize(static_cast<std::size_t>(image.Width) * static_cast<std::size_t>(image.Height) * 4);
    // Copied row by row, as Pixels has no padding between rows while the surface's pitch may
    // include some.
    for (int y = 0; y < image.Height; ++y)
        std::memcpy(image.Pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(image.Width) * 4,
                    static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch,
                    static_cast<std::size_t>(image.Width) * 4);
    return image;
}

} // namespace Vedevuz
