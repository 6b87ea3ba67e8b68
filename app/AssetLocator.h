// Where the program finds its asset folder when --assets does not name one: beside the program
// itself, so that an installed, unpacked or moved copy runs from any working folder.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Vedevuz {

// The folders looked at, in order, for the program file `program`:
//  1. <program's folder>/../share/vedevuz/Game: an install prefix, wherever it was moved to;
//  2. sourceAssets, while the program runs from the folder it was built in (buildDir);
//  3. assets/Game in the program's folder or one of its two parents: a build folder inside a
//     checkout (build/release/vedevuz), wherever the checkout was moved to.
// The same folder is listed once.
std::vector<std::filesystem::path> AssetFolderCandidates(const std::filesystem::path& program,
                                                         const std::filesystem::path& buildDir,
                                                         const std::filesystem::path& sourceAssets);

// The first candidate that is an asset folder (CheckAssetFolder); nullopt with error naming
// every folder looked at when none is.
std::optional<std::filesystem::path> FindAssetFolder(const std::vector<std::filesystem::path>& candidates,
                                                     std::string& error);

// The running program's own file (/proc/self/exe); empty when it cannot be read.
std::filesystem::path RunningProgram();

} // namespace Vedevuz
