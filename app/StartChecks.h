// Checks of the files and folders a command line names, made before a run starts so that a
// wrong path is refused at once with one message naming it and the reason.
#pragma once

#include <filesystem>
#include <string>

namespace Vedevuz {

// The operating system's text of an errno value ("No such file or directory").
std::string ErrnoText(int error);

// An output file (--screenshot, --trace) is written into a folder that must already exist: false
// with error "<what> 'FILE': the folder 'DIR' does not exist ..." (or names why not) otherwise,
// and when FILE is itself a folder. A file without a folder part goes into the current folder.
bool CheckOutputFolder(const std::filesystem::path& file, const std::string& what, std::string& error);

// Opens (creating, not truncating) the output file for writing and closes it again, so that a
// file that cannot be written is refused with the reason: false with error
// "<what> 'FILE' cannot be opened for writing: <errno text>".
bool CheckWritable(const std::filesystem::path& file, const std::string& what, std::string& error);

// The sub-folders that make a folder an asset folder (given to --assets).
inline constexpr const char* kAssetFolderParts[] = {"DataTables", "Configs", "Localization", "Scenes"};

// False with a one-line error when folder does not exist, is not a folder, or lacks one of
// kAssetFolderParts ("'DIR' is not an asset folder: it has no DataTables/, Configs/").
bool CheckAssetFolder(const std::filesystem::path& folder, std::string& error);

} // namespace Vedevuz
