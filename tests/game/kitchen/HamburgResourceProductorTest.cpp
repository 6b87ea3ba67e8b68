// The ingredient generator: top-bun distances, class limits and forcing, class weights,
// abstention, refill and fetch, configuration errors and repeatability under one seed.
#include "engine/core/Log.h"
#include "game/data/DRMaterail.h"
#include "game/data/DRScene.h"
#include "game/kitchen/EntityTypeIds.h"
#include "game/kitchen/HamburgResourceProductor.h"
#include "game/shell/GameContextFixture.h"
#include "game/shell/TableRows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace Vedevuz {
namespace {

using ClassType = ResourceClass::ClassType;
// Every queue the generator builds is a flat list of ids in which this one closes a burger. The
// tests below recover the burgers by cutting at it, so it must differ from each ingredient id they
// use.
constexpr int kTop = Constant::EntityData::HamburgTop;

// Ingredient ids of the standard table: one always-available ingredient per class.
constexpr int kMain = 10101;
// Each standard id belongs to one class, so the id drawn tells which class was chosen. ClassOf
// relies on that.
constexpr int kAux = 20101;
constexpr int kFlav = 30101;

// The scene cells that the tests vary. The case tables fill them by position (weights, top
// counter, main, auxiliary, flavour) and leave trailing ones at these defaults. All are strings,
// so a changed field order would still compile and quietly shift every case.
struct SceneCells {
    std::string ClassWeight = "1,1,1";
    std::string TopCounter = "2,4";
    std::string Main = "1,2";
    std::string Auxiliary = "1,2";
    std::string Flavour = "1,2";
};

// Cells are matched to columns by position, so the fixed values around the five variable ones must
// keep their places.
std::string Scene(int id, const SceneCells& cells) {
    return ShellTesting::Row({std::to_string(id), "0", "", "2.0", "60", "5", "0.1", "1.0", cells.ClassWeight, "1",
                              cells.TopCounter, cells.Main, cells.Auxiliary, cells.Flavour, "Scene", "10", "scene",
                              "desk", "deskMaterial", "1"});
}

// An ingredient row; unLockType 0 is unlocked without any saved state.
std::string Material(int id, ClassType type, int counter, int weight, int unLockType = 0) {
    // The class is written as its enum number. The ninth and tenth cells carry the abstention
    // counter and the weight, on which the draw tests depend.
    return ShellTesting::Row({std::to_string(id), std::to_string(static_cast<int>(type)), "Name", "Func", "Desc",
                              "image", "1", "10", std::to_string(counter), std::to_string(weight),
                              std::to_string(unLockType), ""});
}

// With one unlocked ingredient per class and a counter of 0, a chosen class always has exactly one
// candidate, so no position stays empty.
std::string StandardMaterials() {
    return Material(kMain, ClassType::Main, 0, 1) + Material(kAux, ClassType::Auxiliary, 0, 1) +
           Material(kFlav, ClassType::Flavour, 0, 1);
}

// Only meaningful for the three standard ids: any other id, a top bun included, counts as flavour.
// Callers therefore split the queue with Burgers first.
ClassType ClassOf(int id) {
    if (id == kMain) return ClassType::Main;
    if (id == kAux) return ClassType::Auxiliary;
    return ClassType::Flavour;
}

// Splits a queue into burgers: the ingredient ids before each top bun.
std::vector<std::vector<int>> Burgers(const std::vector<int>& queue) {
    // Starts with one open burger and opens another at each top bun. For main, top, top this gives
    // {main}, {} and a last empty one, which is dropped: two burgers, the second without
    // ingredients.
    std::vector<std::vector<int>> burgers(1);
    for (int id : queue) {
        if (id == kTop) burgers.emplace_back();
        else burgers.back().push_back(id);
    }
    // The last burger is thrown away below, so ingredients after the final top bun would vanish
    // from the result without this check.
    EXPECT_TRUE(burgers.back().empty()) << "the queue must end with a top bun";
    burgers.pop_back();
    return burgers;
}

// Gives each test the game context, cleared class-wide generator state and a fixed seed. A test
// then creates its tables, builds a generator and reads the queue or the counters.
class ProductorFixture : public ShellTesting::GameContextFixture {
protected:
    void SetUp() override {
        GameContextFixture::SetUp();
        // The top-bun range is kept for the whole class and comes from the first generator that
        // asks, so a test with its own TopCounter would otherwise depend on the tests run before
        // it.
        HamburgResourceProductor::Reset();
        // Fixed draws keep the tests repeatable, notably those that expect every allowed value to
        // turn up within a limited number of batches.
        GameEntry::Rng().Seed(12345);
    }
    void TearDown() override {
        // Undone in the reverse order of SetUp: the generator's state goes while the game context
        // still exists.
        HamburgResourceProductor::Reset();
        GameContextFixture::TearDown();
    }
    // Writes the scene as row 1, the id that the tests pass to the generator. Call it before
    // building one.
    void Tables(const SceneCells& cells, const std::string& materials = StandardMaterials()) {
        CreateTable<DRScene>(Scene(1, cells));
        CreateTable<DRMaterail>(materials);
    }
};

// ---- Top-bun distances ----

struct DistanceCase {
    std::string TopCounter;
    // The distances that must all occur, with no others: min + 1 up to max, or just min + 1 when
    // both are equal.
    std::set<int> Distances;
};

class TopDistanceTest : public ProductorFixture, public ::testing::WithParamInterface<DistanceCase> {};

TEST_P(TopDistanceTest, TopBunsStandAtDistancesFromMinPlusOneToMax) {
    SceneCells cells;
    cells.TopCounter = GetParam().TopCounter;
    // Minimum 0 and a far maximum keep the class limits out of play, so only TopCounter decides
    // the burger lengths.
    cells.Main = cells.Auxiliary = cells.Flavour = "0,100";
    Tables(cells);
    HamburgResourceProductor productor(1, 15);
    std::set<int> seen;
    // 20 batches of 10 burgers give 200 distances, enough under the fixed seed for each allowed
    // one to appear.
    for (int batch = 0; batch < 20; ++batch) {
        // Nothing is fetched here, so the queue keeps growing. An index marks where the new batch
        // begins, and the iterators are taken only after the queue has grown.
        const std::size_t start = productor.MaterialIdQueue().size();
        productor.BatchGenerate();
        const std::vector<int> added(productor.MaterialIdQueue().begin() + static_cast<std::ptrdiff_t>(start),
                                    productor.MaterialIdQueue().end());
        const auto burgers = Burgers(added);
        ASSERT_EQ(burgers.size(), 10u);
        for (std::size_t i = 0; i < burgers.size(); ++i) {
            // The first burger of a batch draws R ingredients, each later one R - 1.
            const int distance = static_cast<int>(burgers[i].size()) + (i == 0 ? 0 : 1);
            EXPECT_TRUE(GetParam().Distances.count(distance)) << "batch " << batch << " burger " << i << ": " << distance;
            seen.insert(distance);
        }
    }
    // The check in the loop rejects distances outside the set; this one also fails when an allowed
    // distance never came up.
    EXPECT_EQ(seen, GetParam().Distances);
}

// "2,4" gives 3 and 4, as the minimum itself is left out. With "3,3" nothing lies between min + 1
// and max, and the distance is 4.
INSTANTIATE_TEST_SUITE_P(Ranges, TopDistanceTest,
                         ::testing::Values(DistanceCase{"2,4", {3, 4}}, DistanceCase{"3,3", {4}},
                                           DistanceCase{"0,0", {1}}, DistanceCase{"0,3", {1, 2, 3}}));

// ---- Class limits ----

TEST_F(ProductorFixture, EveryBurgerKeepsEachClassWithinItsRangeWhenTheRangesFit) {
    SceneCells cells;
    cells.TopCounter = "3,5"; // 4..6 draws in the first burger, 3..5 in later ones
    // The ranges fit each burger: the minima sum to 1 + 1 + 1 = 3, the draws of the shortest
    // burger, and the maxima to 2 + 1 + 3 = 6, which no burger exceeds.
    cells.Main = "1,2";
    cells.Auxiliary = "1,1";
    cells.Flavour = "1,3";
    cells.ClassWeight = "10,1,1"; // main pushes against its maximum, the others need forcing
    Tables(cells);
    HamburgResourceProductor productor(1, 15);
    for (int batch = 0; batch < 10; ++batch) productor.BatchGenerate();
    for (const auto& burger : Burgers(productor.MaterialIdQueue())) {
        // Indexing the map creates a missing class at 0, so a burger without that class fails its
        // minimum check instead of being passed over.
        std::map<ClassType, int> count;
        for (int id : burger) ++count[ClassOf(id)];
        EXPECT_GE(count[ClassType::Main], 1);
        EXPECT_LE(count[ClassType::Main], 2);
        EXPECT_EQ(count[ClassType::Auxiliary], 1);
        EXPECT_GE(count[ClassType::Flavour], 1);
        EXPECT_LE(count[ClassType::Flavour], 3);
    }
}

TEST_F(ProductorFixture, PositionsBeyondAllMaximaAreFlavourPastItsMaximum) {
    SceneCells cells;
    cells.TopCounter = "5,5"; // six draws in the first burger
    // The maxima allow 3 ingredients in all, while the first burger has 6 positions to fill.
    cells.Main = cells.Auxiliary = cells.Flavour = "0,1";
    Tables(cells);
    HamburgResourceProductor productor(1, 15);
    productor.BatchGenerate();
    const auto burgers = Burgers(productor.MaterialIdQueue());
    // Must stop the test on failure, since the loop below indexes positions 3 to 5.
    ASSERT_EQ(burgers[0].size(), 6u);
    std::map<ClassType, int> count;
    for (int id : burgers[0]) ++count[ClassOf(id)];
    EXPECT_EQ(count[ClassType::Main], 1);
    EXPECT_EQ(count[ClassType::Auxiliary], 1);
    // 6 draws less one main and one auxiliary leave 4, three more than the flavour maximum of 1.
    EXPECT_EQ(count[ClassType::Flavour], 4);
    // The first three draws use up one of each class in some order. From index 3 on every class is
    // full, and flavour is the fallback.
    for (std::size_t i = 3; i < 6; ++i) EXPECT_EQ(burgers[0][i], kFlav) << i;
}

// ---- Class choice: forcing and weights (first choice of a fresh burger) ----

struct ClassCase {
    const char* Name;
    SceneCells Cells;
    // Compared with the sum of the minima not yet met. When the two are equal, a class that is
    // still short is forced.
    int RemainCount;
    ClassType Expected;
};

class ClassChoiceTest : public ProductorFixture, public ::testing::WithParamInterface<ClassCase> {};

TEST_P(ClassChoiceTest, ChoosesTheExpectedClass) {
    Tables(GetParam().Cells);
    // A new generator has counted nothing, so each class still lacks its whole minimum.
    HamburgResourceProductor productor(1, 15);
    const auto chosen = productor.NextClassType(GetParam().RemainCount);
    // Guards the dereference below, as the choice comes back as an optional.
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(*chosen, GetParam().Expected);
    // The chosen class is counted.
    const int counts[] = {productor.GetMMCount(), productor.GetMACount(), productor.GetMFCount()};
    // The array follows the enum values less one: main at 0, auxiliary at 1, flavour at 2. The
    // order of the three getters must match it.
    EXPECT_EQ(counts[static_cast<int>(GetParam().Expected) - 1], 1);
    // A sum of 1 shows that the other two classes stayed at 0.
    EXPECT_EQ(counts[0] + counts[1] + counts[2], 1);
}

// Each case leaves a single possible class, so no result hangs on the random draw. In
// TwoPartWeightsMeanEqualWeights the forced main class proves that "0,0" is not read as zero
// weights: a total of 0 would have given flavour, as in ForcedClassOfWeightZeroGivesFlavour.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClassChoiceTest,
    ::testing::Values(
        // need (2) equals remainCount: forced.
        ClassCase{"NeedEqualToRemainForces", {"1,5,5", "2,4", "2,3", "0,1", "0,1"}, 2, ClassType::Main},
        // need (2) below remainCount: free choice by weight.
        ClassCase{"NeedBelowRemainDoesNotForce", {"0,1,0", "2,4", "2,3", "0,1", "0,1"}, 3, ClassType::Auxiliary},
        // Main and Auxiliary both short: the later one (Auxiliary) is forced.
        ClassCase{"LastShortClassIsForced", {"1,1,1", "2,4", "1,1", "1,1", "0,1"}, 2, ClassType::Auxiliary},
        ClassCase{"FlavourShortWinsOverAll", {"5,5,1", "2,4", "1,1", "1,1", "1,1"}, 3, ClassType::Flavour},
        // A forced class of weight 0 gives a total of 0: Flavour.
        ClassCase{"ForcedClassOfWeightZeroGivesFlavour", {"0,5,5", "2,4", "1,1", "0,1", "0,1"}, 1, ClassType::Flavour},
        // Two or four parts: no weight list, every allowed class weighs 1 (Main is forced here).
        ClassCase{"TwoPartWeightsMeanEqualWeights", {"0,0", "2,4", "2,3", "0,1", "0,1"}, 2, ClassType::Main},
        ClassCase{"FourPartWeightsMeanEqualWeights", {"0,0,0,0", "2,4", "2,3", "0,1", "0,1"}, 2, ClassType::Main},
        // A class whose maximum is reached (0 here) leaves the allowed set.
        ClassCase{"ClassesAtMaximumAreLeftOut", {"1,1,1", "2,4", "0,0", "0,1", "0,0"}, 5, ClassType::Auxiliary}),
    [](const ::testing::TestParamInfo<ClassCase>& param) { return std::string(param.param.Name); });

