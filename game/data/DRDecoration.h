// A row of the table "Decoration": a conveyor style, a package or a flag, with its score bonus
// and unlock rule. Also the shop's view of it as an unlockable item.
#pragma once

#include "framework/datatable/DataTable.h"
#include "game/base/DataEnums.h"
#include "game/data/IUnlockable.h"

#include <optional>
#include <string>

namespace Vedevuz {

class DRDecoration final : public IDataRow, public IUnlockable {
public:
    int Id() const override { return m_Id; }
    // Cells 1..11; cell 10 is absent when empty and otherwise an integer; cell 11 a float.
    void ParseDataRow(const std::string& dataRowText) override;

    const std::string& Image() const { return m_Image; }
    DecorationType Type() const { return m_Type; }
    const std::string& Name() const { return m_Name; }
    const std::string& FuncDes() const { return m_FuncDes; }
    const std::string& Desc() const { return m_Desc; }
    int Level() const { return m_Level; }
    float ScoreType() const { return m_ScoreType; }
    Vedevuz::UnLockType UnLockType() const override { return m_UnLockType; }
    std::optional<int> UnLockValue() const { return m_UnLockValue; }
    float Probability() const { return m_Probability; }

    // Conveyor, package or flag texture path of Image by Type; none for any other Type.
    std::optional<std::string> GetImagePath() const;

    const std::string& GetUnlockItemName() const override { return m_Name; }
    int GetItemId() const override { return m_Id; }
    std::optional<std::string> GetUnlockItemPath() const override { return GetImagePath(); }
    // SetDecorationLockState(Id, state) in the player data.
    void UpdateLockState(bool state) const override;
    bool IsDecoration() const override { return true; }

private:
    int m_Id = 0;
    std::string m_Image;
    DecorationType m_Type = DecorationType::Conveyor;
    std::string m_Name;
    std::string m_FuncDes;
    std::string m_Desc;
    int m_Level = 0;
    float m_ScoreType = 0.0f;
    Vedevuz::UnLockType m_UnLockType = Vedevuz::UnLockType::UnNecessary;
    std::optional<int> m_UnLockValue;
    float m_Probability = 0.0f;
};

} // namespace Vedevuz
