// What a level reads ahead when its data is incomplete: a kind whose "Entity" row is missing, a
// prefab file that is missing and a sound without its row or file are each reported by name,
// and everything else is still read.
#include "../shell/GameContextFixture.h"
#include "../shell/TableRows.h"

#include "game/base/AssetUtility.h"
#include "game/data/DREntity.h"
#include "game/data/DRScene.h"
#include "game/data/DRSound.h"
#include "game/kitchen/EntityTypeIds.h"
#include "game/kitchen/KitchenPreload.h"
#include "game/ui/GameUITestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace Vedevuz::ShellTesting {
namespace {

class KitchenPreloadTest : public GameContextFixture {
protected:
    void SetUp() override {
        GameContextFixture::SetUp();
        CreateTable<DRScene>(SceneRow(1));
    }
    static const DRScene& Scene() { return *GameEntry::DataTable().GetDataTable<DRScene>()->GetDataRow(1); }

    // Messages logged at warning level or above that hold text.
    std::vector<std::string> Logged(const std::string& text) const {
        std::vector<std::string> found;
        for (const std::string& message : m_Log)
            if (message.find(text) != std::string::npos) found.push_back(message);
        return found;
    }

    std::vector<std::string> m_Log;
    ScopedLogSink m_Sink{[this](LogLevel level, const std::string& message) {
        if (level >= LogLevel::Warning) m_Log.push_back(message);
    }};
};

TEST_F(KitchenPreloadTest, EachMissingPieceIsReportedByNameAndTheRestIsRead) {
    const int missingRow = Constant::EntityData::Crazy_Status;
    const int missingFile = Constant::EntityData::Exhaust;
    std::string entityRows;
    std::vector<int> rows;
    std::vector<std::string> expected;
    const std::string prefab = UITesting::TestData("kitchen/TestEntity.prefab");
    for (const KitchenEntityKind& kind : KitchenPreload::EntityKinds(Scene())) {
        // Kinds of other folders may share a row (the scene's background is row 1 here).
        if (kind.TypeId == missingRow || std::find(rows.begin(), rows.end(), kind.TypeId) != rows.end()) continue;
        rows.push_back(kind.TypeId);
        entityRows += Row({std::to_string(kind.TypeId), "Kind", "Kind" + std::to_string(kind.TypeId)});
    }
    CreateTable<DREntity>(entityRows);
    for (const KitchenEntityKind& kind : KitchenPreload::EntityKinds(Scene())) {
        std::string error;
        const std::string asset = KitchenPreload::EntityAsset(kind, error);
        if (kind.TypeId == missingRow) {
            EXPECT_TRUE(asset.empty());
            EXPECT_NE(error.find(std::to_string(missingRow)), std::string::npos) << error;
            continue;
        }
        ASSERT_FALSE(asset.empty()) << error;
        if (kind.TypeId != missingFile) {
            WriteAsset(asset, prefab);
            expected.push_back(asset);
        }
    }
    // Every sound of the level but the first has a row; all but the second of those a file.
    const std::span<const int> sounds = KitchenPreload::SoundIds();
    ASSERT_GE(sounds.size(), 3u);
    std::string soundRows;
    for (std::size_t i = 1; i < sounds.size(); ++i) {
        const std::string name = "sound_" + std::to_string(sounds[i]);
        soundRows += Row({std::to_string(sounds[i]), "Sound", name, "64", "False", "1.0", "0.0", "100.0"});
        if (i != 1) WriteAsset(AssetUtility::GetSoundAsset(name), "sound");
    }
    CreateTable<DRSound>(soundRows);

    KitchenPreload::Preload(GameEntry::Entity(), GameEntry::GetEngine(), Scene());
    RunFrame();

    EntityManager& entities = GameEntry::Entity();
    for (const std::string& asset : expected) EXPECT_TRUE(entities.HasParsedEntityAsset(asset)) << asset;
    EXPECT_EQ(entities.EntityCount(), 0u) << "preloading shows nothing";
    EXPECT_EQ(Logged("table 'Entity' has no row " + std::to_string(missingRow)).size(), 1u);
    EXPECT_EQ(Logged("Kind" + std::to_string(missingFile) + ".prefab").size(), 1u) << "the missing prefab is named";
    EXPECT_EQ(Logged("sound " + std::to_string(sounds[0]) + ": table 'Sound' has no such row").size(), 1u);
    EXPECT_EQ(Logged("sound_" + std::to_string(sounds[1]) + ".mp3").size(), 1u) << "the missing sound file is named";
    for (std::size_t i = 2; i < sounds.size(); ++i)
        EXPECT_TRUE(GameEntry::Sound().HasKeptAsset(AssetUtility::GetSoundAsset("sound_" + std::to_string(sounds[i]))));
    EXPECT_EQ(m_Log.size(), 4u) << "nothing else is reported";
}

} // namespace
} // namespace Vedevuz::ShellTesting
