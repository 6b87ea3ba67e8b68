/*
 * Lists the folder's direct entries with their stamps and, when the list differs from the one
 * kept, keeps the new list and calls the page's store function.
 */
#include "web/SaveSync.h"

#include <sys/stat.h>

#include <emscripten.h>

namespace Vedevuz::Web {

// The first scan is the baseline, so files already present trigger no store; it reads m_Folder,
// which must stay declared before m_Stored.
SaveSync::SaveSync(std::filesystem::path folder) : m_Folder(std::move(folder)), m_Stored(Scan()) {}

std::map<std::string, SaveSync::Stamp> SaveSync::Scan() const {
    std::map<std::string, Stamp> files;
    std::error_code error;
    for (std::filesystem::directory_iterator it(m_Folder, error), end; !error && it != end; it.increment(error)) {
        struct stat info {};
        if (::stat(it->path().c_str(), &info) != 0) continue;
        files[it->path().filename().string()] =
            Stamp{static_cast<unsigned long long>(info.st_ino), static_cast<long long>(info.st_size),
                  static_cast<long long>(info.st_mtime)};
    }
    return files;
}

bool SaveSync::AfterFrame() {
    auto files = Scan();
    if (files == m_Stored) return false;
    m_Stored = std::move(files);
    EM_ASM({ Module.vedevuzStoreSave(); });
    return true;
}

} // namespace Vedevuz::Web
