// The kitchen background: starting plates and their slide-in, plate moves and the state they
// leave, recycling, the exhaust, the score roll, the Crazy slider and visuals, the start pose,
// the pose a reused backdrop comes back in, and the shipped backdrop and exhaust assets.
#include "engine/anim/TweenSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextComponents.h"
#include "game/base/events/ExhaustCompletedArgs.h"
#include "game/base/ResolutionAdapter.h"
#include "game/data/DREntity.h"
#include "game/guide/PlayerGuidHelper.h"
#include "game/kitchen/ConveyorHelper.h"
#include "game/kitchen/CrazyStatus.h"
#include "game/kitchen/EntityTypeIds.h"
#include "game/kitchen/Exhaust.h"
#include "game/kitchen/GameBackground.h"
#include "game/kitchen/HamBurgResourceBase.h"
#include "game/kitchen/Plate.h"
#include "game/progress/PersistentDataComponent.h"
#include "game/shell/TableRows.h"
#include "game/ui/GameUITestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace Vedevuz {
namespace {

// Runs the kitchen background inside a game context, mostly by stepping whole frames of 0.02 s and
// reading back positions, colours, texts and game state. The fixture writes the tables and
// prefabs, shows the background as an entity and waits for it, since entities appear some frames
// after they are asked for. Plates come from InitPlates and slide in; after that MoveToNextPlate,
// StartExhaust and the Crazy calls act on the current plate or the decoration. Expected times are
// turned into numbers of steps, so a wrong speed shows as a wrong count. The later tests compare
// whole poses of the shipped backdrop and check that the objects and tweens named in the code
// exist in it.
constexpr float kDt = 0.02f;
// Distance between neighbouring plates: 5.4 - 1.6 = 3.8 units.
constexpr float kGap = 10.8f / 2.0f - 1.6f;
// The speed passed in the background's data. The slide-in is expected at 5 units per second, twice
// this value.
constexpr float kDeskSpeed = 2.5f;
// Serves both as an id in the entity table written by SetUp and as the ingredient id given to a
// plate.
constexpr int kBeef = 10301;

// Builds the JSON of a prefab with one object and one SpriteRenderer, with the size in pixels. The
// names are pasted in unescaped, so they must not contain quotes or backslashes.
std::string SpritePrefab(const std::string& name, const std::string& texture, int w, int h) {
    return "{\"name\": \"" + name + "\", \"components\": [{\"type\": \"SpriteRenderer\", \"sprite\": \"" + texture +
           "\", \"pixelSize\": [" + std::to_string(w) + ", " + std::to_string(h) + "]}]}";
}

class GameBackgroundTest : public ShellTesting::GameContextFixture {
protected:
    // The base SetUp comes first because the table and asset helpers work on the context it
    // creates.
    void SetUp() override {
        GameContextFixture::SetUp();
        using ShellTesting::Row;
        // These rows map entity type ids to names. Id 12 is the one ShowBackground asks for, and
        // an entity whose row is missing here could not be looked up.
        CreateTable<DREntity>(Row({"12", "GameBackground_1", "GameBackground_1"}) + Row({"16", "Crazy_Status", "CrazyStatus"}) +
                              Row({"100", "HamburgBottom", "HamburgBottom"}) + Row({"101", "HamburgTop", "HamburgTop"}) +
                              Row({"102", "Plate", "Plate"}) + Row({"103", "Exhaust", "Exhaust"}) +
                              Row({std::to_string(kBeef), "Beef", "Beef"}));
        // The real prefabs are used for the background, the exhaust and the Crazy status, because
        // the tests look up objects and tweens by the names inside them.
        WriteAsset(AssetUtility::GetEntityAsset("Scene/GameBackground_1"),
                   UITesting::ShippedAsset("Entities/Scene/GameBackground_1.prefab"));
        WriteAsset(AssetUtility::GetEntityAsset("Exhaust"), UITesting::ShippedAsset("Entities/Exhaust.prefab"));
        WriteAsset(AssetUtility::GetEntityAsset("Effect/CrazyStatus"),
                   UITesting::ShippedAsset("Entities/Effect/CrazyStatus.prefab"));
        // Plain stand-ins for the plate and the ingredients: only their logic matters here.
        WriteAsset(AssetUtility::GetEntityAsset("Item/Plate"),
                   SpritePrefab("Plate", "Assets/Game/Textures/Item/Plate.png", 288, 80));
        for (const char* name : {"HamburgBottom", "HamburgTop", "Beef"})
            WriteAsset(AssetUtility::GetEntityAsset(std::string("Item/") + name),
                       SpritePrefab(name, "Assets/Game/Textures/Item/Plate.png", 200, 50));
        WriteAsset("Assets/Game/Materials/BurgerBorder.mat",
                   R"({"name": "BurgerBorder", "shader": "Glow", "floats": {"_GlowStrength": 0.1}})");
    }

    // One frame of the loop: the due fixed step (one per 0.02 s), then the frame update; the
    // wall clock advances with it.
    void Frame() {
        // Advancing by exactly one fixed step keeps frames and fixed steps in pace, so the tests
        // can convert seconds to frames: 0.5 s is 25 frames.
        GameEntry::GetEngine().Loop().Advance(
            kDt, [this](const GameTime& t) { m_Context->FixedUpdate(t.FixedDeltaTime); },
            [this](const GameTime& t) { m_Context->Update(t.DeltaTime, t.UnscaledDeltaTime); });
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }
    template <class Pred>
    bool FramesUntil(Pred done, int limit = 400) {
        // The condition is tested before each frame, so one that already holds costs no time. The
        // default limit of 400 frames is 8 s of game time; the last test after the loop covers the
        // final frame.
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }

    GameBackground* ShowBackground() {
        // A new serial id for each showing keeps a later background apart from an earlier one that
        // was hidden.
        auto data = std::make_shared<GameBackgroundData>(EntityExtension::GenerateSerialId(GameEntry::Entity()), 12,
                                                         kDeskSpeed);
        data->SetPosition({0.0f, 0.0f, 3.0f});
        EXPECT_TRUE(EntityExtension::ShowGameBackground(GameEntry::Entity(), data));
        const int id = data->Id();
        // The entity is not there when the show call returns; frames have to pass until it can be
        // found by its id.
        EXPECT_TRUE(FramesUntil([id] { return EntityExtension::GetGameEntity(GameEntry::Entity(), id) != nullptr; }));
        // Gives null if the entity did not appear or is of another class, which is why the tests
        // assert the result before using it.
        return dynamic_cast<GameBackground*>(EntityExtension::GetGameEntity(GameEntry::Entity(), id));
    }

    // A background whose four starting plates have slid in.
    GameBackground* ShowWithPlates() {
        GameBackground* bg = ShowBackground();
        if (bg == nullptr) return nullptr;
        bg->InitPlates();
        // Both conditions are needed: InitCompleted turns true while the plates still stand two
        // gaps or more to the left, and the slide begins from there.
        EXPECT_TRUE(FramesUntil([bg] { return bg->InitCompleted() && !bg->PreMovingWithPlate(); }));
        return bg;
    }

