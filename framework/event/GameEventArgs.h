// Base of every event record. A record kind's id is a process-wide number fixed the first time
// the kind is used; records are pooled and Clear() runs when one goes back to its pool.
#pragma once

#include <atomic>
#include <typeindex>

namespace Vedevuz {

class GameEventArgs {
public:
    virtual ~GameEventArgs() = default;
    virtual int Id() const = 0;
    virtual void Clear() = 0;
};

namespace Detail {
int NextEventId();
}

// The id of a record kind: numbered in the order kinds are first used.
template <class T>
int EventIdOf() {
    static const int id = Detail::NextEventId();
    return id;
}

// Convenience base: `class CookingEndArgs : public GameEventBase<CookingEndArgs>` gets a static
// EventId() and Id(); Clear() does nothing unless the kind overrides it.
template <class Derived>
class GameEventBase : public GameEventArgs {
public:
    static int EventId() { return EventIdOf<Derived>(); }
    int Id() const override { return EventId(); }
    void Clear() override {}
};

} // namespace Vedevuz
