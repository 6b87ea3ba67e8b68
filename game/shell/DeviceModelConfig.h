// The list of known device models with the quality level each should start with.
#pragma once

#include <string>
#include <vector>

namespace Vedevuz {

enum class QualityLevelType : int { Fastest = 0, Fast = 1, Simple = 2, Good = 3, Beautiful = 4, Fantastic = 5 };

struct DeviceModel {
    std::string m_DeviceName; // a label
    std::string m_ModelName;  // the model string the platform reports
    QualityLevelType m_QualityLevel = QualityLevelType::Fastest;
};

class DeviceModelConfig {
public:
    // Reads {"DeviceModels":[{"DeviceName":..,"ModelName":..,"QualityLevel":0..5}, ...]}.
    // Returns false with error naming the entry and the field when the text is not such a list.
    bool Parse(const std::string& jsonText, std::string& error);

    // The quality of the first entry whose model name equals deviceModel exactly, else Fastest.
    QualityLevelType GetDefaultQualityLevel(const std::string& deviceModel) const;

    std::vector<DeviceModel> GetDeviceModels() const { return m_DeviceModels; }
    DeviceModel& NewDeviceModel() { return m_DeviceModels.emplace_back(); }
    void RemoveDeviceModelAt(std::size_t index);

private:
    std::vector<DeviceModel> m_DeviceModels;
};

} // namespace Vedevuz