    static std::vector<float> Xs(const GameBackground& bg) {
        std::vector<float> xs;
        // Local x positions in the order of the background's own list, so index 0 is the plate
        // furthest right.
        for (const Plate* plate : bg.Plates()) xs.push_back(plate->Object().LocalTransform().LocalPosition.x);
        return xs;
    }
    static float DeskOffset(const GameBackground& bg) {
        // Read from the renderer's own material instance, the one that is scrolled, and not from a
        // shared material.
        return bg.DeskBelt()->GetComponent<SpriteRenderer>()->MaterialInstance().TextureOffset().x;
    }
    static GameObject& Find(const GameBackground& bg, const char* path) {
        // Inactive objects are searched too, because parked particles and a hidden emoji are among
        // those looked up.
        GameObject* object = bg.Object().FindIncludingInactive(path);
        EXPECT_NE(object, nullptr) << path;
        return *object;
    }
    static void ExpectXs(const GameBackground& bg, const std::vector<float>& expected) {
        const std::vector<float> xs = Xs(bg);
        // Ends the helper on a different count, before the loop could read past the shorter list.
        ASSERT_EQ(xs.size(), expected.size());
        for (std::size_t i = 0; i < xs.size(); ++i) EXPECT_NEAR(xs[i], expected[i], 1e-4f) << "plate " << i;
    }
    // Puts the plate's bottom bun plus extra ingredients on it and waits until all are shown.
    void FillPlate(Plate& plate, int extra) {
        // The resources are only requested here; their copies are shown as entities in later
        // frames.
        for (int i = 0; i < extra; ++i) plate.AddResource(kBeef);
        // The bottom bun is on the plate already, hence one more than the extras: 2 extras make 3
        // children.
        const auto want = static_cast<std::size_t>(extra + 1);
        ASSERT_TRUE(FramesUntil([&] { return plate.GetChildResources().size() == want; }));
    }
    // Moves to the next plate and waits for the arrival.
    void MoveOnce(GameBackground& bg) {
        bg.MoveToNextPlate();
        // A test that calls this goes on with the plate at rest, unless the limit of frames ran
        // out first.
        ASSERT_TRUE(FramesUntil([&] { return !bg.Moving(); }));
    }
};

TEST_F(GameBackgroundTest, FourStartingPlatesChainInAndSlideUntilTheCurrentOneStandsAtZero) {
    GameBackground* bg = ShowBackground();
    ASSERT_NE(bg, nullptr);
    // Showing the background alone creates no plates; InitPlates has to be called.
    EXPECT_EQ(bg->GetCurrentPlate(), nullptr);
    bg->InitPlates();
    ASSERT_TRUE(FramesUntil([bg] { return bg->InitCompleted(); }));
    // The chain places them one gap apart further left, before any of them moves.
    ExpectXs(*bg, {-2 * kGap, -3 * kGap, -4 * kGap, -5 * kGap});
    // Plates have to stand level with the desk belt, so its height is the reference for all of
    // them.
    const float deskY = bg->DeskBelt()->LocalTransform().LocalPosition.y;
    for (const Plate* plate : bg->Plates()) EXPECT_FLOAT_EQ(plate->Object().LocalTransform().LocalPosition.y, deskY);
    EXPECT_TRUE(bg->PreMovingWithPlate());

    const float offsetBefore = DeskOffset(*bg);
    int steps = 0;
    // The counter stops a slide that would not end; it also gives the duration checked below.
    while (bg->PreMovingWithPlate() && steps < 500) {
        Frame();
        ++steps;
    }
    // The whole row moved right by two gaps: the first plate from -7.6 to 0, the last from -19 to
    // -11.4.
    ExpectXs(*bg, {0.0f, -kGap, -2 * kGap, -3 * kGap});
    // Compared without tolerance: the arrival must set the plate to exactly zero, not leave it a
    // rounding error away.
    EXPECT_EQ(bg->Plates()[0]->Object().LocalTransform().LocalPosition.x, 0.0f);
    EXPECT_EQ(bg->GetCurrentPlate(), bg->Plates()[0]);
    // Two gaps at 5 units per second; the desk belt scrolled along the same distance.
    EXPECT_NEAR(steps, static_cast<int>(std::lround(2 * kGap / (5.0f * kDt))), 1);
    // The belt scrolled 5 units per second with every step (the texture repeats each unit).
    const float unscrolled = std::fmod(DeskOffset(*bg) - offsetBefore + static_cast<float>(steps) * 5.0f * kDt, 1.0f);
    // Takes the distance to the nearest whole number, since the offset may have wrapped by whole
    // units. With 76 steps of 0.1 the belt went -7.6; adding 7.6 back gives about 0, and a
    // remainder of 0.9999 counts as near 0 as well.
    EXPECT_NEAR(std::min(std::fabs(unscrolled), 1.0f - std::fabs(unscrolled)), 0.0f, 1e-3f);
}

TEST_F(GameBackgroundTest, PlateMoveLandsTheNextPlateExactlyAtZeroAndRecyclesAfterTheSecond) {
    GameBackground* bg = ShowWithPlates();
    ASSERT_NE(bg, nullptr);
    // A copy of the list, because the background removes and adds plates in its own while this
    // test still compares with the first four.
    const std::vector<Plate*> start = bg->Plates();
    GameStateHelper::StartGame();
    // Puts the kitchen in the held state before the plates are moved.
    GameStateHelper::InternalPause();

    MoveOnce(*bg);
    EXPECT_EQ(bg->CurrentIndex(), 1);
    EXPECT_EQ(bg->GetCurrentPlate(), start[1]);
    // After one move the row stands one gap further right and the old plate is still kept, at
    // +3.8.
    ExpectXs(*bg, {kGap, 0.0f, -kGap, -2 * kGap});
    EXPECT_EQ(start[1]->Object().LocalTransform().LocalPosition.x, 0.0f);

    // The id is read before the move, since after it the plate's entity is hidden.
    const int firstId = start[0]->Id();
    MoveOnce(*bg);
    // The plate gone off to the right is hidden; a new one is requested at the far left.
    EXPECT_FALSE(GameEntry::Entity().HasEntity(firstId));
    // The index would have gone from 1 to 2, but the front plate left the list at the same time,
    // so it stays at 1. From the second move on the current plate is the second in the list.
    EXPECT_EQ(bg->CurrentIndex(), 1);
    EXPECT_EQ(bg->GetCurrentPlate(), start[2]);
    // The replacement loads like any entity, so the list holds three plates for a while.
    ASSERT_TRUE(FramesUntil([bg] { return bg->Plates().size() == 4; }));
    EXPECT_EQ(bg->Plates()[0], start[1]);
    ExpectXs(*bg, {kGap, 0.0f, -kGap, -2 * kGap});

    // A hidden plate's instance serves the next request, so ids are taken while they are current.
    const int secondId = start[1]->Id();
    MoveOnce(*bg);
    EXPECT_EQ(bg->GetCurrentPlate(), start[3]);
    // The third move recycles just as the second did, so the row can go on without end.
    EXPECT_FALSE(GameEntry::Entity().HasEntity(secondId));
    EXPECT_EQ(bg->CurrentIndex(), 1);
}

TEST_F(GameBackgroundTest, AMoveRequestedWithThreePlatesWaitsForTheFourth) {
    GameBackground* bg = ShowWithPlates();
    ASSERT_NE(bg, nullptr);
    GameStateHelper::StartGame();
    MoveOnce(*bg);
    // With index 1 this is the second move, the first that sends a plate away on arrival.
    bg->MoveToNextPlate();
    // Step the background alone until the arrival: the new plate cannot load meanwhile.
    int guard = 0;
    while (bg->Moving() && guard++ < 500) bg->OnFixedUpdate(kDt);
    // The missing fourth plate is the premise of the rest, so the test stops if it is there
    // already.
    ASSERT_EQ(bg->Plates().size(), 3u);

    // The request is accepted now, but the travel has to wait for the row to be complete.
    bg->MoveToNextPlate();
    const std::vector<float> held = Xs(*bg);
    for (int i = 0; i < 10; ++i) bg->OnFixedUpdate(kDt);
    EXPECT_EQ(Xs(*bg), held);
    // The move counts as under way though nothing travels, so callers waiting for the arrival keep
    // waiting.
    EXPECT_TRUE(bg->Moving());

    ASSERT_TRUE(FramesUntil([bg] { return bg->Plates().size() == 4; }));
    Frames(3);
    // Once the fourth plate is in, the remembered move starts without a second request.
    EXPECT_GT(Xs(*bg)[1], held[1]);
}

// One way for a plate to arrive: whether Crazy is on, whether a finger is down and where its press
// began, and the game state that must follow.
struct ArrivalCase {
    const char* Name;
    bool Crazy;
    bool FingerDown;
    GameState Expected;
    bool OnUI = false; // the held press began over a UI element
};

TEST_F(GameBackgroundTest, ArrivalSetsTheStateByTheFingerOrResumesInCrazy) {
    // A held finger lets the game run on and a lifted one pauses it. Crazy resumes regardless of
    // the finger, and a press that began over UI counts as no finger.
    const ArrivalCase cases[] = {
        {"finger held", false, true, GameState::Running},
        {"finger lifted", false, false, GameState::Pause},
        {"crazy, finger lifted", true, false, GameState::Running},
        {"finger held on a button", false, true, GameState::Pause, true},
    };
    GameBackground* bg = ShowWithPlates();
    ASSERT_NE(bg, nullptr);
    Input& input = GameEntry::GetEngine().GetInput();
    for (const ArrivalCase& c : cases) {
        SCOPED_TRACE(c.Name);
        GameStateHelper::StartGame();
        if (c.Crazy) GameStateHelper::Crazy();
        // Crazy is entered before the hold, so that the arrival finds both the phase and the
        // paused state.
        GameStateHelper::InternalPause();
        // The cover has to be in place before the press, because the case is about where the press
        // began.
        GameObject* cover = c.OnUI ? CoverScreenWithUI() : nullptr;
        if (c.FingerDown) input.PressPointer({540.0f, 800.0f});
        bg->MoveToNextPlate();
        Frame();
        // The kitchen stays held while the plate travels.
        EXPECT_EQ(GameStateHelper::GameState(), GameState::InternalPause);
        ASSERT_TRUE(FramesUntil([bg] { return !bg->Moving(); }));
        EXPECT_EQ(GameStateHelper::GameState(), c.Expected);
        // Finger, cover and Crazy phase are undone here, as all cases share one background and one
        // context.
        input.ReleasePointer();
        if (cover != nullptr) GameEntry::UI().InstanceRoot().DestroyChild(*cover);
        if (c.Crazy) GameStateHelper::EndCrazy();
        // The next case's move would be held back until the row is complete again.
        ASSERT_TRUE(FramesUntil([bg] { return bg->Plates().size() == 4; }));
    }
}

// The copies of every plate are shown with records from the background's one set of pools (the
// copy instances are shared by the plates), each naming the plate it lies on.
TEST_F(GameBackgroundTest, PlatesShowTheirCopiesWithRecordsFromTheBackgroundsPools) {
    GameBackground* bg = ShowWithPlates();
    ASSERT_NE(bg, nullptr);
    Plate* plate = bg->GetCurrentPlate();
    ASSERT_NE(plate, nullptr);
    // Taken as the base, so that the count after filling shows only the two added ingredients.
    const std::size_t bottoms = bg->PlateChildRecords().Copies.Size();
    EXPECT_EQ(bottoms, bg->Plates().size()) << "each plate's bottom bun";
    FillPlate(*plate, 2);
    // Two ingredients take two more records: the pool goes from 4 to 6.
    EXPECT_EQ(bg->PlateChildRecords().Copies.Size(), bottoms + 2);
    for (const HamBurgResourceBase* copy : plate->GetChildResources()) {
        // A failed cast would mean that a copy was shown with a record of another kind.
        const auto* data = dynamic_cast<const HamburgResourceDataBase*>(copy->GetEntityData().get());
        ASSERT_NE(data, nullptr);
        // The record points to the plate by entity id, and ParentIsPlate says how that id is to be
        // read.
        EXPECT_EQ(data->ParentEntityId, plate->Id());
        EXPECT_TRUE(data->ParentIsPlate);
        // The record still carries its own copy's id, so no record was handed to two copies.
        EXPECT_EQ(data->Id(), copy->Id());
    }
}

TEST_F(GameBackgroundTest, ExhaustEmptiesThePlateTopTwoCopiesFirstAfterTheDelayAndOnlyThenReports) {
    GameBackground* bg = ShowWithPlates();
    ASSERT_NE(bg, nullptr);
    Plate* plate = bg->GetCurrentPlate();
    ASSERT_NE(plate, nullptr);
    FillPlate(*plate, 2);
    // Copied from bottom to top: index 0 is the bun and index 2 the upper ingredient. The plate's
    // own list shrinks during the exhaust.
    const std::vector<HamBurgResourceBase*> copies = plate->GetChildResources();
    std::vector<float> startY;
    // The resting heights are kept so that the first upward movement of a copy can be noticed.
    for (const HamBurgResourceBase* copy : copies) startY.push_back(copy->Object().LocalTransform().LocalPosition.y);

    int completed = 0;
    bool emptyWhenReported = false;
    GameEntry::Event().Subscribe(ExhaustCompletedArgs::EventId(), [&](const void* sender, const GameEventArgs&) {
        ++completed;
        // Whether the plate is empty is noted inside the handler, at the moment of the report;
        // looking after the loop could not show that the order was right.
        emptyWhenReported = plate->GetChildResources().empty() && Entity::SenderEntity(sender) == bg;
    });

    GameStateHelper::StartGame();
    // The exhaust runs while the kitchen is held, so it must not depend on the running state.
    GameStateHelper::InternalPause();
    bg->StartExhaust();
    EXPECT_TRUE(bg->Exhausting());
    // Both maps are filled with emplace, which keeps the first entry, so they hold the first frame
    // a copy rose and the first frame it was gone.
    std::map<const HamBurgResourceBase*, int> riseFrame;
    std::map<const HamBurgResourceBase*, int> goneFrame;
    // Frames are counted from 1 and the loop ends with the report, or after 4 s without one.
    for (int frame = 1; frame <= 200 && completed == 0; ++frame) {
        Frame();
        const std::vector<HamBurgResourceBase*>& now = plate->GetChildResources();
        for (std::size_t i = 0; i < copies.size(); ++i) {
            // Membership is checked first, so the position is read only from copies that are still
            // on the plate.
            const bool onPlate = std::find(now.begin(), now.end(), copies[i]) != now.end();
            if (!onPlate) {
                goneFrame.emplace(copies[i], frame);
                continue;
            }
            if (copies[i]->Object().LocalTransform().LocalPosition.y > startY[i] + 1e-4f) riseFrame.emplace(copies[i], frame);
        }
    }
    ASSERT_EQ(completed, 1);
    EXPECT_TRUE(emptyWhenReported);
    EXPECT_FALSE(bg->Exhausting());
    // Three copies: the bun and two ingredients. Fewer entries would mean that one vanished
    // without being seen to rise.
    ASSERT_EQ(riseFrame.size(), 3u);
    ASSERT_EQ(goneFrame.size(), 3u);
    // Nothing moves for 0.5 s (25 steps); then the top two copies together, and one copy per
    // 0.1 s below them down to the bun.
    EXPECT_EQ(riseFrame[copies[2]], 25);
    EXPECT_EQ(riseFrame[copies[1]], 25);
    // 0.1 s is 5 steps; one step of slack allows for rounding in the added-up time.
    EXPECT_NEAR(riseFrame[copies[0]] - riseFrame[copies[1]], 5, 1);
    // The top two start together, yet the upper one has to leave first, and the bun last.
    EXPECT_LT(goneFrame[copies[2]], goneFrame[copies[1]]);
    EXPECT_LT(goneFrame[copies[1]], goneFrame[copies[0]]);
    // Leaving the plate's list is not enough; the entities themselves must be hidden too.
    for (const HamBurgResourceBase* copy : copies) EXPECT_FALSE(GameEntry::Entity().HasEntity(copy->Id()));

    // The exhaust leaves and is hidden once its way out has played.
    ASSERT_NE(bg->GetExhaust(), nullptr);
    const int exhaustId = bg->GetExhaust()->Id();
    // The hood outlives the report, because its way out plays afterwards; 100 frames leave it 2 s.
    EXPECT_TRUE(FramesUntil([exhaustId] { return !GameEntry::Entity().HasEntity(exhaustId); }, 100));
    EXPECT_EQ(bg->GetExhaust(), nullptr);
}

TEST_F(GameBackgroundTest, RealPauseFreezesEveryFixedStepPart) {
    GameBackground* bg = ShowBackground();
    ASSERT_NE(bg, nullptr);
    bg->InitPlates();
    ASSERT_TRUE(FramesUntil([bg] { return bg->InitCompleted(); }));
    // Stops in the middle of the slide, so that there is motion for the pause to freeze.
    Frames(3); // the slide-in is under way
    // The score roll, the slider and the belt scroll are started as well, so that the pause meets
    // all of them at work.
    bg->UpdateScoreText(300, 1);
    bg->UpdateCrazyStatusText(2, 5);
    bg->StartPreMovingWithTarget();
    Frames(2);

    GameStateHelper::StartGame();
    GameStateHelper::RealPauseGame();
    // The values are taken after the pause, since the frames before it still changed them.
    const std::vector<float> xs = Xs(*bg);
    const float offset = DeskOffset(*bg);
    const int score = bg->ShownScore();
    const float slider = bg->CrazySliderValue();
    const std::string text = bg->ScoreText()->Text();
    // 40 frames are 0.8 s, longer than a whole score roll, so a part that ignored the pause would
    // have moved clearly.
    Frames(40);
    // Exact equality is right here: a frozen value is not written at all.
    EXPECT_EQ(Xs(*bg), xs);
    EXPECT_EQ(DeskOffset(*bg), offset);
    EXPECT_EQ(bg->ShownScore(), score);
    EXPECT_EQ(bg->CrazySliderValue(), slider);
    EXPECT_EQ(bg->ScoreText()->Text(), text);
    EXPECT_TRUE(bg->PreMovingWithPlate());

    GameStateHelper::RealResumeGame();
    Frame();
    // One frame is enough to see that the parts go on from where they stood.
    EXPECT_NE(Xs(*bg), xs);
    EXPECT_GT(bg->ShownScore(), score);
}

TEST_F(GameBackgroundTest, ScoreShowsAtOnceOrRollsAndAnUnchangedScoreDoesNothing) {
    // The board starts from the level's previous result.
    GameEntry::PersistentData().SetCurrentLevel(1);
    // Set before the background is shown, because the board takes its first number from it on
    // showing.
    Global::SetLevelPrevScore(1, 70);
    GameBackground* bg = ShowBackground();
    ASSERT_NE(bg, nullptr);
    TextMesh* text = bg->ScoreText();
    ASSERT_NE(text, nullptr);
    // The zoom tween sits on the board, the parent of the text object, so it is looked up there.
    GameObject* board = text->Owner().Parent();
    EXPECT_EQ(text->Text(), "70");

    // With and without rolling, a score equal to the shown one starts no zoom.
    for (int roll : {0, 1}) {
        bg->UpdateScoreText(70, roll);
        EXPECT_FALSE(TweenSystem::IsPlaying(*board, GameBackground::kScoreZoomTween)) << roll;
        Frame();
        EXPECT_EQ(text->Text(), "70") << roll;
    }

    // A second argument of 0 writes the number at once, with no frame in between.
    bg->UpdateScoreText(5, 0);
    EXPECT_EQ(text->Text(), "5");

    struct RollCase {
        int Target;
    };
    // Each case starts from the score the previous one left: 5 to 125 rolls up by 120, 125 to 5
    // rolls down by 120, and 5 to 6 changes by a single point.
    for (const RollCase c : {RollCase{125}, RollCase{5}, RollCase{6}}) {
        SCOPED_TRACE(c.Target);
        const int from = bg->ShownScore();
        bg->UpdateScoreText(c.Target, 1);
        EXPECT_TRUE(TweenSystem::IsPlaying(*board, GameBackground::kScoreZoomTween));
        // Starting the roll does not change the text yet; the first step does.
        EXPECT_EQ(text->Text(), std::to_string(from));
        int previous = from;
        int steps = 0;
        while (bg->ShownScore() != c.Target && steps < 100) {
            Frame();
            ++steps;
            const int shown = std::stoi(text->Text());
            // Monotone towards the target, never past it.
            EXPECT_TRUE(c.Target > from ? (shown > previous && shown <= c.Target) : (shown < previous && shown >= c.Target));
            previous = shown;
        }
        EXPECT_EQ(text->Text(), std::to_string(c.Target));
        // A 0.6 s roll (30 steps); a difference smaller than that moves one point per step.
        const int expectedSteps = std::abs(c.Target - from) >= 30 ? 30 : std::abs(c.Target - from);
        EXPECT_NEAR(steps, expectedSteps, 5);
    }
}

TEST_F(GameBackgroundTest, CrazySliderSlidesToTheCountAndShowsItsText) {
    GameBackground* bg = ShowBackground();
    ASSERT_NE(bg, nullptr);
    Slider* slider = bg->CrazySlider();
    ASSERT_NE(slider, nullptr);
    GameObject* fill = slider->FillRect();
    ASSERT_NE(fill, nullptr);
    std::vector<TextMesh*> texts;
    // The label is found by searching below the slider, so the test does not depend on its path.
    slider->Owner().GetComponentsInChildren(texts);
    ASSERT_FALSE(texts.empty());
    TextMesh* label = texts.front();

    // The count stays at 0, yet the label must already show the new total.
    bg->UpdateCrazyStatusText(0, 6);
    EXPECT_EQ(label->Text(), "0/6");

    bg->UpdateCrazyStatusText(1, 5);
    // The slide takes 20 frames, 0.4 s. Half way to 1/5 the slider stands at 0.1, and the shown
    // count is still the old one.
    Frames(10);
    EXPECT_EQ(bg->ShownCrazyCount(), 0);
    EXPECT_NEAR(slider->Value(), 0.1f, 1e-3f);
    // The fill is drawn by scaling it in x, so its scale has to follow the value.
    EXPECT_NEAR(fill->LocalTransform().LocalScale.x, 0.1f, 1e-3f);
    Frames(10);
    EXPECT_EQ(bg->ShownCrazyCount(), 1);
    // Count and text change on arrival, not while the slider is on its way.
    EXPECT_EQ(label->Text(), "1/5");
    EXPECT_NEAR(slider->Value(), 0.2f, 1e-4f);

    bg->UpdateCrazyStatusText(5, 5);
    Frames(20);
    EXPECT_EQ(label->Text(), "5/5");
    EXPECT_NEAR(fill->LocalTransform().LocalScale.x, 1.0f, 1e-4f);

    // Back to empty, sliding down.
    bg->UpdateCrazyStatusText(0, 5);
    Frames(10);
    // Half way from 1 back to 0; a lower count slides just as a higher one does.
    EXPECT_NEAR(slider->Value(), 0.5f, 1e-3f);
    Frames(10);
    EXPECT_EQ(label->Text(), "0/5");
    EXPECT_NEAR(slider->Value(), 0.0f, 1e-4f);
}

TEST_F(GameBackgroundTest, CrazyVisualsComeAndGo) {
    GameBackground* bg = ShowBackground();
    ASSERT_NE(bg, nullptr);
    GameObject& emoji = Find(*bg, "Decoration/Cupboard/Bottom/StausBoard/Crazy_Status/Emoji_Crazy");
    SpriteRenderer* mask = Find(*bg, GameBackground::kMaskPath).GetComponent<SpriteRenderer>();
    ASSERT_NE(mask, nullptr);
    // The emoji particles are copied with the kitchen and parked: a phase plays that one copy
    // (moved to the end of the children, as a new clone would be) and parks it again.
    const std::size_t childCount = bg->Object().ChildCount();
    // Looks the last child up anew at each call, since starting a phase reorders the children.
    auto lastChild = [bg]() -> GameObject& { return bg->Object().Child(bg->Object().ChildCount() - 1); };

    bg->PlayCrazyEffect();
    EXPECT_TRUE(emoji.ActiveSelf());
    EXPECT_EQ(bg->Object().ChildCount(), childCount) << "no clone for a phase";
    GameObject* particles = &lastChild();
    EXPECT_EQ(particles->Name(), GameBackground::kCrazyParticle);
    EXPECT_TRUE(particles->ActiveSelf());
    // The id is known as soon as the effect starts, though the status entity itself appears some
    // frames later.
    const int statusId = bg->CrazyStatusId();
    EXPECT_NE(statusId, 0);
    ASSERT_TRUE(FramesUntil([statusId] { return GameEntry::Entity().HasEntity(statusId); }, 20));
    Frames(30);
    // 30 frames give the mask time to fade in; only a clear darkening is asked for, not its final
    // value.
    EXPECT_GT(mask->GetColor().a, 0.5f);

    bg->EndCrazyEffect(5);
    // The status entity goes at once, while the emoji and the mask need the frames below to fade
    // away.
    EXPECT_FALSE(GameEntry::Entity().HasEntity(statusId));
    EXPECT_EQ(bg->Object().ChildCount(), childCount);
    EXPECT_FALSE(particles->ActiveSelf()) << "parked";
    // 40 frames are 0.8 s, enough for the way out to finish.
    Frames(40);
    EXPECT_FALSE(emoji.ActiveSelf());
    EXPECT_NEAR(mask->GetColor().a, 0.0f, 1e-4f);

    // A second phase plays the same way; leaving mid-phase puts everything back at once.
    bg->PlayCrazyEffect();
    EXPECT_EQ(&lastChild(), particles) << "the parked copy plays again";
    EXPECT_TRUE(particles->ActiveSelf());
    const int second = bg->CrazyStatusId();
    ASSERT_TRUE(FramesUntil([second] { return GameEntry::Entity().HasEntity(second); }, 20));
    Frames(30);
    EXPECT_GT(mask->GetColor().a, 0.5f);
    // Unlike EndCrazyEffect, this has to undo the phase with no frames in between, so the checks
    // follow directly.
    bg->ResetCrazyStatus();
    EXPECT_FALSE(emoji.ActiveSelf());
    EXPECT_FALSE(GameEntry::Entity().HasEntity(second));
    // Zero stands for no status entity; the id above was checked to differ from it.
    EXPECT_EQ(bg->CrazyStatusId(), 0);
    EXPECT_NEAR(mask->GetColor().a, 0.0f, 1e-4f);
    EXPECT_EQ(bg->Object().ChildCount(), childCount);
    EXPECT_FALSE(particles->ActiveSelf());
}

TEST_F(GameBackgroundTest, FirstTutorialBurgerHoldsUntilTheGuideReachesStepFour) {
    GameBackground* bg = ShowWithPlates();
    ASSERT_NE(bg, nullptr);
    GameStateHelper::StartGame();
    GameStateHelper::ResumeGame();
    // Puts the running game on hold, which the next line checks.
    bg->Guide1Steop3();
    EXPECT_EQ(GameStateHelper::GameState(), GameState::InternalPause);
    // The request moves the guide to inner step 3 but does not start the plates.
    bg->MoveToNextPlate();
    EXPECT_EQ(PlayerGuidHelper::SharedHelper().InnerStep, 3);
    Frames(10);
    // Ten frames later the row is still where the slide-in left it, so the background really
    // waits.
    EXPECT_FALSE(bg->Moving());
    ExpectXs(*bg, {0.0f, -kGap, -2 * kGap, -3 * kGap});

    // The test takes the guide's part here; the background notices the new value by itself in its
    // next frame.
    PlayerGuidHelper::SharedHelper().InnerStep = 4;
    Frame();
    EXPECT_FALSE(bg->WaitingForGuide());
    EXPECT_TRUE(bg->Moving());
    EXPECT_GT(Xs(*bg)[1], -kGap);
}

TEST_F(GameBackgroundTest, DeskBeltTilesItsOwnMaterialAndPreMovingScrollsIt) {
    auto shared = std::make_shared<Material>();
    shared->SetMainTexture("Assets/Game/Textures/Conveyor/DeskConveyor.png");
    // The shared material has to be set before the background is shown, because the belt derives
    // its own from it then.
    ConveyorHelper::SetDeskBeltMaterial(shared);
    GameBackground* bg = ShowBackground();
    ASSERT_NE(bg, nullptr);
    SpriteRenderer* belt = bg->DeskBelt()->GetComponent<SpriteRenderer>();
    ASSERT_NE(belt, nullptr);
    Material& own = belt->MaterialInstance();
    // A material of its own lets the belt scroll without moving other users of the shared one.
    EXPECT_NE(&own, shared.get());
    // Tiles are the drawn width divided by the sprite's width in units, at 100 pixels a unit. A
    // 200-pixel sprite drawn 10 units wide would repeat 5 times, so its picture is not stretched.
    EXPECT_FLOAT_EQ(own.TextureScale().x, belt->DrawnSize().x / (belt->SpritePixelSize().x / 100.0f));

    bg->StartPreMovingWithTarget();
    Frames(4);
    // Four steps of 5 * 0.02 scroll the texture by -0.4.
    EXPECT_NEAR(own.TextureOffset().x, -4 * 5.0f * kDt, 1e-5f);
    // The shared material stays at zero, which shows that only the instance was written.
    EXPECT_EQ(shared->TextureOffset().x, 0.0f);
    bg->EndPreMoving();
    const float stopped = own.TextureOffset().x;
    Frames(4);
    // The belt stops where it is; ending does not put the offset back.
    EXPECT_EQ(own.TextureOffset().x, stopped);
}

TEST_F(GameBackgroundTest, ResetStatusGivesTheStartPoseThatTheOpeningTweensLeaveForThePlayPose) {
    GameBackground* bg = ShowBackground();
    ASSERT_NE(bg, nullptr);
    GameObject& decoration = Find(*bg, GameBackground::kDecorationPath);
    GameObject& curtain = Find(*bg, GameBackground::kCurtainPath);
    GameObject& closed = Find(*bg, GameBackground::kStatusClosedPath);
    GameObject& status = Find(*bg, GameBackground::kCrazyStatusPath);
    GameObject& display = Find(*bg, GameBackground::kDisplayGroupPath);
    // The heights of the prefab as shown are the play pose, which the opening has to reach again
    // at the end.
    const float playDecorationY = decoration.LocalTransform().LocalPosition.y;
    const float playCurtainY = curtain.LocalTransform().LocalPosition.y;
    // At the menu the order sign waits above the screen; the rise hangs it in its play place.
    EXPECT_FLOAT_EQ(display.LocalTransform().LocalPosition.y, 14.25f);
    // Starting the rise hangs the sign in its play place immediately, so its height can be read
    // without a frame.
    TweenSystem::Play(decoration, "GameStart_DecorationUp");
    const float playDisplayY = display.LocalTransform().LocalPosition.y;
    EXPECT_LT(playDisplayY, 0.0f) << "under the top floor";
    // Undoes the peek, so that the checks below see the menu pose again.
    TweenSystem::Rewind(decoration, "GameStart_DecorationUp");
    EXPECT_EQ(closed.GetComponent<TextMesh>()->GetColor().a, 0.0f);
    EXPECT_EQ(status.LocalTransform().LocalScale.y, 1.0f);

    // Moves the kitchen out of sight and shuts the status board: the CLOSED text is opaque and the
    // meter is squeezed to zero height.
    bg->ResetStatus();
    EXPECT_FLOAT_EQ(decoration.LocalTransform().LocalPosition.y, -14.6f);
    EXPECT_FLOAT_EQ(curtain.LocalTransform().LocalPosition.y, -0.4f);
    EXPECT_FLOAT_EQ(closed.GetComponent<TextMesh>()->GetColor().a, 1.0f);
    EXPECT_FLOAT_EQ(status.LocalTransform().LocalScale.y, 0.0f);
    EXPECT_FLOAT_EQ(display.LocalTransform().LocalPosition.y, 14.25f);
    // Decoration moved a whole screen down: none of it shows before the level.
    EXPECT_NEAR(playDecorationY - decoration.LocalTransform().LocalPosition.y, 19.2f, 1e-4f);

    // The opening chain, played from the start pose, ends in the prefab's own play pose, and
    // every link of it finds its object and tween.
    const UITesting::LogCollector log;
    TweenSystem::Play(decoration, "GameStart_DecorationUp");
    TweenSystem::Play(display, GameBackground::kDisplayDownTween);
    // 150 frames are 3 s, time for the whole chain of tweens to run out.
    Frames(150);
    EXPECT_NEAR(decoration.LocalTransform().LocalPosition.y, playDecorationY, 1e-4f);
    EXPECT_NEAR(curtain.LocalTransform().LocalPosition.y, playCurtainY, 1e-4f);
    EXPECT_NEAR(display.LocalTransform().LocalPosition.y, playDisplayY, 1e-4f);
    EXPECT_NEAR(closed.GetComponent<TextMesh>()->GetColor().a, 0.0f, 1e-4f);
    EXPECT_NEAR(status.LocalTransform().LocalScale.y, 1.0f, 1e-4f);

    // At the end of a level the status board shuts and the doors close over the kitchen.
    TweenSystem::Play(status, "GameEnd_StautProgress_Closed");
    // 60 frames, or 1.2 s, for the board to shut and then for the doors to close.
    Frames(60);
    // World positions are compared, because the doors hang below the moving decoration and their
    // local values alone would not place them on screen.
    EXPECT_NEAR(Find(*bg, "Decoration/Doors/Door_Left").WorldPosition().x, -2.7f, 1e-4f);
    EXPECT_NEAR(Find(*bg, "Decoration/Doors/Door_Right").WorldPosition().x, 2.7f, 1e-4f);
    EXPECT_NEAR(Find(*bg, "Decoration/Doors/Door_Left").WorldPosition().y, 0.0f, 1e-4f);
    // The collector was set up before the opening, so a link of either chain that did not find its
    // object or tween would have left a message here.
    EXPECT_TRUE(log.Messages().empty()) << log.Messages().front();
}

// Where the backdrop's moving decoration stands: each object's local position and scale, and the
// alpha of the CLOSED text.
struct DecorationPose {
    // Positions and scales share their index: entry i of both belongs to the same object.
    std::vector<Vector3> Positions;
    std::vector<Vector3> Scales;
    float ClosedAlpha = 0.0f;
};

// Visits the objects in a fixed order, so that two poses can be compared index by index, even when
// they come from different showings.
DecorationPose PoseOf(const GameBackground& bg) {
    DecorationPose pose;
    for (const char* path : {GameBackground::kDecorationPath, GameBackground::kTopFloorPath,
                             GameBackground::kDisplayGroupPath, GameBackground::kCurtainPath,
                             GameBackground::kCrazyStatusPath, "Decoration/Doors/Door_Left", "Decoration/Doors/Door_Right"}) {
        const GameObject* object = bg.Object().FindIncludingInactive(path);
        EXPECT_NE(object, nullptr) << path;
        // A missing object has already failed the test; leaving it out also makes the lists
        // shorter, which ExpectPose notices.
        if (object == nullptr) continue;
        pose.Positions.push_back(object->LocalTransform().LocalPosition);
        pose.Scales.push_back(object->LocalTransform().LocalScale);
    }
    if (const GameObject* closed = bg.Object().FindIncludingInactive(GameBackground::kStatusClosedPath))
        pose.ClosedAlpha = closed->GetComponent<TextMesh>()->GetColor().a;
    return pose;
}

// Compares x and y of the positions, y of the scales and the text's alpha, which is what the
// opening and closing tweens are seen to change. Depth and the other scales are not looked at.
void ExpectPose(const DecorationPose& actual, const DecorationPose& expected) {
    ASSERT_EQ(actual.Positions.size(), expected.Positions.size());
    for (std::size_t i = 0; i < actual.Positions.size(); ++i) {
        EXPECT_NEAR(actual.Positions[i].x, expected.Positions[i].x, 1e-4f) << "object " << i;
        EXPECT_NEAR(actual.Positions[i].y, expected.Positions[i].y, 1e-4f) << "object " << i;
        EXPECT_NEAR(actual.Scales[i].y, expected.Scales[i].y, 1e-4f) << "object " << i;
    }
    EXPECT_NEAR(actual.ClosedAlpha, expected.ClosedAlpha, 1e-4f);
}

TEST_F(GameBackgroundTest, AReusedBackgroundShowsTheMenuPoseOfItsFirstShowing) {
    GameBackground* first = ShowBackground();
    ASSERT_NE(first, nullptr);
    // The pose of the very first showing, before any tween has run, is the reference.
    const DecorationPose menu = PoseOf(*first);
    GameObject& decoration = Find(*first, GameBackground::kDecorationPath);
    GameObject& status = Find(*first, GameBackground::kCrazyStatusPath);

    // A level: the kitchen rises and opens, shuts at the end with the doors closing, and is put in
    // its start pose when the level is left.
    TweenSystem::Restart(decoration, "GameStart_DecorationUp");
    Frames(150);
    // The end of the first opening is kept, to be compared with that of the reused background.
    const DecorationPose play = PoseOf(*first);
    TweenSystem::Play(status, "GameEnd_StautProgress_Closed");
    Frames(60);
    // Leaves the instance in the start pose, with the kitchen below the screen, which differs from
    // the menu pose. The next showing has to correct that.
    first->ResetStatus();
    // Only the address is kept, for comparison; the object is not used through it.
    const GameObject* instance = &first->Object();
    EntityExtension::HideEntity(GameEntry::Entity(), *first);
    Frames(2);

    GameBackground* second = ShowBackground();
    ASSERT_NE(second, nullptr);
    // The test means something only if the same instance comes back; a new one would have the menu
    // pose anyway.
    ASSERT_EQ(&second->Object(), instance) << "the manager was expected to reuse the hidden instance";
    ExpectPose(PoseOf(*second), menu);

    // The next level's opening ends where the first one's did, the order sign hanging in place.
    TweenSystem::Restart(Find(*second, GameBackground::kDecorationPath), "GameStart_DecorationUp");
    Frames(150);
    // A tween that took its start or end from the leftover pose would finish somewhere else here.
    ExpectPose(PoseOf(*second), play);
}

// The order sign's lowest and highest world y: its board, the "OPEN" board and the text.
struct SignSpan {
    // Starts at zero, but SpanOfSign sets both ends before it measures.
    float Bottom = 0.0f;
    float Top = 0.0f;
};

SignSpan SpanOfSign(const GameBackground& bg) {
    const std::string group = GameBackground::kDisplayGroupPath;
    // Inverted bounds, so the first board measured replaces both ends.
    SignSpan span{1e9f, -1e9f};
    for (const char* part : {"/DisplayBoard", "/OpenBoard"}) {
        const GameObject* object = bg.Object().FindIncludingInactive((group + part).c_str());
        EXPECT_NE(object, nullptr) << part;
        if (object == nullptr) continue;
        // The position is the middle of the sprite, so half its drawn height goes to either side.
        const float half = object->GetComponent<SpriteRenderer>()->DrawnSize().y / 2.0f;
        span.Bottom = std::min(span.Bottom, object->WorldPosition().y - half);
        span.Top = std::max(span.Top, object->WorldPosition().y + half);
    }
    return span;
}

TEST_F(GameBackgroundTest, TheMenuKeepsTheOrderSignAboveTheScreenAndEveryRiseHangsItUnderTheTopFloor) {
    // Half the height of the view, so the screen reaches from -screenTop to screenTop.
    const float screenTop = ResolutionAdapter::OrthoGraphicSize;
    // The normal rise and the one for the guide are separate tweens, and both have to place the
    // sign alike.
    for (const char* rise : {GameBackground::kDecorationUpTween, GameBackground::kDecorationUpGuideTween}) {
        SCOPED_TRACE(rise);
        GameBackground* bg = ShowBackground();
        ASSERT_NE(bg, nullptr);
        // The menu's logo stands where the sign hangs in a level: at the menu it is out of sight.
        EXPECT_GT(SpanOfSign(*bg).Bottom, screenTop);

        // The sign rises with the top floor from below the screen (never across it on its own)
        // and hangs on screen, under the top floor, when the kitchen is up.
        GameObject& sign = Find(*bg, GameBackground::kDisplayGroupPath);
        GameObject& topFloor = Find(*bg, GameBackground::kTopFloorPath);
        TweenSystem::Restart(Find(*bg, GameBackground::kDecorationPath), rise);
        // Read after the start of the rise and before any frame: the sign has to be in its final
        // local place already.
        const float hung = sign.LocalTransform().LocalPosition.y;
        EXPECT_LT(SpanOfSign(*bg).Top, -screenTop) << "below the screen as the rise starts";
        for (int i = 0; i < 150; ++i) {
            Frame();
            // The local height stays put in all frames, so the sign moves only because its parent
            // does.
            ASSERT_FLOAT_EQ(sign.LocalTransform().LocalPosition.y, hung) << "frame " << i;
        }
        const SignSpan up = SpanOfSign(*bg);
        EXPECT_LT(up.Top, topFloor.WorldPosition().y);
        EXPECT_GT(up.Bottom, 0.0f) << "in the kitchen's top half";
        EXPECT_LT(up.Top, screenTop);

        // Leaving the level and coming back to the menu raises it again.
        bg->ResetStatus();
        EntityExtension::HideEntity(GameEntry::Entity(), *bg);
        // Frames for the hiding to take effect before the next showing.
        Frames(2);
    }
}

TEST_F(GameBackgroundTest, TheOpeningNeverShowsTheClosedTextOverTheCrazyMeter) {
    GameBackground* bg = ShowBackground();
    ASSERT_NE(bg, nullptr);
    const TextMesh* closed = Find(*bg, GameBackground::kStatusClosedPath).GetComponent<TextMesh>();
    ASSERT_NE(closed, nullptr);
    TweenSystem::Restart(Find(*bg, GameBackground::kDecorationPath), "GameStart_DecorationUp");
    // Begins with the alpha directly after the start, so a flash before the first frame counts
    // too.
    float shown = closed->GetColor().a;
    for (int i = 0; i < 150; ++i) {
        Frame();
        // Keeps the highest alpha of the whole opening; checking only at the end would miss a text
        // that came and went.
        shown = std::max(shown, closed->GetColor().a);
    }
    EXPECT_EQ(shown, 0.0f);
    // Proves that the opening did run and the meter stands at full height, without which the alpha
    // check would say little.
    EXPECT_NEAR(Find(*bg, GameBackground::kCrazyStatusPath).LocalTransform().LocalScale.y, 1.0f, 1e-4f);
}

TEST_F(GameBackgroundTest, TheOrderSignTextHangsClearOfTheBoardOfSmallBurgers) {
    GameBackground* bg = ShowBackground();
    ASSERT_NE(bg, nullptr);
    const std::string group = GameBackground::kDisplayGroupPath;
    const GameObject& board = Find(*bg, (group + "/DisplayBoard").c_str());
    const GameObject& plate = Find(*bg, (group + "/OpenBoard").c_str());
    const GameObject& text = Find(*bg, (group + "/Text_Display").c_str());
    const TextMesh* mesh = text.GetComponent<TextMesh>();
    ASSERT_NE(mesh, nullptr);
    // One em of the text, in world units, around its anchor.
    const float em = mesh->FontSize() / Sprite::kPixelsPerUnit;
    const float textTop = text.WorldPosition().y + em / 2.0f;
    const float textBottom = text.WorldPosition().y - em / 2.0f;
    const float boardBottom = board.WorldPosition().y - board.GetComponent<SpriteRenderer>()->DrawnSize().y / 2.0f;
    const float plateHalf = plate.GetComponent<SpriteRenderer>()->DrawnSize().y / 2.0f;
    // The text starts at or below the lower edge of the burger board, and the next two checks keep
    // it within the plate behind it.
    EXPECT_LE(textTop, boardBottom);
    EXPECT_LE(textTop, plate.WorldPosition().y + plateHalf);
    EXPECT_GE(textBottom, plate.WorldPosition().y - plateHalf);
}

TEST_F(GameBackgroundTest, ShippedBackdropHoldsEveryObjectTweenAndParticleTheCodeNames) {
    GameBackground* bg = ShowBackground();
    ASSERT_NE(bg, nullptr);
    const GameObject& root = bg->Object();
    // A pair of object path and tween id. A tween is found only on the object that carries it, so
    // the id alone would not do.
    struct TweenAt {
        const char* Path;
        const char* Id;
    };
    for (const TweenAt t : {TweenAt{GameBackground::kTopFloorPath, GameBackground::kGeneralTween},
                            TweenAt{GameBackground::kTopFloorPath, GameBackground::kCrazyTween},
                            TweenAt{GameBackground::kTopFloorPath, GameBackground::kCrazyOutTween},
                            TweenAt{GameBackground::kDisplayGroupPath, GameBackground::kDisplayDownTween},
                            TweenAt{GameBackground::kMaskPath, GameBackground::kCrazyStartTween},
                            TweenAt{GameBackground::kMaskPath, GameBackground::kCrazyEndTween},
                            TweenAt{GameBackground::kCrazyStatusPath, GameBackground::kStatusCrazyTween},
                            TweenAt{GameBackground::kSliderFillPath, "Fill_Flash"},
                            TweenAt{"Decoration", "GameStart_DecorationUp"},
                            TweenAt{"Decoration", "GameEnd_DoorClosed"},
                            TweenAt{GameBackground::kCrazyStatusPath, "GameStart_StautProgress_Open"},
                            TweenAt{GameBackground::kCrazyStatusPath, "GameEnd_StautProgress_Closed"}}) {
        const GameObject* object = root.FindIncludingInactive(t.Path);
        ASSERT_NE(object, nullptr) << t.Path;
        // A renamed object or tween in the prefab fails here with its path and id, rather than as
        // an effect that does not play.
        EXPECT_NE(TweenSystem::Find(*object, t.Id, true), nullptr) << t.Path << " " << t.Id;
    }
    EXPECT_NE(TweenSystem::Find(*bg->ScoreText()->Owner().Parent(), GameBackground::kScoreZoomTween), nullptr);
    for (const char* text : {"Decoration/Cupboard/Bottom/Wall_Left/BlackBoard_Best/Text_Record_Num",
                             "Decoration/Cupboard/Bottom/Wall_Right/BlackBoard_Score/Text_Score_Num"}) {
        const GameObject* object = root.FindIncludingInactive(text);
        ASSERT_NE(object, nullptr) << text;
        EXPECT_NE(object->GetComponent<TextMesh>(), nullptr) << text;
    }
    const GameObject* particle = root.FindIncludingInactive(GameBackground::kCrazyParticle);
    ASSERT_NE(particle, nullptr);
    // The particle object is stored inactive, so it does not play until a phase turns it on.
    EXPECT_FALSE(particle->ActiveSelf());

    // The backdrop draws below the conveyors (orders from 1 up) and the plates; the doors
    // close over everything.
    std::vector<SpriteRenderer*> renderers;
    root.GetComponentsInChildren(renderers);
    for (const SpriteRenderer* renderer : renderers) {
        // The doors are left out because they have to cover the kitchen, not lie behind it.
        if (renderer->Owner().Parent()->Name() == "Doors") continue;
        EXPECT_LT(renderer->SortingOrder(), 0) << renderer->Owner().HierarchyPath();
    }
    const int beltOrder = bg->DeskBelt()->GetComponent<SpriteRenderer>()->SortingOrder();
    for (const SpriteRenderer* renderer : renderers) {
        // The belt is the topmost part of the backdrop apart from the doors, and is skipped here
        // because it cannot be below itself.
        if (renderer->Owner().Name() == GameBackground::ConveyorBelt || renderer->Owner().Parent()->Name() == "Doors") continue;
        EXPECT_LT(renderer->SortingOrder(), beltOrder) << renderer->Owner().HierarchyPath();
    }
}

TEST_F(GameBackgroundTest, ShippedExhaustHasItsTweensAndATemplateParticleAndKeepsItsAssetPosition) {
    GameBackground* bg = ShowWithPlates();
    ASSERT_NE(bg, nullptr);
    bg->StartExhaust();
    // The exhaust is an entity of its own and loads after the call; 20 frames are allowed for it.
    ASSERT_TRUE(FramesUntil([bg] { return bg->GetExhaust() != nullptr; }, 20));
    const GameObject& exhaust = bg->GetExhaust()->Object();
    // As a child of the background the hood keeps its place relative to it.
    EXPECT_EQ(exhaust.Parent(), &bg->Object());
    for (const char* id : {Exhaust::kInTweenId, Exhaust::kOutTweenId, Exhaust::kShakeTweenId})
        EXPECT_NE(TweenSystem::Find(exhaust, id), nullptr) << id;
    // The way in starts with the showing and needs no further call.
    EXPECT_TRUE(TweenSystem::IsPlaying(exhaust, Exhaust::kInTweenId));
    const GameObject* particle = exhaust.FindIncludingInactive(Exhaust::kParticleName);
    ASSERT_NE(particle, nullptr);
    EXPECT_FALSE(particle->ActiveSelf());
    // Once in, the hood hangs over the current plate, high enough for the copies to rise into.
    Frames(30);
    const Plate* plate = bg->GetCurrentPlate();
    // Height of the hood above the plate in world units, since the two have different parents.
    const float hoodY = exhaust.WorldPosition().y - plate->Object().WorldPosition().y;
    EXPECT_NEAR(exhaust.WorldPosition().x, plate->Object().WorldPosition().x, 1e-4f);
    // Bounds the hood to a band of 1.2 units below half the view's height, measured from the
    // plate.
    EXPECT_GT(hoodY, ResolutionAdapter::OrthoGraphicSize - 1.2f);
    EXPECT_LT(hoodY, ResolutionAdapter::OrthoGraphicSize);
}

} // namespace
} // namespace Vedevuz
