// How many entities of each kind a level's kitchen shows at once at most, worked out from the
// level's data when its conveyors are built, and the instances made ahead for them, so that
// steady play makes no instance (a clone, a new logic and its first init allocate).
//
// The bound of a kind follows the way ingredients go through the kitchen: the way path holds
// the ingredients released at one interval of belt travel each, a burger covers from Min + 1 to
// Max + 1 positions of the top-bun distance range, and each plate holds one burger's copies.
// A burger holds at most the class's maximum of one ingredient (the flavour class takes the
// positions left over when every class is full), and one copy more when an ingredient lands on
// a finished burger.
#pragma once

#include "game/data/HbTypes.h"
#include "game/kitchen/EntityExtension.h"

#include <cstddef>
#include <initializer_list>
#include <span>
#include <vector>

namespace Vedevuz {

class DRMaterail;

// What the bounds are worked out from.
struct KitchenShape {
    int PathCells = 0;              // belts along the way path, every conveyor's belt count
    float ReleaseInterval = 0.0f;   // belt travel between two releases, in cells
    HbRange TopDistance;            // the generator's top-bun distance range
    HbRange Main;                   // ingredients of each class in one burger
    HbRange Auxiliary;
    HbRange Flavour;
    int Plates = 0;                 // plates on the desk at once
};

// So many entities of the kind, shown in the group, at once.
struct KitchenInstanceCount {
    EntityLogicKind Kind = EntityLogicKind::Other;
    int TypeId = 0; // the "Entity" row
    const char* Group = nullptr;
    std::size_t Count = 0;
};

class KitchenInstanceBudget {
public:
    // Ingredients on the way path at once: one a release interval, and the one leaving it.
    static std::size_t PathSlots(const KitchenShape& shape);
    // The instances of every kind a level shows, for the ingredients given (those the generator
    // may release): plates, their bottom buns, copies and flags; the ingredients and top buns on
    // the way path; one of each effect, the Crazy status and the exhaust. No ingredient is
    // counted (only the fixed kinds) when the path or the range is empty.
    static std::vector<KitchenInstanceCount> Counts(const KitchenShape& shape,
                                                    std::span<const DRMaterail* const> ingredients);
    // The sum of the counts of the group whose kind is one of kinds.
    static std::size_t Total(std::span<const KitchenInstanceCount> counts, const char* group,
                             std::initializer_list<EntityLogicKind> kinds);
    // Asks the entity manager to make each count's instances ahead, with the logic the kitchen
    // shows the kind with. A kind without a row is logged as an error naming it, and its shows
    // make their instances as before.
    static void Reserve(EntityManager& entities, std::span<const KitchenInstanceCount> counts);
};

} // namespace Vedevuz
