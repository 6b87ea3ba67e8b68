// Parsing of an "Entity" row.
#include "game/data/DREntity.h"

#include "game/base/AssetUtility.h"

#include <string>

namespace Vedevuz {

// Reads an entity's id and asset name, then builds full asset names on demand, one per sub-folder.
void DREntity::ParseDataRow(const std::string& dataRowText) {
    const DataRowReader row(dataRowText);
    m_Id = row.Int(1, "Id");
    m_AssetName = row.Text(3, "AssetName");
    // Ends the life of every string EntityAsset has handed out, so no caller may keep one across a
    // reparse.
    m_EntityAssets.clear(); // built from the previous asset name
}

const std::string& DREntity::EntityAsset(std::string_view folder) const {
    for (const auto& [kept, asset] : m_EntityAssets)
        if (kept == folder) return asset;
    std::string relative;
    relative.reserve(folder.size() + m_AssetName.size());
    relative.append(folder).append(m_AssetName);
    m_EntityAssets.emplace_front(std::string(folder), AssetUtility::GetEntityAsset(relative));
    return m_EntityAssets.front().second;
}

} // namespace Vedevuz