// ---- Abstention ----

class AbstentionTest : public ProductorFixture, public ::testing::WithParamInterface<int> {};

// Two main ingredients compete, one with the counter under test and one that never sits out. With
// counter 3, the held one is missing from the 2 draws after its own and may return at the third.
TEST_P(AbstentionTest, IngredientSitsOutCounterMinusOneDrawsOfItsClass) {
    const int counter = GetParam();
    constexpr int kHeld = 10101;
    constexpr int kOther = 10102;
    SceneCells cells;
    // Only main has a weight and a maximum above 0, so each draw is of that class, and 1000 is out
    // of reach for the draws made here.
    cells.ClassWeight = "1,0,0";
    cells.Main = "0,1000";
    cells.Auxiliary = cells.Flavour = "0,0";
    Tables(cells, Material(kHeld, ClassType::Main, counter, 1) + Material(kOther, ClassType::Main, 0, 1));
    HamburgResourceProductor productor(1, 15);
    // One full draw: the class choice and then the pick, which together age the class's counters
    // by one. A missing row yields 0, which matches neither id, so the caller's comparison fails
    // too.
    const auto draw = [&productor]() {
        EXPECT_EQ(productor.NextClassType(1000), ClassType::Main);
        const DRMaterail* row = productor.NextMaterail(ClassType::Main);
        EXPECT_NE(row, nullptr);
        return row != nullptr ? row->Id() : 0;
    };

    // Caps the search, so that an ingredient that never comes up fails the test instead of hanging
    // it.
    int guard = 0;
    while (draw() != kHeld) ASSERT_LT(++guard, 200) << "the held ingredient is never drawn";
    // A reference to the generator's own map: later draws show through it without asking again.
    const auto& map = productor.MaterialAbstentionCounter();
    ASSERT_EQ(map.count(kHeld), 1u);
    EXPECT_EQ(map.at(kHeld), (MaterialCount{ClassType::Main, 0}));

    // With counter 1 the loop does not run, as the ingredient may be drawn again at once. With
    // counter 5 it checks the counts 1 to 4.
    for (int i = 1; i < counter; ++i) {
        EXPECT_EQ(draw(), kOther) << "draw " << i << " after it was generated";
        ASSERT_EQ(map.count(kHeld), 1u);
        EXPECT_EQ(map.at(kHeld).Count, i);
    }
    // Eligible again at the counter-th draw: the entry goes, and comes back at 0 only if chosen.
    const int id = draw();
    if (id == kHeld) EXPECT_EQ(map.at(kHeld).Count, 0);
    else EXPECT_EQ(map.count(kHeld), 0u);
    EXPECT_EQ(map.count(kOther), 0u) << "Counter 0 never sits out";
}

