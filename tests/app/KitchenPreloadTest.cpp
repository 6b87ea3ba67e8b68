// The level over the shipped assets reads, when it loads, the prefab of every entity kind its
// kitchen may show and every sound the kitchen plays, and asks for the art those prefabs may
// draw, so that none is first read in play.
#include "KitchenDriver.h"

#include "engine/core/Log.h"
#include "game/data/DRSound.h"
#include "game/kitchen/CrazyStatus.h"
#include "game/kitchen/KitchenPreload.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace Vedevuz {
namespace {

using Testing::KitchenDriver;

TEST(KitchenPreload, TheLevelReadsEveryEntityKindAndSoundOfItsKitchenWhenItLoads) {
    std::vector<std::string> preloadErrors;
    ScopedLogSink sink([&preloadErrors](LogLevel, const std::string& message) {
        if (message.find("preload") != std::string::npos) preloadErrors.push_back(message);
    });
    KitchenDriver driver;
    ASSERT_TRUE(driver.Started()) << "the program did not reach the level procedure";
    driver.Frame(); // the loads asked for on entering the level complete here
    const auto* scenes = GameEntry::DataTable().GetDataTable<DRScene>();
    ASSERT_NE(scenes, nullptr);
    const DRScene* scene = scenes->GetDataRow(GameEntry::PersistentData().GetCurrentLevel());
    ASSERT_NE(scene, nullptr);

    EntityManager& entities = GameEntry::Entity();
    const std::vector<KitchenEntityKind> kinds = KitchenPreload::EntityKinds(*scene);
    ASSERT_GE(kinds.size(), 20u);
    std::string crazyAsset;
    for (const KitchenEntityKind& kind : kinds) {
        std::string error;
        const std::string asset = KitchenPreload::EntityAsset(kind, error);
        ASSERT_FALSE(asset.empty()) << error;
        EXPECT_TRUE(entities.HasParsedEntityAsset(asset)) << asset;
        if (kind.Kind == CrazyStatus::kLogicKind) crazyAsset = asset;
    }
    // The Crazy status is first shown deep into a level; it is parsed, not shown.
    EXPECT_EQ(crazyAsset, "Assets/Game/Entities/Effect/CrazyStatus.prefab");
    EXPECT_TRUE(entities.GetEntities(crazyAsset).empty());

    // The art that first appears in play (the Crazy mask and emoji, the banners, a plate's
    // confetti) is asked for; a headless run that draws nothing keeps the requests.
    const std::vector<std::string>& art = GameEntry::GetEngine().ArtRequests();
    for (const char* texture : {"Assets/Game/Textures/Scene/Mask_Crazy.png", "Assets/Game/Textures/Effect/Particle_Emoji_Crazy.png",
                                "Assets/Game/Textures/Effect/Crazy_Aura.png", "Assets/Game/Textures/Effect/Banner_Perfect.png",
                                "Assets/Game/Textures/Effect/Point_Bubble.png",
                                "Assets/Game/Textures/Effect/Particle_Confetti_Yellow.png"})
        EXPECT_NE(std::find(art.begin(), art.end(), texture), art.end()) << texture;

    const auto* sounds = GameEntry::DataTable().GetDataTable<DRSound>();
    ASSERT_NE(sounds, nullptr);
    for (int id : KitchenPreload::SoundIds()) {
        const DRSound* row = sounds->GetDataRow(id);
        ASSERT_NE(row, nullptr) << "sound " << id;
        EXPECT_TRUE(GameEntry::Sound().HasKeptAsset(row->SoundAsset())) << row->SoundAsset();
    }
    EXPECT_TRUE(preloadErrors.empty()) << preloadErrors.front();
}

} // namespace
} // namespace Vedevuz
