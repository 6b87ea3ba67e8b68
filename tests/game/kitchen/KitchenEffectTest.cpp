// The score and miss effects over the desk: their labels, marks and sounds, their tweens, and
// hiding after the out tween.
#include "KitchenTestSupport.h"

#include "engine/anim/TweenSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/TextComponents.h"
#include "game/kitchen/KitchenData.h"
#include "game/kitchen/MissEffect.h"
#include "game/kitchen/PerfectEffect.h"
#include "game/kitchen/PointEffect.h"

#include <algorithm>
#include <string>

namespace Vedevuz {
namespace {

class KitchenEffectTest : public KitchenTesting::KitchenFixture {
protected:
    template <class T>
    T* Await(int id) {
        EXPECT_TRUE(FramesUntil([&] { return Get<T>(id) != nullptr; }));
        return Get<T>(id);
    }
};

TEST_F(KitchenEffectTest, PointEffectShowsItsPointsAndHidesAfterItsOutTween) {
    auto data = std::make_shared<PointEffectData>(NewId(), Constant::EntityData::BurgerPointId, 25);
    ASSERT_TRUE(EntityExtension::ShowPointEffect(Entities(), data));
    PointEffect* effect = Await<PointEffect>(data->Id());
    ASSERT_NE(effect, nullptr);
    GameObject& object = effect->Object();
    std::vector<TextMesh*> labels;
    object.GetComponentsInChildren(labels);
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels.front()->Text(), "+25");
    EXPECT_TRUE(TweenSystem::IsPlaying(object, PointEffect::kScoreTween, true));
    // The asset places it: the record's zero position is not applied.
    const Vector3 placed = object.LocalTransform().LocalPosition;
    EXPECT_NE(placed, Vector3{});

    ASSERT_TRUE(FramesUntil([&] { return !Entities().HasEntity(data->Id()); }, 300));
    EXPECT_FALSE(TweenSystem::IsPlaying(object, PointEffect::kOutTween, true));
    // Rewound: the next showing starts from the asset's pose.
    EXPECT_EQ(object.LocalTransform().LocalPosition, placed);

    auto next = std::make_shared<PointEffectData>(NewId(), Constant::EntityData::BurgerPointId, 7);
    ASSERT_TRUE(EntityExtension::ShowPointEffect(Entities(), next));
    PointEffect* again = Await<PointEffect>(next->Id());
    ASSERT_EQ(again, effect);
    EXPECT_EQ(labels.front()->Text(), "+7");
    EXPECT_TRUE(FramesUntil([&] { return !Entities().HasEntity(next->Id()); }, 300));
}

TEST_F(KitchenEffectTest, PerfectEffectShowsTheStreakOnlyAboveZeroAndHidesAfterItsOutTween) {
    struct Case {
        int Count;
        bool ComboShown;
        const char* Text;
    };
    const Case cases[] = {{3, true, "x3"}, {0, false, nullptr}, {12, true, "x12"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Count);
        auto data = std::make_shared<PerfectEffectData>(NewId(), Constant::EntityData::Burger_Status, c.Count);
        ASSERT_TRUE(EntityExtension::ShowPerfectEffect(Entities(), data));
        PerfectEffect* effect = Await<PerfectEffect>(data->Id());
        ASSERT_NE(effect, nullptr);
        GameObject* combo = effect->Object().FindIncludingInactive(PerfectEffect::kComboLabel);
        ASSERT_NE(combo, nullptr);
        EXPECT_EQ(combo->ActiveSelf(), c.ComboShown);
        if (c.Text) {
            EXPECT_EQ(combo->GetComponent<TextMesh>()->Text(), c.Text);
        }
        EXPECT_TRUE(TweenSystem::IsPlaying(effect->Object(), PerfectEffect::kTextTween, true));
        EXPECT_TRUE(FramesUntil([&] { return !Entities().HasEntity(data->Id()); }, 300));
        EXPECT_FALSE(TweenSystem::IsPlaying(effect->Object(), PerfectEffect::kOutTween, true));
    }
}

TEST_F(KitchenEffectTest, MissEffectShowsItsMarkOverThePlateWithTheMissSoundAndHidesAfterItsOutTween) {
    CreateTable<DRSound>(UITesting::ShippedAsset("DataTables/Sound.txt"));
    WriteAsset(AssetUtility::GetSoundAsset("burger_miss"), "sound");
    // The second showing reuses the instance the first one left.
    for (int showing = 1; showing <= 2; ++showing) {
        SCOPED_TRACE(showing);
        auto data = std::make_shared<EntityData>(NewId(), Constant::EntityData::BurgerMiss);
        ASSERT_TRUE(EntityExtension::ShowMissEffect(Entities(), data));
        MissEffect* effect = Await<MissEffect>(data->Id());
        ASSERT_NE(effect, nullptr);
        const GameObject& object = effect->Object();
        EXPECT_TRUE(TweenSystem::IsPlaying(object, MissEffect::kInTween, true));
        EXPECT_TRUE(FramesUntil([&] { return PlayedCount("burger_miss") == showing; }, 30))
            << "the miss sound plays once";

        const GameObject* mark = object.FindIncludingInactive("Mark");
        ASSERT_NE(mark, nullptr);
        ASSERT_NE(mark->GetComponent<SpriteRenderer>(), nullptr);
        EXPECT_EQ(mark->GetComponent<SpriteRenderer>()->SpriteName(), "Assets/Game/Textures/Effect/Mark_Miss.png");
        // Over the current plate, which stands at the middle of the desk belt (y -6.2).
        EXPECT_FLOAT_EQ(object.WorldPosition().x, 0.0f);
        EXPECT_GT(object.WorldPosition().y, -6.2f);
        EXPECT_LT(object.WorldPosition().y, -3.0f);

        float largest = 0.0f;
        ASSERT_TRUE(FramesUntil([&] {
            largest = std::max(largest, object.LocalTransform().LocalScale.x);
            return !Entities().HasEntity(data->Id());
        }, 300));
        EXPECT_GE(largest, 1.0f) << "the mark is shown at full size before it goes";
        EXPECT_FALSE(TweenSystem::IsPlaying(object, MissEffect::kOutTween, true));
    }
}

} // namespace
} // namespace Vedevuz
