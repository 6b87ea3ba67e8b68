// The plate: stacking of the copies, the finishing sequence (flag flight, particles, points,
// bounce, the single end report), the glow, the guide frame, the UI picture and hiding.
#include "KitchenTestSupport.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextComponents.h"
#include "game/base/events/SucEffectFinishedArgs.h"
#include "game/kitchen/BurgerPicturePool.h"
#include "game/kitchen/Flag.h"
#include "game/kitchen/HamBurgResourceBase.h"
#include "game/kitchen/KitchenData.h"
#include "game/kitchen/Plate.h"
#include "game/kitchen/PointEffect.h"

#include <cmath>
#include <string>

namespace Vedevuz {
namespace {

using Constant::EntityData::Beef;
using Constant::EntityData::Cheese;
using Constant::EntityData::HamburgBottom;
using Constant::EntityData::HamburgTop;

// The expected numbers of the guide frame test are worked out from this height: at 100 px per unit
// it puts the plate's centre at -620 px. Changing it means working those numbers out again.
constexpr float kPlateY = -6.2f;

// Plates, copies, flag and effects turn up some updates after they are asked for, so the helpers
// step frames until a condition holds instead of checking at once. The holder and the list of end
// reports are members the helpers share; a test that shows several plates in turn has to clear the
// list and hide the old plate itself.
class PlateTest : public KitchenTesting::KitchenFixture {
protected:
    void SetUp() override {
        // The base set-up comes first because it writes the entity rows and the prefab that
        // ShowHolder needs. Subscribing before any plate exists means that no end report can be
        // missed.
        KitchenFixture::SetUp();
        m_Finished = Record<SucEffectFinishedArgs>();
        m_HolderId = ShowHolder({0, kPlateY, 0});
    }

    // A plate on the holder with its bottom bun adopted.
    Plate* ShowPlate() {
        // The parent is read from m_HolderId at the time of the call, so a test can place a
        // further plate elsewhere by assigning a new holder first.
        auto data = std::make_shared<PlateData>(NewId(), Constant::EntityData::Plate, m_HolderId);
        EXPECT_TRUE(EntityExtension::ShowPlate(Entities(), data));
        // Being shown is not enough: the plate fetches its bottom bun itself, and the bun arrives
        // as a separate entity. Waiting for exactly one copy also catches a reused plate that
        // still holds old ones. A timeout only records a failure and the result may then be null,
        // which is why callers assert on the pointer.
        EXPECT_TRUE(FramesUntil([&] {
            Plate* plate = Get<Plate>(data->Id());
            return plate != nullptr && plate->GetChildResources().size() == 1;
        }));
        return Get<Plate>(data->Id());
    }
    // Adds the ingredients and runs frames until every copy is on the plate.
    void Stack(Plate& plate, std::initializer_list<int> typeIds) {
        // Counted before the requests go out, because the copies join the plate later. A fresh
        // plate with three ingredients waits for 1 + 3 = 4 copies.
        const std::size_t expected = plate.GetChildResources().size() + typeIds.size();
        for (int typeId : typeIds) plate.AddResource(typeId);
        EXPECT_TRUE(FramesUntil([&] { return plate.GetChildResources().size() == expected; }));
    }
    // Active clones of the particle template named under the plate.
    static int Particles(const Plate& plate, const std::string& name) {
        int count = 0;
        // Looks at direct children only and leaves out clones that are switched off, so a count of
        // zero means that none is active, not that the objects are gone.
        for (std::size_t i = 0; i < plate.Object().ChildCount(); ++i) {
            const GameObject& child = plate.Object().Child(i);
            if (child.Name() == name && child.ActiveSelf()) ++count;
        }
        return count;
    }
    // The list is returned by value, so a caller can hide the effects while it walks through them.
    std::vector<EntityLogic*> PointEffects() {
        return Entities().GetEntities(AssetUtility::GetEntityAsset("Effect/BurgerPoint"));
    }
    // Starts the finishing sequence of a successful burger: its flag flies, and the glow follows
    // the flag's arrival.
    void StartSuccessfulFinish(Plate& plate) {
        plate.SetMakingFlag(MakingFlag::Successful);
        plate.PlaySuccessEffect();
    }
    // Plays the finishing sequence of a burger of that result to its end report (or 600 frames).
    bool Finish(Plate& plate, MakingFlag result, int points) {
        plate.SetMakingFlag(result);
        plate.ShowPoints(points);
        plate.PlaySuccessEffect();
        // Any report ends the wait, whichever plate sent it, so m_Finished has to be empty on
        // entry; a leftover would give true before a single frame has run. A false result takes
        // the full 600 frames, 10 s of game time.
        return FramesUntil([&] { return !m_Finished->empty(); });
    }

