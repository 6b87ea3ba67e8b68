#include "framework/trace/TraceRecorder.h"

#include "engine/core/Log.h"

namespace Vedevuz {

bool TraceRecorder::Open(const std::filesystem::path& file) {
    m_Out.open(file, std::ios::out | std::ios::trunc | std::ios::binary);
    if (!m_Out) {
        Log::Error("Cannot open the trace file '" + file.string() + "'");
        return false;
    }
    return true;
}

void TraceRecorder::Write(std::string_view event, const nlohmann::ordered_json& fields) {
    if (!m_Out.is_open()) return;
    nlohmann::ordered_json line;
    line["frame"] = m_Time.FrameCount;
    // Game time at a fixed precision so that traces compare byte for byte.
    line["time"] = static_cast<double>(static_cast<long long>(m_Time.Time * 10000.0 + 0.5)) / 10000.0;
    line["event"] = event;
    if (fields.is_object())
        for (const auto& [key, value] : fields.items()) line[key] = value;
    m_Out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
}

void TraceRecorder::Flush() {
    if (m_Out.is_open()) m_Out.flush();
}

} // namespace Vedevuz
