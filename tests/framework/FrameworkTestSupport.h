// Helpers for the framework tests: a temporary asset folder with small files, a recorder of the
// load-result events delivered by an event pool, and a collector of log messages.
#pragma once

#include "engine/core/Log.h"
#include "framework/event/EventPool.h"
#include "framework/event/FrameworkEvents.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace Vedevuz::TestSupport {

// A folder under the system temp folder, removed with everything in it at the end of the test.
// Root() stands for "Assets/Game/"; files can also be written beside it (Outside()).
class TempAssetFolder {
public:
    TempAssetFolder() {
        static std::atomic<int> counter{0};
        std::random_device random;
        m_Base = std::filesystem::temp_directory_path() /
                 ("vedevuz-framework-test-" + std::to_string(random()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(m_Base / "Game");
    }
    ~TempAssetFolder() {
        std::error_code ignored;
        std::filesystem::permissions(m_Base, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(m_Base, ignored);
    }
    TempAssetFolder(const TempAssetFolder&) = delete;
    TempAssetFolder& operator=(const TempAssetFolder&) = delete;

    std::filesystem::path Root() const { return m_Base / "Game"; }
    std::filesystem::path Outside() const { return m_Base; }

    // Writes bytes to Root()/relative, creating folders; returns the file.
    std::filesystem::path Write(const std::string& relative, const std::string& bytes) const {
        return WriteFile(Root() / relative, bytes);
    }
    static std::filesystem::path WriteFile(const std::filesystem::path& file, const std::string& bytes) {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << bytes;
        return file;
    }

private:
    std::filesystem::path m_Base;
};

// Copies of the load-result records of kind T that the pool delivered, in delivery order.
template <class T>
class LoadEventRecorder {
public:
    explicit LoadEventRecorder(EventPool& events) : m_Events(events) {
        m_Token = m_Events.Subscribe(T::EventId(), [this](const void* sender, const GameEventArgs& e) {
            const auto& record = static_cast<const T&>(e);
            m_Records.push_back(record);
            m_Senders.push_back(sender);
        });
    }
    ~LoadEventRecorder() { m_Events.Unsubscribe(T::EventId(), m_Token); }
    LoadEventRecorder(const LoadEventRecorder&) = delete;
    LoadEventRecorder& operator=(const LoadEventRecorder&) = delete;

    const std::vector<T>& Records() const { return m_Records; }
    const std::vector<const void*>& Senders() const { return m_Senders; }
    void Clear() {
        m_Records.clear();
        m_Senders.clear();
    }

private:
    EventPool& m_Events;
    int m_Token = 0;
    std::vector<T> m_Records;
    std::vector<const void*> m_Senders;
};

// Collects the log messages written while it lives.
class LogCollector {
public:
    LogCollector() : m_Sink([this](LogLevel level, const std::string& message) { Messages.emplace_back(level, message); }) {}

    std::vector<std::pair<LogLevel, std::string>> Messages;

    std::size_t CountAt(LogLevel level) const {
        std::size_t count = 0;
        for (const auto& m : Messages) count += m.first == level ? 1 : 0;
        return count;
    }

private:
    ScopedLogSink m_Sink;
};

} // namespace Vedevuz::TestSupport