INSTANTIATE_TEST_SUITE_P(Counters, AbstentionTest, ::testing::Values(1, 2, 3, 5));

TEST_F(ProductorFixture, AbstentionCountsAgeOnlyWithDrawsOfTheirOwnClass) {
    // A counter of 3 keeps the entry in the map through the single step made below.
    Tables(SceneCells{}, Material(kMain, ClassType::Main, 3, 1));
    HamburgResourceProductor productor(1, 15);
    ASSERT_NE(productor.NextMaterail(ClassType::Main), nullptr);
    // Ageing the two other classes must leave the main entry at 0; only the call with its own
    // class moves it to 1.
    productor.InCreaseAbstentionCounter(ClassType::Auxiliary);
    productor.InCreaseAbstentionCounter(ClassType::Flavour);
    EXPECT_EQ(productor.MaterialAbstentionCounter().at(kMain).Count, 0);
    productor.InCreaseAbstentionCounter(ClassType::Main);
    EXPECT_EQ(productor.MaterialAbstentionCounter().at(kMain).Count, 1);
}

// A counter that ends gives its node to the next one started: that one starts at 0 with its own
// class, whatever the node counted before.
TEST_F(ProductorFixture, ARestartedAbstentionStartsAtZeroInAKeptNode) {
    Tables(SceneCells{}, Material(kMain, ClassType::Main, 2, 1) + Material(kAux, ClassType::Auxiliary, 2, 1));
    HamburgResourceProductor productor(1, 15);
    const auto& map = productor.MaterialAbstentionCounter();
    // From the second round on both ingredients already have an entry, so the restart is tested on
    // used nodes and not only on new ones.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        const DRMaterail* main = productor.NextMaterail(ClassType::Main);
        ASSERT_NE(main, nullptr);
        EXPECT_EQ(main->Id(), kMain);
        EXPECT_EQ(map.at(kMain), (MaterialCount{ClassType::Main, 0}));
        // Two steps bring the count up to the ingredient's counter of 2, which makes it eligible
        // again for the next round.
        productor.InCreaseAbstentionCounter(ClassType::Main);
        productor.InCreaseAbstentionCounter(ClassType::Main);
        EXPECT_EQ(map.at(kMain).Count, 2);
        // The main counter ends here (its node kept); the auxiliary one starts, or starts again.
        const DRMaterail* aux = productor.NextMaterail(ClassType::Auxiliary);
        ASSERT_NE(aux, nullptr);
        EXPECT_EQ(map.at(kAux), (MaterialCount{ClassType::Auxiliary, 0}));
        EXPECT_EQ(map.at(kMain).Count, 2) << "another class's draw leaves it";
        productor.InCreaseAbstentionCounter(ClassType::Auxiliary);
        productor.InCreaseAbstentionCounter(ClassType::Auxiliary);
    }
    // Three rounds of ending and restarting leave one entry for each ingredient, with none doubled
    // or left over.
    EXPECT_EQ(map.size(), 2u);
}

