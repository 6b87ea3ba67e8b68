// The data records of a conveyor and its pieces. The layout builds one record per conveyor;
// the horizontal and vertical constructors build the records of the belt, the two end pieces
// and (horizontal only) the gears, with their local positions, from the belt count and the
// scales of ResolutionAdapter at the time of construction.
#pragma once

#include "engine/core/Math.h"
#include "game/base/DataEnums.h"
#include "game/kitchen/EntityData.h"

#include <memory>
#include <vector>

namespace Vedevuz {

// Which end piece a BeltSide is.
enum class SidePosition : int { Unknown = 0, Left = 1, Right = 2, Top = 3, Bottom = 4 };

// True for LeftToRight and RightToLeft.
inline bool IsHorizontalDirection(ConveyorDirection direction) {
    return direction == ConveyorDirection::LeftToRight || direction == ConveyorDirection::RightToLeft;
}

class BeltData final : public EntityData {
public:
    // Scale (HS, VS, 1).
    BeltData(int entityId, int typeId, int ownerId, float speed, ConveyorDirection direction, Vector2 size);
    int m_OwnerId;
    float m_Speed;
    ConveyorDirection m_Direction;
    // Drawing size of the belt sprite in local units.
    Vector2 m_Size;
};

class BeltSideData final : public EntityData {
public:
    // Scale (HS, VS, 1).
    BeltSideData(int entityId, int typeId, SidePosition sidePosition, int ownerId);
    SidePosition m_SidePosition;
    int m_OwnerId;
};

class GearData final : public EntityData {
public:
    // Scale (HS, HS, 1).
    GearData(int entityId, int typeId, int ownerId, float speed, ConveyorDirection direction);
    int m_OwnerId;
    float m_Speed;
    ConveyorDirection m_Direction;
};

class BaseConveyorData : public EntityData {
public:
    std::shared_ptr<BeltData> m_BeltData;
    std::shared_ptr<BeltSideData> m_BeltSideData1; // left (horizontal) or top (vertical)
    std::shared_ptr<BeltSideData> m_BeltSideData2; // right (horizontal) or bottom (vertical)
    Vector2 m_Size;                                // world units; also the trigger box
    float m_MatReleaseInterval;                    // belt travel between two releases, in cells
    ConveyorDirection m_Direction;
    float m_Speed;                                 // stored only; the running speed is GetSpeed()
    int m_BeltCount;
    bool m_First;
    bool m_Last;
    bool m_CanFireEvent;                           // the release clock

    // Belt count + 2 (the horizontal record adds its gears).
    virtual int GetPartsCount() const { return m_BeltCount + 2; }

protected:
    BaseConveyorData(int entityId, int typeId, ConveyorDirection direction, float speed, int beltCount,
                     float matReleaseInterval, bool first, bool last, bool canFireEvent);
};

class HorizontalConveyorData final : public BaseConveyorData {
public:
    // Draws serial ids in the order belt, left side, right side, gears.
    HorizontalConveyorData(int entityId, int typeId, ConveyorDirection direction, float speed, int beltCount,
                           float matReleaseInterval, bool first, bool last, bool canFireEvent);
    std::vector<std::shared_ptr<GearData>> m_GearDatas;
    int GetPartsCount() const override { return BaseConveyorData::GetPartsCount() + static_cast<int>(m_GearDatas.size()); }
};

class VerticalConveyorData final : public BaseConveyorData {
public:
    // Draws serial ids in the order belt, top side, bottom side.
    VerticalConveyorData(int entityId, int typeId, ConveyorDirection direction, float speed, int beltCount,
                         float matReleaseInterval, bool first, bool last, bool canFireEvent);
};

} // namespace Vedevuz
