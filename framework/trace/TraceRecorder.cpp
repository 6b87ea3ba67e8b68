/*
 * Turns events into JSON lines on a file stream and reports the first stream failure once. Write,
 * Flush and Close each clear errno, act on the stream and then call CheckStream, which sets
 * m_Failed. From then on Write and Flush return early, and Close only releases the file and
 * returns false.
 */
#include "framework/trace/TraceRecorder.h"

#include "engine/core/Log.h"

#include <cerrno>
#include <cstring>

namespace Vedevuz {

bool TraceRecorder::Open(const std::filesystem::path& file) {
    m_Out.open(file, std::ios::out | std::ios::trunc | std::ios::binary);
    if (!m_Out) {
        Log::Error("Cannot open the trace file '" + file.string() + "'");
        return false;
    }
    m_File = file;
    m_Failed = false;
    return true;
}

void TraceRecorder::CheckStream(const char* doing) {
    if (m_Failed || m_Out) return;
    const int reason = errno;
    // Set before logging: the log's own trace line is dropped instead of failing again.
    m_Failed = true;
    Log::Error("Trace file '" + m_File.string() + "' cannot be " + doing + " (" +
               (reason != 0 ? std::strerror(reason) : "the stream failed") + ")");
}

void TraceRecorder::Write(std::string_view event, const nlohmann::ordered_json& fields) {
    if (!m_Out.is_open() || m_Failed) return;
    nlohmann::ordered_json line;
    line["frame"] = m_Time.FrameCount;
    // Game time at a fixed precision so that traces compare byte for byte.
    line["time"] = static_cast<double>(static_cast<long long>(m_Time.Time * 10000.0 + 0.5)) / 10000.0;
    line["event"] = event;
    // Null fields add nothing. A field called "frame", "time" or "event" replaces the value set
    // above.
    if (fields.is_object())
        for (const auto& [key, value] : fields.items()) line[key] = value;
    // Cleared so that CheckStream cannot report a reason left by an earlier, unrelated call.
    errno = 0;
    m_Out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    m_Unflushed = true;
    CheckStream("written");
}

void TraceRecorder::Flush() {
    if (!m_Out.is_open() || m_Failed || !m_Unflushed) return;
    m_Unflushed = false;
    errno = 0;
    m_Out.flush();
    CheckStream("written");
}

bool TraceRecorder::Close() {
    if (!m_Out.is_open()) return !m_Failed;
    Flush();
    if (!m_Failed) {
        errno = 0;
        m_Out.close();
        CheckStream("closed");
    } else {
        // The failure is already logged, so this close goes unchecked.
        m_Out.close();
    }
    return !m_Failed;
}

} // namespace Vedevuz
