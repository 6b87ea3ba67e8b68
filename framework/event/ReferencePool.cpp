// Returning records to the free list of their type.
#include "framework/event/ReferencePool.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <string>

namespace Vedevuz {

// Puts a record back on its concrete type's free list after checking that this pool owns it and
// that it is not free already; otherwise it logs an error and changes nothing.
void ReferencePool::Release(GameEventArgs& record) {
    // typeid of a polymorphic reference gives the dynamic type, matching the key Acquire used.
    auto it = m_Pools.find(std::type_index(typeid(record)));
    const auto owns = [&record](const std::unique_ptr<GameEventArgs>& r) { return r.get() == &record; };
    if (it == m_Pools.end() || std::none_of(it->second.All.begin(), it->second.All.end(), owns)) {
        Log::Error(std::string("ReferencePool: a ") + typeid(record).name() + " released here was not acquired here");
        return;
    }
    Pool& pool = it->second;
    if (std::find(pool.Free.begin(), pool.Free.end(), &record) != pool.Free.end()) {
        Log::Error(std::string("ReferencePool: a ") + typeid(record).name() + " was released twice");
        return;
    }
    record.Clear();
    pool.Free.push_back(&record);
    --pool.InUse;
}

} // namespace Vedevuz
