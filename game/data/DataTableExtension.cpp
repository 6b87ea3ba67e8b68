// The registry of row classes by table base name and loading a table by name.
#include "game/data/DataTableExtension.h"

#include "game/base/AssetUtility.h"
#include "game/data/DRConveyor.h"
#include "game/data/DRConveyorLayout.h"
#include "game/data/DRCurrency.h"
#include "game/data/DRDecoration.h"
#include "game/data/DREntity.h"
#include "game/data/DRMaterail.h"
#include "game/data/DRMusic.h"
#include "game/data/DROfflineCoinUpgrade.h"
#include "game/data/DRParam.h"
#include "game/data/DRPerfectTimeUpgrade.h"
#include "game/data/DRPlayTimeUpgrade.h"
#include "game/data/DRScene.h"
#include "game/data/DRSound.h"
#include "game/data/DRTarget.h"
#include "game/data/DRUIForm.h"

#include <map>

namespace Vedevuz {

namespace {

using Loader = void (*)(DataTableManager& manager, const std::string& rowTypeName, const std::string& tableName,
                        const std::string& nameInClass, const std::string& assetName, int priority, void* userData);

// Turns a table name known only at run time into a load with a row class fixed at compile time.
// Each instance of this template has the plain Loader signature, so the registry can hold them all
// in one map. LoadDataTable splits the requested name, looks up its first part there and calls the
// loader found, which passes its arguments on to the manager unchanged.
template <class T>
void LoadRows(DataTableManager& manager, const std::string& rowTypeName, const std::string& tableName,
              const std::string& nameInClass, const std::string& assetName, int priority, void* userData) {
    manager.LoadDataTable<T>(rowTypeName, tableName, nameInClass, assetName, priority, userData);
}

// Base name (the row class name without "DR") -> loader of that row class.
const std::map<std::string, Loader>& Registry() {
    // Built on the first call and shared afterwards. A row class without an entry here cannot be
    // loaded by name. The map sorts its keys, so it cannot supply the preload order;
    // DataTableNames keeps that separately.
    static const std::map<std::string, Loader> registry = {
        {"Scene", &LoadRows<DRScene>},
        {"ConveyorLayout", &LoadRows<DRConveyorLayout>},
        {"Materail", &LoadRows<DRMaterail>},
        {"Conveyor", &LoadRows<DRConveyor>},
        {"Currency", &LoadRows<DRCurrency>},
        {"Param", &LoadRows<DRParam>},
        {"Entity", &LoadRows<DREntity>},
        {"Music", &LoadRows<DRMusic>},
        {"Sound", &LoadRows<DRSound>},
        {"Decoration", &LoadRows<DRDecoration>},
        {"Target", &LoadRows<DRTarget>},
        {"UIForm", &LoadRows<DRUIForm>},
        {"OfflineCoinUpgrade", &LoadRows<DROfflineCoinUpgrade>},
        {"PlayTimeUpgrade", &LoadRows<DRPlayTimeUpgrade>},
        {"PerfectTimeUpgrade", &LoadRows<DRPerfectTimeUpgrade>},
    };
    return registry;
}

} // namespace

const std::vector<std::string>& DataTableExtension::DataTableNames() {
    // Kept by hand beside the registry: a new table needs an entry in both, since a name listed
    // only here would be skipped silently by LoadDataTable.
    static const std::vector<std::string> names = {
        "Scene", "ConveyorLayout", "Materail", "Conveyor", "Currency", "Param", "Entity", "Music",
        "Sound", "Decoration", "Target", "UIForm", "OfflineCoinUpgrade", "PlayTimeUpgrade", "PerfectTimeUpgrade"};
    return names;
}

void DataTableExtension::LoadDataTable(DataTableManager& dataTableComponent, const std::string& dataTableName,
                                       void* userData) {
    if (dataTableName.empty()) return;
    const auto parts = SplitText(dataTableName, '_');
    // At most one "_" is accepted: "Scene_A" has two parts and goes on, "Scene_A_B" has three and
    // is ignored.
    if (parts.size() > 2) return;
    const auto found = Registry().find(parts[0]);
    if (found == Registry().end()) return;
    const std::string nameInClass = parts.size() == 2 ? parts[1] : std::string();
    // For "Scene_A" the row type is "Vedevuz.DRScene" and the name in class is "A", while the
    // table name and the asset path keep the full "Scene_A". Several tables can thus share one row
    // class. For plain "Scene" the name in class is empty.
    found->second(dataTableComponent, DataRowClassPrefixName + parts[0], dataTableName, nameInClass,
                  AssetUtility::GetDataTableAsset(dataTableName), kDataTableAssetPriority, userData);
}

std::vector<std::string> DataTableExtension::SplitDataRow(std::string_view dataRowText) {
    // The namespace qualifier is required: without it the name would resolve to this member, which
    // would call itself forever.
    return Vedevuz::SplitDataRow(dataRowText);
}

bool DataTableExtension::IsKnownDataRowClass(const std::string& baseName) {
    // Matches the whole text exactly, letter case included, and does not split at "_": "Scene" is
    // known, but "Scene_A" is not, although LoadDataTable accepts it.
    return Registry().count(baseName) != 0;
}

} // namespace Vedevuz
