// Tests of the pools the kitchen's owners take the data records of their shows from.
#include "game/kitchen/EntityDataPool.h"
#include "game/kitchen/KitchenData.h"

#include <gtest/gtest.h>

#include <any>
#include <memory>

namespace Vedevuz {
namespace {

// Checks when a pool hands out a record it already owns and when it has to make another. A record
// counts as free once nothing outside the pool holds it, whether through a shared pointer or a
// carrier in user data, so no call gives it back. Size counts the records the pool owns, taken or
// free, which lets the tests tell reuse from growth.
TEST(EntityDataPoolTest, AFreeRecordIsTakenAgainWithNothingOfItsLastShowing) {
    EntityDataPool<HamburgResourceDataBase> pool;
    auto first = pool.Acquire(-1, 2, 3, 4);
    // A raw pointer remembers the address without holding the record, which a second shared
    // pointer would keep from becoming free.
    const HamburgResourceDataBase* const kept = first.get();
    // The default scale is read before it is changed, so the test need not know its value.
    const Vector3 freshScale = first->Scale();
    first->SetPosition({5.0f, 6.0f, 7.0f});
    first->SetScale({9.0f, 9.0f, 9.0f});
    first->UseNativePosition = true;
    first->ParentIsPlate = true;
    // Dropping the last outside pointer is all it takes to free the record.
    first.reset();

    const auto again = pool.Acquire(-8, 101, 0, -9);
    EXPECT_EQ(again.get(), kept);
    EXPECT_EQ(pool.Size(), 1u);
    EXPECT_EQ(again->Id(), -8);
    EXPECT_EQ(again->TypeId(), 101);
    EXPECT_EQ(again->m_WayPathId, 0);
    EXPECT_EQ(again->ParentEntityId, -9);
    EXPECT_EQ(again->Position(), Vector3{});
    EXPECT_EQ(again->Scale(), freshScale);
    EXPECT_FALSE(again->UseNativePosition);
    EXPECT_FALSE(again->ParentIsPlate);
}

TEST(EntityDataPoolTest, PreparedRecordsAreTakenBeforeAnyIsMade) {
    EntityDataPool<FlagData> pool;
    pool.Prepare(3, 0, 0, 0);
    EXPECT_EQ(pool.Size(), 3u);
    // Prepare takes a total to reach, not a number to add: 2 is below the 3 already there.
    pool.Prepare(2, 0, 0, 0);
    EXPECT_EQ(pool.Size(), 3u) << "a pool that keeps enough makes none";
    const auto a = pool.Acquire(-1, 7, -10);
    const auto b = pool.Acquire(-2, 7, -20);
    const auto c = pool.Acquire(-3, 7, -30);
    EXPECT_EQ(pool.Size(), 3u);
    EXPECT_EQ(c->Id(), -3);
    // The prepared records were made with zeros, so -30 shows that Acquire fills in the new
    // arguments.
    EXPECT_EQ(c->ParentId, -30);
    const auto d = pool.Acquire(-4, 7, -40);
    EXPECT_EQ(pool.Size(), 4u) << "past the prepared ones the pool grows as before";
}

TEST(EntityDataPoolTest, ARecordStillHeldOrCarriedIsNeverTakenAgain) {
    EntityDataPool<HamburgResourceDataBase> pool;
    const auto held = pool.Acquire(-1, 1, 0, 0);
    auto carriedRecord = pool.Acquire(-2, 2, 0, 0);
    std::any carried = EntityData::Carry(carriedRecord);
    const HamburgResourceDataBase* const carriedAt = carriedRecord.get();
    carriedRecord.reset(); // only the pending show's carrier holds it now

    const auto third = pool.Acquire(-3, 3, 0, 0);
    EXPECT_NE(third.get(), held.get());
    EXPECT_NE(third.get(), carriedAt);
    // Neither earlier record was free, so a third was made.
    EXPECT_EQ(pool.Size(), 3u);
    EXPECT_EQ(held->Id(), -1);
    EXPECT_EQ(EntityData::From(carried)->Id(), -2) << "a carried record was written over";

    // With the carrier gone the second record is free, and the next Acquire takes it instead of
    // growing to four.
    carried.reset();
    const auto fourth = pool.Acquire(-4, 4, 0, 0);
    EXPECT_EQ(fourth.get(), carriedAt);
    EXPECT_EQ(fourth->Id(), -4);
    EXPECT_EQ(pool.Size(), 3u);
}

} // namespace
} // namespace Vedevuz
