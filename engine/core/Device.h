// What the platform reports about the device the game runs on.
#pragma once

#include <string>

namespace Vedevuz {

struct DeviceInfo {
    std::string Model = "Desktop";   // the device model string
    std::string Language = "English"; // the system language, spelt as the localisation manager spells it
    int ScreenWidth = 1080;           // pixels
    int ScreenHeight = 1920;
};

} // namespace Vedevuz
