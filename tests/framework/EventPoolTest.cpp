// The event pool: queued delivery order, records fired during delivery, handlers changing during
// delivery, dropping, clearing, and reuse of pooled records.
#include "engine/core/Log.h"
#include "framework/event/EventPool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Vedevuz {
namespace {

// Drives the event pool from outside: a test takes a record with Acquire, fills it in, hands it
// over with Fire or FireNow and runs Update, then compares what the handlers wrote down. Handlers
// append to the fixture's list of strings, so one comparison checks both what arrived and in which
// order. The in-use and created counts of the pool's records show whether records went back and
// were reused. The last two tests leave events out and work on a ReferencePool alone.
class OrderArgs : public GameEventBase<OrderArgs> {
public:
    std::string Text;
    int Count = 0;
};

class TickArgs : public GameEventBase<TickArgs> {
public:
    int Tick = 0;
};

// Overrides Clear with a value that neither the initializer (0) nor the firer (42) leaves behind,
// so a -1 seen at the next Acquire can only come from Clear.
class ClearedArgs : public GameEventBase<ClearedArgs> {
public:
    int Value = 0;
    void Clear() override { Value = -1; }
};

// GoogleTest builds a new fixture for each test, so every test starts with no handlers and an
// empty list. Many handlers capture a test's locals by reference, so nothing may be delivered
// after the test body has ended.
class EventPoolTest : public testing::Test {
protected:
    // Sets Text only: a reused record still carries the Count of its earlier use. The record is
    // handed over at Fire, so it is not touched afterwards.
    void FireOrder(const std::string& text, const void* sender = nullptr) {
        auto& e = pool.Acquire<OrderArgs>();
        e.Text = text;
        pool.Fire(sender, e);
    }
    void FireTick(int tick) {
        auto& e = pool.Acquire<TickArgs>();
        e.Tick = tick;
        pool.Fire(nullptr, e);
    }
    // Returns the token that Unsubscribe needs. The tag is captured by copy because the handler
    // outlives this call, and the cast holds because the handler is subscribed under the id of
    // OrderArgs itself.
    int RecordOrders(const std::string& tag) {
        return pool.Subscribe(OrderArgs::EventId(), [this, tag](const void*, const GameEventArgs& e) {
            seen.push_back(tag + ":" + static_cast<const OrderArgs&>(e).Text);
        });
    }

    EventPool pool;
    std::vector<std::string> seen;
};

// Subscribers name a kind by its type, while a handler gets a record as a GameEventArgs, so the id
// asked of the type and the id asked of an instance must agree.
TEST_F(EventPoolTest, KindsHaveDistinctStableIds) {
    EXPECT_NE(OrderArgs::EventId(), TickArgs::EventId());
    EXPECT_EQ(OrderArgs::EventId(), EventIdOf<OrderArgs>());
    EXPECT_EQ(OrderArgs().Id(), OrderArgs::EventId());
    EXPECT_GT(OrderArgs::EventId(), 0);
}

TEST_F(EventPoolTest, QueuedRecordsArriveAtUpdateInFiringOrderToHandlersInSubscriptionOrder) {
    // Only the address counts: the sender travels as an untyped pointer and is compared by
    // identity.
    const int sender = 0;
    RecordOrders("first");
    pool.Subscribe(TickArgs::EventId(), [&](const void* from, const GameEventArgs& e) {
        EXPECT_EQ(from, nullptr);
        seen.push_back("tick:" + std::to_string(static_cast<const TickArgs&>(e).Tick));
    });
    pool.Subscribe(OrderArgs::EventId(), [&](const void* from, const GameEventArgs& e) {
        EXPECT_EQ(from, &sender);
        seen.push_back("second:" + static_cast<const OrderArgs&>(e).Text);
    });

    FireOrder("burger", &sender);
    // The tick sits between two orders to show that the kinds share one queue. With a queue for
    // each kind, tick:7 would come before or after both orders.
    FireTick(7);
    FireOrder("fries", &sender);
    EXPECT_TRUE(seen.empty()); // the firer's code runs before any handler
    EXPECT_EQ(pool.QueuedCount(), 3u);

    pool.Update();
    EXPECT_EQ(seen, (std::vector<std::string>{"first:burger", "second:burger", "tick:7", "first:fries", "second:fries"}));
    EXPECT_EQ(pool.QueuedCount(), 0u);
    EXPECT_EQ(pool.References().InUseCount<OrderArgs>(), 0u);
}

// A handler may fire its own kind without keeping one Update running for ever: what it fires is
// left for the next call, even though "second" was still waiting at that moment.
TEST_F(EventPoolTest, RecordFiredDuringDeliveryArrivesAtTheNextUpdate) {
    pool.Subscribe(OrderArgs::EventId(), [&](const void*, const GameEventArgs& e) {
        const auto& order = static_cast<const OrderArgs&>(e);
        seen.push_back(order.Text);
        if (order.Text == "first") FireOrder("follow-up");
    });
    FireOrder("first");
    FireOrder("second");
    pool.Update();
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(pool.QueuedCount(), 1u);
    pool.Update();
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "second", "follow-up"}));
}

