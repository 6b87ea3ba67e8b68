// Turning a command line with --replay into the run of its recording: the recording is read and
// checked against this program and its asset folder, the command line takes the recording's seed,
// frame rate, screen, device, language and host options and its frame count, and the save it
// started from is written into the save folder (a fresh passing folder when none is given).
#pragma once

#include "app/CommandLine.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace Vedevuz {

// The passing save folder of a replay, removed with the object.
class ReplayFolder {
public:
    ReplayFolder() = default;
    explicit ReplayFolder(std::filesystem::path path) : m_Path(std::move(path)) {}
    ~ReplayFolder();
    ReplayFolder(const ReplayFolder&) = delete;
    ReplayFolder& operator=(const ReplayFolder&) = delete;

private:
    std::filesystem::path m_Path;
};

// Prepares line for its --replay. False with error (naming the file, the line or what differs:
// "replay 'FILE': it was recorded by vedevuz 0.0.9, this is vedevuz 0.1.0") when the recording
// cannot be read, is no recording, was made by another version or on other assets, or its save
// cannot be written (a --save-dir that holds a save already is refused: the replay would write
// over it). folder keeps a passing save folder for the run's length.
bool PrepareReplay(CommandLine& line, std::unique_ptr<ReplayFolder>& folder, std::string& error);

// The asset folder a command line plays with.
std::filesystem::path AssetFolderOf(const CommandLine& line);

} // namespace Vedevuz
