// The file operations the preference store makes to keep its file whole: create a file, write
// it, sync its data, close it, rename it, sync a folder, remove a file. The store calls them
// through this interface so that a test can make any one of them fail, or skip it, and can see
// which were made. Each returns 0 on success or the errno value of the failure.
#pragma once

#include <filesystem>
#include <string>

namespace Vedevuz {

class PreferenceFiles {
public:
    virtual ~PreferenceFiles() = default;

    // Creates (or truncates) path for writing; fd receives the open descriptor.
    virtual int Create(const std::filesystem::path& path, int& fd);
    // Writes all of text, retrying short writes and interruptions.
    virtual int Write(int fd, const std::string& text);
    virtual int SyncData(int fd);
    // Closes fd; the descriptor is gone whatever the result.
    virtual int Close(int fd);
    virtual int Rename(const std::filesystem::path& from, const std::filesystem::path& to);
    // Makes the renames inside folder durable. A filesystem that cannot sync folders is accepted.
    virtual int SyncFolder(const std::filesystem::path& folder);
    virtual int Remove(const std::filesystem::path& path);
};

} // namespace Vedevuz
