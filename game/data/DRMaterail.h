// A row of the table "Materail": one ingredient, its class, art, score, generation weight and
// unlock rule. Also the shop's view of it as an unlockable item.
#pragma once

#include "framework/datatable/DataTable.h"
#include "game/base/DataEnums.h"
#include "game/data/IUnlockable.h"
#include "game/data/ResourceClass.h"

#include <optional>
#include <string>

namespace Vedevuz {

class DRMaterail final : public IDataRow, public IUnlockable {
public:
    int Id() const override { return m_Id; }
    // Cells 1..12. For Type HamburgTop cell 6 must hold "Image,ExtraImage" (a cell without ","
    // does not parse); for every other class the whole cell is Image. Cell 12 is absent unless
    // it is an integer.
    void ParseDataRow(const std::string& dataRowText) override;

    ResourceClass::ClassType Type() const { return m_Type; }
    const std::string& Name() const { return m_Name; }
    const std::string& FuncDes() const { return m_FuncDes; }
    const std::string& Desc() const { return m_Desc; }
    const std::string& Image() const { return m_Image; }
    const std::optional<std::string>& ExtraImage() const { return m_ExtraImage; }
    int Level() const { return m_Level; }
    int Score() const { return m_Score; }
    int Counter() const { return m_Counter; }
    int GenerateWeight() const { return m_GenerateWeight; }
    Vedevuz::UnLockType UnLockType() const override { return m_UnLockType; }
    std::optional<int> UnlockValue() const { return m_UnlockValue; }

    // Burger-part asset path of Image / ExtraImage; none when the name is empty or absent.
    std::optional<std::string> GetImagePath() const;
    std::optional<std::string> GetExtraImagePath() const;

    const std::string& GetUnlockItemName() const override { return m_Name; }
    int GetItemId() const override { return m_Id; }
    std::optional<std::string> GetUnlockItemPath() const override { return GetImagePath(); }
    // SetMaterialLockState(Id, state) in the player data.
    void UpdateLockState(bool state) const override;
    bool IsDecoration() const override { return false; }

private:
    int m_Id = 0;
    ResourceClass::ClassType m_Type = ResourceClass::ClassType::Main;
    std::string m_Name;
    std::string m_FuncDes;
    std::string m_Desc;
    std::string m_Image;
    std::optional<std::string> m_ExtraImage;
    int m_Level = 0;
    int m_Score = 0;
    int m_Counter = 0;
    int m_GenerateWeight = 0;
    Vedevuz::UnLockType m_UnLockType = Vedevuz::UnLockType::UnNecessary;
    std::optional<int> m_UnlockValue;
};

} // namespace Vedevuz
