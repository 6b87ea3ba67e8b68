// A recording of one session's input, to play it again (--record, --replay): an input script
// (see InputScript) of every change fed into the input (finger, keys, controller buttons) and of
// every answer handed to the host from outside the game (script host lines, time away), each at
// the run's seconds when it came, beside a header of "#@ KEY VALUE" lines saying what the session
// started from: the program version, the asset folder's content hash, the seed, the frame rate,
// the screen size, the device model, the language and host options, and the save it started with;
// a last "#@ frames N" line gives the frames it ran. To a plain script the header is comments.
#pragma once

#include "app/InputScript.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace Vedevuz {

struct RecordingHeader {
    std::string Version;
    std::string Assets;                  // AssetHash digest
    std::size_t AssetFiles = 0;
    std::uint64_t Seed = 0;
    int Fps = 60;
    int Width = 540;                     // the screen the positions were taken on
    int Height = 960;
    std::string Device = "Desktop";      // the device model
    std::optional<std::string> Language; // a --language of the session
    bool SkipTutorial = false;
    std::string Host = "simulated";
    std::string Ads = "complete";
    double AdSeconds = 1.0;
    std::string Purchases = "success";
    std::optional<std::string> Save;     // the save file's text at the start; none: a fresh save
    std::optional<std::string> Pending;  // the simulated host's pending purchases file, if any
    std::optional<long long> Frames;     // the frames the session ran (none: it did not end)
};

// The header's lines, first line a comment saying what the file is.
std::string RecordingHeaderText(const RecordingHeader& header);
// The header of a parsed recording, or nullopt with error "<source>:<line>: <reason>" for a
// missing or unreadable key (a file without "#@ recording" is "... is no recording").
std::optional<RecordingHeader> ParseRecordingHeader(const InputScript& script, const std::string& source, std::string& error);
// What keeps this program from replaying the recording: its version or the asset folder's
// contents differ (named with both sides); empty when nothing does.
std::string RecordingMismatch(const RecordingHeader& recorded, const std::string& version, const std::string& assets,
                              std::size_t assetFiles);
// Seconds as a recording writes them: six decimals.
std::string RecordingSeconds(double seconds);

// Writes a recording as the session goes.
class SessionRecorder {
public:
    // Creates file (its folder must exist) and writes the header; false with error naming the
    // file and the reason.
    bool Open(const std::filesystem::path& file, const RecordingHeader& header, std::string& error);
    bool IsOpen() const { return m_Out.is_open(); }
    // One line "SECONDS TEXT".
    void Note(double seconds, const std::string& text);
    // Writes "#@ frames N" and closes; false with error when a write failed.
    bool Close(long long frames, std::string& error);

private:
    std::filesystem::path m_File;
    std::ofstream m_Out;
};

} // namespace Vedevuz
