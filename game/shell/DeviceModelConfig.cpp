/*
 * Parses and checks the device model list, then answers quality lookups from it by a linear
 * search. Parse is all or nothing: entries collect in a local vector that replaces the member only
 * after the last one has passed, so a failure keeps the previous list.
 */
#include "game/shell/DeviceModelConfig.h"

#include <nlohmann/json.hpp>

#include <cstdint>

namespace Vedevuz {

bool DeviceModelConfig::Parse(const std::string& jsonText, std::string& error) {
    nlohmann::json root = nlohmann::json::parse(jsonText, nullptr, false);
    if (root.is_discarded()) {
        error = "not valid JSON";
        return false;
    }
    // The order of the tests matters: contains and the [] lookup are reached only once root is
    // known to be an object.
    if (!root.is_object() || !root.contains("DeviceModels") || !root["DeviceModels"].is_array()) {
        error = "expected an object with an array \"DeviceModels\"";
        return false;
    }
    std::vector<DeviceModel> models;
    const auto& list = root["DeviceModels"];
    for (std::size_t i = 0; i < list.size(); ++i) {
        const auto& entry = list[i];
        const std::string where = "DeviceModels[" + std::to_string(i) + "]";
        if (!entry.is_object()) {
            error = where + ": expected an object";
            return false;
        }
        DeviceModel model;
        if (!entry.contains("ModelName") || !entry["ModelName"].is_string()) {
            error = where + ".ModelName: expected a string";
            return false;
        }
        model.m_ModelName = entry["ModelName"].get<std::string>();
        // DeviceName may be left out and then stays empty, but if present it must be a string;
        // ModelName and QualityLevel are required.
        if (entry.contains("DeviceName")) {
            if (!entry["DeviceName"].is_string()) {
                error = where + ".DeviceName: expected a string";
                return false;
            }
            model.m_DeviceName = entry["DeviceName"].get<std::string>();
        }
        // Read as 64 bits first: a huge integer must not wrap into the range.
        if (!entry.contains("QualityLevel") || !entry["QualityLevel"].is_number_integer() ||
            entry["QualityLevel"].get<std::int64_t>() < 0 || entry["QualityLevel"].get<std::int64_t>() > 5) {
            error = where + ".QualityLevel: expected an integer from 0 to 5";
            return false;
        }
        // The range check has passed, so narrowing to int loses nothing: 4294967297, which would
        // wrap to 1, has been refused. A value written as 3.0 is refused too, since JSON reads it
        // as a floating-point number.
        model.m_QualityLevel = static_cast<QualityLevelType>(entry["QualityLevel"].get<int>());
        models.push_back(std::move(model));
    }
    m_DeviceModels = std::move(models);
    return true;
}

QualityLevelType DeviceModelConfig::GetDefaultQualityLevel(const std::string& deviceModel) const {
    // Duplicates are not rejected by Parse, so list order decides: the earlier entry wins.
    for (const auto& model : m_DeviceModels)
        if (model.m_ModelName == deviceModel) return model.m_QualityLevel;
    return QualityLevelType::Fastest;
}

void DeviceModelConfig::RemoveDeviceModelAt(std::size_t index) {
    // An index past the end is ignored. Erasing moves later entries down by one, so their indexes
    // and any references to them no longer hold.
    if (index < m_DeviceModels.size()) m_DeviceModels.erase(m_DeviceModels.begin() + static_cast<std::ptrdiff_t>(index));
}

} // namespace Vedevuz
