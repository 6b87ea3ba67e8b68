// A fresh folder under the system's temporary folder for one test or harness, removed again with
// the object (named for the process and a random number, so parallel tests never share one).
#pragma once

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <system_error>

#include <unistd.h>

namespace Vedevuz::Testing {

class TempFolder {
public:
    TempFolder() {
        std::random_device device;
        m_Path = std::filesystem::temp_directory_path() /
                 ("vedevuz-test-" + std::to_string(::getpid()) + "-" + std::to_string(device()) + std::to_string(device()));
        std::filesystem::create_directories(m_Path);
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(m_Path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& Path() const { return m_Path; }

    // Writes text to the file at relative (its folders are made); returns the file's path.
    std::filesystem::path Write(const std::filesystem::path& relative, const std::string& text) const {
        const std::filesystem::path file = m_Path / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << text;
        return file;
    }

private:
    std::filesystem::path m_Path;
};

} // namespace Vedevuz::Testing
