// The conveyor pieces shown as entities: the tree and its readiness report, the show
// animation, the finger, the release clock, the scroll sound, belt scrolling, gear turning and
// the way path's markers.
#include "ConveyorPiecesFixture.h"

#include "engine/prefab/Prefab.h"
#include "game/base/ResolutionAdapter.h"
#include "game/guide/PlayerGuidHelper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace Vedevuz::KitchenTesting {
namespace {

class ConveyorPiecesTest : public ConveyorPiecesFixture {
protected:
    bool AttachedTo(int childId, const EntityLogic& parent) { return Entities().GetParentEntity(childId) == &parent; }

    // The ids come from the record, not from the pieces the conveyor remembers, so this judges
    // attachment independently of the conveyor's own bookkeeping. Gears are checked only for a
    // horizontal record, since a vertical one has none.
    bool AllChildrenAttached(const BaseConveyor& conveyor) {
        const BaseConveyorData& data = *conveyor.ConveyorData();
        bool all = AttachedTo(data.m_BeltData->Id(), conveyor) && AttachedTo(data.m_BeltSideData1->Id(), conveyor) &&
                   AttachedTo(data.m_BeltSideData2->Id(), conveyor);
        if (const auto* horizontal = dynamic_cast<const HorizontalConveyorData*>(&data))
            for (const auto& gear : horizontal->m_GearDatas) all = all && AttachedTo(gear->Id(), conveyor);
        return all;
    }

