// A row of the table "Entity": the asset of one entity type (Id = an entity type id); cell 2 is a comment.
#pragma once

#include "framework/datatable/DataTable.h"

#include <string>
#include <string_view>
#include <utility>
#include <forward_list>

namespace Vedevuz {

class DREntity final : public IDataRow {
public:
    int Id() const override { return m_Id; }
    // Cells 1 Id, 3 AssetName.
    void ParseDataRow(const std::string& dataRowText) override;

    const std::string& AssetName() const { return m_AssetName; }
    // The full entity asset of the row's asset under the sub-folder folder ("Item/", or empty),
    // as AssetUtility::GetEntityAsset builds it: built at the first call for that folder and kept
    // with the row (until it is parsed again), so that showing an entity builds no name.
    const std::string& EntityAsset(std::string_view folder) const;

private:
    int m_Id = 0;
    std::string m_AssetName;
    // The full asset names built so far, by sub-folder (a row is shown under one or two); a list,
    // so that a name handed out stays where it is when another folder's is added.
    mutable std::forward_list<std::pair<std::string, std::string>> m_EntityAssets;
};

} // namespace Vedevuz
