// Helpers of the fuzz harnesses: the input as text, a private temporary folder for the harnesses
// that read files, and a quiet log (the messages of thousands of bad inputs are not wanted).
#pragma once

#include "engine/core/Log.h"
#include "tests/support/TempFolder.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>


namespace Vedevuz::Fuzz {

using Testing::TempFolder;

inline std::string Text(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// Only fatal messages reach standard error while a harness runs.
inline void QuietLog() { Log::SetStandardErrorLevel(LogLevel::Fatal); }


// One folder for all inputs of this process, for harnesses whose reader leaves nothing behind
// but the file the harness writes each time.
inline const TempFolder& ProcessFolder() {
    static const TempFolder folder;
    return folder;
}

} // namespace Vedevuz::Fuzz