    // Played sounds are logged under their full asset path, so the short name is expanded before
    // counting.
    int PlayedCount(const std::string& sound) const {
        return static_cast<int>(std::count(m_PlayedSounds->begin(), m_PlayedSounds->end(), AssetUtility::GetSoundAsset(sound)));
    }
};

// The loop steps frame by frame until each piece named by the record hangs on the conveyor. It
// then expects the one report to have come in that same frame, neither earlier nor later.
TEST_F(ConveyorPiecesTest, AHorizontalConveyorBuildsItsTreeAndReportsReadinessOnceOnTheFrameItBecomesReady) {
    const auto record = HorizontalRecord(2);
    ASSERT_TRUE(EntityExtension::ShowHorizontalConveyor(Entities(), record));
    HorizontalConveyor* conveyor = nullptr;
    int readyFrame = -1;
    for (int frame = 0; frame < 6 && readyFrame < 0; ++frame) {
        // The count is taken before the frame runs, so a report fired during a frame that leaves a
        // piece unattached is caught.
        const std::size_t reportsBefore = m_Fired.Shown.size();
        Frame();
        conveyor = dynamic_cast<HorizontalConveyor*>(EntityExtension::GetGameEntity(Entities(), record->Id()));
        if (conveyor != nullptr && AllChildrenAttached(*conveyor)) readyFrame = frame;
        else EXPECT_EQ(m_Fired.Shown.size(), reportsBefore) << "no report before every piece is attached";
    }
    // The loop gives up after six frames. Without this check a conveyor that never completes would
    // go on into the checks below, possibly as a null pointer.
    ASSERT_GE(readyFrame, 0) << "the pieces never attached";
    ASSERT_EQ(m_Fired.Shown.size(), 1u) << "reported in the update right after the last piece attached";
    EXPECT_EQ(m_Fired.Shown[0], conveyor);
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(m_Fired.Shown.size(), 1u) << "reported once";

    EXPECT_EQ(conveyor->Name(), "[Horizontal Conveyor " + std::to_string(record->Id()) + "]");
    EXPECT_FALSE(conveyor->Visible()) << "hidden until ShowAt";
    EXPECT_TRUE(conveyor->IsHorizontal());
    ASSERT_NE(conveyor->BoxCollider(), nullptr);
    EXPECT_EQ(conveyor->BoxCollider()->Size(), record->m_Size);
    EXPECT_TRUE(conveyor->BoxCollider()->IsTrigger());
    // A clone is inspected as well, because the box's size and trigger flag have to be carried
    // over with the object and not just live in the original.
    const auto copy = conveyor->Object().Clone();
    const auto* copiedBox = copy->GetComponent<BoxCollider2D>();
    ASSERT_NE(copiedBox, nullptr) << "the trigger box survives copying";
    EXPECT_EQ(copiedBox->Size(), record->m_Size);
    EXPECT_TRUE(copiedBox->IsTrigger());
    EXPECT_EQ(conveyor->Renderer()->DrawnSize(), record->m_Size);
    EXPECT_EQ(conveyor->Renderer()->SpriteName(), AssetUtility::GetConveyorAsset("T_HBg"));

    ASSERT_NE(conveyor->GetBelt(), nullptr);
    EXPECT_EQ(conveyor->GetBelt()->Id(), record->m_BeltData->Id());
    EXPECT_EQ(conveyor->GetBelt()->Name(), "[Belt " + std::to_string(record->m_BeltData->Id()) + "]");
    EXPECT_EQ(conveyor->GetBeltSide1()->Position(), SidePosition::Left);
    EXPECT_EQ(conveyor->GetBeltSide2()->Position(), SidePosition::Right);
    EXPECT_EQ(conveyor->GetBeltSide2()->Name(), "[BeltSide " + std::to_string(record->m_BeltSideData2->Id()) + "]");
    // Two cells give four gears, two for each cell.
    ASSERT_EQ(conveyor->Gears().size(), 4u);
    for (const Gear* gear : conveyor->Gears()) {
        EXPECT_EQ(gear->Name(), "[Gear " + std::to_string(gear->Id()) + "]");
        EXPECT_EQ(gear->Object().Parent(), &conveyor->Object());
        // Attaching must keep the record's position as a local one. If it were treated as a world
        // position, gears and sides would be misplaced on any conveyor that is not at the origin.
        EXPECT_EQ(gear->Object().LocalTransform().LocalPosition, gear->Data()->Position());
    }
    const GameObject& left = conveyor->GetBeltSide1()->Object();
    EXPECT_EQ(left.Parent(), &conveyor->Object());
    EXPECT_EQ(left.LocalTransform().LocalPosition, record->m_BeltSideData1->Position());
}

// Readiness compares the ids of the remembered children with those in the record. Having a belt is
// not enough, it must be the belt the record names.
TEST_F(ConveyorPiecesTest, AChildWithAStaleIdKeepsTheConveyorUnreadyUntilTheRightOneIsBack) {
    HorizontalConveyor* conveyor = ShowHorizontal(1);
    ASSERT_NE(conveyor, nullptr);
    ASSERT_EQ(m_Fired.Shown.size(), 1u);
    // The id is kept because the conveyor will soon remember another belt, and this one has to be
    // attached again later.
    const int realBelt = conveyor->ConveyorData()->m_BeltData->Id();

    // Another belt claiming the same owner replaces the remembered one.
    auto stale = std::make_shared<BeltData>(NewId(), Constant::EntityData::HorizontalBeltTypeId, conveyor->Id(), kSpeed,
                                            ConveyorDirection::LeftToRight, Vector2{1.7f, 1.24f});
    // Showing the stale belt is enough to attach it, since its record names the conveyor as owner.
    // GetBelt then returns it, and the conveyor silently stops being ready without a second
    // report.
    ASSERT_TRUE(EntityExtension::ShowBelt(Entities(), stale));
    for (int i = 0; i < 4; ++i) Frame();
    ASSERT_TRUE(AttachedTo(stale->Id(), *conveyor));
    EXPECT_EQ(conveyor->GetBelt()->Id(), stale->Id());
    EXPECT_EQ(m_Fired.Shown.size(), 1u) << "a stale id is not ready";

    // Attaching the original belt again makes it the remembered one. The report fires on each
    // change from unready to ready, so the count goes from 1 to 2 and then stays there while
    // nothing changes.
    ASSERT_TRUE(Entities().AttachEntity(realBelt, conveyor->Id()));
    Frame();
    EXPECT_EQ(m_Fired.Shown.size(), 2u) << "ready again with the record's belt";
    Frame();
    EXPECT_EQ(m_Fired.Shown.size(), 2u);
}

TEST_F(ConveyorPiecesTest, AVerticalConveyorHasTopAndBottomPiecesAndNoGears) {
    VerticalConveyor* conveyor = ShowVertical(3);
    ASSERT_NE(conveyor, nullptr);
    ASSERT_EQ(m_Fired.Shown.size(), 1u);
    EXPECT_EQ(conveyor->Name(), "[Vertical Conveyor " + std::to_string(conveyor->Id()) + "]");
    EXPECT_FALSE(conveyor->IsHorizontal());
    EXPECT_EQ(conveyor->GetBeltSide1()->Position(), SidePosition::Top);
    EXPECT_EQ(conveyor->GetBeltSide2()->Position(), SidePosition::Bottom);
    // The three children are the belt and the two end pieces. The cell count of 3 does not add
    // any, because a longer belt is still a single entity.
    EXPECT_EQ(Entities().GetChildEntities(conveyor->Id()).size(), 3u);
    EXPECT_EQ(conveyor->BoxCollider()->Size(), conveyor->ConveyorData()->m_Size);
}

TEST_F(ConveyorPiecesTest, EndPiecesTakeTheSpriteOfTheirSide) {
    const std::pair<SidePosition, const char*> cases[] = {{SidePosition::Left, "T_HLeft"},
                                                           {SidePosition::Right, "T_HRight"},
                                                           {SidePosition::Top, "T_VTop"},
                                                           {SidePosition::Bottom, "T_VBottom"}};
    for (const auto& [side, picture] : cases) {
        const auto sprite = ConveyorHelper::GetBeltSide(side);
        ASSERT_NE(sprite, nullptr) << picture;
        EXPECT_EQ(sprite->Texture(), AssetUtility::GetConveyorAsset(picture));
    }
    // Unknown and a number outside the enum both give a null sprite, so a caller has to be ready
    // for null when the side does not come from a valid record.
    EXPECT_EQ(ConveyorHelper::GetBeltSide(SidePosition::Unknown), nullptr);
    EXPECT_EQ(ConveyorHelper::GetBeltSide(static_cast<SidePosition>(9)), nullptr);

    VerticalConveyor* conveyor = ShowVertical(1);
    ASSERT_NE(conveyor, nullptr);
    const auto* renderer = conveyor->GetBeltSide2()->Object().GetComponent<SpriteRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->SpriteName(), AssetUtility::GetConveyorAsset("T_VBottom"));
}

