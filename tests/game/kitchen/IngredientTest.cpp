// Ingredients: the walk along the way path (gated by the state and the guide), the single
// arrival report, the pop of a copy on a plate and the art of every ingredient prefab.
#include "KitchenTestSupport.h"

#include "game/base/events/HRGotEndPointArgs.h"
#include "game/base/events/PlateChildShownArgs.h"
#include "game/kitchen/HamburgBottom.h"
#include "game/kitchen/HamBurgResourceBase.h"
#include "game/kitchen/HamburgTop.h"
#include "game/kitchen/KitchenData.h"

#include <cmath>
#include <string>

namespace Vedevuz {
namespace {

constexpr float kSpeed = 2.0f;
// One fixed step at the test speed covers 2 * 0.02 = 0.04 units. The step counts and tolerances
// below are worked out from this.
constexpr float kStep = 0.02f;

float Dist(const Vector3& a, const Vector3& b) {
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

class IngredientTest : public KitchenTesting::KitchenFixture {
protected:
    void SetUp() override {
        KitchenFixture::SetUp();
        GameStateHelper::DontUserOriginal();
        // The speed that the step arithmetic of these tests depends on. Starting and resuming the
        // game then lets ingredients move.
        GameStateHelper::SetSpeed(kSpeed);
        GameStateHelper::StartGame();
        GameStateHelper::ResumeGame();
        // Recording starts before any ingredient is shown, so no arrival can be missed.
        m_Arrivals = Record<HRGotEndPointArgs>();
    }

    // A travelling ingredient of type typeId at start on the way path wayPathId.
    HamBurgResourceBase* ShowTravelling(int wayPathId, const Vector3& start, int typeId = Constant::EntityData::Beef) {
        // The last argument is the parent id; 0 is used for an ingredient that travels on its own.
        auto data = std::make_shared<HamburgResourceDataBase>(NewId(), typeId, wayPathId, 0);
        data->SetPosition(start);
        EXPECT_TRUE(EntityExtension::ShowHamburgResource(Entities(), data));
        // Showing an entity takes some frames to complete, so the helper runs frames until the
        // entity can be looked up. If it never appears, the result is null, which callers assert
        // against.
        EXPECT_TRUE(FramesUntil([&] { return Get<HamBurgResourceBase>(data->Id()) != nullptr; }));
        return Get<HamBurgResourceBase>(data->Id());
    }
    // Fixed steps, each followed by a frame of event delivery.
    void Steps(int count) {
        for (int i = 0; i < count; ++i) {
            m_Context->FixedUpdate(kStep);
            // A frame of zero length delivers the queued events without letting any frame time
            // pass.
            m_Context->Update(0.0f, 0.0f);
        }
    }

    // The senders of the arrival events, in order. The pointers are not owned and are only good
    // while their entities exist.
    std::shared_ptr<std::vector<const Entity*>> m_Arrivals;
};

TEST_F(IngredientTest, WalksEveryWaypointAtTheGameSpeedAndReportsItsArrivalOnce) {
    // Two legs of 1 and 2 units with a right-angled corner, so both the change of direction and
    // the end of the path are covered.
    const std::vector<Vector3> points{{0, 0, 0}, {1, 0, 0}, {1, 2, 0}};
    const int path = ShowWayPath(points);
    HamBurgResourceBase* beef = ShowTravelling(path, points[0]);
    ASSERT_NE(beef, nullptr);

    // The first step finds it on the first point; ten more at speed 2 cover 0.4 units.
    Steps(11);
    EXPECT_NEAR(beef->Object().WorldPosition().x, 0.4f, 1e-4f);
    EXPECT_NEAR(beef->Object().WorldPosition().y, 0.0f, 1e-4f);
    // The index of the point it is heading for, not of the last one reached.
    EXPECT_EQ(beef->CurrentPointId(), 1);

    // 3 units of path at 0.04 a step, each corner taken 0.1 early: the last point is within
    // reach after step 74 and the arrival is reported in step 75.
    Steps(62);
    EXPECT_TRUE(m_Arrivals->empty());
    EXPECT_EQ(beef->CurrentPointId(), 2);
    Steps(1);
    // An index of 3 is one past the last point: all points have been reached, but the arrival is
    // only reported by the next step.
    EXPECT_EQ(beef->CurrentPointId(), 3);
    EXPECT_TRUE(m_Arrivals->empty());
    Steps(1);
    ASSERT_EQ(m_Arrivals->size(), 1u);
    EXPECT_EQ(m_Arrivals->front(), beef);
    EXPECT_TRUE(beef->Arrived());
    // It stops within reach of the last point and is not moved exactly onto it.
    EXPECT_LE(Dist(beef->Object().WorldPosition(), points[2]), HamBurgResourceBase::kArriveDistance);

    // Waiting to be hidden, it neither moves nor reports again.
    const Vector3 atEnd = beef->Object().WorldPosition();
    Steps(50);
    EXPECT_EQ(m_Arrivals->size(), 1u);
    EXPECT_EQ(beef->Object().WorldPosition(), atEnd);
}

TEST_F(IngredientTest, WithASingleWaypointArrivesTheStepAfterReachingIt) {
    const int path = ShowWayPath({{0.5f, 0, 0}});
    HamBurgResourceBase* beef = ShowTravelling(path, {0, 0, 0});
    ASSERT_NE(beef, nullptr);
    // Counts the steps until the index moves on. The limit of 100 ends the loop if the ingredient
    // never gets there.
    int steps = 0;
    while (beef->CurrentPointId() == 0 && steps < 100) {
        Steps(1);
        ++steps;
    }
    // Within 0.1 of the point after about 0.4 / 0.04 steps; the next step reports the arrival.
    EXPECT_NEAR(steps, 11, 1);
    EXPECT_LE(Dist(beef->Object().WorldPosition(), {0.5f, 0, 0}), HamBurgResourceBase::kArriveDistance);
    // Reaching the point and reporting the arrival are separate steps, even when the first point
    // is also the last.
    EXPECT_TRUE(m_Arrivals->empty());
    Steps(1);
    EXPECT_EQ(m_Arrivals->size(), 1u);
}

TEST_F(IngredientTest, StandsStillAndKeepsItsWaypointWhileTheKitchenIsHeld) {
    // A way to hold the kitchen, applied in the middle of a walk. Each one must have the same
    // effect on an ingredient.
    struct Case {
        const char* Name;
        void (*Hold)();
    };
    const Case cases[] = {
        {"Pause", [] { GameStateHelper::PauseGame(); }},
        {"InternalPause", [] { GameStateHelper::InternalPause(); }},
        {"RealPause", [] { GameStateHelper::RealPauseGame(); }},
        {"Exiting", [] { GameStateHelper::ExitGame(); }},
        {"guide block", [] { PlayerGuidHelper::SharedHelper().GuideBlockOp = true; }},
    };
    // The second point is near, so 12 steps are enough to pass it. The last leg is 3 units long,
    // so no ingredient can arrive during the few steps it is allowed to move.
    const std::vector<Vector3> points{{0, 0, 0}, {0.3f, 0, 0}, {0.3f, 3, 0}};
    const int path = ShowWayPath(points);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case starts from a running kitchen, because the game state and the guide flag are
        // shared and would keep the hold of the case before.
        GameStateHelper::ResumeGame();
        PlayerGuidHelper::SharedHelper().GuideBlockOp = false;
        HamBurgResourceBase* beef = ShowTravelling(path, points[0]);
        ASSERT_NE(beef, nullptr);
        Steps(12); // past the second point, heading up
        ASSERT_EQ(beef->CurrentPointId(), 2);
        const Vector3 held = beef->Object().WorldPosition();

        c.Hold();
        // Thirty free steps would cover 1.2 units, so any movement during the hold would show
        // clearly.
        Steps(30);
        EXPECT_EQ(beef->Object().WorldPosition(), held);
        EXPECT_EQ(beef->CurrentPointId(), 2);

        PlayerGuidHelper::SharedHelper().GuideBlockOp = false;
        GameStateHelper::ResumeGame();
        Steps(1);
        // Exactly one step of 0.04 is covered after the release, with no catching up for the held
        // time. The corner was taken early, so the heading leans slightly sideways, and the
        // tolerance absorbs that.
        EXPECT_NEAR(beef->Object().WorldPosition().y, held.y + kSpeed * kStep, 1e-4f);
        // Hidden before the next case, so that it does not walk on and report an arrival.
        EntityExtension::HideEntity(Entities(), *beef);
    }
    EXPECT_TRUE(m_Arrivals->empty());
}

TEST_F(IngredientTest, WaitsWhileNoWayPathIsShownUnderItsId) {
    // No way path is shown in this test, so the id finds nothing. The ingredient must keep its
    // place and must not treat a missing path as a finished one.
    HamBurgResourceBase* beef = ShowTravelling(-999, {1, 1, 0});
    ASSERT_NE(beef, nullptr);
    Steps(20);
    EXPECT_EQ(beef->Object().WorldPosition(), (Vector3{1, 1, 0}));
    EXPECT_TRUE(m_Arrivals->empty());
}

TEST_F(IngredientTest, ACopyOnAPlateAnnouncesItselfAndPopsOnce) {
    // Shared with the handler, which holds its own reference, so the list lives as long as the
    // subscription even after the test body ends.
    auto shown = std::make_shared<std::vector<int>>();
    GameEntry::Event().Subscribe(PlateChildShownArgs::EventId(), [shown](const void*, const GameEventArgs& e) {
        shown->push_back(static_cast<const PlateChildShownArgs&>(e).ParentId);
    });
    auto data = std::make_shared<HamburgResourceDataBase>(NewId(), Constant::EntityData::Cheese, 0, -77);
    // Marks the copy as lying on a plate. The parent id of -77 is what the announcement must
    // carry.
    data->ParentIsPlate = true;
    ASSERT_TRUE(EntityExtension::ShowPlateHamburgRes(Entities(), data));
    ASSERT_TRUE(FramesUntil([&] { return !shown->empty(); }));
    // Comparing the whole list also shows that the announcement came once.
    EXPECT_EQ(*shown, std::vector<int>{-77});
    HamBurgResourceBase* cheese = Get<HamBurgResourceBase>(data->Id());
    ASSERT_NE(cheese, nullptr);

    float peak = 0.0f;
    int steps = 0;
    while (cheese->PopRunning() && steps < 200) {
        Steps(1);
        ++steps;
        // The scale is sampled after each step, so the peak is the largest value that a step left
        // behind.
        peak = std::max(peak, cheese->Object().LocalTransform().LocalScale.x);
    }
    EXPECT_FALSE(cheese->PopRunning());
    // The pop turns back only once a step has gone past the peak value. The overshoot is therefore
    // above zero but less than the growth of one step, which the next check limits.
    EXPECT_GT(peak, HamBurgResourceBase::kPopPeak);
    EXPECT_LT(peak, HamBurgResourceBase::kPopPeak + HamBurgResourceBase::kPopSpeed * kStep + 1e-4f);
    // The pop ends on exact values, with no rest left over from the step size.
    EXPECT_EQ(cheese->Object().LocalTransform().LocalScale, (Vector3{1, 1, 0}));

    // Played once per showing: asking again does nothing.
    cheese->PlayScale();
    EXPECT_FALSE(cheese->PopRunning());
    // A travelling ingredient does not pop when shown.
    const int path = ShowWayPath({{0, 0, 0}, {0, 5, 0}});
    HamBurgResourceBase* beef = ShowTravelling(path, {0, 0, 0});
    ASSERT_NE(beef, nullptr);
    EXPECT_FALSE(beef->PopRunning());
}

TEST_F(IngredientTest, EveryIngredientRowShowsItsArtWithItsLogic) {
    struct Case {
        int TypeId;
        const char* Texture;
    };
    const Case cases[] = {
        {Constant::EntityData::HamburgBottom, "Burger/HamburgBottom.png"},
        {Constant::EntityData::HamburgTop, "Burger/HamburgTop.png"},
        {Constant::EntityData::WheatHamburgTop, "Burger/WheatHamburgTop.png"},
        {Constant::EntityData::Egg, "Burger/Egg.png"},
        {Constant::EntityData::Bacon, "Burger/Bacon.png"},
        {Constant::EntityData::Sausage, "Burger/Sausage.png"},
        {Constant::EntityData::Beef, "Burger/Beef.png"},
        {Constant::EntityData::Ham, "Burger/Ham.png"},
        {Constant::EntityData::Cheese, "Burger/Cheese.png"},
        {Constant::EntityData::CheeseA, "Burger/CheeseA.png"},
        {Constant::EntityData::Lettuce, "Burger/Lettuce.png"},
        {Constant::EntityData::Cucumber, "Burger/Cucumber.png"},
        {Constant::EntityData::Mushroom, "Burger/Mushroom.png"},
        {Constant::EntityData::Tomato, "Burger/Tomato.png"},
        {Constant::EntityData::Onion, "Burger/Onion.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.TypeId);
        // No way path is shown here and no steps are run, so only the way the ingredient looks
        // when shown is tested.
        HamBurgResourceBase* item = ShowTravelling(0, {}, c.TypeId);
        ASSERT_NE(item, nullptr);
        ASSERT_NE(item->Renderer(), nullptr);
        EXPECT_EQ(item->Renderer()->SpriteName(), std::string("Assets/Game/Textures/Item/") + c.Texture);
        // A size above zero shows that the sprite has real dimensions and not just a name.
        EXPECT_GT(item->Renderer()->SpritePixelSize().x, 0.0f);
        EXPECT_GE(item->Renderer()->SortingOrder(), 10);
        EXPECT_EQ(item->ResourceTypeId(), c.TypeId);
        // The comparison works both ways: the special class must be present for its own type and
        // absent for all others. The wheat top bun is therefore expected without the HamburgTop
        // logic.
        EXPECT_EQ(dynamic_cast<HamburgTop*>(item) != nullptr, c.TypeId == Constant::EntityData::HamburgTop);
        EXPECT_EQ(dynamic_cast<HamburgBottom*>(item) != nullptr, c.TypeId == Constant::EntityData::HamburgBottom);
    }
}

TEST_F(IngredientTest, BunsTakeTheChosenBurgerStyleWhenItIsLoaded) {
    // Both styles are cached before the buns are shown, because the checks expect the chosen art
    // right after showing.
    DecorationHelper::SetCachedHamburgTop(std::make_shared<Sprite>("Assets/Game/Textures/Item/Burger/WheatHamburgTop.png",
                                                                   Vector2{180, 80}));
    DecorationHelper::SetCachedHamburgBottom(
        std::make_shared<Sprite>("Assets/Game/Textures/Item/Burger/WheatHamburgBottom.png", Vector2{176, 46}));
    HamBurgResourceBase* top = ShowTravelling(0, {}, Constant::EntityData::HamburgTop);
    HamBurgResourceBase* bottom = ShowTravelling(0, {2, 3, 0}, Constant::EntityData::HamburgBottom);
    ASSERT_NE(top, nullptr);
    ASSERT_NE(bottom, nullptr);
    EXPECT_EQ(top->Renderer()->SpriteName(), "Assets/Game/Textures/Item/Burger/WheatHamburgTop.png");
    EXPECT_EQ(bottom->Renderer()->SpriteName(), "Assets/Game/Textures/Item/Burger/WheatHamburgBottom.png");
    // The bottom bun is given a depth of -1 although it was shown at 0, while its height stays at
    // the requested 3.
    EXPECT_FLOAT_EQ(bottom->Object().WorldPosition().z, -1.0f);
    EXPECT_FLOAT_EQ(bottom->Object().WorldPosition().y, 3.0f);
}

} // namespace
} // namespace Vedevuz
