// The config store: named values read from a config text in the table format
// (cell 0 comment, cell 1 name, cell 2 value). Loads report through the event pool.
#pragma once

#include "framework/event/EventPool.h"
#include "framework/resource/ResourceLoader.h"

#include <map>
#include <optional>
#include <string>

namespace Vedevuz {

class ConfigManager {
public:
    ConfigManager(ResourceLoader& resources, EventPool& events) : m_Resources(resources), m_Events(events) {}

    // Reads the asset through the resource loader and fires LoadConfigSuccessEventArgs or
    // LoadConfigFailureEventArgs (queued) in a later update. Name = configName; a failure's
    // ErrorMessage names the config, the asset, the line and the reason.
    void LoadConfig(const std::string& configName, const std::string& assetName, int priority, void* userData);
    // Adds the values of a config text (table format; cell 1 the name, cell 2 the value, cells
    // from 3 on ignored). A line with fewer than 3 cells or an empty name, or a name repeated in
    // the text or already held, fails with error = "line N: reason"; nothing of that text is kept then.
    bool ParseConfig(const std::string& text, std::string& error);

    bool HasConfig(const std::string& name) const { return m_Values.count(name) != 0; }
    std::size_t Count() const { return m_Values.size(); }
    void RemoveAllConfigs() { m_Values.clear(); }
    std::optional<std::string> GetString(const std::string& name) const;
    // Typed reads: the default when the name is absent or its value does not parse (as a table
    // cell of that kind: integer, float, "True"/"False").
    int GetInt(const std::string& name, int defaultValue = 0) const;
    float GetFloat(const std::string& name, float defaultValue = 0.0f) const;
    bool GetBool(const std::string& name, bool defaultValue = false) const;

private:
    void Report(bool success, const std::string& configName, const std::string& assetName, const std::string& error,
                void* userData, float duration);

    ResourceLoader& m_Resources;
    EventPool& m_Events;
    std::map<std::string, std::string> m_Values;
};

} // namespace Vedevuz