// The queue keeps its list between updates: over many rounds, with records fired during
// delivery and an update run from inside a handler, each record arrives exactly once, in order.
TEST_F(EventPoolTest, EveryRecordArrivesOnceAcrossRoundsAndNestedUpdates) {
    // Round 0 traced: a0 queues later0; b0 queues inner0 and runs its own Update, which delivers
    // c0, later0 and inner0 while b0's handler is still running. The outer Update then finds
    // nothing left, so the order is a0, b0, c0, later0, inner0.
    pool.Subscribe(OrderArgs::EventId(), [&](const void*, const GameEventArgs& e) {
        const std::string text = static_cast<const OrderArgs&>(e).Text;
        seen.push_back(text);
        // Neither "later" nor "inner" begins with a or b, so the follow-ups fire nothing
        // themselves and each round comes to an end.
        if (text.starts_with("a")) FireOrder("later" + text.substr(1));
        if (text.starts_with("b")) {
            FireOrder("inner" + text.substr(1));
            pool.Update(); // delivers c and inner, which were queued
        }
    });
    std::vector<std::string> expected;
    for (int round = 0; round < 50; ++round) {
        const std::string n = std::to_string(round);
        FireOrder("a" + n);
        FireOrder("b" + n);
        FireOrder("c" + n);
        pool.Update();
        // b's own update delivers what was queued then: c, and the follow-up that a fired.
        for (const std::string& text : {"a" + n, "b" + n, "c" + n, "later" + n, "inner" + n}) expected.push_back(text);
        // The list grows over all rounds, so one wrong round would make every later one fail too;
        // ASSERT stops at the first.
        ASSERT_EQ(seen, expected) << "round " << round;
        ASSERT_EQ(pool.QueuedCount(), 0u) << "round " << round;
    }
    pool.Update();
    EXPECT_EQ(seen, expected) << "nothing is delivered twice";
    EXPECT_EQ(pool.References().InUseCount<OrderArgs>(), 0u);
}

TEST_F(EventPoolTest, RecordWithoutHandlerIsDroppedAndReleased) {
    FireTick(1);
    pool.Update();
    EXPECT_EQ(pool.QueuedCount(), 0u);
    // A record that no handler wanted must still go back, or unheard events would use up more
    // records with every update.
    EXPECT_EQ(pool.References().InUseCount<TickArgs>(), 0u);
    // Subscribing later does not bring it back.
    int calls = 0;
    pool.Subscribe(TickArgs::EventId(), [&](const void*, const GameEventArgs&) { ++calls; });
    pool.Update();
    EXPECT_EQ(calls, 0);
}

TEST_F(EventPoolTest, HandlerRemovedDuringDeliveryIsNotCalledAgain) {
    // Captured by reference, because the token is known only after the second Subscribe. The
    // remover comes first in order, so it takes the victim out during "a", before the victim's
    // turn. On "b" it unsubscribes the same token again, which must leave the remaining handler in
    // place.
    int victim = 0;
    int victimCalls = 0;
    pool.Subscribe(OrderArgs::EventId(), [&](const void*, const GameEventArgs&) { pool.Unsubscribe(OrderArgs::EventId(), victim); });
    victim = pool.Subscribe(OrderArgs::EventId(), [&](const void*, const GameEventArgs&) { ++victimCalls; });
    FireOrder("a");
    FireOrder("b");
    pool.Update();
    EXPECT_EQ(victimCalls, 0);
    EXPECT_EQ(pool.HandlerCount(OrderArgs::EventId()), 1);
}

TEST_F(EventPoolTest, HandlerAddedDuringDeliveryIsCalledFromTheNextRecordOn) {
    // The new handlers grow the vector being delivered from, moving the running handler's slot.
    bool added = false;
    pool.Subscribe(OrderArgs::EventId(), [&](const void*, const GameEventArgs& e) {
        const std::string text = static_cast<const OrderArgs&>(e).Text;
        seen.push_back("adder:" + text);
        if (!added) {
            added = true;
            for (int i = 0; i < 32; ++i) pool.Subscribe(TickArgs::EventId(), [](const void*, const GameEventArgs&) {});
            RecordOrders("late");
            for (int i = 0; i < 32; ++i) pool.Subscribe(OrderArgs::EventId(), [](const void*, const GameEventArgs&) {});
        }
        // Runs after 65 subscriptions and still reaches the list through the handler's captures,
        // so the running handler must stay alive while its slot moves.
        seen.push_back("adder-done:" + text);
    });
    FireOrder("a");
    FireOrder("b");
    pool.Update();
    EXPECT_EQ(seen, (std::vector<std::string>{"adder:a", "adder-done:a", "adder:b", "adder-done:b", "late:b"}));
}

TEST_F(EventPoolTest, HandlerMayUnsubscribeItself) {
    int token = 0;
    int calls = 0;
    token = pool.Subscribe(OrderArgs::EventId(), [&](const void*, const GameEventArgs&) {
        ++calls;
        pool.Unsubscribe(OrderArgs::EventId(), token);
    });
    FireOrder("a");
    FireOrder("b");
    pool.Update();
    // "b" was already queued when the handler left, and still does not reach it.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(pool.HandlerCount(OrderArgs::EventId()), 0);
}

