// The kitchen's bounds of entities shown at once, and the instances made ahead for them.
#include "game/kitchen/KitchenInstanceBudget.h"

#include "engine/core/Log.h"
#include "game/data/DRMaterail.h"
#include "game/kitchen/CrazyStatus.h"
#include "game/kitchen/EntityTypeIds.h"
#include "game/kitchen/Exhaust.h"
#include "game/kitchen/Flag.h"
#include "game/kitchen/HamBurgResourceBase.h"
#include "game/kitchen/HamburgBottom.h"
#include "game/kitchen/HamburgTop.h"
#include "game/kitchen/KitchenPreload.h"
#include "game/kitchen/MissEffect.h"
#include "game/kitchen/PerfectEffect.h"
#include "game/kitchen/Plate.h"
#include "game/kitchen/PointEffect.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

namespace Vedevuz {

namespace {

namespace TypeIds = Constant::EntityData;
using Kind = EntityLogicKind;
using ClassType = ResourceClass::ClassType;

std::size_t AtLeastZero(int n) { return n > 0 ? static_cast<std::size_t>(n) : 0; }

// The most of one ingredient of the class in a burger of at most draws ingredients.
std::size_t PerBurger(const KitchenShape& shape, ClassType type, int draws) {
    int most = 0;
    switch (type) {
    case ClassType::Main: most = shape.Main.Max; break;
    case ClassType::Auxiliary: most = shape.Auxiliary.Max; break;
    // With every class at its maximum the generator goes on with flavours.
    case ClassType::Flavour: most = std::max(shape.Flavour.Max, draws - shape.Main.Max - shape.Auxiliary.Max); break;
    case ClassType::HamburgTop: return 0;
    }
    return AtLeastZero(std::min(most, draws));
}

// The logic the kitchen shows a kind with.
EntityLogicType LogicOf(Kind kind) {
    switch (kind) {
    case Kind::HamburgTop: return EntityLogicType::Of<HamburgTop>();
    case Kind::HamburgBottom: return EntityLogicType::Of<HamburgBottom>();
    case Kind::Plate: return EntityLogicType::Of<Plate>();
    case Kind::Flag: return EntityLogicType::Of<Flag>();
    case Kind::PointEffect: return EntityLogicType::Of<PointEffect>();
    case Kind::PerfectEffect: return EntityLogicType::Of<PerfectEffect>();
    case Kind::MissEffect: return EntityLogicType::Of<MissEffect>();
    case Kind::CrazyStatus: return EntityLogicType::Of<CrazyStatus>();
    case Kind::Exhaust: return EntityLogicType::Of<Exhaust>();
    default: return EntityLogicType::Of<HamBurgResourceBase>();
    }
}

} // namespace

std::size_t KitchenInstanceBudget::PathSlots(const KitchenShape& shape) {
    if (shape.PathCells <= 0 || !(shape.ReleaseInterval > 0.0f)) return 0;
    return static_cast<std::size_t>(std::floor(static_cast<float>(shape.PathCells) / shape.ReleaseInterval)) + 1;
}

std::vector<KitchenInstanceCount> KitchenInstanceBudget::Counts(const KitchenShape& shape,
                                                                std::span<const DRMaterail* const> ingredients) {
    const char* path = EntityExtension::HamburgGroup;
    const char* desk = EntityExtension::Group_Background;
    const std::size_t plates = AtLeastZero(shape.Plates);
    std::vector<KitchenInstanceCount> counts{
        {Kind::Plate, TypeIds::Plate, path, plates},
        {Kind::HamburgBottom, TypeIds::HamburgBottom, desk, plates},
        {Kind::Flag, TypeIds::FlagId, desk, plates},
        {Kind::PointEffect, TypeIds::BurgerPointId, desk, 1},
        {Kind::PerfectEffect, TypeIds::Burger_Status, path, 1},
        {Kind::MissEffect, TypeIds::BurgerMiss, path, 1},
        {Kind::CrazyStatus, TypeIds::Crazy_Status, path, 1},
        {Kind::Exhaust, TypeIds::Exhaust, path, 1},
    };

    const std::size_t slots = PathSlots(shape);
    const int shortest = shape.TopDistance.Min + 1; // positions of a burger, its top bun's included
    const int draws = shape.TopDistance.Max + 1;   // the first burger of a batch draws up to Max + 1
    if (slots == 0 || shortest <= 0 || draws <= 0) return counts;
    // Burgers that have a position on the path at once: a window of slots positions cuts into
    // two burgers at its ends.
    const std::size_t pathBurgers = (slots - 1) / static_cast<std::size_t>(shortest) + 2;
    // A top bun lands on a finished burger as any ingredient may, in each plate's burger.
    counts.push_back({Kind::HamburgTop, TypeIds::HamburgTop, path, std::min(slots, pathBurgers)});
    counts.push_back({Kind::HamburgTop, TypeIds::HamburgTop, desk, 2 * plates});
    for (const DRMaterail* row : ingredients) {
        const std::size_t perBurger = PerBurger(shape, row->Type(), draws);
        if (perBurger == 0) continue;
        counts.push_back({Kind::HamBurgResourceBase, row->Id(), path, std::min(slots, pathBurgers * perBurger)});
        counts.push_back({Kind::HamBurgResourceBase, row->Id(), desk, plates * (perBurger + 1)});
    }
    return counts;
}

std::size_t KitchenInstanceBudget::Total(std::span<const KitchenInstanceCount> counts, const char* group,
                                         std::initializer_list<EntityLogicKind> kinds) {
    std::size_t total = 0;
    for (const KitchenInstanceCount& count : counts)
        if (std::string_view(count.Group) == group && std::find(kinds.begin(), kinds.end(), count.Kind) != kinds.end())
            total += count.Count;
    return total;
}

void KitchenInstanceBudget::Reserve(EntityManager& entities, std::span<const KitchenInstanceCount> counts) {
    for (const KitchenInstanceCount& count : counts) {
        if (count.Count == 0) continue;
        std::string error;
        const std::string asset = KitchenPreload::EntityAsset({count.Kind, count.TypeId}, error);
        if (asset.empty()) {
            Log::Error("Cannot make kitchen entities ahead: " + error);
            continue;
        }
        entities.ReserveEntityInstances(asset, count.Group, count.Count, LogicOf(count.Kind).Factory,
                                        Constant::AssetPriority::PreloadAsset);
    }
}

} // namespace Vedevuz
