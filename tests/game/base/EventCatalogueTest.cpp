// The game's event kinds: identities, pooled reuse without clearing, and delivery order.
#include "game/base/events/AnimationBaseArgs.h"
#include "game/base/events/ChildEntityShownArgs.h"
#include "game/base/events/ConveyorTickEvent.h"
#include "game/base/events/CookingEndArgs.h"
#include "game/base/events/CurrencyOperateEventArgs.h"
#include "game/base/events/EventEnums.h"
#include "game/base/events/ExhaustCompletedArgs.h"
#include "game/base/events/ExitEventArgs.h"
#include "game/base/events/GameStartEventArgs.h"
#include "game/base/events/HRGotEndPointArgs.h"
#include "game/base/events/InputEndArgs.h"
#include "game/base/events/PlateChildShownArgs.h"
#include "game/base/events/ProductBoughtArgs.h"
#include "game/base/events/SDKEventArgs.h"
#include "game/base/events/StartAnimationCompletedArgs.h"
#include "game/base/events/SucEffectFinishedArgs.h"
#include "game/base/events/TimesUpArgs.h"
#include "game/shell/GameContextFixture.h"

#include <gtest/gtest.h>

#include <set>

namespace Vedevuz {
namespace {

// Checks the event kinds through the pool that GameEntry hands out. A test takes a record with
// Acquire, fills it and queues it with Fire, and handlers see it when Update runs. Update also
// returns the record to the pool with its fields untouched, so the next Acquire of that kind may
// carry old values. The handlers here therefore copy what they need or only count calls. The last
// test needs none of this and pins the numbers and names of the enums.
class EventCatalogueTest : public ShellTesting::GameContextFixture {
protected:
    EventPool& Events() { return GameEntry::Event(); }
};

TEST_F(EventCatalogueTest, EveryKindHasItsOwnStableId) {
    // One entry per kind under test. The set below drops duplicates, so if two of the 16 kinds
    // shared an id it would hold 15 values and the size comparison would fail.
    const int ids[] = {
        AnimationBaseArgs::EventId(),   CookingEndArgs::EventId(),      PlateChildShownArgs::EventId(),
        CurrencyOperateEventArgs::EventId(), ProductBoughtArgs::EventId(), SDKEventArgs::EventId(),
        ChildEntityShownArgs::EventId(), ConveyorTickEvent::EventId(),  ExhaustCompletedArgs::EventId(),
        HRGotEndPointArgs::EventId(),    InputEndArgs::EventId(),       SucEffectFinishedArgs::EventId(),
        ExitEventArgs::EventId(),        GameStartEventArgs::EventId(), StartAnimationCompletedArgs::EventId(),
        TimesUpArgs::EventId(),
    };
    EXPECT_EQ(std::set<int>(std::begin(ids), std::end(ids)).size(), std::size(ids));
    // Handlers are subscribed by the static EventId while a record in hand is asked through Id, so
    // both must give the same number. A fresh instance of two kinds is compared.
    EXPECT_EQ(CookingEndArgs().Id(), CookingEndArgs::EventId());
    EXPECT_EQ(TimesUpArgs().Id(), TimesUpArgs::EventId());
}

TEST_F(EventCatalogueTest, APooledCookingEndRecordReusedForAFailureKeepsItsOldPlateAndIds) {
    std::vector<CookingEndArgs> seen;
    // The downcast holds because the handler is subscribed under the id of CookingEndArgs alone.
    // The record is copied into seen, since a stored pointer would show the second round's values
    // once the record is reused.
    Events().Subscribe(CookingEndArgs::EventId(), [&seen](const void*, const GameEventArgs& e) {
        seen.push_back(static_cast<const CookingEndArgs&>(e));
    });
    char plateStandIn = 0;
    auto* plate = reinterpret_cast<Plate*>(&plateStandIn); // never dereferenced

    // Round one fills all three fields and runs to the end. The Update matters: until it has
    // delivered the record, the pool cannot hand the same one out again.
    auto& first = Events().Acquire<CookingEndArgs>();
    first.MakingFlag = MakingFlag::Perfect;
    first.Plate = plate;
    first.HamburgResTypeIds = {101, 7, 3};
    Events().Fire(this, first);
    Events().Update();

    auto& second = Events().Acquire<CookingEndArgs>();
    EXPECT_EQ(&second, &first) << "the pool hands the same record out again";
    // Only the flag changes here, so the second delivery carries Failure together with the plate
    // and {101, 7, 3} of the first. A handler must look at MakingFlag before it relies on the
    // other fields.
    second.MakingFlag = MakingFlag::Failure; // a failure writes no other field
    Events().Fire(this, second);
    Events().Update();

    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].MakingFlag, MakingFlag::Failure);
    EXPECT_EQ(seen[1].Plate, plate);
    EXPECT_EQ(seen[1].HamburgResTypeIds, (std::vector<int>{101, 7, 3}));
    // Two rounds were fired but one object was created, which confirms the reuse by count as well
    // as by address.
    EXPECT_EQ(Events().References().CreatedCount<CookingEndArgs>(), 1u);
}

