// The entity kinds and sounds a level reads ahead, and their preloading.
#include "game/kitchen/KitchenPreload.h"

#include "engine/core/Log.h"
#include "engine/Engine.h"
#include "engine/render/TreeArt.h"
#include "game/base/Constant.h"
#include "game/base/GameEntry.h"
#include "game/data/DREntity.h"
#include "game/data/DRMaterail.h"
#include "game/data/DRScene.h"
#include "game/data/SoundExtension.h"
#include "game/kitchen/EntityTypeIds.h"

#include <algorithm>
#include <array>

namespace Vedevuz {

namespace {

namespace TypeIds = Constant::EntityData;
using Kind = EntityLogicKind;

// The kinds every kitchen shows, with the logic each is shown with.
constexpr std::array<KitchenEntityKind, 19> kFixedKinds{{
    {Kind::HorizontalConveyor, TypeIds::HorizontalConveyorTypeId},
    {Kind::VerticalConveyor, TypeIds::VerticalConveyorTypeId},
    {Kind::Belt, TypeIds::HorizontalBeltTypeId},
    {Kind::Belt, TypeIds::VerticalBeltTypeId},
    {Kind::BeltSide, TypeIds::HorizontalLeftTypeId},
    {Kind::BeltSide, TypeIds::HorizontalRightTypeId},
    {Kind::BeltSide, TypeIds::VerticalTopTypeId},
    {Kind::BeltSide, TypeIds::VerticalBottomTypeId},
    {Kind::Gear, TypeIds::GearTypeId},
    {Kind::WayPath, TypeIds::WayPathTypeId},
    {Kind::Plate, TypeIds::Plate},
    {Kind::Flag, TypeIds::FlagId},
    {Kind::HamburgBottom, TypeIds::HamburgBottom},
    {Kind::HamburgTop, TypeIds::HamburgTop},
    {Kind::PointEffect, TypeIds::BurgerPointId},
    {Kind::PerfectEffect, TypeIds::Burger_Status},
    {Kind::MissEffect, TypeIds::BurgerMiss},
    {Kind::CrazyStatus, TypeIds::Crazy_Status},
    {Kind::Exhaust, TypeIds::Exhaust},
}};

namespace Sound = Constant::Sound;

// The sounds of a level: the curtain, the conveyors' show, the count-down, the buttons, the
// burgers, Crazy, the exhaust and the time-up.
constexpr std::array<int, 23> kLevelSounds{
    Sound::CurtainOpen,    Sound::CurtainClose,   Sound::ConveyorShow,   Sound::ConveyorScroll,
    Sound::ReadGo,         Sound::CountDown,      Sound::ButtonTapped,   Sound::TimesUp,
    Sound::BurgerMaterialSuperimposed,            Sound::BurgerFinish,   Sound::BurgerPerfect1,
    Sound::BurgerPerfect2, Sound::BurgerPerfect3, Sound::BurgerPerfect4, Sound::BurgerPerfect5,
    Sound::BurgerPerfect6, Sound::BurgerPerfect7, Sound::CrazyIndexPlus, Sound::CrazyIn,
    Sound::ExhaustShow,    Sound::ExhaustWork,    Sound::MaterialThoughExhaust,
    Sound::BurgerMiss,
};

} // namespace

// Builds the list in three steps: the scene's background, the 19 fixed kinds, then one entry for
// each ingredient row. The order carries through to Preload, which walks the list from the front,
// so the background's prefab is asked for first.
std::vector<KitchenEntityKind> KitchenPreload::EntityKinds(const DRScene& scene) {
    std::vector<KitchenEntityKind> kinds;
    kinds.push_back({Kind::GameBackground, scene.BackgroundId()});
    kinds.insert(kinds.end(), kFixedKinds.begin(), kFixedKinds.end());
    // Without the ingredient table the list ends at 20 entries, the background and the fixed
    // kinds, and no error is raised here.
    if (const auto* materials = GameEntry::DataTable().GetDataTable<DRMaterail>()) {
        for (const DRMaterail* row : materials->GetAllDataRows()) {
            // An entry matches only when both the kind and the row id agree. An ingredient row
            // with the top bun's id is therefore still added, since the fixed entry with that id
            // has the kind HamburgTop, and the two kinds may lie in different folders.
            const bool listed = std::any_of(kinds.begin(), kinds.end(), [row](const KitchenEntityKind& kind) {
                return kind.Kind == Kind::HamBurgResourceBase && kind.TypeId == row->Id();
            });
            if (!listed) kinds.push_back({Kind::HamBurgResourceBase, row->Id()});
        }
    }
    return kinds;
}

// KitchenInstanceBudget::Reserve takes its asset names from here too, so the instances made ahead
// and the prefabs read ahead go by the same name. Callers test for an empty result; error is
// written only on failure and is worded to follow the caller's own prefix.
std::string KitchenPreload::EntityAsset(const KitchenEntityKind& kind, std::string& error) {
    const auto* table = GameEntry::DataTable().GetDataTable<DREntity>();
    // A missing table and a missing row both end as a null row, and so give the same error text.
    const DREntity* row = table != nullptr ? table->GetDataRow(kind.TypeId) : nullptr;
    if (row == nullptr) {
        error = "table 'Entity' has no row " + std::to_string(kind.TypeId);
        return {};
    }
    return row->EntityAsset(EntityExtension::FolderOf(kind.Kind));
}

// The span views a constant array of static lifetime, so callers may keep it.
std::span<const int> KitchenPreload::SoundIds() { return kLevelSounds; }

// The requestArt callback can run after this method has returned, when a prefab has been read. It
// captures the engine alone and none of the locals, so the engine must outlive the pending loads.
void KitchenPreload::Preload(EntityManager& entities, Engine& engine, const DRScene& scene) {
    // The art of effects and of parts that appear later (a Crazy mask, a plate's confetti).
    auto requestArt = [&engine](const PrefabAsset& prefab) {
        const GameObject* tree = prefab.Template();
        // A prefab without an object tree has no art to ask for.
        if (tree == nullptr) return;
        std::vector<std::string> art;
        CollectTreeArt(*tree, art);
        for (const std::string& texture : art) engine.RequestArt(texture);
    };
    // Names already asked for, so that each prefab is requested once per call.
    std::vector<std::string> assets;
    for (const KitchenEntityKind& kind : EntityKinds(scene)) {
        std::string error;
        std::string asset = EntityAsset(kind, error);
        // One kind without a row costs only itself; the loop goes on with the rest.
        if (asset.empty()) {
            Log::Error("Cannot preload an entity kind of scene " + std::to_string(scene.Id()) + ": " + error);
            continue;
        }
        // Kinds of one folder and row share their asset.
        if (std::find(assets.begin(), assets.end(), asset) != assets.end()) continue;
        entities.PreloadEntityAsset(asset, Constant::AssetPriority::PreloadAsset, requestArt);
        // The name is moved away last, because the preload request above still reads it.
        assets.push_back(std::move(asset));
    }
    for (int soundId : SoundIds())
        if (!SoundExtension::PreloadSound(soundId))
            Log::Error("Cannot preload sound " + std::to_string(soundId) + ": table 'Sound' has no such row");
}

} // namespace Vedevuz
