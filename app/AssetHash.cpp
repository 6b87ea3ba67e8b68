// Hashing an asset folder's files.
#include "app/AssetHash.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <vector>

namespace Vedevuz {

namespace {

constexpr std::uint64_t kOffset = 14695981039346656037ull;
constexpr std::uint64_t kPrime = 1099511628211ull;

// The XOR comes before the multiplication, which is the FNV-1a order; swapping them would give
// FNV-1 and change the digests. The cast to unsigned char keeps a byte such as 0xFF from being
// sign-extended into the upper bits.
void Mix(std::uint64_t& hash, const char* bytes, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        hash ^= static_cast<unsigned char>(bytes[i]);
        hash *= kPrime;
    }
}

} // namespace

std::optional<AssetHash> HashAssetFolder(const std::filesystem::path& folder, std::string& error) {
    namespace fs = std::filesystem;
    std::vector<std::string> files;
    std::error_code code;
    fs::recursive_directory_iterator walk(folder, code);
    if (code) {
        error = "the asset folder '" + folder.string() + "' cannot be read (" + code.message() + ")";
        return std::nullopt;
    }
    for (const fs::directory_entry& entry : walk) {
        if (entry.is_regular_file(code)) files.push_back(fs::relative(entry.path(), folder).generic_string());
    }
    // Directory iteration has no specified order, so the sort makes the digest depend on the names
    // alone.
    std::sort(files.begin(), files.end());
    std::uint64_t hash = kOffset;
    std::vector<char> buffer(1 << 16);
    for (const std::string& name : files) {
        std::ifstream in(folder / name, std::ios::binary);
        if (!in) {
            error = "the asset file '" + (folder / name).string() + "' cannot be read";
            return std::nullopt;
        }
        // The name and a separator, so that moving bytes between names changes the hash.
        Mix(hash, name.data(), name.size() + 1);
        std::uint64_t size = 0;
        while (in) {
            // The last block is usually short: read then sets the stream's end and fail bits,
            // which ends the loop, while gcount still tells how many bytes to mix.
            in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
            const auto got = static_cast<std::size_t>(in.gcount());
            Mix(hash, buffer.data(), got);
            size += got;
        }
        // The size closes each file's run of bytes before the next name is mixed in.
        Mix(hash, reinterpret_cast<const char*>(&size), sizeof size);
    }
    // The prefix takes 8 characters, the digits 16 and the terminator 1, so 25 of the 32 bytes are
    // used.
    char digest[32];
    std::snprintf(digest, sizeof digest, "fnv1a64:%016llx", static_cast<unsigned long long>(hash));
    return AssetHash{digest, files.size()};
}

} // namespace Vedevuz
