// The run trace: one JSON object per line, each with "frame", "time" (game seconds) and
// "event", followed by the event's own fields. Disabled (nothing written) without a file.
#pragma once

#include "engine/core/GameTime.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace Vedevuz {

class TraceRecorder {
public:
    explicit TraceRecorder(const GameTime& time) : m_Time(time) {}
    // Closes the file; a failure of the last lines is still logged.
    ~TraceRecorder() { Close(); }
    TraceRecorder(const TraceRecorder&) = delete;
    TraceRecorder& operator=(const TraceRecorder&) = delete;

    // Starts writing to file (replacing it). Returns false with a logged error when it cannot be opened.
    bool Open(const std::filesystem::path& file);
    bool IsOpen() const { return m_Out.is_open(); }

    // Writes {"frame":..,"time":..,"event":event, ...fields}; fields must be an object or null.
    void Write(std::string_view event, const nlohmann::ordered_json& fields = {});
    // Hands the lines written since the last flush to the file (nothing to do without any).
    void Flush();
    // Flushes and closes the file. False when a write, the flush or the close failed; the first
    // failure is logged once, naming the file and the reason, and later lines are dropped.
    bool Close();
    // A write to the file has failed (and was logged).
    bool Failed() const { return m_Failed; }

private:
    // Notes a failure of the stream once: logs the file and the reason, stops further writes.
    void CheckStream(const char* doing);

    const GameTime& m_Time;
    std::ofstream m_Out;
    std::filesystem::path m_File;
    bool m_Failed = false;
    bool m_Unflushed = false;
};

} // namespace Vedevuz