TEST_F(ProductorFixture, NoCandidateLogsAndLeavesThePositionEmpty) {
    SceneCells cells;
    cells.ClassWeight = "1,0,1";
    cells.TopCounter = "1,1"; // two draws in the first burger
    cells.Main = "0,1000";
    cells.Auxiliary = "0,0";
    cells.Flavour = "0,0";
    // The only main ingredient sits out after being drawn; the flavour one is locked.
    Tables(cells, Material(kMain, ClassType::Main, 3, 1) + Material(kFlav, ClassType::Flavour, 0, 1, 1));
    // Declared before the sink, whose callback holds a reference to it, so it outlives the sink.
    std::vector<std::pair<LogLevel, std::string>> lines;
    ScopedLogSink sink([&lines](LogLevel level, const std::string& message) { lines.emplace_back(level, message); });

    HamburgResourceProductor productor(1, 15);
    // The flavour row exists but is locked, so this direct request finds no candidate and logs the
    // first of the expected messages.
    EXPECT_EQ(productor.NextMaterail(ClassType::Flavour), nullptr);
    productor.BatchGenerate();
    const auto burgers = Burgers(productor.MaterialIdQueue());
    ASSERT_EQ(burgers.size(), 10u);
    EXPECT_EQ(burgers[0], std::vector<int>{kMain}) << "the second draw has no candidate";
    // The batch makes 2 + 9 = 11 draws. With counter 3 the ingredient comes up at draws 1, 4, 7
    // and 10, each time restarting at 0, and draw 11 ages it to 1.
    EXPECT_EQ(productor.MaterialAbstentionCounter().at(kMain).Count, 1);
    int noMaterial = 0;
    for (const auto& [level, message] : lines)
        if (message == "不会产生材料") {
            ++noMaterial;
            EXPECT_EQ(level, LogLevel::Info);
        }
    // One message from the direct flavour request and at least one from the empty second position.
    EXPECT_GE(noMaterial, 2);
}