TEST_F(EventCatalogueTest, RecordsOfDifferentKindsFiredInOneFrameArriveInFiringOrder) {
    std::vector<std::pair<std::string, const void*>> order;
    // Builds a handler that notes its own name and the sender. The name is captured by value
    // because the parameter is gone once record returns, while order is the test's own vector,
    // shared by the three handlers.
    const auto record = [&order](const char* name) {
        return [&order, name](const void* sender, const GameEventArgs&) { order.emplace_back(name, sender); };
    };
    // The subscription order differs from the firing order below on purpose. Delivery grouped by
    // subscription would give HRGotEndPoint twice, then InputEnd, then ConveyorTick, and the
    // comparison would fail.
    Events().Subscribe(HRGotEndPointArgs::EventId(), record("HRGotEndPoint"));
    Events().Subscribe(InputEndArgs::EventId(), record("InputEnd"));
    Events().Subscribe(ConveyorTickEvent::EventId(), record("ConveyorTick"));
    // These two serve only as distinct addresses, so that the sender passed to Fire can be
    // recognised on arrival. Their values are never read.
    const int conveyor = 0;
    const int ingredient = 0;

    Events().Fire(&conveyor, Events().Acquire<InputEndArgs>());
    Events().Fire(&ingredient, Events().Acquire<HRGotEndPointArgs>());
    Events().Fire(&conveyor, Events().Acquire<ConveyorTickEvent>());
    // The first HRGotEndPointArgs is still queued at this point, so two records of one kind wait
    // in the same frame, with another kind between them.
    Events().Fire(&ingredient, Events().Acquire<HRGotEndPointArgs>());
    EXPECT_TRUE(order.empty()) << "queued until the next update";
    Events().Update();

    const std::vector<std::pair<std::string, const void*>> expected = {
        {"InputEnd", &conveyor}, {"HRGotEndPoint", &ingredient}, {"ConveyorTick", &conveyor}, {"HRGotEndPoint", &ingredient}};
    EXPECT_EQ(order, expected);
}

TEST_F(EventCatalogueTest, ARecordWithoutHandlerIsDroppedAndGoesBackToThePool) {
    auto& args = Events().Acquire<AnimationBaseArgs>();
    args.EventType = AnimationEventType::TipsClosed;
    Events().Fire(this, args);
    Events().Update();
    // With no handler subscribed the Update still has to release the record. A count above zero
    // would mean that unheard events pile up outside the pool.
    EXPECT_EQ(Events().References().InUseCount<AnimationBaseArgs>(), 0u);

    int calls = 0;
    const int token = Events().Subscribe(AnimationBaseArgs::EventId(), [&calls](const void*, const GameEventArgs&) { ++calls; });
    Events().Update();
    // Subscribing after the drop brings nothing back, because the queue was already emptied by the
    // Update before it.
    EXPECT_EQ(calls, 0) << "the dropped record is not delivered later";
    // A handler unsubscribed (its owner closed) before delivery drops the record too.
    Events().Fire(this, Events().Acquire<AnimationBaseArgs>());
    // Fire came first, so the record is already queued while its handler goes away. That calls
    // stays 0 shows that handlers are looked up at delivery and not when the event is fired.
    Events().Unsubscribe(AnimationBaseArgs::EventId(), token);
    Events().Update();
    EXPECT_EQ(calls, 0);
}

TEST(EventEnums, ValuesAndNames) {
    const std::pair<MakingFlag, const char*> flags[] = {
        {MakingFlag::UnKnown, "UnKnown"}, {MakingFlag::Breaking, "Breaking"},   {MakingFlag::Successful, "Successful"},
        {MakingFlag::Perfect, "Perfect"}, {MakingFlag::Failure, "Failure"},     {MakingFlag::CrazyPerfect, "CrazyPerfect"},
    };
    // The array lists the flags in numeric order, so expected runs from 0 for UnKnown to 5 for
    // CrazyPerfect. Moving a flag in the enum or in the array breaks the match.
    int expected = 0;
    for (const auto& [flag, name] : flags) {
        EXPECT_EQ(static_cast<int>(flag), expected++);
        EXPECT_STREQ(MakingFlagName(flag), name);
    }
    // 9 lies outside the range 0 to 5 and must still give a printable text instead of a null
    // pointer.
    EXPECT_STREQ(MakingFlagName(static_cast<MakingFlag>(9)), "Unnamed");
    // Single values are pinned along the enum, so an enumerator inserted ahead of one of them
    // shifts its number and shows up here.
    EXPECT_EQ(static_cast<int>(AnimationEventType::DoorClosed), 1);
    EXPECT_EQ(static_cast<int>(AnimationEventType::ResultFormClosedRestartGame), 9);
    EXPECT_EQ(static_cast<int>(AnimationEventType::GuideFormClosed), 12);
    EXPECT_EQ(static_cast<int>(SDKEventType::AdCompleted), 0);
}

} // namespace
} // namespace Vedevuz