// Only the axis across the belt is animated: y for a horizontal conveyor, x for a vertical one. It
// grows from 0.1 past 1.2, then shrinks and ends at exactly 1, while the long axis stays at 1
// throughout.
TEST_F(ConveyorPiecesTest, TheShowAnimationGrowsTheCrossAxisTo1Point2ShrinksTo1AndCompletesOnce) {
    for (const bool horizontal : {true, false}) {
        SCOPED_TRACE(horizontal ? "horizontal" : "vertical");
        // The log is emptied for each orientation so that the later count of one show sound covers
        // this pass alone.
        m_PlayedSounds->clear();
        BaseConveyor* conveyor = horizontal ? static_cast<BaseConveyor*>(ShowHorizontal(1, 1.0f, false))
                                            : static_cast<BaseConveyor*>(ShowVertical(1, 1.0f, false));
        ASSERT_NE(conveyor, nullptr);
        std::vector<std::string> calls;
        conveyor->OnAnimationCompleted().push_back([&] { calls.push_back("first"); });
        // The second callback empties the list it is being called from. The conveyor must
        // therefore finish its round of callbacks without relying on that list staying intact, and
        // must not call anything again afterwards.
        conveyor->OnAnimationCompleted().push_back([&] {
            calls.push_back("second");
            conveyor->OnAnimationCompleted().clear(); // the layout removes its callbacks here
        });

        const Vector3 start = horizontal ? Vector3{1.0f, 0.1f, 1.0f} : Vector3{0.1f, 1.0f, 1.0f};
        conveyor->ShowAt(start, 4.0f);
        EXPECT_TRUE(conveyor->Visible());
        EXPECT_TRUE(conveyor->IsAnimationRunning());
        EXPECT_EQ(conveyor->Object().LocalTransform().LocalScale, start);

        const auto cross = [&] {
            const Vector3& s = conveyor->Object().LocalTransform().LocalScale;
            return horizontal ? s.y : s.x;
        };
        const auto other = [&] {
            const Vector3& s = conveyor->Object().LocalTransform().LocalScale;
            return horizontal ? s.x : s.y;
        };
        float peak = 0.0f, previous = cross();
        bool shrinking = false;
        int frames = 0;
        // The limit of 200 frames ends the loop if the animation never completes, and the
        // assertion after it then fails instead of the test hanging. At speed 4 the growth of 1.1
        // and the return of 0.2 take about a third of a second.
        while (conveyor->IsAnimationRunning() && frames < 200) {
            Frame();
            ++frames;
            // The frame that ends the animation sets the scale to exactly 1 and runs the
            // callbacks, so it is left out of the checks meant for a running animation.
            if (!conveyor->IsAnimationRunning()) break;
            const float now = cross();
            EXPECT_FLOAT_EQ(other(), 1.0f);
            // Once the scale has fallen, each later frame must fall further. An equal or larger
            // value takes the other branch and fails, which rules out a second rise or a stall.
            if (now < previous) shrinking = true;
            else EXPECT_FALSE(shrinking) << "grows only before the peak";
            peak = std::max(peak, now);
            previous = now;
            EXPECT_TRUE(calls.empty());
        }
        ASSERT_FALSE(conveyor->IsAnimationRunning());
        EXPECT_TRUE(shrinking);
        EXPECT_GE(peak, 1.2f);
        // One frame adds at most 4 x kFrame, so the peak may overshoot 1.2 by less than that step.
        // The small extra term allows for float rounding.
        EXPECT_LT(peak, 1.2f + 4.0f * kFrame + 1e-4f) << "turns at the first frame reaching 1.2";
        EXPECT_EQ(conveyor->Object().LocalTransform().LocalScale, Vector3::One());
        EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));

        for (int i = 0; i < 3; ++i) Frame();
        EXPECT_EQ(calls.size(), 2u) << "the callbacks run once";
        EXPECT_EQ(PlayedCount("ConveyorShow"), 1);

        // A second showing grows again before it shrinks.
        conveyor->ShowAt(start, 4.0f);
        Frame();
        EXPECT_GT(cross(), 0.1f);
        EXPECT_TRUE(conveyor->IsAnimationRunning());
        // The conveyor is hidden in mid-animation, so the next orientation starts without it in
        // the scene.
        EntityExtension::HideEntity(Entities(), *conveyor);
        Frame();
    }
}

// Puts the game in a mode and state through the operations the game itself uses.
void EnterModeAndState(GameMode mode, GameState state) {
    switch (mode) {
    case GameMode::PlayerGuide: GameStateHelper::EnterGuide(); break;
    case GameMode::PreStart: GameStateHelper::PreStart(); break;
    case GameMode::Common: GameStateHelper::StartGame(); break;
    case GameMode::Crazy: GameStateHelper::StartGame(); GameStateHelper::Crazy(); break;
    case GameMode::GameOver: GameStateHelper::StartGame(); GameStateHelper::GameOver(); break;
    }
    switch (state) {
    case GameState::Pause: GameStateHelper::PauseGame(); break;
    case GameState::Running: GameStateHelper::ResumeGame(); break;
    case GameState::InternalPause: GameStateHelper::InternalPause(); break;
    case GameState::RealPause: GameStateHelper::RealPauseGame(); break;
    // These two have no operation of their own here, so the state stays as the mode switch left
    // it. EnterGuide, for example, leaves Ready.
    case GameState::Ready:
    case GameState::Exiting: break;
    }
    // The speed is set after the mode and state changes. The travel figures in the clock, belt and
    // gear tests are worked out for a speed of 2.
    GameStateHelper::SetSpeed(2.0f);
    GameStateHelper::DontUserOriginal();
}

