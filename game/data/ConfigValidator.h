// Checks of the default config against the loaded tables, run with the table checks at start-up:
// `Scene.Main`, the scene the game opens with, must be present, an integer alone in its cell and
// the Id of a row of table 'Scene'. Each message names the config asset and the reason:
// "Config 'Assets/Game/Configs/DefaultConfig.txt': Scene.Main 9 names no row of table 'Scene'".
#pragma once

#include "framework/config/ConfigManager.h"
#include "framework/datatable/DataTableManager.h"

#include <string>
#include <vector>

namespace Vedevuz {

std::vector<std::string> ValidateConfig(const ConfigManager& config, const DataTableManager& tables,
                                        const std::string& configAsset);

} // namespace Vedevuz
