// The engine log: a registry of sinks called in registration order, standard error first.
#include "engine/core/Log.h"

#include <cstdio>
#include <memory>
#include <utility>
#include <vector>

namespace Vedevuz {

namespace {

struct SinkEntry {
    int Token;
    std::shared_ptr<const Log::Sink> Callback;
    LogLevel Lowest = LogLevel::Debug;
};

bool Takes(LogLevel lowest, LogLevel level) { return static_cast<int>(level) >= static_cast<int>(lowest); }

// The engine log is one named facility of the process; its sinks live here.
struct LogRegistry {
    std::vector<SinkEntry> Sinks;
    int NextToken = 1;
    LogLevel StandardErrorLevel = LogLevel::Info;
};

LogRegistry& Registry() {
    static LogRegistry registry;
    return registry;
}

} // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    case LogLevel::Fatal: return "fatal";
    }
    return "unknown";
}

void Log::Write(LogLevel level, std::string_view message) {
    LogRegistry& registry = Registry();
    if (Takes(registry.StandardErrorLevel, level))
        std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(message.size()), message.data());
    bool anySink = false;
    for (const SinkEntry& entry : registry.Sinks) anySink = anySink || Takes(entry.Lowest, level);
    if (!anySink) return;
    const std::string text(message);
    // A sink may add or remove sinks (or write again) while it runs: call a snapshot, and skip
    // entries removed since the snapshot was taken.
    const std::vector<SinkEntry> snapshot = registry.Sinks;
    for (const SinkEntry& entry : snapshot) {
        if (!Takes(entry.Lowest, level)) continue;
        bool stillRegistered = false;
        for (const SinkEntry& current : registry.Sinks) {
            if (current.Token == entry.Token) {
                stillRegistered = true;
                break;
            }
        }
        if (stillRegistered && *entry.Callback) (*entry.Callback)(level, text);
    }
}

int Log::AddSink(Sink sink, LogLevel lowest) {
    LogRegistry& registry = Registry();
    const int token = registry.NextToken++;
    registry.Sinks.push_back({token, std::make_shared<const Sink>(std::move(sink)), lowest});
    return token;
}

void Log::RemoveSink(int token) {
    auto& sinks = Registry().Sinks;
    for (auto it = sinks.begin(); it != sinks.end(); ++it) {
        if (it->Token == token) {
            sinks.erase(it);
            return;
        }
    }
}

void Log::SetStandardErrorLevel(LogLevel level) { Registry().StandardErrorLevel = level; }

} // namespace Vedevuz