// In the two cases that read the finger, a press gives Running, and a lift gives Pause and reports
// one end of input. In the others neither may alter the state, even when it is Running or Pause in
// another mode.
TEST_F(ConveyorPiecesTest, TheFingerRunsAndPausesTheKitchenOnlyInCommonOutsideTheGamesOwnPauses) {
    ASSERT_NE(ShowHorizontal(1), nullptr);
    struct Case {
        GameMode mode;
        GameState state;
        bool reads;
    };
    const Case cases[] = {
        {GameMode::Common, GameState::Pause, true},          {GameMode::Common, GameState::Running, true},
        {GameMode::Common, GameState::InternalPause, false}, {GameMode::Common, GameState::RealPause, false},
        {GameMode::Crazy, GameState::Running, false},        {GameMode::Crazy, GameState::Pause, false},
        {GameMode::PreStart, GameState::Running, false},     {GameMode::PlayerGuide, GameState::Ready, false},
        {GameMode::GameOver, GameState::Pause, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.mode)) + "/" + std::to_string(static_cast<int>(c.state)));
        EnterModeAndState(c.mode, c.state);
        // The state is read back after the setup rather than taken from the case, so the
        // comparison uses the state the game really is in before the press.
        const GameState before = GameStateHelper::GameState();
        const std::size_t endsBefore = m_Fired.InputEnds.size();
        Press();
        EXPECT_EQ(GameStateHelper::GameState(), c.reads ? GameState::Running : before);
        Release();
        EXPECT_EQ(GameStateHelper::GameState(), c.reads ? GameState::Pause : before);
        EXPECT_EQ(m_Fired.InputEnds.size(), endsBefore + (c.reads ? 1u : 0u));
    }
}

// All three conveyors see the same finger, and the clock is shown between the other two. If each
// reported, a lift would count three times; if the state change hid the lift from conveyors
// updated later, the clock could miss it.
TEST_F(ConveyorPiecesTest, OnlyTheReleaseClockReportsALiftExactlyOnceAmongSeveralConveyors) {
    ShowHorizontal(1, 1.0f, false);
    VerticalConveyor* clock = ShowVertical(2, 1.0f, true);
    ShowHorizontal(2, 1.0f, false);
    ASSERT_NE(clock, nullptr);
    GameStateHelper::StartGame();

    for (int lift = 1; lift <= 3; ++lift) {
        Press();
        EXPECT_EQ(GameStateHelper::GameState(), GameState::Running);
        for (int i = 0; i < 3; ++i) Frame();
        Release();
        EXPECT_EQ(GameStateHelper::GameState(), GameState::Pause);
        for (int i = 0; i < 3; ++i) Frame();
        ASSERT_EQ(m_Fired.InputEnds.size(), static_cast<std::size_t>(lift));
        EXPECT_EQ(m_Fired.InputEnds.back(), clock);
    }

    // A press and a lift within one frame still end the input.
    Pointer().PressPointer(kKitchenPoint);
    Pointer().ReleasePointer();
    Frame();
    EXPECT_EQ(GameStateHelper::GameState(), GameState::Pause);
    EXPECT_EQ(m_Fired.InputEnds.size(), 4u);
}

// Without a clock the finger still runs and pauses the kitchen. Moving the state and reporting the
// input are separate duties, and only the report depends on being the clock.
TEST_F(ConveyorPiecesTest, ConveyorsThatAreNoReleaseClockMoveTheStateButReportNothing) {
    ShowHorizontal(1, 1.0f, false);
    GameStateHelper::StartGame();
    Press();
    EXPECT_EQ(GameStateHelper::GameState(), GameState::Running);
    Release();
    EXPECT_EQ(GameStateHelper::GameState(), GameState::Pause);
    Frame();
    EXPECT_TRUE(m_Fired.InputEnds.empty());
}

// Whether a touch belongs to the UI is settled when it begins and holds for its lift as well.
// Otherwise letting go of a button would pause a kitchen that something else had started.
TEST_F(ConveyorPiecesTest, APressOverTheUINeitherStartsNorStopsTheKitchen) {
    ASSERT_NE(ShowHorizontal(1), nullptr);
    GameStateHelper::StartGame();
    CoverScreenWithUI();
    Press();
    ASSERT_TRUE(GameEntry::PointerTakenByUI());
    EXPECT_EQ(GameStateHelper::GameState(), GameState::Pause);

    // Started by something else, the kitchen keeps running through the UI touch's lift.
    GameStateHelper::ResumeGame();
    Release();
    EXPECT_EQ(GameStateHelper::GameState(), GameState::Running);
    Frame();
    EXPECT_TRUE(m_Fired.InputEnds.empty());
}

