// Checks of the "Param" table against the catalogue of parameter names the game reads.
#pragma once

#include "framework/datatable/DataTableManager.h"
#include "game/data/ValidationReport.h"

namespace Vedevuz {

// Every catalogue parameter that is present parses in its shape; the required ones are present;
// the first-start defaults name rows of the right kind; repeated names are reported.
void ValidateParams(const DataTableManager& tables, ValidationReport& report);

} // namespace Vedevuz
