// Build and device data: the build information, the device-model quality list and the built-in
// default dictionary, read from the assets that ship with the program.
#pragma once

#include "game/shell/DeviceModelConfig.h"

#include <optional>
#include <string>

namespace Vedevuz {

struct BuildInfo {
    std::string GameVersion;
    int InternalGameVersion = 0;
    std::string CheckVersionUrl;
};

class BuildDataComponent {
public:
    // The shipped text assets (empty when missing).
    static constexpr const char* kBuildInfoAsset = "Assets/Game/Builtin/BuildInfo.json";
    static constexpr const char* kDeviceModelConfigAsset = "Assets/Game/Builtin/DeviceModelConfig.json";
    static constexpr const char* kDefaultDictionaryAsset = "Assets/Game/Builtin/DefaultDictionary.xml";

    BuildDataComponent(std::string buildInfoText, std::string deviceModelConfigText, std::string defaultDictionaryText);

    // Reads the build information when its text is not empty; a text that is not such a
    // record is logged and leaves no build info.
    void InitBuildInfo();
    // Hands the default dictionary text, when not empty, to the localisation manager.
    void InitDefaultDictionary();

    const DeviceModelConfig& GetDeviceModelConfig() const { return m_DeviceModelConfig; }
    const std::optional<BuildInfo>& GetBuildInfo() const { return m_BuildInfo; }

private:
    DeviceModelConfig m_DeviceModelConfig;
    std::string m_BuildInfoTextAsset;
    std::string m_DefaultDictionaryTextAsset;
    std::optional<BuildInfo> m_BuildInfo;
};

} // namespace Vedevuz
