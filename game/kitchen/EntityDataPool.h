// The data records one owner shows its entities with, kept for reuse: a show takes a record that
// nothing holds any more (the entity it was shown with has let go of it, and no show request or
// event carries it), written afresh, so that showing makes no record once the pool has grown to
// what the owner's entities hold at once.
#pragma once

#include "game/kitchen/EntityData.h"

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace Vedevuz {

template <class T>
class EntityDataPool {
public:
    // A record equal to T(args...): a kept one held by nothing but the pool, or a new one.
    template <class... Args>
    std::shared_ptr<T> Acquire(Args&&... args) {
        for (const std::shared_ptr<T>& record : m_Records) {
            if (record.use_count() != 1) continue;
            // Every field from the constructor: nothing of the record's last showing stays.
            *record = T(std::forward<Args>(args)...);
            return record;
        }
        m_Records.push_back(std::make_shared<T>(std::forward<Args>(args)...));
        return m_Records.back();
    }

    // Makes records, each equal to T(args...), until the pool keeps count, so that an owner whose
    // entities hold that many at once makes none while it shows them.
    template <class... Args>
    void Prepare(std::size_t count, const Args&... args) {
        m_Records.reserve(count);
        while (m_Records.size() < count) m_Records.push_back(std::make_shared<T>(args...));
    }

    // Records kept (in use or free).
    std::size_t Size() const { return m_Records.size(); }

private:
    std::vector<std::shared_ptr<T>> m_Records;
};

} // namespace Vedevuz
