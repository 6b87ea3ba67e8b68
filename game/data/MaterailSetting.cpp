// The ingredient cache over the loaded "Materail" table.
#include "game/data/MaterailSetting.h"

#include "game/base/GameEntry.h"

namespace Vedevuz {

const std::vector<const DRMaterail*>& MaterailSetting::CachedMaterail() {
    if (!s_Built && GameEntry::IsBound()) {
        if (const auto* table = GameEntry::DataTable().GetDataTable<DRMaterail>()) {
            list = table->GetAllDataRows();
            s_Built = true;
        }
    }
    return list;
}

void MaterailSetting::Reset() {
    list.clear();
    s_Built = false;
}

} // namespace Vedevuz
