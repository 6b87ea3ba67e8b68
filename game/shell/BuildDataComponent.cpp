/*
 * Turns the shipped texts into usable data in two stages. The constructor parses the device model
 * list at once and keeps the other two texts until their Init methods are called.
 * InitDefaultDictionary reaches the localisation manager through GameEntry, so it needs a bound
 * context, which does not exist yet while GameContext is constructing this component.
 */
#include "game/shell/BuildDataComponent.h"

#include "engine/core/Log.h"
#include "game/base/GameEntry.h"

#include <nlohmann/json.hpp>

namespace Vedevuz {

BuildDataComponent::BuildDataComponent(std::string buildInfoText, std::string deviceModelConfigText,
                                       std::string defaultDictionaryText)
    : m_BuildInfoTextAsset(std::move(buildInfoText)), m_DefaultDictionaryTextAsset(std::move(defaultDictionaryText)) {
    if (!deviceModelConfigText.empty()) {
        std::string error;
        if (!m_DeviceModelConfig.Parse(deviceModelConfigText, error))
            Log::Error(std::string("Device model list '") + kDeviceModelConfigAsset + "': " + error);
    }
}

void BuildDataComponent::InitBuildInfo() {
    if (m_BuildInfoTextAsset.empty()) return;
    // The false turns off exceptions for malformed text; the parser returns a discarded value,
    // tested next.
    nlohmann::json root = nlohmann::json::parse(m_BuildInfoTextAsset, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        Log::Error(std::string("Build info '") + kBuildInfoAsset + "': not a JSON object");
        return;
    }
    BuildInfo info;
    // A missing key takes the default given to value(), but a key of the wrong type throws.
    // Filling a local record means such a throw leaves m_BuildInfo untouched, with no half-read
    // fields.
    try {
        info.GameVersion = root.value("GameVersion", std::string());
        info.InternalGameVersion = root.value("InternalGameVersion", 0);
        info.CheckVersionUrl = root.value("CheckVersionUrl", std::string());
    } catch (const nlohmann::json::exception& e) {
        Log::Error(std::string("Build info '") + kBuildInfoAsset + "': " + e.what());
        return;
    }
    m_BuildInfo = std::move(info);
}

void BuildDataComponent::InitDefaultDictionary() {
    if (m_DefaultDictionaryTextAsset.empty()) return;
    if (!GameEntry::Localization().ParseDictionary(m_DefaultDictionaryTextAsset))
        Log::Error(std::string("Default dictionary '") + kDefaultDictionaryAsset + "' could not be parsed");
}

} // namespace Vedevuz
