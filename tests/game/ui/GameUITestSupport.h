// Helpers of the screen and kitchen tests: stand-in prefabs copied into a fixture's asset
// folder, and a collector of the log's warnings and errors.
#pragma once

#include "engine/core/Log.h"
#include "game/shell/GameContextFixture.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace Vedevuz::UITesting {

inline std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A prefab of tests/data (relative path).
inline std::string TestData(const std::string& relative) { return ReadFile(std::filesystem::path(VEDEVUZ_TEST_DATA) / relative); }
// A file of the shipped assets under assets/Game (relative path).
inline std::string ShippedAsset(const std::string& relative) {
    return ReadFile(std::filesystem::path(VEDEVUZ_SOURCE_ASSETS) / relative);
}

// Warnings and errors written to the log while it lives.
class LogCollector {
public:
    LogCollector()
        : m_Sink([this](LogLevel level, const std::string& message) {
              if (level >= LogLevel::Warning) m_Messages.push_back(message);
          }) {}
    const std::vector<std::string>& Messages() const { return m_Messages; }
    bool Contains(const std::string& part) const {
        for (const auto& m : m_Messages)
            if (m.find(part) != std::string::npos) return true;
        return false;
    }

private:
    std::vector<std::string> m_Messages;
    ScopedLogSink m_Sink;
};

} // namespace Vedevuz::UITesting
