// The config store: parsing config texts, typed reads and loading through the resource loader.
#include "framework/config/ConfigManager.h"

#include "framework/datatable/DataRowReader.h"
#include "framework/datatable/DataTable.h"
#include "framework/event/FrameworkEvents.h"

#include <memory>

namespace Vedevuz {

// Collects into local maps and merges only once the whole text has passed, so a failed text leaves
// m_Values as it was. On success error is not written.
bool ConfigManager::ParseConfig(const std::string& text, std::string& error) {
    std::map<std::string, std::string> values;
    std::map<std::string, int> lineOfName;
    bool ok = true;
    ForEachDataRowLine(text, [&](int lineNumber, const std::string& line) {
        // ForEachDataRowLine cannot be stopped early, so the lines after the first failure are
        // passed over here and error keeps the first reason.
        if (!ok) return;
        const std::string where = "line " + std::to_string(lineNumber) + ": ";
        const std::vector<std::string> cells = SplitDataRow(line);
        // The comment cell may be empty but its TAB must be there: TAB "Speed" TAB "5" splits into
        // 3 cells, "Speed" TAB "5" into 2 and fails.
        if (cells.size() < 3) {
            error = where + "expected 3 cells (comment, name, value) but found " + std::to_string(cells.size());
            ok = false;
            return;
        }
        const std::string& name = cells[1];
        if (name.empty()) {
            error = where + "the name (cell 1) is empty";
            ok = false;
            return;
        }
        if (auto seen = lineOfName.find(name); seen != lineOfName.end()) {
            error = where + "'" + name + "' repeats the name of line " + std::to_string(seen->second);
            ok = false;
            return;
        }
        if (m_Values.count(name) != 0) {
            error = where + "'" + name + "' is already defined by an earlier config";
            ok = false;
            return;
        }
        lineOfName[name] = lineNumber;
        values[name] = cells[2];
    });
    if (!ok) return false;
    // merge would leave a name already in m_Values behind in values; the check against m_Values
    // above has ruled that out, so every entry moves over.
    m_Values.merge(values);
    return true;
}

std::optional<std::string> ConfigManager::GetString(const std::string& name) const {
    auto it = m_Values.find(name);
    if (it == m_Values.end()) return std::nullopt;
    return it->second;
}

// The text is parsed anew on each read. The whole cell must be an integer: " 12 " gives 12, while
// "1.5" gives defaultValue, just as an absent name does.
int ConfigManager::GetInt(const std::string& name, int defaultValue) const {
    auto it = m_Values.find(name);
    if (it == m_Values.end()) return defaultValue;
    return TryParseInt(it->second).value_or(defaultValue);
}

float ConfigManager::GetFloat(const std::string& name, float defaultValue) const {
    auto it = m_Values.find(name);
    if (it == m_Values.end()) return defaultValue;
    return TryParseFloat(it->second).value_or(defaultValue);
}

// Only "true" and "false" in any letter case count; a value of "1" gives defaultValue.
bool ConfigManager::GetBool(const std::string& name, bool defaultValue) const {
    auto it = m_Values.find(name);
    if (it == m_Values.end()) return defaultValue;
    return TryParseBool(it->second).value_or(defaultValue);
}

void ConfigManager::LoadConfig(const std::string& configName, const std::string& assetName, int priority, void* userData) {
    LoadAssetCallbacks callbacks;
    // May run after LoadConfig has returned, so configName is captured by copy; this is a raw
    // pointer, so the manager has to outlive the pending load.
    callbacks.Success = [this, configName](const std::string& asset, const std::shared_ptr<Asset>& loaded, float duration,
                                           void* ud) {
        const auto* text = dynamic_cast<const TextAsset*>(loaded.get());
        std::string error;
        // A null asset ends up here too, since dynamic_cast of a null pointer gives null.
        if (text == nullptr) {
            Report(false, configName, asset, "the asset is not a text", ud, duration);
        } else if (!ParseConfig(text->Text(), error)) {
            Report(false, configName, asset, error, ud, duration);
        } else {
            Report(true, configName, asset, {}, ud, duration);
        }
    };
    callbacks.Failure = [this, configName](const std::string& asset, LoadResourceStatus, const std::string& error,
                                           void* ud) { Report(false, configName, asset, error, ud, 0.0f); };
    m_Resources.LoadAsset(assetName, priority, std::move(callbacks), userData);
}

// Both load callbacks end here, and each outcome becomes one event; only a failure wraps error in
// a message built from the config and asset names.
void ConfigManager::Report(bool success, const std::string& configName, const std::string& assetName,
                           const std::string& error, void* userData, float duration) {
    if (success) {
        m_Events.Fire(this, AcquireLoadResult<LoadConfigSuccessEventArgs>(m_Events, configName, assetName, {}, userData, duration));
        return;
    }
    m_Events.Fire(this, AcquireLoadResult<LoadConfigFailureEventArgs>(
                            m_Events, configName, assetName, LoadFailureMessage("Config '" + configName + "'", assetName, error),
                            userData, duration));
}

} // namespace Vedevuz
