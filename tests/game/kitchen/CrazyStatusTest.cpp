// The Crazy status effect: its tween "000" plays on showing and starts over on the next one.
#include "engine/anim/Tween.h"
#include "engine/anim/TweenSystem.h"
#include "game/data/DREntity.h"
#include "game/kitchen/CrazyStatus.h"
#include "game/kitchen/EntityTypeIds.h"
#include "game/shell/TableRows.h"
#include "game/ui/GameUITestSupport.h"

#include <gtest/gtest.h>

namespace Vedevuz {
namespace {

// The fixture fills the entity table with one row and writes the shipped prefab, so the effect
// goes through the ordinary load, show, hide and reuse path. The test shows the entity, advances
// time in fixed steps, hides it and shows it again. It compares the object's horizontal scale at
// each point, because that value reveals how far the tween has run.
class CrazyStatusTest : public ShellTesting::GameContextFixture {
protected:
    void SetUp() override {
        GameContextFixture::SetUp();
        CreateTable<DREntity>(ShellTesting::Row({"16", "Crazy_Status", "CrazyStatus"}));
        WriteAsset(AssetUtility::GetEntityAsset("Effect/CrazyStatus"),
                   UITesting::ShippedAsset("Entities/Effect/CrazyStatus.prefab"));
    }

    CrazyStatus* Show() {
        auto data = std::make_shared<EntityData>(EntityExtension::GenerateSerialId(GameEntry::Entity()),
                                                 Constant::EntityData::Crazy_Status);
        // ASSERT macros need a void function, so a failed show is recorded here and also reaches
        // the caller as a null result.
        EXPECT_TRUE(EntityExtension::ShowCrazyEffect(GameEntry::Entity(), data));
        m_LastId = data->Id();
        RunFrame();
        RunFrame();
        return dynamic_cast<CrazyStatus*>(EntityExtension::GetGameEntity(GameEntry::Entity(), m_LastId));
    }
    // Ten frames advance the game by 0.2 in slices of 0.02.
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) m_Context->Update(0.02f, 0.02f);
    }

    int m_LastId = 0;
};

TEST_F(CrazyStatusTest, ShowingPlaysTheTweenAndHidingRewindsItForTheNextShowing) {
    CrazyStatus* status = Show();
    ASSERT_NE(status, nullptr);
    GameObject& object = status->Object();
    EXPECT_TRUE(TweenSystem::IsPlaying(object, CrazyStatus::kShowTweenId));
    Step(10);
    // Kept by value, since hiding rewinds the same transform to 0.6.
    const float grown = object.LocalTransform().LocalScale.x;
    EXPECT_GT(grown, 0.6f);

    EntityExtension::HideEntity(GameEntry::Entity(), *status);
    EXPECT_FALSE(TweenSystem::IsPlaying(object, CrazyStatus::kShowTweenId));
    EXPECT_FLOAT_EQ(object.LocalTransform().LocalScale.x, 0.6f);

    // The reused instance starts the tween from its beginning again.
    CrazyStatus* again = Show();
    ASSERT_EQ(again, status);
    EXPECT_TRUE(TweenSystem::IsPlaying(object, CrazyStatus::kShowTweenId));
    // Show() has already run frames, so the scale is compared with the earlier growth and not with
    // exactly 0.6.
    EXPECT_LT(object.LocalTransform().LocalScale.x, grown);
}

} // namespace
} // namespace Vedevuz
