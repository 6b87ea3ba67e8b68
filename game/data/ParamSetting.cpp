// The parameter cache over the loaded "Param" table.
#include "game/data/ParamSetting.h"

#include "game/base/GameEntry.h"

namespace Vedevuz {

const std::vector<const DRParam*>& ParamSetting::CachedParam() {
    if (!s_Built && GameEntry::IsBound()) {
        if (const auto* table = GameEntry::DataTable().GetDataTable<DRParam>()) {
            list = table->GetAllDataRows();
            s_Built = true;
        }
    }
    return list;
}

// While the table is not loaded the cache is empty, so every name gives nullptr, just as an absent
// one does.
const DRParam* ParamSetting::Find(std::string_view name) {
    for (const DRParam* param : CachedParam())
        if (param->Name() == name) return param;
    return nullptr;
}

// The list owns no row, only pointers to them, so it must not outlive the table.
void ParamSetting::Reset() {
    list.clear();
    s_Built = false;
}

} // namespace Vedevuz