    int m_HolderId = 0;
    // The event handler holds the same list through its own pointer. Empty it in place between
    // burgers: assigning a new list here would leave the handler filling the old one.
    std::shared_ptr<std::vector<const Entity*>> m_Finished;
};

TEST_F(PlateTest, StacksCopiesLayerByLayerUnderItsHolderWithTheStackingSound) {
    Plate* plate = ShowPlate();
    ASSERT_NE(plate, nullptr);
    EXPECT_EQ(Entities().GetParentEntity(plate->Id()), Get<KitchenTesting::TestHolder>(m_HolderId));
    EXPECT_FLOAT_EQ(plate->Object().WorldPosition().z, -1.0f);
    EXPECT_EQ(PlayedCount("material_superimposed"), 0);

    // Requested in one go, so all three are shown in the same update.
    Stack(*plate, {Beef, Cheese, HamburgTop});
    // One sound for each ingredient added by the test. The bottom bun came without one, as the
    // zero above shows, yet it does count in ResourceAddedCount, hence 3 sounds and 4 copies.
    EXPECT_EQ(PlayedCount("material_superimposed"), 3);
    EXPECT_EQ(plate->ResourceAddedCount(), 4);

    const int types[] = {HamburgBottom, Beef, Cheese, HamburgTop};
    const auto& copies = plate->GetChildResources();
    ASSERT_EQ(copies.size(), 4u);
    for (std::size_t i = 0; i < copies.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(copies[i]->ResourceTypeId(), types[i]);
        EXPECT_EQ(copies[i]->Object().Parent(), plate->Cont());
        const Vector3 local = copies[i]->Object().LocalTransform().LocalPosition;
        // The first layer lies at 0.15 and each further one 0.19 higher: 0.15, 0.34, 0.53, 0.72.
        // The copies share one z, so the sorting orders 1 to 4 checked below are what draws a
        // higher copy over a lower one.
        EXPECT_NEAR(local.y, 0.15f + 0.19f * static_cast<float>(i), 1e-5f);
        EXPECT_FLOAT_EQ(local.x, 0.0f);
        EXPECT_FLOAT_EQ(local.z, -1.0f);
        EXPECT_EQ(copies[i]->Renderer()->SortingOrder(), static_cast<int>(i) + 1);
        EXPECT_EQ(copies[i]->Renderer()->SortingLayerName(), "Default");
    }
}

TEST_F(PlateTest, FlagLandsOnTheTopBunThenTheHolderBouncesThenOneEndReport) {
    Plate* plate = ShowPlate();
    ASSERT_NE(plate, nullptr);
    Stack(*plate, {Beef, HamburgTop});
    HamBurgResourceBase* top = plate->GetChildResources().back();
    const float topY = top->Object().WorldPosition().y;
    // Worked out while the holder is at rest. The bounce scales the holder and with it the world
    // positions of its children, so the same sum taken during the bounce would give another
    // height.
    const float landY = topY + Plate::kFlagLandShare * top->Renderer()->DrawnSize().y;

    plate->SetMakingFlag(MakingFlag::Perfect);
    plate->PlaySuccessEffect();
    ASSERT_TRUE(FramesUntil([&] { return plate->GetFlag() != nullptr; }));
    Flag* flag = plate->GetFlag();
    EXPECT_EQ(flag->Object().Parent(), plate->Cont());
    EXPECT_GT(flag->Object().WorldPosition().y, landY);

    // In flight the holder keeps still; once the flag is down the bounce runs.
    float highestFlightScale = 0.0f;
    // The maximum starts at 0, so the check for 1 after the loop also fails if not one frame of
    // the flight was seen.
    while (plate->FlagPlayAnim()) {
        highestFlightScale = std::max(highestFlightScale, plate->Cont()->LocalTransform().LocalScale.x);
        Frame();
    }
    EXPECT_FLOAT_EQ(highestFlightScale, 1.0f);
    // The landing uses up the result: it is back at UnKnown as soon as the flight is over, while
    // the end report still waits for the bounce.
    EXPECT_EQ(plate->GetMakingFlag(), MakingFlag::UnKnown);
    EXPECT_TRUE(plate->Bouncing());
    EXPECT_TRUE(m_Finished->empty());

    float peak = 0.0f;
    while (plate->Bouncing()) {
        peak = std::max(peak, plate->Cont()->LocalTransform().LocalScale.x);
        EXPECT_TRUE(m_Finished->empty());
        Frame();
    }
    // The scale has to rise above kBouncePeak at some sampled frame and then come back to exactly
    // 1. A leftover scale would also shift the flag's world height, which is compared with the
    // landing height next.
    EXPECT_GT(peak, Plate::kBouncePeak);
    EXPECT_FLOAT_EQ(plate->Cont()->LocalTransform().LocalScale.x, 1.0f);
    // With the holder at rest again the flag sits where it landed.
    EXPECT_NEAR(flag->Object().WorldPosition().y, landY, 0.001f);
    // Two more seconds at 60 frames each, so that a second report would have time to arrive before
    // the count is taken.
    Frames(120);
    ASSERT_EQ(m_Finished->size(), 1u);
    EXPECT_EQ(m_Finished->front(), plate);
}

TEST_F(PlateTest, ParticlesAndPointsFollowTheResult) {
    struct Case {
        MakingFlag Result;
        int Complete;
        int Perfect;
        bool Points;
    };
    // Breaking and UnKnown still fly the flag and end with a report, but bring neither particles
    // nor points, although ShowPoints is called for them too. Perfect and CrazyPerfect share one
    // particle template.
    const Case cases[] = {
        {MakingFlag::Successful, 1, 0, true},  {MakingFlag::Perfect, 0, 1, true},
        {MakingFlag::CrazyPerfect, 0, 1, true}, {MakingFlag::Breaking, 0, 0, false},
        {MakingFlag::UnKnown, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(MakingFlagName(c.Result));
        m_Finished->clear();
        Plate* plate = ShowPlate();
        ASSERT_NE(plate, nullptr);
        Stack(*plate, {HamburgTop});
        plate->SetMakingFlag(c.Result);
        plate->ShowPoints(40);
        plate->PlaySuccessEffect();
        // FramesUntil asks before it steps, so this relies on FlagPlayAnim being true already when
        // PlaySuccessEffect returns. Otherwise the particles would be counted before the flag has
        // flown.
        ASSERT_TRUE(FramesUntil([&] { return !plate->FlagPlayAnim(); }));
        EXPECT_EQ(Particles(*plate, Plate::kCompleteParticle), c.Complete);
        EXPECT_EQ(Particles(*plate, Plate::kPerfectParticle), c.Perfect);
        EXPECT_EQ(plate->GetMakingFlag(), MakingFlag::UnKnown);
        // The points rise as an entity of their own, which needs an update or so to be shown. The
        // particles hang under the plate and are counted above without waiting.
        Frames(2);
        const auto effects = PointEffects();
        ASSERT_EQ(effects.size(), c.Points ? 1u : 0u);
        if (c.Points) {
            std::vector<TextMesh*> labels;
            effects.front()->Object().GetComponentsInChildren(labels);
            ASSERT_FALSE(labels.empty());
            EXPECT_EQ(labels.front()->Text(), "+40");
        }
        // Every result that flies the flag ends with one report.
        ASSERT_TRUE(FramesUntil([&] { return !m_Finished->empty(); }));
        // The particles are cleaned up once they have stopped.
        EXPECT_TRUE(FramesUntil([&] {
            return Particles(*plate, Plate::kCompleteParticle) + Particles(*plate, Plate::kPerfectParticle) == 0;
        }));
        // An effect left showing would be counted in the next case, and the Breaking case expects
        // none at all.
        for (EntityLogic* effect : PointEffects()) Entities().HideEntity(*effect);
        Entities().HideEntity(*plate);
        Frame();
    }
}

TEST_F(PlateTest, ASequenceStartedBeforeTheTopBunIsShownWaitsForIt) {
    Plate* plate = ShowPlate();
    ASSERT_NE(plate, nullptr);
    Stack(*plate, {Beef});
    // The Crazy case: the sequence starts on arrival, while the top bun's copy is still loading.
    plate->AddResource(HamburgTop);
    plate->SetMakingFlag(MakingFlag::CrazyPerfect);
    plate->PlaySuccessEffect();
    // Makes sure the situation under test is real: with beef still the last copy, the sequence has
    // begun without its bun. Were the bun here already, the test would pass without any waiting.
    EXPECT_EQ(plate->GetChildResources().back()->ResourceTypeId(), Beef);
    ASSERT_TRUE(FramesUntil([&] { return !m_Finished->empty(); }));
    ASSERT_NE(plate->GetFlag(), nullptr);
    EXPECT_EQ(plate->GetChildResources().back()->ResourceTypeId(), HamburgTop);
    Frames(60);
    EXPECT_EQ(m_Finished->size(), 1u);
}

TEST_F(PlateTest, WithoutATopBunOrForASpoiledBurgerNoFlagFliesAndNothingIsReported) {
    struct Case {
        const char* Name;
        int Top;
        MakingFlag Result;
    };
    const Case cases[] = {
        {"unfinished burger", Beef, MakingFlag::Successful},
        {"spoiled burger", HamburgTop, MakingFlag::Failure},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        m_Finished->clear();
        Plate* plate = ShowPlate();
        ASSERT_NE(plate, nullptr);
        Stack(*plate, {c.Top});
        // Both cases have to run into the frame limit of Finish. They ask for 10 points, so the
        // empty effect list below shows that the points are held back and not merely that nobody
        // wanted them.
        EXPECT_FALSE(Finish(*plate, c.Result, 10));
        EXPECT_EQ(plate->GetFlag(), nullptr);
        EXPECT_FALSE(plate->Bouncing());
        EXPECT_TRUE(PointEffects().empty());
        Entities().HideEntity(*plate);
        Frame();
    }
}

// A glow material that cannot be loaded is said naming the asset; the plate serves on unlit.
TEST_F(PlateTest, AGlowMaterialThatFailsToLoadIsReportedNamingTheAsset) {
    // Replaces the good material copied in by the set-up with JSON that breaks off after a key, so
    // the file is found but cannot be parsed. This has to happen before the first finishing
    // sequence asks for it.
    WriteAsset(Plate::kGlowMaterialAsset, "{\"name\": ");
    std::vector<std::string> errors;
    // The handler keeps a reference to errors, so the sink is declared after the list and is
    // destroyed before it.
    ScopedLogSink sink([&errors](LogLevel level, const std::string& message) {
        if (level >= LogLevel::Error) errors.push_back(message);
    });
    Plate* plate = ShowPlate();
    ASSERT_NE(plate, nullptr);
    Stack(*plate, {HamburgTop});
    const auto before = plate->Renderer()->SharedMaterial();
    StartSuccessfulFinish(*plate);
    // Stops at the first error of any origin, and the checks below read only that one. An
    // unrelated error logged earlier would therefore fail the test.
    ASSERT_TRUE(FramesUntil([&] { return !errors.empty(); }));
    EXPECT_NE(errors[0].find(Plate::kGlowMaterialAsset), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("glow"), std::string::npos) << errors[0];
    Frames(30);
    EXPECT_FALSE(plate->GlowActive());
    EXPECT_EQ(plate->Renderer()->SharedMaterial(), before);
}

// The glow's load carries the plate: hiding the plate before it completes drops it.
TEST_F(PlateTest, HidingAPlateDropsItsGlowMaterialLoad) {
    Plate* plate = ShowPlate();
    ASSERT_NE(plate, nullptr);
    Stack(*plate, {HamburgTop});
    StartSuccessfulFinish(*plate);
    // The flag's arrival asks for the material, which comes with the next update.
    ASSERT_TRUE(FramesUntil([&] { return plate->GetFlag() != nullptr; }));
    // Once the glow is lit its load is over and hiding the plate would have nothing left to drop,
    // so the test first makes sure it is still dark.
    ASSERT_FALSE(plate->GlowActive());
    const std::size_t pending = GameEntry::Resource().PendingCount();
    ASSERT_GT(pending, 0u);
    Entities().HideEntity(*plate);
    // Compared at once, with no frame in between: the load has to go because of the hide and not
    // because it completed. Exactly one goes, so other pending loads are left alone.
    EXPECT_EQ(GameEntry::Resource().PendingCount(), pending - 1);
    // The load would complete with the next update, so five frames are enough for a late arrival
    // to light the hidden plate.
    Frames(5);
    EXPECT_FALSE(plate->GlowActive());
}

TEST_F(PlateTest, TheGlowLightsPlateCopiesAndFlagThenRestoresTheirMaterials) {
    Plate* plate = ShowPlate();
    ASSERT_NE(plate, nullptr);
    Stack(*plate, {HamburgTop});
    // One material stands for all the renderers: the last loop expects the plate, its copies and
    // its flag to return to this same one, so they must share it before the glow.
    const auto before = plate->Renderer()->SharedMaterial();
    StartSuccessfulFinish(*plate);
    ASSERT_TRUE(FramesUntil([&] { return plate->GlowActive(); }));

    // Gathered only now because the flag does not exist before the sequence starts.
    std::vector<SpriteRenderer*> renderers{plate->Renderer(), plate->GetFlag()->Renderer()};
    for (HamBurgResourceBase* copy : plate->GetChildResources()) renderers.push_back(copy->Renderer());
    const auto glow = plate->Renderer()->SharedMaterial();
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(glow->Name(), "BurgerBorder");
    for (SpriteRenderer* renderer : renderers) EXPECT_EQ(renderer->SharedMaterial(), glow);
    EXPECT_NEAR(glow->GetFloat(Plate::kGlowProperty), Plate::kGlowStartStrength, 0.01f);

    // Up for the first 0.15 s of wall clock, down afterwards, off by 0.3 s.
    const double start = GameEntry::GetEngine().Time().UnscaledTime;
    float highest = 0.0f;
    // The one-second limit ends the loop if the glow stays on, so the check after it fails instead
    // of the test hanging.
    while (plate->GlowActive() && GameEntry::GetEngine().Time().UnscaledTime - start < 1.0) {
        highest = std::max(highest, glow->GetFloat(Plate::kGlowProperty));
        Frame();
    }
    EXPECT_FALSE(plate->GlowActive());
    EXPECT_GT(highest, Plate::kGlowStartStrength + 0.05f);
    EXPECT_LT(highest, Plate::maxGlowStrength);
    // The glow can only end on a frame and its start was noticed on one, hence two frames of
    // tolerance: with 0.3 s that allows about 0.333 s.
    EXPECT_LE(GameEntry::GetEngine().Time().UnscaledTime - start, Plate::glowDuration + 2 * kFrame);
    for (SpriteRenderer* renderer : renderers) EXPECT_EQ(renderer->SharedMaterial(), before);
}

// The glow material is read once for every plate: the loads share what they read, and each
// plate lights its own copy of it.
TEST_F(PlateTest, PlatesShareOneReadOfTheGlowMaterialAndEachLightsItsOwnCopy) {
    Plate* first = ShowPlate();
    ASSERT_NE(first, nullptr);
    Stack(*first, {HamburgTop});
    StartSuccessfulFinish(*first);
    ASSERT_TRUE(FramesUntil([&] { return first->GlowActive(); }));
    const auto firstGlow = first->Renderer()->SharedMaterial();
    EXPECT_TRUE(GameEntry::Resource().HasSharedDecodedAsset(Plate::kGlowMaterialAsset));
    ASSERT_TRUE(FramesUntil([&] { return !first->GlowActive(); }));

    // A file read again would now fail and be reported.
    WriteAsset(Plate::kGlowMaterialAsset, "{\"name\": ");
    std::vector<std::string> errors;
    ScopedLogSink sink([&errors](LogLevel level, const std::string& message) {
        if (level >= LogLevel::Error) errors.push_back(message);
    });
    // ShowPlate takes its parent from m_HolderId, so this puts the second plate 2 units to the
    // right while the first one stays shown.
    m_HolderId = ShowHolder({2.0f, kPlateY, 0});
    Plate* second = ShowPlate();
    ASSERT_NE(second, nullptr);
    Stack(*second, {HamburgTop});
    StartSuccessfulFinish(*second);
    ASSERT_TRUE(FramesUntil([&] { return second->GlowActive(); }));
    // The text after << is evaluated only when the check fails, and then the list has a first
    // entry.
    EXPECT_TRUE(errors.empty()) << errors.front();
    const auto secondGlow = second->Renderer()->SharedMaterial();
    ASSERT_NE(secondGlow, nullptr);
    EXPECT_NE(secondGlow, firstGlow);
    EXPECT_EQ(secondGlow->Name(), "BurgerBorder");
    // The second plate starts from the start strength and not from where the first one's fade
    // ended, which a material shared between them could not promise.
    EXPECT_NEAR(secondGlow->GetFloat(Plate::kGlowProperty), Plate::kGlowStartStrength, 0.01f);
}

TEST_F(PlateTest, GuideFrameSpansThePlateUpToTheFlagOrTheTopCopy) {
    Plate* plate = ShowPlate();
    ASSERT_NE(plate, nullptr);
    Stack(*plate, {HamburgTop});
    // Plate 288 x 80 px at y -6.2; top bun 80 px high at -6.2 + 0.15 + 0.19.
    const Vector4 unflagged = plate->GetVec();
    EXPECT_FLOAT_EQ(unflagged.x, 0.0f);
    // The plate's lower edge is at -620 - 40 = -660 px and the bun's upper edge at -586 + 40 =
    // -546 px. The middle is -603 and the height 114: y is the centre of the frame, not an edge.
    EXPECT_NEAR(unflagged.y, -603.0f, 0.01f);
    EXPECT_FLOAT_EQ(unflagged.z, 288.0f);
    EXPECT_NEAR(unflagged.w, 114.0f, 0.01f);
    ASSERT_TRUE(Finish(*plate, MakingFlag::Successful, 0));
    // Flag 96 px high, landed 0.6 x 0.8 over the top bun.
    const Vector4 framed = plate->GetVec();
    EXPECT_FLOAT_EQ(framed.x, 0.0f);
    // The flag's centre is 0.48 units above the bun's, at -538 px, so its upper edge is at -538 +
    // 48 = -490. From -660 that gives a height of 170 and a middle of -575. The tolerance is wider
    // here because the flag has been moved by its flight.
    EXPECT_NEAR(framed.y, -575.0f, 0.2f);
    EXPECT_FLOAT_EQ(framed.z, 288.0f);
    EXPECT_NEAR(framed.w, 170.0f, 0.2f);
    EXPECT_NEAR(plate->DrawnWidth(), 2.88f, 1e-5f);
}

TEST_F(PlateTest, ThePictureOfTheBurgerOutlivesThePlate) {
    Plate* plate = ShowPlate();
    ASSERT_NE(plate, nullptr);
    // Asked for before anything is stacked. The same object is filled with its parts by the time
    // the end report comes, so the caller can keep this pointer.
    GameObject* picture = plate->ToImage();
    ASSERT_NE(picture, nullptr);
    ASSERT_NE(picture->Parent(), nullptr);
    EXPECT_EQ(picture->Parent()->Name(), "UIBurgers");
    EXPECT_EQ(picture->Parent()->Parent(), &GameEntry::UI().InstanceRoot());
    EXPECT_EQ(picture->GetComponent<Image>()->SpriteName(), "Assets/Game/Textures/Item/Plate.png");
    EXPECT_EQ(picture->GetComponent<RectTransform>()->SizeDelta(), (Vector2{288, 80}));

    Stack(*plate, {Beef, HamburgTop});
    ASSERT_TRUE(Finish(*plate, MakingFlag::Perfect, 0));
    // The plate, then one image per copy bottom first, then the flag.
    ASSERT_EQ(picture->ChildCount(), 4u);
    const char* sprites[] = {"Burger/HamburgBottom.png", "Burger/Beef.png", "Burger/HamburgTop.png", "Flag.png"};
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(picture->Child(i).GetComponent<Image>()->SpriteName(),
                  std::string("Assets/Game/Textures/Item/") + sprites[i]);
    }
    // The beef is the second layer: 0.15 + 0.19 = 0.34 units, or 34 px in the picture.
    EXPECT_NEAR(picture->Child(1).LocalTransform().LocalPosition.y, 34.0f, 1e-3f);
    const GameObject& flagImage = picture->Child(3);
    EXPECT_EQ(flagImage.GetComponent<RectTransform>()->Pivot(), (Vector2{0.0f, 0.5f}));
    // The top bun is the third layer, 0.15 + 2 x 0.19 = 0.53 units or 53 px. With the 3 px offset
    // and 0.6 of the bun's 80 px height, the flag sits at 53 + 3 + 48 = 104 px.
    EXPECT_NEAR(flagImage.LocalTransform().LocalPosition.y, 53.0f + 3.0f + 0.6f * 80.0f, 1e-3f);
    EXPECT_FLOAT_EQ(picture->LocalTransform().LocalScale.x, Plate::kImageScale);

    // The picture hangs under the UI root and not under the plate, so hiding the plate must leave
    // its parent and its four parts as they are.
    Entities().HideEntity(*plate);
    Frames(2);
    EXPECT_EQ(picture->Parent()->Name(), "UIBurgers");
    EXPECT_EQ(picture->ChildCount(), 4u);
}

TEST_F(PlateTest, PicturesFromAPoolHoldTheirOwnBurgerOnly) {
    auto pool = std::make_shared<BurgerPicturePool>();
    pool->Fill(2);
    EXPECT_EQ(pool->Pictures(), 2u);
    EXPECT_EQ(pool->Parts(), 2u * BurgerPicturePool::kPartRoom);
    struct Case {
        std::initializer_list<int> Stack;
        std::vector<std::string> Sprites; // under the plate's: the copies bottom first, the flag last
        std::size_t PicturesLeft;
    };
    // The third burger finds the pool without pictures: it gets new objects, alike.
    const Case cases[] = {
        {{Beef, Beef, HamburgTop}, {"Burger/HamburgBottom", "Burger/Beef", "Burger/Beef", "Burger/HamburgTop", "Flag"}, 1},
        {{HamburgTop}, {"Burger/HamburgBottom", "Burger/HamburgTop", "Flag"}, 0},
        {{Beef, HamburgTop}, {"Burger/HamburgBottom", "Burger/Beef", "Burger/HamburgTop", "Flag"}, 0},
    };
    std::size_t partsLeft = pool->Parts();
    for (const Case& c : cases) {
        // The sprite counts 5, 3 and 4 differ, so the number is enough to tell which case failed.
        SCOPED_TRACE(c.Sprites.size());
        m_Finished->clear();
        Plate* plate = ShowPlate();
        ASSERT_NE(plate, nullptr);
        GameObject* picture = plate->ToImage(pool);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(pool->Pictures(), c.PicturesLeft);
        EXPECT_EQ(picture->Name(), "UIBurger [Entity " + std::to_string(plate->Id()) + "]");
        EXPECT_EQ(picture->Parent()->Name(), "UIBurgers");
        EXPECT_EQ(picture->GetComponent<Image>()->SpriteName(), "Assets/Game/Textures/Item/Plate.png");
        EXPECT_FALSE(picture->GetComponent<Image>()->RaycastTarget());
        EXPECT_EQ(picture->GetComponent<RectTransform>()->SizeDelta(), (Vector2{288, 80}));
        // Taking a picture must not bring parts with it; they are added as the burger is finished,
        // and the pool's part count is compared only after that.
        EXPECT_EQ(picture->ChildCount(), 0u);

        Stack(*plate, c.Stack);
        ASSERT_TRUE(Finish(*plate, MakingFlag::Perfect, 0));
        ASSERT_EQ(picture->ChildCount(), c.Sprites.size());
        // The burgers take 5, 3 and 4 parts. The third one draws on the pool's parts too, even
        // though no pooled picture was left for it. The counts are unsigned, so the minimum stops
        // them at zero where a plain subtraction would wrap.
        partsLeft -= std::min(partsLeft, c.Sprites.size());
        EXPECT_EQ(pool->Parts(), partsLeft);
        for (std::size_t i = 0; i < c.Sprites.size(); ++i) {
            SCOPED_TRACE(i);
            const GameObject& part = picture->Child(i);
            EXPECT_EQ(part.GetComponent<Image>()->SpriteName(), "Assets/Game/Textures/Item/" + c.Sprites[i] + ".png");
            EXPECT_FALSE(part.GetComponent<Image>()->RaycastTarget());
            EXPECT_EQ(part.ChildCount(), 0u);
            const bool isFlag = i + 1 == c.Sprites.size();
            // Parts and copies share their index, with the flag one past the last copy. This has
            // to run before the plate is hidden, because hiding it takes its copies and flag away.
            EXPECT_EQ(part.Name(), isFlag ? plate->GetFlag()->Name() : plate->GetChildResources()[i]->Name());
            EXPECT_EQ(part.GetComponent<RectTransform>()->Pivot(), isFlag ? (Vector2{0.0f, 0.5f}) : (Vector2{0.5f, 0.5f}));
        }
        EXPECT_FLOAT_EQ(picture->LocalTransform().LocalScale.x, Plate::kImageScale);
        Entities().HideEntity(*plate);
        Frame();
    }
}

TEST_F(PlateTest, HidingThePlateHidesItsCopiesAndItsFlag) {
    Plate* plate = ShowPlate();
    ASSERT_NE(plate, nullptr);
    Stack(*plate, {Beef, HamburgTop});
    ASSERT_TRUE(Finish(*plate, MakingFlag::Successful, 0));
    // The ids are noted before the hide, since afterwards the plate no longer leads to its flag
    // and copies.
    std::vector<int> children{plate->GetFlag()->Id()};
    for (HamBurgResourceBase* copy : plate->GetChildResources()) children.push_back(copy->Id());
    Entities().HideEntity(*plate);
    for (int id : children) EXPECT_FALSE(Entities().HasEntity(id)) << id;

    // A reused plate starts empty with a fresh bottom bun.
    Plate* again = ShowPlate();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetChildResources().size(), 1u);
    EXPECT_EQ(again->GetFlag(), nullptr);
    EXPECT_EQ(again->GetMakingFlag(), MakingFlag::UnKnown);
}

TEST_F(PlateTest, ACopyTakenAwayLeavesThePlate) {
    Plate* plate = ShowPlate();
    ASSERT_NE(plate, nullptr);
    Stack(*plate, {Beef, Cheese});
    HamBurgResourceBase* cheese = plate->GetChildResources().back();
    HamBurgResourceBase* beef = plate->GetChildResources()[1];
    // Hidden by the exhaust without being removed first: the plate lets go of it anyway.
    Entities().HideEntity(*cheese);
    // No frame is run after the hide, so the plate has to drop the copy during the call and not at
    // its next update.
    ASSERT_EQ(plate->GetChildResources().size(), 2u);
    EXPECT_EQ(plate->GetChildResources().back(), beef);
    plate->RemoveChildResource(*beef);
    // The second call removes a copy that is already gone and has to change nothing; the bottom
    // bun must still be there.
    plate->RemoveChildResource(*beef);
    ASSERT_EQ(plate->GetChildResources().size(), 1u);
    EXPECT_EQ(plate->GetChildResources().front()->ResourceTypeId(), HamburgBottom);
}

} // namespace
} // namespace Vedevuz