// A press made while the finger is not being read must not be lost. When the game becomes ready
// with the finger still down, the kitchen runs in the next frame, unless that touch began on the
// UI.
TEST_F(ConveyorPiecesTest, AFingerHeldOnTheKitchenWhileItBecomesReadyRunsItAtOnceAndItsLiftEndsAnInput) {
    BaseConveyor* clock = ShowHorizontal(1);
    ASSERT_NE(clock, nullptr);
    struct Case {
        const char* name;
        bool crazy;  // held through a Crazy phase, else through the count-down
        bool overUI; // the press began over a UI element
        bool runs;
    };
    const Case cases[] = {
        {"held through the count-down", false, false, true},
        {"held through a Crazy phase", true, false, true},
        {"held over the UI through the count-down", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.crazy)
            EnterModeAndState(GameMode::Crazy, GameState::Running);
        else
            EnterModeAndState(GameMode::PreStart, GameState::InternalPause);
        // The cover goes up before the press and is removed while the finger is still down. By the
        // time the kitchen is ready nothing lies under the finger, so only the memory of where the
        // touch began can keep the kitchen paused.
        GameObject* cover = c.overUI ? CoverScreenWithUI() : nullptr;
        Press();
        for (int i = 0; i < 3; ++i) Frame();
        if (cover != nullptr) GameEntry::UI().InstanceRoot().DestroyChild(*cover);
        const std::size_t endsBefore = m_Fired.InputEnds.size();

        // The kitchen becomes ready under the finger.
        if (c.crazy) {
            // Leaving the Crazy phase and then pausing gives the paused common game in which the
            // finger is read. The count-down branch gets there with StartGame alone, which also
            // leaves the game in Pause.
            GameStateHelper::EndCrazy();
            GameStateHelper::PauseGame();
        } else {
            GameStateHelper::StartGame();
        }
        Frame();
        EXPECT_EQ(GameStateHelper::GameState(), c.runs ? GameState::Running : GameState::Pause);
        EXPECT_EQ(clock->ScrollSoundPlayState(), c.runs ? BaseConveyor::kSoundPlaying : BaseConveyor::kSoundStopped);
        // The held finger keeps the kitchen running over several frames without an end of input.
        // The report belongs to the lift, not to the start of the run.
        for (int i = 0; i < 3; ++i) Frame();
        EXPECT_EQ(m_Fired.InputEnds.size(), endsBefore) << "no input ends while the finger stays down";

        Release();
        EXPECT_EQ(GameStateHelper::GameState(), GameState::Pause);
        Frame();
        // A touch that never ran the kitchen does not end an input either, so the case over the UI
        // adds nothing to the count.
        EXPECT_EQ(m_Fired.InputEnds.size(), endsBefore + (c.runs ? 1u : 0u));
        EXPECT_EQ(GameStateHelper::GameState(), GameState::Pause) << "a lifted finger does not run the kitchen";
    }
}

// The block has to win over the state. After the press is ignored, the state is forced to Running,
// so that only the block can hold back the belt and the travel count.
TEST_F(ConveyorPiecesTest, AGuideBlockStopsTheFingerTheBeltsAndTheReleaseClock) {
    BaseConveyor* conveyor = ShowHorizontal(1);
    ASSERT_NE(conveyor, nullptr);
    GameStateHelper::StartGame();
    PlayerGuidHelper::SharedHelper().GuideBlockOp = true;
    Press();
    EXPECT_EQ(GameStateHelper::GameState(), GameState::Pause);
    GameStateHelper::ResumeGame();
    const Vector2 offset = conveyor->GetBelt()->BeltMaterial()->TextureOffset();
    // Both kinds of step are needed: the clock's travel grows in ordinary frames, while the belts
    // scroll in fixed steps.
    for (int i = 0; i < 60; ++i) Frame();
    FixedSteps(10);
    Release();
    // The lift is ignored as well, so it neither pauses the kitchen nor reports an input.
    EXPECT_EQ(GameStateHelper::GameState(), GameState::Running);
    EXPECT_FLOAT_EQ(conveyor->Distance(), 0.0f);
    EXPECT_EQ(conveyor->GetBelt()->BeltMaterial()->TextureOffset(), offset);
    Frame();
    EXPECT_TRUE(m_Fired.Ticks.empty());
    EXPECT_TRUE(m_Fired.InputEnds.empty());
}

// The two scales differ so that using the wrong axis shows. With an interval of 2.5 a horizontal
// conveyor gives 2.5 x 2 x 0.75 = 3.75, and with 0.5 a vertical one gives 0.5 x 2 x 1.25 = 1.25.
TEST_F(ConveyorPiecesTest, TheReleaseThresholdIsTheIntervalInCellsTimesTwoTimesTheLongAxisScale) {
    ResolutionAdapter::HorizontalScale = 0.75f;
    ResolutionAdapter::VerticalScale = 1.25f;
    struct Case {
        bool horizontal;
        float interval;
        float threshold;
    };
    const Case cases[] = {
        {true, 1.0f, 1.5f}, {true, 0.0f, 1.5f}, {true, -2.0f, 1.5f}, {true, 2.5f, 3.75f},
        {false, 1.0f, 2.5f}, {false, 0.0f, 2.5f}, {false, 0.5f, 1.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.interval);
        BaseConveyor* conveyor = c.horizontal ? static_cast<BaseConveyor*>(ShowHorizontal(1, c.interval))
                                              : static_cast<BaseConveyor*>(ShowVertical(1, c.interval));
        ASSERT_NE(conveyor, nullptr);
        EXPECT_FLOAT_EQ(conveyor->ReleaseThreshold(), c.threshold);
        EntityExtension::HideEntity(Entities(), *conveyor);
    }
}

