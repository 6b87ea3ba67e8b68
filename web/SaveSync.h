// Keeps the browser's storage in step with the save folder: the folder is the page's IndexedDB
// mounted into its file system (loaded before the program starts, see shell.js); after every frame
// the files in it are compared with what was last stored, and a save that changed one asks the
// page to write the folder back to IndexedDB.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <tuple>

namespace Vedevuz::Web {

class SaveSync {
public:
    explicit SaveSync(std::filesystem::path folder);
    // Asks the page to store the folder when a file in it was written, added or removed since
    // the last call; true when it asked.
    bool AfterFrame();

private:
    // Inode, size and modification time: an atomic save replaces the file, so its inode changes.
    using Stamp = std::tuple<unsigned long long, long long, long long>;
    std::map<std::string, Stamp> Scan() const;

    std::filesystem::path m_Folder;
    std::map<std::string, Stamp> m_Stored;
};

} // namespace Vedevuz::Web
