// Pools of reusable records, one free list per concrete type. Acquire hands out a record that
// may carry the values of its previous use; Release calls Clear() and keeps it for reuse.
#pragma once

#include "framework/event/GameEventArgs.h"

#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace Vedevuz {

class ReferencePool {
public:
    template <class T>
    T& Acquire() {
        auto& pool = m_Pools[std::type_index(typeid(T))];
        if (!pool.Free.empty()) {
            GameEventArgs* record = pool.Free.back();
            pool.Free.pop_back();
            ++pool.InUse;
            return static_cast<T&>(*record);
        }
        pool.All.push_back(std::make_unique<T>());
        // The free list has room for every record there is, so releasing one never grows it.
        pool.Free.reserve(pool.All.capacity());
        ++pool.InUse;
        ++pool.Created;
        return static_cast<T&>(*pool.All.back());
    }

    // Makes records of T until at least freeCount are free, each handed to prepare once (to give
    // its strings room, say), so that the Acquires of a busy frame find them made.
    template <class T, class Prepare>
    void Reserve(std::size_t freeCount, Prepare&& prepare) {
        auto& pool = m_Pools[std::type_index(typeid(T))];
        if (pool.Free.size() >= freeCount) return;
        pool.All.reserve(pool.All.size() + (freeCount - pool.Free.size()));
        pool.Free.reserve(pool.All.capacity());
        while (pool.Free.size() < freeCount) {
            auto record = std::make_unique<T>();
            prepare(*record);
            pool.Free.push_back(record.get());
            pool.All.push_back(std::move(record));
            ++pool.Created;
        }
    }

    // The record must come from Acquire of this pool.
    void Release(GameEventArgs& record);

    // Records ever created for T (for tests and benchmarks of reuse).
    template <class T>
    std::size_t CreatedCount() const {
        auto it = m_Pools.find(std::type_index(typeid(T)));
        return it == m_Pools.end() ? 0 : it->second.Created;
    }
    template <class T>
    std::size_t InUseCount() const {
        auto it = m_Pools.find(std::type_index(typeid(T)));
        return it == m_Pools.end() ? 0 : it->second.InUse;
    }

private:
    struct Pool {
        std::vector<std::unique_ptr<GameEventArgs>> All;
        std::vector<GameEventArgs*> Free;
        std::size_t InUse = 0;
        std::size_t Created = 0;
    };
    std::unordered_map<std::type_index, Pool> m_Pools;
};

} // namespace Vedevuz
