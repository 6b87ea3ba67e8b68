// A running game for kitchen tests: the shipped "Entity" table plus rows for test-only entities,
// the shipped item and effect prefabs and the glow material copied in, the stacking sound, and
// frames stepped through the engine's loop so the wall clock advances with them.
#pragma once

#include "../shell/GameContextFixture.h"
#include "../shell/TableRows.h"
#include "../ui/GameUITestSupport.h"

#include "game/base/Constant.h"
#include "game/data/DREntity.h"
#include "game/data/DRSound.h"
#include "game/guide/PlayerGuidHelper.h"
#include "game/kitchen/DecorationHelper.h"
#include "game/kitchen/Entity.h"
#include "game/kitchen/EntityExtension.h"
#include "game/kitchen/EntityTypeIds.h"
#include "game/kitchen/WayPath.h"
#include "game/kitchen/WayPathData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace Vedevuz::KitchenTesting {

// A plain entity with no behaviour of its own: a parent for plates and other children.
class TestHolder : public Entity {};

class KitchenFixture : public ShellTesting::GameContextFixture {
protected:
    // Type id of the "Entity" row of TestHolder (asset "Entities/TestHolder.prefab").
    static constexpr int kTestHolderTypeId = 9001;
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        GameContextFixture::SetUp();
        EntityExtension::ResetSerialId();
        PlayerGuidHelper::Reset();
        DecorationHelper::Reset();
        CreateTable<DREntity>(ShippedEntityRows() + ShellTesting::Row({std::to_string(kTestHolderTypeId), "test", "TestHolder"}));
        WriteAsset(AssetUtility::GetEntityAsset("TestHolder"), R"({"name": "TestHolder"})");
        CopyShippedFolder("Entities/Item");
        CopyShippedFolder("Entities/Effect");
        CopyShipped("Entities/WayPath.prefab");
        CopyShipped("Materials/BurgerBorder.mat");
        CreateTable<DRSound>(ShellTesting::Row({std::to_string(Constant::Sound::BurgerMaterialSuperimposed),
                                                "BurgerMaterialSuperimposed", "material_superimposed", "80", "False",
                                                "0.8", "0", "100"}));
        WriteAsset(AssetUtility::GetSoundAsset("material_superimposed"), "sound");
    }

    void TearDown() override {
        PlayerGuidHelper::Reset();
        DecorationHelper::Reset();
        GameContextFixture::TearDown();
    }

    // The rows of the shipped "Entity" table, comment lines left out.
    static std::string ShippedEntityRows() {
        std::istringstream in(UITesting::ShippedAsset("DataTables/Entity.txt"));
        std::string rows;
        for (std::string line; std::getline(in, line);)
            if (!line.empty() && line[0] != '#') rows += line + "\n";
        return rows;
    }
    // Copies a shipped file (path under assets/Game) into the test's asset folder.
    void CopyShipped(const std::string& relative) {
        WriteAsset("Assets/Game/" + relative, UITesting::ShippedAsset(relative));
    }
    void CopyShippedFolder(const std::string& relative) {
        const std::filesystem::path folder = std::filesystem::path(VEDEVUZ_SOURCE_ASSETS) / relative;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            if (entry.is_regular_file()) CopyShipped(relative + "/" + entry.path().filename().string());
    }

    EntityManager& Entities() { return GameEntry::Entity(); }
    int NewId() { return EntityExtension::GenerateSerialId(Entities()); }

    // One frame through the engine's loop: the due fixed steps, then the frame update; the
    // engine's clocks (the wall clock included) advance by seconds.
    void Frame(float seconds = kFrame) {
        GameEntry::GetEngine().Loop().Advance(
            seconds, [this](const GameTime& time) { m_Context->FixedUpdate(time.FixedDeltaTime); },
            [this](const GameTime& time) { m_Context->Update(time.DeltaTime, time.UnscaledDeltaTime); });
    }
    void Frames(int count, float seconds = kFrame) {
        for (int i = 0; i < count; ++i) Frame(seconds);
    }
    // Frames until done() holds, at most maxFrames; whether it came to hold.
    template <class Done>
    bool FramesUntil(Done done, int maxFrames = 600) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }

    template <class T>
    T* Get(int entityId) {
        return dynamic_cast<T*>(EntityExtension::GetGameEntity(Entities(), entityId));
    }

    // A shown TestHolder at position; its id.
    int ShowHolder(const Vector3& position = {}) {
        auto data = std::make_shared<EntityData>(NewId(), kTestHolderTypeId);
        data->SetPosition(position);
        EXPECT_TRUE(EntityExtension::ShowEntity(Entities(), EntityLogicType::Of<TestHolder>(),
                                                EntityExtension::Group_Background, EntityExtension::kDefaultPriority, data));
        EXPECT_TRUE(FramesUntil([&] { return Get<TestHolder>(data->Id()) != nullptr; }));
        return data->Id();
    }

    // A shown way path through points; its id.
    int ShowWayPath(const std::vector<Vector3>& points) {
        auto data = std::make_shared<WayPathData>(NewId(), Constant::EntityData::WayPathTypeId);
        data->AddWayPoints(points);
        EXPECT_TRUE(EntityExtension::ShowWayPath(Entities(), data));
        EXPECT_TRUE(FramesUntil([&] { return Get<WayPath>(data->Id()) != nullptr; }));
        return data->Id();
    }

    // Counts the records of kind T fired, with their senders.
    template <class T>
    std::shared_ptr<std::vector<const Entity*>> Record() {
        auto senders = std::make_shared<std::vector<const Entity*>>();
        GameEntry::Event().Subscribe(T::EventId(), [senders](const void* sender, const GameEventArgs&) {
            senders->push_back(Entity::SenderEntity(sender));
        });
        return senders;
    }

    // How often the sound asset named played.
    int PlayedCount(const std::string& assetName) const {
        int count = 0;
        for (const std::string& played : *m_PlayedSounds)
            if (played.find(assetName) != std::string::npos) ++count;
        return count;
    }
};

} // namespace Vedevuz::KitchenTesting
