// The engine log: levelled messages delivered to every registered sink.
// Standard error is the default sink; the app adds the trace writer and tests add collectors.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace Vedevuz {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3, Fatal = 4 };

// "debug", "info", "warning", "error", "fatal".
const char* LogLevelName(LogLevel level);

class Log {
public:
    using Sink = std::function<void(LogLevel level, const std::string& message)>;

    static void Write(LogLevel level, std::string_view message);
    static void Debug(std::string_view message) { Write(LogLevel::Debug, message); }
    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }

    // Sinks are called in registration order; the returned token removes the sink again. A sink
    // is called for messages of level lowest and above only: a message that neither standard
    // error nor any sink takes is not even copied.
    static int AddSink(Sink sink, LogLevel lowest = LogLevel::Debug);
    static void RemoveSink(int token);

    // Messages below this level are not written to standard error (default: Info).
    static void SetStandardErrorLevel(LogLevel level);
};

// Registers a sink for the lifetime of the object.
class ScopedLogSink {
public:
    explicit ScopedLogSink(Log::Sink sink) : m_Token(Log::AddSink(std::move(sink))) {}
    ~ScopedLogSink() { Log::RemoveSink(m_Token); }
    ScopedLogSink(const ScopedLogSink&) = delete;
    ScopedLogSink& operator=(const ScopedLogSink&) = delete;

private:
    int m_Token;
};

} // namespace Vedevuz
