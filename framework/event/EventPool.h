// The event pool: handlers subscribe to a record kind's id; Fire queues a record, and Update
// (once per frame) delivers the records queued before it began, first in first out, each to
// the handlers of its id in subscription order, then returns the record to the reference pool.
// Records fired while Update delivers wait for the next Update. A record whose id has no
// handler is dropped. FireNow delivers at once, for framework events that must not wait.
#pragma once

#include "framework/event/GameEventArgs.h"
#include "framework/event/ReferencePool.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace Vedevuz {

class EventPool {
public:
    using Handler = std::function<void(const void* sender, const GameEventArgs& e)>;

    // Returns a token for Unsubscribe. Subscribing or unsubscribing inside a handler is allowed:
    // a handler removed during delivery is not called afterwards, one added is called from the
    // next record on.
    int Subscribe(int eventId, Handler handler);
    void Unsubscribe(int eventId, int token);
    int HandlerCount(int eventId) const;

    template <class T>
    T& Acquire() { return m_References.Acquire<T>(); }

    // Queues a record taken from Acquire.
    void Fire(const void* sender, GameEventArgs& e);
    // Delivers a record taken from Acquire at once, then releases it.
    void FireNow(const void* sender, GameEventArgs& e);

    void Update();
    // Drops every queued record (released to the pool) without delivering it.
    void Clear();
    std::size_t QueuedCount() const { return m_Queue.size() - m_Head; }

    ReferencePool& References() { return m_References; }

private:
    struct Subscription {
        int Token;
        std::shared_ptr<const Handler> Callback; // shared: a delivery holds it without copying it
        bool Removed = false;
    };
    struct Queued {
        const void* Sender;
        GameEventArgs* Record;
    };
    void Deliver(const void* sender, GameEventArgs& e);

    std::map<int, std::vector<Subscription>> m_Handlers;
    // The queue: the records from m_Head on wait. Delivered ones are dropped from the front at
    // the end of an update, so the list keeps its room and firing allocates nothing once it has
    // held a busy frame's events.
    std::vector<Queued> m_Queue;
    std::size_t m_Head = 0;
    ReferencePool m_References;
    int m_NextToken = 1;
    int m_Delivering = 0;
};

} // namespace Vedevuz