TEST_F(EventPoolTest, FireNowDeliversAtOnceAndClearDropsTheQueue) {
    RecordOrders("h");
    FireOrder("queued");
    auto& now = pool.Acquire<OrderArgs>();
    now.Text = "now";
    // Overtakes "queued", which was fired earlier and still waits for an Update.
    pool.FireNow(nullptr, now);
    EXPECT_EQ(seen, std::vector<std::string>{"h:now"});

    pool.Clear();
    pool.Update();
    EXPECT_EQ(seen, std::vector<std::string>{"h:now"});
    EXPECT_EQ(pool.References().InUseCount<OrderArgs>(), 0u);
    // Two records, because "queued" still held the first when "now" was acquired.
    EXPECT_EQ(pool.References().CreatedCount<OrderArgs>(), 2u);
}

TEST_F(EventPoolTest, PooledRecordsAreReusedAndKeepTheirOldValuesUnlessTheyClear) {
    std::vector<int> counts;
    pool.Subscribe(OrderArgs::EventId(), [&](const void*, const GameEventArgs& e) {
        counts.push_back(static_cast<const OrderArgs&>(e).Count);
    });
    for (int i = 0; i < 100; ++i) {
        auto& e = pool.Acquire<OrderArgs>();
        ++e.Count; // the firer forgot to reset: the value of the previous use shows through
        pool.Fire(nullptr, e);
        // Gives the record back before the next Acquire. So a single record goes round 100 times,
        // gaining 1 each time: the first delivery shows 1, the last 100.
        pool.Update();
    }
    EXPECT_EQ(pool.References().CreatedCount<OrderArgs>(), 1u);
    ASSERT_EQ(counts.size(), 100u);
    EXPECT_EQ(counts.back(), 100);

    auto& cleared = pool.Acquire<ClearedArgs>();
    cleared.Value = 42;
    pool.Fire(nullptr, cleared);
    pool.Update();
    EXPECT_EQ(pool.Acquire<ClearedArgs>().Value, -1);

    // Three in one frame need three records, which later frames reuse.
    for (int frame = 0; frame < 5; ++frame) {
        for (int i = 0; i < 3; ++i) FireTick(i);
        pool.Update();
    }
    EXPECT_EQ(pool.References().CreatedCount<TickArgs>(), 3u);
}

// Expects two errors: one for a record that lives on the stack and never came from the pool, one
// for the second release of the same record. A record listed as free twice could be handed to two
// users at once.
TEST(ReferencePoolTest, ReleasingAForeignOrRepeatedRecordIsLoggedAndIgnored) {
    std::vector<std::string> errors;
    ScopedLogSink sink([&](LogLevel level, const std::string& m) {
        if (level >= LogLevel::Error) errors.push_back(m);
    });
    ReferencePool references;
    TickArgs foreign;
    references.Release(foreign);
    TickArgs& mine = references.Acquire<TickArgs>();
    references.Release(mine);
    references.Release(mine);
    EXPECT_EQ(errors.size(), 2u);
    EXPECT_EQ(references.InUseCount<TickArgs>(), 0u);
    EXPECT_EQ(&references.Acquire<TickArgs>(), &mine);
    EXPECT_EQ(references.CreatedCount<TickArgs>(), 1u);
}

TEST(ReferencePoolTest, ReservedRecordsArePreparedOnceAndHandedOutBeforeAnyIsMade) {
    ReferencePool references;
    TickArgs& early = references.Acquire<TickArgs>(); // in use: not counted as free
    int prepared = 0;
    // Tops up the free records to three. The one in use does not count, so 1 + 3 = 4 have been
    // created.
    references.Reserve<TickArgs>(3, [&](TickArgs& record) {
        record.Tick = 7;
        ++prepared;
    });
    EXPECT_EQ(prepared, 3);
    EXPECT_EQ(references.CreatedCount<TickArgs>(), 4u);
    // Enough are free already: nothing more is made or prepared.
    references.Reserve<TickArgs>(2, [&](TickArgs&) { ++prepared; });
    EXPECT_EQ(prepared, 3);

    std::vector<TickArgs*> taken;
    for (int i = 0; i < 3; ++i) taken.push_back(&references.Acquire<TickArgs>());
    EXPECT_EQ(references.CreatedCount<TickArgs>(), 4u);
    for (TickArgs* record : taken) {
        EXPECT_NE(record, &early);
        // The prepared value is still there at Acquire, since TickArgs has no Clear of its own
        // that would reset it.
        EXPECT_EQ(record->Tick, 7);
    }
    EXPECT_EQ(references.InUseCount<TickArgs>(), 4u);
    for (TickArgs* record : taken) references.Release(*record);
    references.Release(early);
    EXPECT_EQ(references.InUseCount<TickArgs>(), 0u);
}

} // namespace
} // namespace Vedevuz
