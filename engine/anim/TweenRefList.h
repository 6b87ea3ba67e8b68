// A list of tweens with their life tokens, taken before acting on them so that an action whose
// callbacks destroy tweens skips those. The first entries live inside the list itself, so that
// a control by id over an object or a form allocates nothing; longer lists spill to the heap.
#pragma once

#include "engine/anim/Tween.h"

#include <array>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace Vedevuz {

class TweenRefList {
public:
    static constexpr std::size_t kInline = 48;

    void Add(Tween& tween) {
        if (m_Count < kInline) m_Inline[m_Count] = {&tween, tween.LifeToken()};
        else m_Spilled.emplace_back(&tween, tween.LifeToken());
        ++m_Count;
    }

    std::size_t Size() const { return m_Count; }

    // Calls action on each tween still alive, in the order they were added.
    template <class Action>
    void ForEachAlive(Action&& action) const {
        for (std::size_t i = 0; i < m_Count; ++i) {
            const Entry& entry = i < kInline ? m_Inline[i] : m_Spilled[i - kInline];
            if (!entry.second.expired()) action(*entry.first);
        }
    }

private:
    using Entry = std::pair<Tween*, std::weak_ptr<const char>>;
    std::array<Entry, kInline> m_Inline{};
    std::vector<Entry> m_Spilled;
    std::size_t m_Count = 0;
};

} // namespace Vedevuz
