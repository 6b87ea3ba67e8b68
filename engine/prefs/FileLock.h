// An exclusive advisory lock (flock) on one lock file, held for the object's lifetime, so that
// two running copies of the game never write one save folder at once. The holder's process id is
// written into the file so that a copy that finds it taken can name who holds it.
#pragma once

#include <filesystem>
#include <string>

namespace Vedevuz {

class FileLock {
public:
    enum class Result { Held, Taken, Failed };

    FileLock() = default;
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    FileLock(FileLock&& other) noexcept;
    FileLock& operator=(FileLock&& other) noexcept;

    // Tries to take the lock on path, creating the file; does not wait. Held: this object holds
    // it (again, when it already did). Taken: another holder has it; holder() says who when the
    // file names a process. Failed: the file cannot be opened or locked; error() says why.
    Result Acquire(const std::filesystem::path& path);
    void Release();
    bool IsHeld() const { return m_Fd >= 0; }

    // After Taken: the process id the lock file names, or empty.
    const std::string& Holder() const { return m_Holder; }
    // After Failed: the reason.
    const std::string& Error() const { return m_Error; }

private:
    int m_Fd = -1;
    std::string m_Holder;
    std::string m_Error;
};

} // namespace Vedevuz