// ---- Queue refill and fetch ----

TEST_F(ProductorFixture, NextMaterialIdRefillsOnlyBelowTheBatchCount) {
    SceneCells cells;
    cells.TopCounter = "1,1"; // a batch is 2 + 9 draws and 10 top buns: 21 ids
    cells.Main = cells.Auxiliary = cells.Flavour = "0,5";
    Tables(cells);
    HamburgResourceProductor productor(1, 15);
    ASSERT_TRUE(productor.NextMaterialId().has_value());
    // The queue was empty, so a batch of 21 was generated and its head taken.
    EXPECT_EQ(productor.MaterialIdQueue().size(), 20u);
    while (productor.MaterialIdQueue().size() > 15) ASSERT_TRUE(productor.NextMaterialId().has_value());
    // 15 queued: no refill.
    const int head = productor.MaterialIdQueue().front();
    // The head is read before the call because fetching removes it. Comparing the optional with an
    // int also fails when nothing is returned.
    EXPECT_EQ(productor.NextMaterialId(), head);
    EXPECT_EQ(productor.MaterialIdQueue().size(), 14u);
    // 14 queued: a batch is appended behind them before the head is taken.
    const int nextHead = productor.MaterialIdQueue().front();
    EXPECT_EQ(productor.NextMaterialId(), nextHead);
    // 14 + 21 - 1 = 34.
    EXPECT_EQ(productor.MaterialIdQueue().size(), 14u + 21u - 1u);
    EXPECT_EQ(productor.MaterialIdQueue().back(), kTop);
}

