// The save folder's lock: flock on a lock file that names its holder.
#include "engine/prefs/FileLock.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace Vedevuz {

// Takes, holds and drops an exclusive flock through one file descriptor. m_Fd is -1 while nothing
// is held; Acquire sets it, and Release, which the destructor and move assignment run, closes it.
// The lock file itself stays on disk.
FileLock::~FileLock() { Release(); }

FileLock::FileLock(FileLock&& other) noexcept
    : m_Fd(std::exchange(other.m_Fd, -1)), m_Holder(std::move(other.m_Holder)), m_Error(std::move(other.m_Error)) {}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
    if (this != &other) {
        // Drops the lock held so far; overwriting m_Fd would leak its descriptor and keep that
        // lock taken.
        Release();
        m_Fd = std::exchange(other.m_Fd, -1);
        m_Holder = std::move(other.m_Holder);
        m_Error = std::move(other.m_Error);
    }
    return *this;
}

void FileLock::Release() {
    if (m_Fd < 0) return;
    // Closing the descriptor releases the lock.
    ::close(m_Fd);
    m_Fd = -1;
}

FileLock::Result FileLock::Acquire(const std::filesystem::path& path) {
    m_Holder.clear();
    m_Error.clear();
    if (m_Fd >= 0) return Result::Held;
    // Opened without O_TRUNC, which would wipe the holder's id before the lock is known to be
    // free.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        m_Error = std::strerror(errno);
        return Result::Failed;
    }
    int locked = 0;
    do {
        locked = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        const int error = errno;
        if (error == EWOULDBLOCK) {
            char text[32] = {};
            const ssize_t got = ::pread(fd, text, sizeof text - 1, 0);
            // Takes the leading digits: "4312\n" gives "4312". An empty file or a failed read (got
            // is 0 or -1) leaves the name empty.
            for (ssize_t i = 0; i < got && std::isdigit(static_cast<unsigned char>(text[i])); ++i) m_Holder += text[i];
            ::close(fd);
            return Result::Taken;
        }
        ::close(fd);
        m_Error = std::strerror(error);
        return Result::Failed;
    }
    // Names this process as the holder; a failure here only leaves the name out.
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) == 0) {
        [[maybe_unused]] const ssize_t written = ::pwrite(fd, pid.data(), pid.size(), 0);
    }
    m_Fd = fd;
    return Result::Held;
}

} // namespace Vedevuz
