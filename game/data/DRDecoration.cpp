// Parsing of a "Decoration" row, its art path by type and its lock state.
#include "game/data/DRDecoration.h"

#include "game/base/AssetUtility.h"
#include "game/base/GameEntry.h"
#include "game/data/ILockStateStore.h"

namespace Vedevuz {

// Loads one decoration and serves it as an unlockable item, with the parsed type choosing the
// asset path. The lock state is not held in the row.
void DRDecoration::ParseDataRow(const std::string& dataRowText) {
    const DataRowReader row(dataRowText);
    m_Id = row.Int(1, "Id");
    m_Type = static_cast<DecorationType>(row.Int(2, "Type"));
    m_Name = row.Text(3, "Name");
    m_FuncDes = row.Text(4, "FuncDes");
    m_Desc = row.Text(5, "Desc");
    m_Image = row.Text(6, "Image");
    m_Level = row.Int(7, "Level");
    m_ScoreType = row.Float(8, "ScoreType");
    m_UnLockType = static_cast<Vedevuz::UnLockType>(row.Int(9, "UnLockType"));
    // Optional, so that an empty cell stays distinct from a written 0.
    m_UnLockValue = row.IntEmptyAbsent(10, "UnLockValue");
    m_Probability = row.Float(11, "Probability");
}

std::optional<std::string> DRDecoration::GetImagePath() const {
    switch (m_Type) {
    case DecorationType::Conveyor: return AssetUtility::GetConveyorAsset(m_Image);
    case DecorationType::Package: return AssetUtility::GetPackageAsset(m_Image);
    case DecorationType::Flag: return AssetUtility::GetFlagAsset(m_Image);
    }
    // Reached when the table's Type number matches no case, since parsing keeps it unchecked.
    return std::nullopt;
}

// Can be const because the state goes to the shared store under this row's Id.
void DRDecoration::UpdateLockState(bool state) const {
    GameEntry::LockStates().SetDecorationLockState(m_Id, state);
}

} // namespace Vedevuz
