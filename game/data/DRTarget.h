// A row of the table "Target": one score target of a scene with its reward, conveyor layout and
// pre-fill count.
#pragma once

#include "framework/datatable/DataTable.h"
#include "game/base/DataEnums.h"

#include <optional>
#include <string>

namespace Vedevuz {

class DRMaterail;
class DRDecoration;

class DRTarget final : public IDataRow {
public:
    int Id() const override { return m_Id; }
    // Cells 1..7. The condition and reward cells are kept as text and read on access, so a
    // malformed one does not stop the table from loading.
    void ParseDataRow(const std::string& dataRowText) override;

    int SceneId() const { return m_SceneId; }
    const std::string& AssetName() const { return m_AssetName; }
    // The raw cells "type,value".
    const std::string& condition() const { return m_Condition; }
    const std::string& reward() const { return m_Reward; }
    int ConveyorLayoutId() const { return m_ConveyorLayoutId; }
    int OrigPosition() const { return m_OrigPosition; }

    // Parts 0 (type) and 1 (value) of condition / reward, parsed on every call. A part that is
    // missing or not an integer logs an error naming this target and gives 0.
    TargetConditionType ConditionType() const;
    int ConditionValue() const;
    TargetRewardType RewardType() const;
    int RewardValue() const;

    // The picture of the reward: the general UI asset of AssetName for coins, diamonds and
    // scenes; the given row's picture, else the ingredient (from MaterailSetting) or decoration
    // (from the "Decoration" table) whose Id is RewardValue; none when there is no such row or
    // for any other reward type.
    std::optional<std::string> GetImagePath(const DRMaterail* materail = nullptr,
                                            const DRDecoration* decoration = nullptr) const;

private:
    int ReadPart(const std::string& text, const char* field, std::size_t part) const;

    int m_Id = 0;
    int m_SceneId = 0;
    std::string m_AssetName;
    std::string m_Condition;
    std::string m_Reward;
    int m_ConveyorLayoutId = 0;
    int m_OrigPosition = 0;
};

} // namespace Vedevuz
