// A row of the table "Scene": one level with its timing, speeds, generation weights and art.
#pragma once

#include "framework/datatable/DataTable.h"
#include "game/base/DataEnums.h"
#include "game/data/HbTypes.h"
#include "game/data/ResourceClass.h"

#include <optional>
#include <string>
#include <vector>

namespace Vedevuz {

class DRScene final : public IDataRow {
public:
    // The longest belt travel between two ingredients a scene may set, in belt cells: the
    // kitchen's grid is eight cells across, so a longer gap would leave the belts empty.
    static constexpr float kLongestReleaseInterval = 10.0f;

    int Id() const override { return m_Id; }
    // Cells 1..20; throws DataRowError on a missing or malformed cell, and on a value out of
    // its column's range: ConveyorSpeed, ScoreFactor and CrazyIndex at least 0, SceneTime above
    // 0, MaterialReleaseInterval above 0 and at most kLongestReleaseInterval. (A negative unlock
    // price is refused when the scene is bought, naming the row.)
    void ParseDataRow(const std::string& dataRowText) override;

    int BackgroundId() const { return m_BackgroundId; }
    Vedevuz::UnLockType UnLockType() const { return m_UnLockType; }
    // Absent when the cell is empty.
    std::optional<int> UnLockValue() const { return m_UnLockValue; }
    int UnlockDiamondCount() const { return m_UnlockDiamondCount; }
    const std::string& Description() const { return m_Description; }
    const std::string& SceneImage() const { return m_SceneImage; }
    const std::string& DeskConveyorImage() const { return m_DeskConveyorImage; }
    const std::string& DeskConveyorMaterialImage() const { return m_DeskConveyorMaterialImage; }
    float ConveyorSpeed() const { return m_ConveyorSpeed; }
    int SceneTime() const { return m_SceneTime; }
    int CrazyIndex() const { return m_CrazyIndex; }
    float ScoreFactor() const { return m_ScoreFactor; }
    float MaterialReleaseInterval() const { return m_MaterialReleaseInterval; }
    // The parts of the ClassWeight cell as texts.
    const std::vector<std::string>& ClassWeight() const { return m_ClassWeight; }
    const std::string& HamburgTopCounter() const { return m_HamburgTopCounter; }
    const std::string& MainResCount() const { return m_MainResCount; }
    const std::string& AuxiliaryResCount() const { return m_AuxiliaryResCount; }
    const std::string& FlavourResCount() const { return m_FlavourResCount; }
    int BackgroundMusicId() const { return m_BackgroundMusicId; }

    // (Main, Auxiliary, Flavour) weights when ClassWeight has exactly three parts, else none.
    const std::optional<std::vector<ResourceClass>>& GetClassGenerateWeight() const { return m_ResClass; }

    // Ranges read anew from the raw cells on every call: none for fewer than two parts; a text
    // whose first two parts are not integers also gives none and logs an error naming the scene.
    std::optional<HbRange> GetHamburgTopDistanceLimit() const;
    std::optional<HbRange> GetMainResCountPerHamburg() const;
    std::optional<HbRange> GetAuxiliaryResCountPerHamburg() const;
    std::optional<HbRange> GetFlavourResCountPerHamburg() const;

    // "Assets/Game/UI/UIResource/GeneralUI/" + SceneImage + ".png".
    std::string GetImagePath() const;

    // The scene row of the loaded "Scene" table with the greatest Id below this one / the
    // smallest Id above it, whatever the file order; nullptr when there is none (or no table).
    const DRScene* PreviousSceneId() const;
    const DRScene* NextSceneId() const;

private:
    std::optional<HbRange> ReadRange(const std::string& text, const char* field) const;

    int m_Id = 0;
    int m_BackgroundId = 0;
    Vedevuz::UnLockType m_UnLockType = Vedevuz::UnLockType::UnNecessary;
    std::optional<int> m_UnLockValue;
    int m_UnlockDiamondCount = 0;
    std::string m_Description;
    std::string m_SceneImage;
    std::string m_DeskConveyorImage;
    std::string m_DeskConveyorMaterialImage;
    float m_ConveyorSpeed = 0.0f;
    int m_SceneTime = 0;
    int m_CrazyIndex = 0;
    float m_ScoreFactor = 0.0f;
    float m_MaterialReleaseInterval = 0.0f;
    std::vector<std::string> m_ClassWeight;
    std::optional<std::vector<ResourceClass>> m_ResClass;
    std::string m_HamburgTopCounter;
    std::string m_MainResCount;
    std::string m_AuxiliaryResCount;
    std::string m_FlavourResCount;
    int m_BackgroundMusicId = 0;
};

} // namespace Vedevuz
