// The layout's conveyor records and way path on the grid: centres, the vertical conveyor that
// stands right of the horizontal one feeding it, waypoints at the joints and the end point, the
// layout chosen by the current target and the warm-up count.
#include "../shell/GameContextFixture.h"
#include "../shell/TableRows.h"

#include "game/data/DRConveyorLayout.h"
#include "game/data/DRScene.h"
#include "game/data/DRTarget.h"
#include "game/kitchen/ConveyorLayoutHelper.h"
#include "game/level/GameStateHelper.h"

#include <vector>

namespace Vedevuz::ShellTesting {
namespace {

// A "ConveyorLayout" row: id, layout, start, end, direction.
std::string LayoutRow(int id, int outId, const std::string& start, const std::string& end, int direction) {
    return Row({std::to_string(id), std::to_string(outId), start, end, std::to_string(direction)});
}

// A "Target" row of scene 1 with the layout and warm-up count.
std::string TargetRow(int id, int condition, int layout, int origPosition) {
    return Row({std::to_string(id), "1", "Reward", "0," + std::to_string(condition), "0,10", std::to_string(layout),
                std::to_string(origPosition)});
}

class ConveyorLayoutTest : public GameContextFixture {
protected:
    void SetUp() override {
        GameContextFixture::SetUp();
        CreateTable<DRScene>(SceneRow(1));
    }

    std::vector<std::shared_ptr<BaseConveyorData>> Records(const std::string& layoutRows, int layout = 7) {
        CreateTable<DRConveyorLayout>(layoutRows);
        CreateTable<DRTarget>(TargetRow(1, 100, layout, 0));
        ConveyorLayoutHelper helper;
        auto records = helper.GetConveyorDatas(Scene());
        helper.Dispose();
        return records;
    }

