// Conveyor records: sizes and the child records with their local positions.
#include "game/kitchen/ConveyorData.h"

#include "game/base/GameEntry.h"
#include "game/base/ResolutionAdapter.h"
#include "game/kitchen/EntityExtension.h"
#include "game/kitchen/EntityTypeIds.h"

namespace Vedevuz {

namespace {

namespace TypeIds = Constant::EntityData;

// Works out the layout of a conveyor while its record is built: each derived constructor fixes the
// overall size, then makes the child records with fresh serial ids and this record's id as owner.
// The resolution scales are read during construction, so a later change of scale does not move
// records that already exist. Sizes of the conveyor and positions of its pieces are scaled here,
// while the belt's drawing size stays unscaled because its record carries the scale separately.
int NextSerialId() { return EntityExtension::GenerateSerialId(GameEntry::Entity()); }
float HS() { return ResolutionAdapter::HorizontalScale; }
float VS() { return ResolutionAdapter::VerticalScale; }

} // namespace

BeltData::BeltData(int entityId, int typeId, int ownerId, float speed, ConveyorDirection direction, Vector2 size)
    : EntityData(entityId, typeId), m_OwnerId(ownerId), m_Speed(speed), m_Direction(direction), m_Size(size) {
    SetScale({HS(), VS(), 1.0f});
}

BeltSideData::BeltSideData(int entityId, int typeId, SidePosition sidePosition, int ownerId)
    : EntityData(entityId, typeId), m_SidePosition(sidePosition), m_OwnerId(ownerId) {
    SetScale({HS(), VS(), 1.0f});
}

GearData::GearData(int entityId, int typeId, int ownerId, float speed, ConveyorDirection direction)
    : EntityData(entityId, typeId), m_OwnerId(ownerId), m_Speed(speed), m_Direction(direction) {
    // The horizontal scale serves both axes, so a gear keeps its proportions when the scales
    // differ: with HS 1.2 and VS 0.9 it is scaled 1.2 by 1.2.
    SetScale({HS(), HS(), 1.0f});
}

// The piece records stay null here; the derived constructors create them in their bodies, once the
// base part exists and Id() can be given as their owner.
BaseConveyorData::BaseConveyorData(int entityId, int typeId, ConveyorDirection direction, float speed, int beltCount,
                                   float matReleaseInterval, bool first, bool last, bool canFireEvent)
    : EntityData(entityId, typeId), m_MatReleaseInterval(matReleaseInterval), m_Direction(direction), m_Speed(speed),
      m_BeltCount(beltCount), m_First(first), m_Last(last), m_CanFireEvent(canFireEvent) {}

HorizontalConveyorData::HorizontalConveyorData(int entityId, int typeId, ConveyorDirection direction, float speed,
                                               int beltCount, float matReleaseInterval, bool first, bool last,
                                               bool canFireEvent)
    : BaseConveyorData(entityId, typeId, direction, speed, beltCount, matReleaseInterval, first, last, canFireEvent) {
    const float n = static_cast<float>(beltCount);
    const float hs = HS();
    const float vs = VS();
    m_Size = {Constant::Size::CellWidth * n * hs, Constant::Size::HorizontalConveyorHeight * vs};

    // The belt fills the cells less both end pieces.
    const float beltWidth = Constant::Size::CellWidth * n - Constant::Size::HorizontalLeftWidth - Constant::Size::HorizontalRightWidth;
    // The width goes in without hs because BeltData sets its own scale; multiplying here as well
    // would scale the belt twice.
    m_BeltData = std::make_shared<BeltData>(NextSerialId(), TypeIds::HorizontalBeltTypeId, Id(), speed, direction,
                                            Vector2{beltWidth, Constant::Size::HorizontalBeltHeight});
    // Half the belt plus half a piece, measured from the conveyor's centre. With a belt of 6, a
    // left piece of 1 and hs 1, the pieces stand at -3.5 and 3.5.
    const float sideX = 0.5f * beltWidth * hs + 0.5f * Constant::Size::HorizontalLeftWidth * hs;
    m_BeltSideData1 =
        std::make_shared<BeltSideData>(NextSerialId(), TypeIds::HorizontalLeftTypeId, SidePosition::Left, Id());
    m_BeltSideData1->SetPosition({-sideX, -0.09f, 0.0f});
    m_BeltSideData2 =
        std::make_shared<BeltSideData>(NextSerialId(), TypeIds::HorizontalRightTypeId, SidePosition::Right, Id());
    m_BeltSideData2->SetPosition({sideX, -0.09f, 0.0f});

    // 2n gears on the inner division points of the width split into 2n + 1 parts.
    const int gearCount = 2 * beltCount;
    const float width = Constant::Size::CellWidth * n * hs;
    // Starts at the bottom edge, half the height below the centre, goes up by half a gear and then
    // by a fixed 0.05 that no scale touches.
    const float gearY = 0.05f - Constant::Size::HorizontalConveyorHeight * vs / 2.0f + Constant::Size::GearHeight * vs / 2.0f;
    // Counting from 1 leaves both outer edges free of gears. One belt cell gives 2 gears, at one
    // third and two thirds of the width.
    for (int i = 1; i <= gearCount; ++i) {
        auto gear = std::make_shared<GearData>(NextSerialId(), TypeIds::GearTypeId, Id(), speed, direction);
        // The start, -n * hs, is the left edge only while CellWidth is 2, since half the width is
        // then n * hs. A change of that constant has to be followed here.
        const float x = -n * hs + static_cast<float>(i) * width / static_cast<float>(gearCount + 1);
        gear->SetPosition({x, gearY, 0.0f});
        m_GearDatas.push_back(std::move(gear));
    }
}

VerticalConveyorData::VerticalConveyorData(int entityId, int typeId, ConveyorDirection direction, float speed,
                                           int beltCount, float matReleaseInterval, bool first, bool last,
                                           bool canFireEvent)
    : BaseConveyorData(entityId, typeId, direction, speed, beltCount, matReleaseInterval, first, last, canFireEvent) {
    const float n = static_cast<float>(beltCount);
    const float hs = HS();
    const float vs = VS();
    // The bottom piece's height enters unscaled.
    m_Size = {Constant::Size::VerticalConveyorWidth * hs, Constant::Size::VerticalBottomHeight + Constant::Size::CellWidth * n * vs};

    m_BeltData = std::make_shared<BeltData>(NextSerialId(), TypeIds::VerticalBeltTypeId, Id(), speed, direction,
                                            Vector2{Constant::Size::VerticalBeltWidth, Constant::Size::CellWidth * n});
    // Goes down from the top edge by the top piece's height and then by half the belt. The half
    // length is written as n * vs, which again relies on a CellWidth of 2: 3 cells make a belt of
    // 6 and a step of 3.
    m_BeltData->SetPosition({0.0f, m_Size.y / 2.0f - Constant::Size::VerticalTopHeight * vs - n * vs, 0.0f});
    m_BeltSideData1 =
        std::make_shared<BeltSideData>(NextSerialId(), TypeIds::VerticalTopTypeId, SidePosition::Top, Id());
    m_BeltSideData1->SetPosition({0.0f, m_Size.y / 2.0f - 0.04f * vs, 0.0f});
    m_BeltSideData2 =
        std::make_shared<BeltSideData>(NextSerialId(), TypeIds::VerticalBottomTypeId, SidePosition::Bottom, Id());
    m_BeltSideData2->SetPosition({0.0f, 0.13f * vs - m_Size.y / 2.0f, 0.0f});
}

} // namespace Vedevuz
