// Tests of how the kitchen's data records travel in user data: a pointer-sized carrier that keeps
// its record alive.
#include "game/kitchen/EntityData.h"

#include <gtest/gtest.h>

#include <any>
#include <memory>

namespace Vedevuz {
namespace {

// A record kind that can be copied, to see that copies are records of their own.
class CopyableData final : public EntityData {
public:
    using EntityData::EntityData;
    CopyableData(const CopyableData&) = default;
};

TEST(EntityDataCarrierTest, ACarriedRecordLivesUntilItsLastCarrierAndHolderAreGone) {
    auto record = std::make_shared<CommonData>(-5, 17);
    record->SetPosition({1.0f, 2.0f, 3.0f});
    const std::weak_ptr<EntityData> watch = record;
    std::any carried = EntityData::Carry(record);
    record.reset(); // the caller lets go once the show is asked for

    ASSERT_FALSE(watch.expired()) << "the request's carrier keeps the record";
    std::any copy = carried; // as the failure event copies the user data
    std::shared_ptr<EntityData> taken = EntityData::From(copy);
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(taken->Id(), -5);
    EXPECT_EQ(taken->TypeId(), 17);
    EXPECT_EQ(taken->Position(), (Vector3{1.0f, 2.0f, 3.0f}));
    EXPECT_EQ(EntityData::From(carried), taken);

    std::any moved = std::move(carried);
    carried.reset();
    copy.reset();
    EXPECT_FALSE(watch.expired()) << "a carrier moved elsewhere still holds";
    moved.reset();
    EXPECT_FALSE(watch.expired()) << "the entity's own shared pointer keeps it";
    taken.reset();
    EXPECT_TRUE(watch.expired()) << "nothing holds the record any more";
}

TEST(EntityDataCarrierTest, UserDataOfOtherKindsGiveNoRecordAndASharedPointerStillDoes) {
    EXPECT_EQ(EntityData::From(std::any()), nullptr);
    EXPECT_EQ(EntityData::From(std::any(7)), nullptr);
    EXPECT_EQ(EntityData::From(std::any(EntityDataCarrier())), nullptr);
    const auto record = std::make_shared<CommonData>(1, 2);
    EXPECT_EQ(EntityData::From(std::any(std::shared_ptr<EntityData>(record))), record);
}

TEST(EntityDataCarrierTest, ACopyOfACarriedRecordIsNotHeldByTheOriginalsCarriers) {
    auto original = std::make_shared<CopyableData>(3, 4);
    const std::weak_ptr<EntityData> watchOriginal = original;
    std::any carried = EntityData::Carry(original);
    auto copy = std::make_shared<CopyableData>(*original);
    const std::weak_ptr<EntityData> watchCopy = copy;

    EXPECT_EQ(EntityData::From(std::any(EntityDataCarrier(copy))), copy);
    carried.reset();
    original.reset();
    EXPECT_TRUE(watchOriginal.expired()) << "the copy took a hold on the original";
    copy.reset();
    EXPECT_TRUE(watchCopy.expired()) << "the copy holds itself";
}

} // namespace
} // namespace Vedevuz
