// Event subscriptions that end together: Add subscribes a handler to a pool, Clear (or the
// destructor) unsubscribes every one. The pool must outlive the subscriptions.
#pragma once

#include "framework/event/EventPool.h"

#include <utility>
#include <vector>

namespace Vedevuz {

class EventSubscriptions {
public:
    EventSubscriptions() = default;
    ~EventSubscriptions() { Clear(); }
    EventSubscriptions(const EventSubscriptions&) = delete;
    EventSubscriptions& operator=(const EventSubscriptions&) = delete;

    void Add(EventPool& events, int eventId, EventPool::Handler handler) {
        m_Tokens.push_back({&events, eventId, events.Subscribe(eventId, std::move(handler))});
    }
    void Clear() {
        for (const Token& token : m_Tokens) token.Events->Unsubscribe(token.EventId, token.Id);
        m_Tokens.clear();
    }
    bool Empty() const { return m_Tokens.empty(); }

private:
    struct Token {
        EventPool* Events;
        int EventId;
        int Id;
    };
    std::vector<Token> m_Tokens;
};

} // namespace Vedevuz
