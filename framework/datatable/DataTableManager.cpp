// The data-table service's reporting of load results through the event pool.
#include "framework/datatable/DataTableManager.h"

namespace Vedevuz {

void DataTableManager::Report(bool success, const std::string& rowTypeName, const std::string& tableName,
                              const std::string& assetName, const std::string& error, void* userData, float duration) {
    if (success) {
        auto& e = m_Events.Acquire<LoadDataTableSuccessEventArgs>();
        e.Name = tableName;
        e.AssetName = assetName;
        e.ErrorMessage.clear();
        e.UserData = userData;
        e.Duration = duration;
        e.RowTypeName = rowTypeName;
        m_Events.Fire(this, e);
        return;
    }
    // Parser errors begin with "line N:" and read on from the asset; other details follow a colon.
    const bool lineDetail = error.rfind("line ", 0) == 0;
    auto& e = m_Events.Acquire<LoadDataTableFailureEventArgs>();
    e.Name = tableName;
    e.AssetName = assetName;
    e.ErrorMessage = "Data table '" + tableName + "' (" + assetName + ")" + (lineDetail ? " " : ": ") + error;
    e.UserData = userData;
    e.Duration = duration;
    m_Events.Fire(this, e);
}

} // namespace Vedevuz
