// Checks of the command line's paths against the file system.
#include "app/StartChecks.h"

#include <cerrno>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace Vedevuz {

std::string ErrnoText(int error) { return std::strerror(error); }

bool CheckOutputFolder(const std::filesystem::path& file, const std::string& what, std::string& error) {
    std::error_code ec;
    if (std::filesystem::is_directory(file, ec)) {
        error = what + " '" + file.string() + "' is a folder, not a file";
        return false;
    }
    const std::filesystem::path folder = file.parent_path();
    // A bare name such as "shot.png" has no parent path.
    if (folder.empty()) return true;
    // This overload returns a status instead of throwing. A missing folder may also leave an error
    // in ec, which is why that error is excluded below before the folder is called unreachable.
    const auto status = std::filesystem::status(folder, ec);
    if (std::filesystem::is_directory(status)) return true;
    error = what + " '" + file.string() + "': ";
    if (std::filesystem::exists(status))
        error += "'" + folder.string() + "' is not a folder";
    else if (ec && ec != std::errc::no_such_file_or_directory)
        error += "the folder '" + folder.string() + "' cannot be reached: " + ec.message();
    else
        error += "the folder '" + folder.string() + "' does not exist (it is not created)";
    return false;
}

bool CheckWritable(const std::filesystem::path& file, const std::string& what, std::string& error) {
    // Without O_TRUNC an existing file keeps its content. A file that did not exist is left behind
    // empty after the check.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = what + " '" + file.string() + "' cannot be opened for writing: " + ErrnoText(errno);
        return false;
    }
    ::close(fd);
    return true;
}

bool CheckAssetFolder(const std::filesystem::path& folder, std::string& error) {
    std::error_code ec;
    const auto status = std::filesystem::status(folder, ec);
    if (!std::filesystem::exists(status)) {
        error = "The asset folder '" + folder.string() + "' does not exist";
        return false;
    }
    if (!std::filesystem::is_directory(status)) {
        error = "The asset folder '" + folder.string() + "' is not a folder";
        return false;
    }
    // The parts are all tried before reporting, so one message names everything that is missing. A
    // plain file with the name of a part counts as missing too.
    std::vector<std::string> missing;
    for (const char* part : kAssetFolderParts)
        if (!std::filesystem::is_directory(folder / part, ec)) missing.push_back(std::string(part) + "/");
    if (missing.empty()) return true;
    error = "'" + folder.string() + "' is not an asset folder: it has no ";
    // The separator depends on the position: one part stands alone, two give "DataTables/ or
    // Configs/", three give "DataTables/, Configs/ or Scenes/".
    for (std::size_t i = 0; i < missing.size(); ++i)
        error += (i == 0 ? "" : i + 1 == missing.size() ? " or " : ", ") + missing[i];
    error += " (--assets names the folder that holds them)";
    return false;
}

} // namespace Vedevuz
