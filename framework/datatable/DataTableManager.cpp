// The data-table service's reporting of load results through the event pool.
#include "framework/datatable/DataTableManager.h"

namespace Vedevuz {

// Turns the outcome of one table load into a single queued event: a success record that also
// carries the row type name, or a failure record whose message is put together from the table
// name, the asset name and the error detail.
void DataTableManager::Report(bool success, const std::string& rowTypeName, const std::string& tableName,
                              const std::string& assetName, const std::string& error, void* userData, float duration) {
    if (success) {
        auto& e = AcquireLoadResult<LoadDataTableSuccessEventArgs>(m_Events, tableName, assetName, {}, userData, duration);
        e.RowTypeName = rowTypeName;
        m_Events.Fire(this, e);
        return;
    }
    m_Events.Fire(this, AcquireLoadResult<LoadDataTableFailureEventArgs>(
                            m_Events, tableName, assetName, LoadFailureMessage("Data table '" + tableName + "'", assetName, error),
                            userData, duration));
}

} // namespace Vedevuz
