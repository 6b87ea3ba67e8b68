// The bounds of entities a kitchen shows at once, worked out from its path, release interval,
// burger ranges and plates.
#include "../data/DataTestSupport.h"

#include "game/data/DRMaterail.h"
#include "game/kitchen/EntityTypeIds.h"
#include "game/kitchen/KitchenInstanceBudget.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Vedevuz {
namespace {

using Kind = EntityLogicKind;
namespace TypeIds = Constant::EntityData;
// The two groups under which entities are counted: the release path, and the desk that holds what
// lies on the plates. One kind may be listed under both with separate bounds, so each lookup below
// names its group.
const char* const kPath = EntityExtension::HamburgGroup;
const char* const kDesk = EntityExtension::Group_Background;

// Parses a single row without a data table. The type is the ingredient's class: 1 main, 2
// auxiliary, 3 flavour.
DRMaterail Ingredient(int id, int type) {
    return DataTesting::ParseRow<DRMaterail>(DataTesting::Row(
        {std::to_string(id), std::to_string(type), "N", "F", "D", "Image", "1", "10", "0", "10", "0", ""}));
}

// The scene-1 shape: an 18-cell path released every 1.5 cells, burgers of 3 to 5 positions.
KitchenShape SceneOne() {
    // The tests start from this shape and change single fields, so the numbers they expect follow
    // from the values set here.
    KitchenShape shape;
    shape.PathCells = 18;
    shape.ReleaseInterval = 1.5f;
    shape.TopDistance = {2, 5};
    shape.Main = {1, 2};
    shape.Auxiliary = {0, 2};
    shape.Flavour = {0, 1};
    shape.Plates = 4;
    return shape;
}

// Yields 0 both for a kind that is not listed and for one listed with 0, so an expected 0 accepts
// either. Groups are compared as text, because equal names need not share one pointer.
std::size_t CountOf(const std::vector<KitchenInstanceCount>& counts, Kind kind, int typeId, const char* group) {
    std::size_t found = 0;
    int matches = 0;
    for (const KitchenInstanceCount& count : counts)
        if (count.Kind == kind && count.TypeId == typeId && std::string(count.Group) == group) {
            found = count.Count;
            ++matches;
        }
    // A kind listed twice in one group would leave only its last count in the result, so this
    // check exposes it.
    EXPECT_LE(matches, 1) << "kind " << typeId << " in " << group << " is listed once";
    return found;
}

TEST(KitchenInstanceBudgetTest, PathSlotsAreOneAReleaseIntervalAndTheOneLeaving) {
    struct Case {
        int Cells;
        float Interval;
        std::size_t Slots;
    };
    // The slots are the whole intervals that fit on the path, plus one: 18 / 1.5 = 12 gives 13,
    // and 2 / 1.5 rounds down to 1 and gives 2. A path or interval of 0, or a negative length,
    // gives no slots.
    for (const Case& c : {Case{18, 1.5f, 13}, Case{3, 1.0f, 4}, Case{2, 1.5f, 2}, Case{0, 1.5f, 0}, Case{10, 0.0f, 0},
                          Case{-4, 1.0f, 0}}) {
        KitchenShape shape;
        shape.PathCells = c.Cells;
        shape.ReleaseInterval = c.Interval;
        EXPECT_EQ(KitchenInstanceBudget::PathSlots(shape), c.Slots) << c.Cells << " cells / " << c.Interval;
    }
}

// 13 slots cut into at most 12 / 3 + 2 = 6 burgers of 3 positions or more; a burger draws up to
// 6 ingredients, so a flavour fills the 2 positions the full main and auxiliary classes leave.
TEST(KitchenInstanceBudgetTest, EachIngredientIsBoundedByItsClassPerBurgerOnThePathAndOnEachPlate) {
    const DRMaterail beef = Ingredient(10301, 1);
    const DRMaterail cheese = Ingredient(20101, 2);
    const DRMaterail pepper = Ingredient(30101, 3);
    // Holds pointers to the three local rows, which must stay alive while the counts are made.
    const std::vector<const DRMaterail*> rows{&beef, &cheese, &pepper};
    const std::vector<KitchenInstanceCount> counts = KitchenInstanceBudget::Counts(SceneOne(), rows);

    for (const DRMaterail* row : rows) {
        // On the path, 6 burgers with up to 2 of an ingredient each make 12, just within the 13
        // slots.
        EXPECT_EQ(CountOf(counts, Kind::HamBurgResourceBase, row->Id(), kPath), 12u) << row->Id();
        EXPECT_EQ(CountOf(counts, Kind::HamBurgResourceBase, row->Id(), kDesk), 12u) << row->Id() << ": 4 plates x (2 + 1)";
    }
    // One top bun for each of the 6 burgers that can be on the path.
    EXPECT_EQ(CountOf(counts, Kind::HamburgTop, TypeIds::HamburgTop, kPath), 6u);
    // Two top buns for each of the 4 plates.
    EXPECT_EQ(CountOf(counts, Kind::HamburgTop, TypeIds::HamburgTop, kDesk), 8u);
    EXPECT_EQ(CountOf(counts, Kind::Plate, TypeIds::Plate, kPath), 4u);
    EXPECT_EQ(CountOf(counts, Kind::HamburgBottom, TypeIds::HamburgBottom, kDesk), 4u);
    EXPECT_EQ(CountOf(counts, Kind::Flag, TypeIds::FlagId, kDesk), 4u);
    // These kinds are bounded at one each, whatever the path, burgers or plates.
    for (const auto& [kind, typeId, group] : std::vector<std::tuple<Kind, int, const char*>>{
             {Kind::PointEffect, TypeIds::BurgerPointId, kDesk},
             {Kind::PerfectEffect, TypeIds::Burger_Status, kPath},
             {Kind::MissEffect, TypeIds::BurgerMiss, kPath},
             {Kind::CrazyStatus, TypeIds::Crazy_Status, kPath},
             {Kind::Exhaust, TypeIds::Exhaust, kPath}})
        EXPECT_EQ(CountOf(counts, kind, typeId, group), 1u) << typeId;

    // Adds up every entry of the listed kinds in one group: 3 ingredients x 12 + 4 bottom buns =
    // 40.
    EXPECT_EQ(KitchenInstanceBudget::Total(counts, kDesk, {Kind::HamBurgResourceBase, Kind::HamburgBottom}), 40u);
    // Flags are listed under the desk only, so a total for the path must leave them out.
    EXPECT_EQ(KitchenInstanceBudget::Total(counts, kPath, {Kind::Flag}), 0u);
}

TEST(KitchenInstanceBudgetTest, AShortPathOrAClassWithoutRoomBoundsTheCounts) {
    const DRMaterail beef = Ingredient(10301, 1);
    const DRMaterail pepper = Ingredient(30101, 3);
    const std::vector<const DRMaterail*> rows{&beef, &pepper};

    KitchenShape shortPath = SceneOne();
    shortPath.PathCells = 2; // 2 slots: never more than two on the path, whatever the burgers
    auto counts = KitchenInstanceBudget::Counts(shortPath, rows);
    // The burgers alone would allow more: 2 burgers with 2 each make 4, cut down to the 2 slots.
    EXPECT_EQ(CountOf(counts, Kind::HamBurgResourceBase, beef.Id(), kPath), 2u);
    EXPECT_EQ(CountOf(counts, Kind::HamburgTop, TypeIds::HamburgTop, kPath), 2u);

    KitchenShape roomy = SceneOne();
    roomy.TopDistance = {2, 2};  // three draws at most
    roomy.Flavour = {0, 0};      // main and auxiliary take up to 4: no flavour is ever drawn
    counts = KitchenInstanceBudget::Counts(roomy, rows);
    // Main and auxiliary can fill all draws of a burger, so flavour is not needed even as the
    // fallback, and its own maximum is 0.
    EXPECT_EQ(CountOf(counts, Kind::HamBurgResourceBase, pepper.Id(), kPath), 0u);
    EXPECT_EQ(CountOf(counts, Kind::HamBurgResourceBase, pepper.Id(), kDesk), 0u);
    // The main class still allows 2 in a burger, so its bound stays at 4 x (2 + 1).
    EXPECT_EQ(CountOf(counts, Kind::HamBurgResourceBase, beef.Id(), kDesk), 12u);

    KitchenShape noPath = SceneOne();
    // An interval of 0 gives no slots and so no burgers, which takes the ingredients and top buns
    // down to 0, on the plates too.
    noPath.ReleaseInterval = 0.0f;
    counts = KitchenInstanceBudget::Counts(noPath, rows);
    EXPECT_EQ(CountOf(counts, Kind::HamBurgResourceBase, beef.Id(), kPath), 0u);
    EXPECT_EQ(CountOf(counts, Kind::HamburgTop, TypeIds::HamburgTop, kDesk), 0u);
    EXPECT_EQ(CountOf(counts, Kind::Plate, TypeIds::Plate, kPath), 4u) << "the fixed kinds stay";
}

} // namespace
} // namespace Vedevuz
