// The preference store's file operations on the POSIX calls.
#include "engine/prefs/PreferenceFiles.h"

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace Vedevuz {

// Wraps the POSIX file calls so that each hands back 0 or its errno value. A durable save uses
// them in the order Create, Write, SyncData, Close, Rename, SyncFolder.
int PreferenceFiles::Create(const std::filesystem::path& path, int& fd) {
    fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    return fd < 0 ? errno : 0;
}

int PreferenceFiles::Write(int fd, const std::string& text) {
    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        // write may take fewer bytes than asked: when 6 of 10 are taken, data moves on by 6 and
        // left drops to 4 for the next round.
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return 0;
}

int PreferenceFiles::SyncData(int fd) { return ::fsync(fd) != 0 ? errno : 0; }

int PreferenceFiles::Close(int fd) { return ::close(fd) != 0 ? errno : 0; }

int PreferenceFiles::Rename(const std::filesystem::path& from, const std::filesystem::path& to) {
    return ::rename(from.c_str(), to.c_str()) != 0 ? errno : 0;
}

int PreferenceFiles::SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    int error = 0;
    // EINVAL and ENOTSUP are the answers of a filesystem without folder sync. The errno is copied
    // before close, which may change it.
    if (::fsync(fd) != 0 && errno != EINVAL && errno != ENOTSUP) error = errno;
    ::close(fd);
    return error;
}

int PreferenceFiles::Remove(const std::filesystem::path& path) {
    return ::unlink(path.c_str()) != 0 ? errno : 0;
}

} // namespace Vedevuz