// Travel is speed times frame time, added up only by the release clock. On reaching the threshold
// it goes back to zero and one tick is reported.
TEST_F(ConveyorPiecesTest, TheReleaseClockTicksEachThresholdOfTravelWhileRunningAndDropsTheRemainder) {
    ResolutionAdapter::HorizontalScale = 0.9f; // threshold 1.8
    BaseConveyor* clock = ShowHorizontal(1, 1.0f, true);
    BaseConveyor* other = ShowHorizontal(1, 1.0f, false);
    ASSERT_TRUE(clock && other);
    GameStateHelper::StartGame();
    GameStateHelper::ResumeGame();
    // A step that is exact in binary keeps the sums exact, so the frame of each tick does not
    // hinge on rounding.
    constexpr float kStep = 0.0625f; // 0.125 of travel per frame at speed 2, exact in binary

    std::vector<int> tickFrames;
    for (int frame = 1; frame <= 30; ++frame) {
        const std::size_t before = m_Fired.Ticks.size();
        Frame(kStep);
        if (m_Fired.Ticks.size() > before) tickFrames.push_back(frame);
    }
    // 15 x 0.125 = 1.875 reaches 1.8; the 0.075 beyond it is not carried into the next count.
    EXPECT_EQ(tickFrames, (std::vector<int>{15, 30}));
    for (const Entity* sender : m_Fired.Ticks) EXPECT_EQ(sender, clock);
    EXPECT_FLOAT_EQ(clock->Distance(), 0.0f);
    // The other conveyor does not merely keep its ticks to itself, it gathers no travel at all.
    EXPECT_FLOAT_EQ(other->Distance(), 0.0f);

    // Travel is kept across a pause and grows only while running.
    for (int i = 0; i < 4; ++i) Frame(kStep);
    EXPECT_FLOAT_EQ(clock->Distance(), 0.5f);
    for (GameState held : {GameState::Pause, GameState::InternalPause, GameState::RealPause}) {
        // The setup goes through StartGame again, so this also shows that starting a game leaves
        // the travel already gathered in place.
        EnterModeAndState(GameMode::Common, held);
        for (int i = 0; i < 20; ++i) Frame(kStep);
        EXPECT_FLOAT_EQ(clock->Distance(), 0.5f) << static_cast<int>(held);
    }
    EXPECT_EQ(m_Fired.Ticks.size(), 2u);
    GameStateHelper::ResumeGame();
    // Ten frames would reach only 0.5 + 1.25 = 1.75, short of 1.8. The eleventh gives 1.875 and
    // ticks.
    for (int i = 0; i < 11; ++i) Frame(kStep);
    EXPECT_EQ(m_Fired.Ticks.size(), 3u) << "0.5 kept + 11 x 0.125 reaches 1.8";
}

// The sound follows the running state, whether a finger or another call caused it. Only the clock
// starts and stops it, so several conveyors on screen do not play it on top of each other.
TEST_F(ConveyorPiecesTest, TheScrollSoundFollowsTheFingerAndTheState) {
    BaseConveyor* clock = ShowHorizontal(1, 1.0f, true);
    BaseConveyor* other = ShowHorizontal(1, 1.0f, false);
    ASSERT_TRUE(clock && other);
    GameStateHelper::StartGame();
    Frame();
    EXPECT_EQ(clock->ScrollSoundPlayState(), BaseConveyor::kSoundStopped);

    Press();
    EXPECT_EQ(clock->ScrollSoundPlayState(), BaseConveyor::kSoundPlaying);
    ASSERT_TRUE(clock->ScrollSoundId().has_value());
    // The id is copied because the clock forgets its own when the sound stops, and the test still
    // has to ask whether that particular sound is playing.
    const int id = *clock->ScrollSoundId();
    Frame();
    EXPECT_TRUE(GameEntry::Sound().IsPlaying(id));
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(clock->ScrollSoundId(), id) << "one sound for the whole press";
    EXPECT_EQ(PlayedCount("ConveyorScroll"), 1);

    Release();
    EXPECT_EQ(clock->ScrollSoundPlayState(), BaseConveyor::kSoundStopped);
    EXPECT_FALSE(clock->ScrollSoundId().has_value());
    EXPECT_FALSE(GameEntry::Sound().IsPlaying(id));
    // The other conveyor also notes that the sound should stop, but its request stays pending
    // because only the clock goes on to act on it and reach the stopped state.
    EXPECT_EQ(other->ScrollSoundPlayState(), BaseConveyor::kSoundStopRequested) << "only the clock handles the sound";
    EXPECT_FALSE(other->ScrollSoundId().has_value());

    // The kitchen resumed without a touch scrolls audibly too, and pausing it stops the sound.
    GameStateHelper::ResumeGame();
    Frame();
    ASSERT_TRUE(clock->ScrollSoundId().has_value());
    const int resumed = *clock->ScrollSoundId();
    Frame();
    EXPECT_TRUE(GameEntry::Sound().IsPlaying(resumed));
    GameStateHelper::InternalPause();
    Frame();
    EXPECT_FALSE(GameEntry::Sound().IsPlaying(resumed));
    EXPECT_EQ(clock->ScrollSoundPlayState(), BaseConveyor::kSoundStopped);

    // In Ready nothing starts or stops.
    GameStateHelper::EnterGuide();
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_FALSE(clock->ScrollSoundId().has_value());

    // Hiding the clock stops a sound it plays.
    GameStateHelper::StartGame();
    GameStateHelper::ResumeGame();
    Frame();
    // One frame starts the sound and gives the clock its id. A second one passes before the sound
    // component is asked whether it is playing.
    Frame();
    ASSERT_TRUE(clock->ScrollSoundId().has_value());
    const int last = *clock->ScrollSoundId();
    ASSERT_TRUE(GameEntry::Sound().IsPlaying(last));
    // The stop has to happen within the hide call itself, since no frame runs before the check. A
    // hidden clock gets no later chance to end its looped sound.
    EntityExtension::HideEntity(Entities(), *clock);
    EXPECT_FALSE(GameEntry::Sound().IsPlaying(last));
}

