// The run trace: one JSON object per line, each with "frame", "time" (game seconds) and
// "event", followed by the event's own fields. Disabled (nothing written) without a file.
#pragma once

#include "engine/core/GameTime.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string_view>

namespace Vedevuz {

class TraceRecorder {
public:
    explicit TraceRecorder(const GameTime& time) : m_Time(time) {}

    // Starts writing to file (replacing it). Returns false with a logged error when it cannot be opened.
    bool Open(const std::filesystem::path& file);
    bool IsOpen() const { return m_Out.is_open(); }

    // Writes {"frame":..,"time":..,"event":event, ...fields}; fields must be an object or null.
    void Write(std::string_view event, const nlohmann::ordered_json& fields = {});
    void Flush();

private:
    const GameTime& m_Time;
    std::ofstream m_Out;
};

} // namespace Vedevuz
