// Helpers of the fuzz harnesses: the input as text, a private temporary folder for the harnesses
// that read files, and a quiet log (the messages of thousands of bad inputs are not wanted).
#pragma once

#include "engine/core/Log.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include <unistd.h>

namespace Vedevuz::Fuzz {

inline std::string Text(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// Only fatal messages reach standard error while a harness runs.
inline void QuietLog() { Log::SetStandardErrorLevel(LogLevel::Fatal); }

// A folder of this process under the system's temporary folder, removed with the object.
class TempFolder {
public:
    TempFolder() {
        std::random_device device;
        m_Path = std::filesystem::temp_directory_path() /
                 ("vedevuz-fuzz-" + std::to_string(::getpid()) + "-" + std::to_string(device()));
        std::filesystem::create_directories(m_Path);
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(m_Path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& Path() const { return m_Path; }

    // Writes text to the file at relative (its folders are made).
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

// One folder for all inputs of this process, for harnesses whose reader leaves nothing behind
// but the file the harness writes each time.
inline const TempFolder& ProcessFolder() {
    static const TempFolder folder;
    return folder;
}

} // namespace Vedevuz::Fuzz
