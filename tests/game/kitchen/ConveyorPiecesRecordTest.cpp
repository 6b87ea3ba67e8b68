// The conveyor records: sizes, the children's records and local positions, and the way path's
// point list.
#include "../shell/GameContextFixture.h"

#include "game/base/ResolutionAdapter.h"
#include "game/kitchen/ConveyorData.h"
#include "game/kitchen/EntityExtension.h"
#include "game/kitchen/EntityTypeIds.h"
#include "game/kitchen/WayPathData.h"

#include <gtest/gtest.h>

#include <vector>

namespace Vedevuz {
namespace {

namespace Ids = Constant::EntityData;
constexpr float kEps = 1e-5f;

// The scales and the serial id counter are shared by the whole process, so each test sets them
// before it builds a record. A record takes its sizes, positions and child ids from them while it
// is constructed.
class ConveyorPiecesRecordTest : public ShellTesting::GameContextFixture {
protected:
    // The counter restarts for each test, so the ids a test draws do not depend on how many
    // entities earlier tests made.
    void SetUp() override {
        GameContextFixture::SetUp();
        EntityExtension::ResetSerialId();
    }
    void UseScales(float hs, float vs) {
        ResolutionAdapter::HorizontalScale = hs;
        ResolutionAdapter::VerticalScale = vs;
    }
    static void ExpectNear(const Vector3& actual, const Vector3& expected, const char* what) {
        EXPECT_NEAR(actual.x, expected.x, kEps) << what;
        EXPECT_NEAR(actual.y, expected.y, kEps) << what;
        EXPECT_NEAR(actual.z, expected.z, kEps) << what;
    }
};

TEST_F(ConveyorPiecesRecordTest, AHorizontalRecordPlacesBeltSidesAndGears) {
    struct Case {
        int cells;
        float hs, vs;
        Vector2 size, beltSize;
        float sideX, gearY;
        std::vector<float> gearXs;
    };
    const Case cases[] = {
        // One cell: the two gears split the width in thirds.
        {1, 1.0f, 1.0f, {2.0f, 2.0f}, {1.7f, 1.24f}, 0.925f, -0.8f, {-1.0f / 3.0f, 1.0f / 3.0f}},
        {2, 0.9f, 1.1f, {3.6f, 2.2f}, {3.7f, 1.24f}, 1.7325f, -0.885f, {-1.08f, -0.36f, 0.36f, 1.08f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cells);
        UseScales(c.hs, c.vs);
        // Serial ids count downwards. The conveyor's id has to be drawn before the record is
        // constructed, because the constructor draws the ids of the children straight after it.
        const int id = EntityExtension::GenerateSerialId(GameEntry::Entity());
        HorizontalConveyorData record(id, Ids::HorizontalConveyorTypeId, ConveyorDirection::RightToLeft, 3.0f, c.cells,
                                      1.0f, true, false, true);
        EXPECT_NEAR(record.m_Size.x, c.size.x, kEps);
        EXPECT_NEAR(record.m_Size.y, c.size.y, kEps);
        // The belt counts as one part per cell here, although it is a single record. One cell
        // gives 1 + 2 + 2 = 5 parts and two cells give 2 + 2 + 4 = 8.
        EXPECT_EQ(record.GetPartsCount(), c.cells + 2 + 2 * c.cells);

        // Serial ids in the order belt, left, right, gears, right after the conveyor's own.
        ASSERT_TRUE(record.m_BeltData && record.m_BeltSideData1 && record.m_BeltSideData2);
        EXPECT_EQ(record.m_BeltData->Id(), id - 1);
        EXPECT_EQ(record.m_BeltSideData1->Id(), id - 2);
        EXPECT_EQ(record.m_BeltSideData2->Id(), id - 3);

        const BeltData& belt = *record.m_BeltData;
        EXPECT_EQ(belt.TypeId(), Ids::HorizontalBeltTypeId);
        EXPECT_EQ(belt.m_OwnerId, id);
        EXPECT_EQ(belt.m_Direction, ConveyorDirection::RightToLeft);
        EXPECT_NEAR(belt.m_Size.x, c.beltSize.x, kEps);
        EXPECT_NEAR(belt.m_Size.y, c.beltSize.y, kEps);
        ExpectNear(belt.Position(), {0.0f, 0.0f, 0.0f}, "belt");
        ExpectNear(belt.Scale(), {c.hs, c.vs, 1.0f}, "belt scale");

        EXPECT_EQ(record.m_BeltSideData1->m_SidePosition, SidePosition::Left);
        EXPECT_EQ(record.m_BeltSideData1->TypeId(), Ids::HorizontalLeftTypeId);
        EXPECT_EQ(record.m_BeltSideData2->m_SidePosition, SidePosition::Right);
        EXPECT_EQ(record.m_BeltSideData2->TypeId(), Ids::HorizontalRightTypeId);
        // The side pieces mirror each other in x, and x follows the horizontal scale: 0.9 x 1.925
        // = 1.7325 for two cells. Their y stays at -0.09 under either vertical scale.
        ExpectNear(record.m_BeltSideData1->Position(), {-c.sideX, -0.09f, 0.0f}, "left");
        ExpectNear(record.m_BeltSideData2->Position(), {c.sideX, -0.09f, 0.0f}, "right");

        // The count has to match before the loop, which indexes m_GearDatas by the positions in
        // the expected list.
        ASSERT_EQ(record.m_GearDatas.size(), c.gearXs.size());
        for (std::size_t i = 0; i < c.gearXs.size(); ++i) {
            const GearData& gear = *record.m_GearDatas[i];
            EXPECT_EQ(gear.Id(), id - 4 - static_cast<int>(i));
            EXPECT_EQ(gear.TypeId(), Ids::GearTypeId);
            EXPECT_EQ(gear.m_OwnerId, id);
            ExpectNear(gear.Position(), {c.gearXs[i], c.gearY, 0.0f}, "gear");
            // Both axes take the horizontal scale, so a gear stays round when the two scales
            // differ: 0.9 by 0.9 in the second case, not 0.9 by 1.1.
            ExpectNear(gear.Scale(), {c.hs, c.hs, 1.0f}, "gear scale");
        }
    }
}

// The height is 2 x cells x vs plus a fixed 0.26, so 4 + 0.26 = 4.26 and 1 + 0.26 = 1.26. In the
// second case the belt's centre at 0.09 plus half its drawn height of 1 gives 0.59, just under the
// top piece centred at 0.61.
TEST_F(ConveyorPiecesRecordTest, AVerticalRecordHangsTheBeltBelowTheTopPiece) {
    struct Case {
        int cells;
        float hs, vs;
        Vector2 size;
        float beltY, topY, bottomY;
    };
    const Case cases[] = {
        {2, 1.0f, 1.0f, {1.64f, 4.26f}, 0.05f, 2.09f, -2.0f},
        // The bottom piece's height enters unscaled.
        {1, 0.8f, 0.5f, {1.312f, 1.26f}, 0.09f, 0.61f, -0.565f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cells);
        UseScales(c.hs, c.vs);
        const int id = EntityExtension::GenerateSerialId(GameEntry::Entity());
        VerticalConveyorData record(id, Ids::VerticalConveyorTypeId, ConveyorDirection::DownToUp, 3.0f, c.cells, 2.0f,
                                    false, true, false);
        EXPECT_NEAR(record.m_Size.x, c.size.x, kEps);
        EXPECT_NEAR(record.m_Size.y, c.size.y, kEps);
        EXPECT_EQ(record.GetPartsCount(), c.cells + 2);
        ASSERT_TRUE(record.m_BeltData && record.m_BeltSideData1 && record.m_BeltSideData2);
        EXPECT_EQ(record.m_BeltData->TypeId(), Ids::VerticalBeltTypeId);
        // The belt's size is stored before scaling: 1.64 wide even when hs is 0.8 and the record
        // itself is only 1.312 wide.
        EXPECT_NEAR(record.m_BeltData->m_Size.x, 1.64f, kEps);
        EXPECT_NEAR(record.m_BeltData->m_Size.y, 2.0f * static_cast<float>(c.cells), kEps);
        ExpectNear(record.m_BeltData->Position(), {0.0f, c.beltY, 0.0f}, "belt");
        EXPECT_EQ(record.m_BeltSideData1->m_SidePosition, SidePosition::Top);
        EXPECT_EQ(record.m_BeltSideData1->TypeId(), Ids::VerticalTopTypeId);
        ExpectNear(record.m_BeltSideData1->Position(), {0.0f, c.topY, 0.0f}, "top");
        EXPECT_EQ(record.m_BeltSideData2->m_SidePosition, SidePosition::Bottom);
        EXPECT_EQ(record.m_BeltSideData2->TypeId(), Ids::VerticalBottomTypeId);
        ExpectNear(record.m_BeltSideData2->Position(), {0.0f, c.bottomY, 0.0f}, "bottom");
        EXPECT_EQ(record.m_BeltSideData2->Id(), id - 3);
    }
}

TEST_F(ConveyorPiecesRecordTest, WayPointsSkipDuplicatesAndRemoveByIndexOrValue) {
    WayPathData path(-1, Ids::WayPathTypeId);
    const Vector3 a{0, 1, 0}, b{2, 1, 0}, c{2, -3, 0};
    path.AddWayPoint(a);
    path.AddWayPoint(b);
    path.AddWayPoint(a); // already there
    path.AddWayPoint(c);
    EXPECT_EQ(path.WayPoints(), (std::vector<Vector3>{a, b, c}));

    // Only the single-point call looks for an equal point. Here c and a are both in the list
    // already and still go in again, which leaves a, b, c, c, a.
    path.AddWayPoints({c, a});
    EXPECT_EQ(path.WayPoints().size(), 5u) << "a list is appended as given";

    // The explicit std::size_t selects the overload that removes by index, while a Vector3 selects
    // the one that removes by value.
    path.RemoveWayPoint(std::size_t{9}); // past the end: ignored
    EXPECT_EQ(path.WayPoints().size(), 5u);
    path.RemoveWayPoint(std::size_t{1});
    EXPECT_EQ(path.WayPoints(), (std::vector<Vector3>{a, c, c, a}));
    path.RemoveWayPoint(a); // the first equal point only
    EXPECT_EQ(path.WayPoints(), (std::vector<Vector3>{c, c, a}));
    path.RemoveWayPoint(Vector3{7, 7, 7}); // absent: ignored
    EXPECT_EQ(path.WayPoints().size(), 3u);

    std::vector<Vector3> copy = path.WayPoints();
    copy.clear();
    EXPECT_EQ(path.WayPoints().size(), 3u) << "WayPoints hands out a copy";
}

} // namespace
} // namespace Vedevuz