TEST_F(ProductorFixture, BatchFetchReturnsTheHeadInQueueOrder) {
    SceneCells cells;
    cells.TopCounter = "1,1";
    Tables(cells);
    HamburgResourceProductor generated(1, 15);
    generated.BatchGenerate();
    // Copies the first 15 of the 21 generated ids, to compare with what the second generator hands
    // out.
    const std::vector<int> expected(generated.MaterialIdQueue().begin(), generated.MaterialIdQueue().begin() + 15);

    // SetUp seeded the first generator's draws; the same seed makes the second one repeat them.
    GameEntry::Rng().Seed(12345);
    HamburgResourceProductor fetched(1, 15);
    EXPECT_EQ(fetched.BatchFetch(), expected);
    EXPECT_EQ(fetched.MaterialIdQueue().size(), 21u - 15u);
}

TEST_F(ProductorFixture, BatchFetchFillsACountLargerThanOneBatchWithWholeBatches) {
    SceneCells cells;
    cells.TopCounter = "0,0"; // a batch is 1 draw and 10 top buns: 11 ids
    cells.Main = cells.Auxiliary = cells.Flavour = "0,5";
    Tables(cells);
    HamburgResourceProductor productor(1, 15);
    const std::vector<int> ids = productor.BatchFetch();
    EXPECT_EQ(ids.size(), 15u);
    // One batch of 11 cannot cover 15, so two are generated: 22 ids, of which 7 stay queued.
    EXPECT_EQ(productor.MaterialIdQueue().size(), 22u - 15u);
    EXPECT_EQ(productor.MaterialIdQueue().back(), kTop);
}

TEST_F(ProductorFixture, ABatchCountOfZeroStillHandsOutIds) {
    SceneCells cells;
    Tables(cells);
    // A queue length is never below 0, so an empty queue has to cause a refill by itself for the
    // next call to return an id.
    HamburgResourceProductor productor(1, 0);
    EXPECT_TRUE(productor.NextMaterialId().has_value());
    // Ids are still queued from the refill above, yet a fetch of 0 takes none.
    EXPECT_TRUE(productor.BatchFetch().empty());
}

// ---- Configuration errors ----

struct ConfigCase {
    const char* Name;
    // Id given to the scene row. The generator asks for scene 1, so 2 leaves it without a row.
    int SceneId;
    SceneCells Cells;
    // Text that at least one error message must contain; the rest of the message is free.
    const char* Message;
};

class ConfigErrorTest : public ProductorFixture, public ::testing::WithParamInterface<ConfigCase> {};

