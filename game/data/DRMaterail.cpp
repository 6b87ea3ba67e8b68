// Parsing of a "Materail" row, its art paths and its lock state.
#include "game/data/DRMaterail.h"

#include "game/base/AssetUtility.h"
#include "game/base/GameEntry.h"
#include "game/data/ILockStateStore.h"

namespace Vedevuz {

// Reads one ingredient row, turns its art names into burger-part asset paths on request, and
// passes lock changes to the lock-state store under the row's Id. Type is read before the image
// cell because it decides whether that cell holds one name or two.
void DRMaterail::ParseDataRow(const std::string& dataRowText) {
    const DataRowReader row(dataRowText);
    m_Id = row.Int(1, "Id");
    m_Type = static_cast<ResourceClass::ClassType>(row.Int(2, "Type"));
    m_Name = row.Text(3, "Name");
    m_FuncDes = row.Text(4, "FuncDes");
    m_Desc = row.Text(5, "Desc");

    const std::string& image = row.Text(6, "Image");
    if (m_Type == ResourceClass::ClassType::HamburgTop) {
        const auto parts = SplitText(image, ',');
        // Must come before parts[1] is read. Parts past the second are ignored: "a,b,c" gives
        // Image "a" and ExtraImage "b".
        if (parts.size() < 2) row.Fail(6, "Image", "'" + image + "' is not two names \"Image,ExtraImage\" for a HamburgTop");
        m_Image = parts[0];
        m_ExtraImage = parts[1];
    } else {
        m_Image = image;
        // Drops the name an earlier parse as HamburgTop may have left, so that GetExtraImagePath
        // gives none.
        m_ExtraImage.reset();
    }

    m_Level = row.Int(7, "Level");
    m_Score = row.Int(8, "Score");
    m_Counter = row.Int(9, "Counter", CellRange::AtLeast(0));
    m_GenerateWeight = row.Int(10, "GenerateWeight", CellRange::AtLeast(0));
    m_UnLockType = static_cast<Vedevuz::UnLockType>(row.Int(11, "UnLockType"));
    m_UnlockValue = row.IntOrAbsent(12, "UnlockValue");
}

std::optional<std::string> DRMaterail::GetImagePath() const {
    if (m_Image.empty()) return std::nullopt;
    return AssetUtility::GetBurgerPartAsset(m_Image);
}

std::optional<std::string> DRMaterail::GetExtraImagePath() const {
    if (!m_ExtraImage || m_ExtraImage->empty()) return std::nullopt;
    return AssetUtility::GetBurgerPartAsset(*m_ExtraImage);
}

void DRMaterail::UpdateLockState(bool state) const { GameEntry::LockStates().SetMaterialLockState(m_Id, state); }

} // namespace Vedevuz