    static const DRScene& Scene() { return *GameEntry::DataTable().GetDataTable<DRScene>()->GetDataRow(1); }
};

// With the design screen: cells of 2 units, origin (-5.0, -9.2).
TEST_F(ConveyorLayoutTest, RecordsSitOnTheGridInChainOrder) {
    const auto records = Records(LayoutRow(1, 7, "(0,5)", "(1,5)", 1) + LayoutRow(2, 7, "(2,5)", "(2,3)", 4) +
                                 LayoutRow(3, 8, "(0,0)", "(0,0)", 1));
    ASSERT_EQ(records.size(), 2u); // only the rows of layout 7
    EXPECT_TRUE(dynamic_cast<HorizontalConveyorData*>(records[0].get()) != nullptr);
    EXPECT_FLOAT_EQ(records[0]->Position().x, -3.0f);
    EXPECT_NEAR(records[0]->Position().y, 1.8f, 1e-5f);
    EXPECT_FLOAT_EQ(records[0]->Position().z, 1.0f);
    EXPECT_EQ(records[0]->m_BeltCount, 2);
    EXPECT_TRUE(records[0]->m_CanFireEvent);
    EXPECT_FALSE(records[1]->m_CanFireEvent);
    EXPECT_EQ(records[1]->m_BeltCount, 3);
    EXPECT_NEAR(records[1]->Position().y, -0.2f + 0.08f, 1e-5f);
    EXPECT_FLOAT_EQ(records[1]->Position().z, 0.0f);
    // Every record carries the warm-up speed.
    EXPECT_FLOAT_EQ(records[0]->m_Speed, 15.0f);
    // Serial ids fall along the chain.
    EXPECT_GT(records[0]->Id(), records[1]->Id());
}

TEST_F(ConveyorLayoutTest, BuildingTheRecordsPausesAtTheWarmUpSpeed) {
    CreateTable<DRConveyorLayout>(LayoutRow(1, 7, "(0,5)", "(1,5)", 1));
    CreateTable<DRTarget>(TargetRow(1, 100, 7, 0));
    GameStateHelper::PreStart();
    ConveyorLayoutHelper helper;
    helper.GetConveyorDatas(Scene());
    EXPECT_FALSE(GameStateHelper::IsUsingOriginal());
    EXPECT_FLOAT_EQ(GameStateHelper::GetSpeed(), 15.0f);
    EXPECT_EQ(GameStateHelper::GameState(), GameState::Pause);
    helper.Dispose();
    EXPECT_EQ(GameStateHelper::GameState(), GameState::Exiting);
}

TEST_F(ConveyorLayoutTest, VerticalConveyorStandsRightOfTheConveyorFeedingItFromTheLeft) {
    struct Case {
        const char* Name;
        std::string Rows;
        float ExpectedX;
    };
    const std::vector<Case> cases = {
        // Fed by a one-cell conveyor starting further left (x -4, width 2): -4 + 1 + HS.
        {"from the left", LayoutRow(1, 7, "(0,5)", "(0,5)", 1) + LayoutRow(2, 7, "(2,5)", "(2,3)", 4), -2.0f},
        // Fed by a conveyor starting further right: the grid's x (column 2: -5 + 4 + 1).
        {"from the right", LayoutRow(1, 7, "(4,5)", "(3,5)", 2) + LayoutRow(2, 7, "(2,5)", "(2,3)", 4), 0.0f},
    };
    for (const Case& c : cases) {
        const auto records = Records(c.Rows);
        ASSERT_EQ(records.size(), 2u) << c.Name;
        EXPECT_FLOAT_EQ(records[1]->Position().x, c.ExpectedX) << c.Name;
    }
}

TEST_F(ConveyorLayoutTest, TheCurrentTargetChoosesTheLayoutAndTheLowestRowIdOtherwise) {
    CreateTable<DRConveyorLayout>(LayoutRow(1, 1, "(0,5)", "(0,5)", 1) + LayoutRow(2, 2, "(0,5)", "(1,5)", 1) +
                                  LayoutRow(3, 2, "(2,5)", "(2,3)", 4));
    CreateTable<DRTarget>(TargetRow(1, 100, 2, 0));
    ConveyorLayoutHelper withTarget;
    EXPECT_EQ(withTarget.GetConveyorDatas(Scene()).size(), 2u);
    withTarget.Dispose();

    CreateTable<DRTarget>(Row({"5", "2", "Reward", "0,100", "0,10", "2", "0"})); // no target of scene 1
    ConveyorLayoutHelper withoutTarget;
    EXPECT_EQ(withoutTarget.GetConveyorDatas(Scene()).size(), 1u); // layout 1 = the lowest row id
    withoutTarget.Dispose();
}

TEST_F(ConveyorLayoutTest, WayPathRunsFromTheStartEdgeThroughTheJointsToTheDrop) {
    struct Case {
        const char* Name;
        std::string Rows;
        std::vector<Vector3> Expected;
    };
    const std::vector<Case> cases = {
        {"one conveyor left to right: its two edges", LayoutRow(1, 7, "(0,5)", "(1,5)", 1),
         {{-5.0f, 1.8f, 0.0f}, {-1.0f, 1.8f, 0.0f}}},
        // In along row 5 from off-screen, down column 3, one cell back left: drops at its left edge.
        {"hook",
         LayoutRow(1, 7, "(-1,5)", "(2,5)", 1) + LayoutRow(2, 7, "(3,5)", "(3,2)", 4) +
             LayoutRow(3, 7, "(2,2)", "(2,2)", 2),
         {{-7.0f, 1.8f, 0.0f}, {2.0f, 1.8f, 0.0f}, {2.0f, -4.2f, 0.0f}, {-1.0f, -4.2f, 0.0f}}},
        // A chain ending on a vertical conveyor drops one VS below its top.
        {"ending vertical", LayoutRow(1, 7, "(0,5)", "(0,5)", 1) + LayoutRow(2, 7, "(2,5)", "(2,3)", 4),
         {{-5.0f, 1.8f, 0.0f}, {-2.0f, 1.8f, 0.0f}, {-2.0f, -0.12f + (0.26f + 6.0f) / 2.0f - 1.0f, 0.0f}}},
    };
    for (const Case& c : cases) {
        CreateTable<DRConveyorLayout>(c.Rows);
        CreateTable<DRTarget>(TargetRow(1, 100, 7, 0));
        ConveyorLayoutHelper helper;
        helper.LoadConveyors(Scene());
        ASSERT_TRUE(helper.WayPath()) << c.Name;
        const std::vector<Vector3> points = helper.WayPath()->WayPoints();
        ASSERT_EQ(points.size(), c.Expected.size()) << c.Name;
        for (std::size_t i = 0; i < points.size(); ++i) {
            EXPECT_NEAR(points[i].x, c.Expected[i].x, 1e-4f) << c.Name << " point " << i;
            EXPECT_NEAR(points[i].y, c.Expected[i].y, 1e-4f) << c.Name << " point " << i;
        }
        EXPECT_EQ(helper.WayPath()->Position(), points.front()) << c.Name;
        EXPECT_EQ(helper.ExpectedConveyorCount(), static_cast<int>(c.Expected.size()) - 1) << c.Name;
        helper.Dispose();
    }
}

TEST_F(ConveyorLayoutTest, WarmUpFeedCountComesFromTheTargetWithFifteenForZero) {
    CreateTable<DRConveyorLayout>(LayoutRow(1, 7, "(0,5)", "(1,5)", 1));
    for (const auto& [origPosition, expected] : std::vector<std::pair<int, int>>{{0, 15}, {6, 6}}) {
        CreateTable<DRTarget>(TargetRow(1, 100, 7, origPosition));
        ConveyorLayoutHelper helper;
        helper.LoadConveyors(Scene());
        EXPECT_EQ(helper.AutoSettingCount(), expected) << origPosition;
        helper.Dispose();
    }
}

} // namespace
} // namespace Vedevuz::ShellTesting