TEST_P(ConfigErrorTest, GeneratesNothingAndSaysWhy) {
    CreateTable<DRScene>(Scene(GetParam().SceneId, GetParam().Cells));
    CreateTable<DRMaterail>(StandardMaterials());
    std::vector<std::string> errors;
    ScopedLogSink sink([&errors](LogLevel level, const std::string& message) {
        if (level == LogLevel::Error) errors.push_back(message);
    });
    // Built after the sink, so errors raised as early as the constructor are collected too.
    HamburgResourceProductor productor(1, 15);
    EXPECT_EQ(productor.NextMaterialId(), std::nullopt);
    EXPECT_TRUE(productor.BatchFetch().empty());
    EXPECT_TRUE(productor.MaterialIdQueue().empty());
    bool found = false;
    for (const std::string& message : errors) found = found || message.find(GetParam().Message) != std::string::npos;
    EXPECT_TRUE(found) << "no error containing: " << GetParam().Message;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ConfigErrorTest,
    ::testing::Values(
        ConfigCase{"NoSceneRow", 2, {}, "no row with Id 1"},
        ConfigCase{"TopCounterOnePart", 1, {"1,1,1", "3"}, "HamburgTopCounter '3'"},
        ConfigCase{"TopCounterMinBelowZero", 1, {"1,1,1", "-1,2"}, "HamburgTopCounter '-1,2'"},
        ConfigCase{"TopCounterMaxBelowMin", 1, {"1,1,1", "4,2"}, "HamburgTopCounter '4,2'"},
        ConfigCase{"MainRangeMissing", 1, {"1,1,1", "2,4", "1"}, "主材、辅材和调料的数量必须配置在场景配置文件"},
        ConfigCase{"FlavourRangeMissing", 1, {"1,1,1", "2,4", "1,2", "1,2", ""}, "FlavourResCount ''"}),
    [](const ::testing::TestParamInfo<ConfigCase>& param) { return std::string(param.param.Name); });

// ---- Class-wide state and repeatability ----

TEST_F(ProductorFixture, TheTopBunRangeComesFromTheFirstGeneratorThatAsks) {
    SceneCells first;
    first.TopCounter = "3,3";
    SceneCells second;
    second.TopCounter = "0,0";
    CreateTable<DRScene>(Scene(1, first) + Scene(2, second));
    CreateTable<DRMaterail>(StandardMaterials());
    HamburgResourceProductor one(1, 15);
    HamburgResourceProductor two(2, 15);
    // The first to ask sets the range for the class: one stores its 3,3, and two gets the same
    // although its own row says 0,0. Asking two first would turn the result round.
    EXPECT_EQ(one.GetHamburgTopRange(), (HbRange{3, 3}));
    EXPECT_EQ(two.GetHamburgTopRange(), (HbRange{3, 3}));
    ASSERT_NE(two.GetDRScene(), nullptr);
    // Only the range is shared; each generator keeps its own scene row.
    EXPECT_EQ(two.GetDRScene()->Id(), 2);
}

TEST_F(ProductorFixture, TheSameSeedGivesTheSameSequence) {
    SceneCells cells;
    cells.ClassWeight = "5,3,2";
    // A second ingredient per class, with its own weight and counter, brings the pick within a
    // class and the abstention into the sequence as well as the class choice.
    Tables(cells, StandardMaterials() + Material(10102, ClassType::Main, 3, 4) +
                      Material(20102, ClassType::Auxiliary, 2, 2) + Material(30102, ClassType::Flavour, 4, 3));
    // Seeds before building the generator, so each run starts from the same random state with an
    // empty queue and no counters.
    const auto run = [](std::uint64_t seed) {
        GameEntry::Rng().Seed(seed);
        HamburgResourceProductor productor(1, 15);
        std::vector<int> ids;
        // 200 ids span several refills. -1 marks a call that returned nothing; the last check
        // makes sure there was none.
        for (int i = 0; i < 200; ++i) ids.push_back(productor.NextMaterialId().value_or(-1));
        return ids;
    };
    const std::vector<int> first = run(99);
    EXPECT_EQ(run(99), first);
    // Without this, a generator that ignored the seed would pass the comparison above.
    EXPECT_NE(run(100), first);
    EXPECT_EQ(std::count(first.begin(), first.end(), -1), 0);
}

} // namespace
} // namespace Vedevuz