// The offset moves against the belt's direction. Lowering the x offset samples the picture further
// left, so the picture itself appears to slide to the right.
TEST_F(ConveyorPiecesTest, BeltsScrollTheirOwnTiledMaterialAlongTheirDirection) {
    struct Case {
        ConveyorDirection direction;
        Vector2 move; // offset change per unit of travel
    };
    const Case cases[] = {{ConveyorDirection::LeftToRight, {-1, 0}},
                          {ConveyorDirection::RightToLeft, {1, 0}},
                          {ConveyorDirection::DownToUp, {0, -1}},
                          {ConveyorDirection::UpToDown, {0, 1}}};
    GameStateHelper::StartGame();
    GameStateHelper::ResumeGame();
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.direction));
        const bool horizontal = IsHorizontalDirection(c.direction);
        BaseConveyor* conveyor = horizontal ? static_cast<BaseConveyor*>(ShowHorizontal(2, 1.0f, false, c.direction))
                                            : static_cast<BaseConveyor*>(ShowVertical(3, 1.0f, false, c.direction));
        ASSERT_NE(conveyor, nullptr);
        Belt* belt = conveyor->GetBelt();
        Material* material = belt->BeltMaterial();
        ASSERT_NE(material, nullptr);
        ASSERT_EQ(material, belt->Renderer()->SharedMaterial().get());
        // The fixture's material is the source the belt copies from. If a belt scrolled this one
        // directly, every belt of that orientation would move with it.
        const auto& shared = horizontal ? m_HMaterial : m_VMaterial;
        EXPECT_NE(material, shared.get()) << "each belt scrolls its own copy";
        EXPECT_EQ(material->MainTexture(), AssetUtility::GetConveyorAsset(horizontal ? "T_HBelt" : "T_VBelt"));
        EXPECT_EQ(belt->Renderer()->DrawnSize(), belt->Data()->m_Size);
        // One picture per world unit along the belt: 3.7 across two cells, 6 along three.
        const Vector2 repeats = horizontal ? Vector2{3.7f, 1.0f} : Vector2{1.0f, 6.0f};
        EXPECT_FLOAT_EQ(material->TextureScale().x, repeats.x);
        EXPECT_FLOAT_EQ(material->TextureScale().y, repeats.y);

        const Vector2 start = material->TextureOffset();
        // The copy starts at the shared offset of (0.25, 0.5), not at zero, so the movement is
        // measured from there.
        EXPECT_EQ(start, shared->TextureOffset());
        FixedSteps(10); // 10 x 0.02 x speed 2 = 0.4 of travel
        EXPECT_NEAR(material->TextureOffset().x, start.x + 0.4f * c.move.x, 1e-5f);
        EXPECT_NEAR(material->TextureOffset().y, start.y + 0.4f * c.move.y, 1e-5f);
        EXPECT_EQ(shared->TextureOffset(), (Vector2{0.25f, 0.5f})) << "the shared material stays put";
        EntityExtension::HideEntity(Entities(), *conveyor);
    }
}

// Ready scrolls too, so belts move before play has started, while each kind of pause and the exit
// hold them still.
TEST_F(ConveyorPiecesTest, BeltsScrollInReadyAndRunningOnly) {
    BaseConveyor* conveyor = ShowHorizontal(1, 1.0f, false);
    ASSERT_NE(conveyor, nullptr);
    Material* material = conveyor->GetBelt()->BeltMaterial();
    const std::pair<GameState, bool> cases[] = {{GameState::Ready, true},          {GameState::Running, true},
                                                {GameState::Pause, false},         {GameState::InternalPause, false},
                                                {GameState::RealPause, false},     {GameState::Exiting, false}};
    for (const auto& [state, scrolls] : cases) {
        SCOPED_TRACE(static_cast<int>(state));
        // Ready and Exiting have no operation in EnterModeAndState, so they are reached through
        // the guide and through leaving the game.
        if (state == GameState::Ready) GameStateHelper::EnterGuide();
        else if (state == GameState::Exiting) GameStateHelper::ExitGame();
        else EnterModeAndState(GameMode::Common, state);
        // The state is confirmed first. A belt at rest would prove nothing if the setup had ended
        // in some other state.
        ASSERT_EQ(GameStateHelper::GameState(), state);
        const float before = material->TextureOffset().x;
        FixedSteps(5);
        // Five steps of 0.02 at speed 2 make 0.2 of travel. The x offset falls as the belt runs,
        // so the earlier value is the larger one.
        EXPECT_NEAR(before - material->TextureOffset().x, scrolls ? 0.2f : 0.0f, 1e-5f);
    }
}

