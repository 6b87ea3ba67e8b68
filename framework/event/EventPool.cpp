// Queued and immediate delivery of event records to the handlers of their id.
#include "framework/event/EventPool.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <string>

namespace Vedevuz {

int EventPool::Subscribe(int eventId, Handler handler) {
    if (!handler) {
        Log::Error("EventPool: an empty handler for event id " + std::to_string(eventId) + " was not subscribed");
        return 0;
    }
    const int token = m_NextToken++;
    m_Handlers[eventId].push_back({token, std::make_shared<const Handler>(std::move(handler))});
    return token;
}

void EventPool::Unsubscribe(int eventId, int token) {
    auto it = m_Handlers.find(eventId);
    if (it == m_Handlers.end()) return;
    auto& subscriptions = it->second;
    auto sub = std::find_if(subscriptions.begin(), subscriptions.end(),
                            [token](const Subscription& s) { return s.Token == token && !s.Removed; });
    if (sub == subscriptions.end()) return;
    if (m_Delivering > 0) {
        // Delivery walks these vectors by index: mark now, erase when delivery is over.
        sub->Removed = true;
    } else {
        subscriptions.erase(sub);
    }
}

int EventPool::HandlerCount(int eventId) const {
    auto it = m_Handlers.find(eventId);
    if (it == m_Handlers.end()) return 0;
    return static_cast<int>(std::count_if(it->second.begin(), it->second.end(),
                                          [](const Subscription& s) { return !s.Removed; }));
}

void EventPool::Fire(const void* sender, GameEventArgs& e) { m_Queue.push_back({sender, &e}); }

void EventPool::FireNow(const void* sender, GameEventArgs& e) {
    Deliver(sender, e);
    m_References.Release(e);
}

void EventPool::Update() {
    // Only the records queued before this update; those fired by handlers wait for the next one.
    std::size_t due = QueuedCount();
    while (due > 0 && m_Head < m_Queue.size()) {
        --due;
        const Queued next = m_Queue[m_Head++];
        Deliver(next.Sender, *next.Record);
        m_References.Release(*next.Record);
    }
    // A handler's own update has dropped its part already: the front is counted from m_Head.
    m_Queue.erase(m_Queue.begin(), m_Queue.begin() + static_cast<std::ptrdiff_t>(m_Head));
    m_Head = 0;
}

void EventPool::Clear() {
    while (m_Head < m_Queue.size()) {
        GameEventArgs* record = m_Queue[m_Head++].Record;
        m_References.Release(*record);
    }
    m_Queue.clear();
    m_Head = 0;
}

void EventPool::Deliver(const void* sender, GameEventArgs& e) {
    auto it = m_Handlers.find(e.Id());
    if (it == m_Handlers.end()) return;
    // Map nodes stay put while handlers subscribe, but the vector may grow: index it afresh each
    // time, and hold the handler by a reference of its own so its slot can move (or go) during
    // the call.
    std::vector<Subscription>& subscriptions = it->second;
    const std::size_t count = subscriptions.size();
    ++m_Delivering;
    struct DeliveryScope {
        EventPool& Pool;
        ~DeliveryScope() {
            if (--Pool.m_Delivering == 0) {
                for (auto& [id, subs] : Pool.m_Handlers)
                    std::erase_if(subs, [](const Subscription& s) { return s.Removed; });
            }
        }
    } scope{*this};
    for (std::size_t i = 0; i < count; ++i) {
        if (subscriptions[i].Removed) continue;
        const std::shared_ptr<const Handler> handler = subscriptions[i].Callback;
        (*handler)(sender, e);
    }
}

} // namespace Vedevuz
