// A content hash of an asset folder: every regular file under it, in the order of their paths
// relative to it, with its path, size and bytes. Two folders with the same files hash alike
// wherever they lie.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace Vedevuz {

struct AssetHash {
    std::string Digest;      // "fnv1a64:" and 16 hex digits
    std::size_t Files = 0;
};

// The hash of folder, or nullopt with error naming the file or folder that cannot be read and why.
std::optional<AssetHash> HashAssetFolder(const std::filesystem::path& folder, std::string& error);

} // namespace Vedevuz