// At speed 2 a gear turns 1.5 x 2 = 3 degrees in each frame, so the two frames below give 6. The
// sign follows the belt's direction.
TEST_F(ConveyorPiecesTest, GearsTurnOneAndAHalfDegreesPerSpeedUnitEachFrame) {
    HorizontalConveyor* forward = ShowHorizontal(1, 1.0f, false, ConveyorDirection::LeftToRight);
    HorizontalConveyor* backward = ShowHorizontal(1, 1.0f, false, ConveyorDirection::RightToLeft);
    ASSERT_TRUE(forward && backward);
    GameStateHelper::StartGame();
    GameStateHelper::ResumeGame();
    const auto angle = [](const HorizontalConveyor* conveyor) {
        return conveyor->Gears().front()->Object().LocalTransform().LocalRotation.EulerZ();
    };
    const float forwardStart = angle(forward), backwardStart = angle(backward);
    // The two frames differ in length by a factor of 25. A turn that scaled with time would be far
    // from 6 degrees.
    Frame(0.02f);
    Frame(0.5f); // the turn does not depend on the frame's length
    EXPECT_NEAR(angle(forward) - forwardStart, -6.0f, 1e-3f) << "LeftToRight turns clockwise";
    EXPECT_NEAR(angle(backward) - backwardStart, 6.0f, 1e-3f);
    // All gears of a conveyor turn in step, so checking the first one elsewhere speaks for the
    // rest.
    for (const Gear* gear : forward->Gears()) EXPECT_NEAR(gear->Object().LocalTransform().LocalRotation.EulerZ(), angle(forward), 1e-3f);

    GameStateHelper::PauseGame();
    const float paused = angle(forward);
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_FLOAT_EQ(angle(forward), paused);

    // A long run stays a clean rotation about z.
    GameStateHelper::ResumeGame();
    // Five hundred small turns pile up rounding errors if the quaternion is not kept at unit
    // length, and the gear would then be skewed or scaled.
    for (int i = 0; i < 500; ++i) Frame();
    const Quaternion& q = forward->Gears().front()->Object().LocalTransform().LocalRotation;
    EXPECT_NEAR(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w, 1.0f, 1e-5f);
    // The gear has turned 500 x 3 = 1500 degrees, four full turns and 60 more. The angle read back
    // wraps around, so the difference from the expected turn is compared modulo 360.
    EXPECT_NEAR(std::remainder(angle(forward) - paused + 500 * 3.0f, 360.0f), 0.0f, 1e-2f);
}

// Markers are child objects created when a path is shown and dropped when it is hidden. Because
// the path entity is reused, anything left behind would turn up in the next path.
TEST_F(ConveyorPiecesTest, AWayPathPlacesOneMarkerPerWaypointAndStartsEmptyWhenReused) {
    auto path = std::make_shared<WayPathData>(NewId(), Constant::EntityData::WayPathTypeId);
    const std::vector<Vector3> points{{-5.4f, 3.0f, 0.0f}, {1.0f, 3.0f, 0.0f}, {1.0f, -2.0f, 0.0f}};
    for (const Vector3& p : points) path->AddWayPoint(p);
    // Adding the second point again changes nothing, so the path still has three points and must
    // get three markers.
    path->AddWayPoint(points[1]);
    ASSERT_TRUE(EntityExtension::ShowWayPath(Entities(), path));
    Frame();
    Frame();
    auto* shown = dynamic_cast<WayPath*>(EntityExtension::GetGameEntity(Entities(), path->Id()));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->Data(), path.get());
    ASSERT_EQ(m_Fired.Shown.size(), 1u);
    EXPECT_EQ(m_Fired.Shown[0], shown);
    const std::vector<GameObject*> markers = shown->Points();
    ASSERT_EQ(markers.size(), points.size());
    for (std::size_t i = 0; i < markers.size(); ++i) {
        EXPECT_EQ(markers[i]->Name(), "Point" + std::to_string(i));
        EXPECT_EQ(markers[i]->Parent(), &shown->Object());
        // The waypoints are compared with world positions, since a marker's local position depends
        // on where the path object itself stands.
        const Vector3 world = markers[i]->WorldPosition();
        EXPECT_NEAR(world.x, points[i].x, 1e-5f);
        EXPECT_NEAR(world.y, points[i].y, 1e-5f);
    }

    EntityExtension::HideEntity(Entities(), *shown);
    // The list is empty as soon as the hide call returns, so there are no pointers to old markers
    // left in the waiting instance.
    EXPECT_TRUE(shown->Points().empty());
    auto next = std::make_shared<WayPathData>(NewId(), Constant::EntityData::WayPathTypeId);
    next->AddWayPoints({{0.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 0.0f}});
    ASSERT_TRUE(EntityExtension::ShowWayPath(Entities(), next));
    Frame();
    Frame();
    auto* again = dynamic_cast<WayPath*>(EntityExtension::GetGameEntity(Entities(), next->Id()));
    // Without reuse the next checks would look at a fresh object and could not show that the old
    // markers were removed.
    ASSERT_EQ(again, shown) << "the instance is reused";
    EXPECT_EQ(again->Points().size(), 2u);
    // Points alone could be right while old objects still hung on the path. Three markers left
    // from the first path would make five children here.
    EXPECT_EQ(again->Object().ChildCount(), 2u) << "the markers of the earlier path are gone";
}

} // namespace
} // namespace Vedevuz::KitchenTesting
