// A list of listeners of a UI control (click, value changed, drag). Invoke calls a copy of the
// list, so listeners may add or remove listeners (or destroy the control) while it runs.
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace Vedevuz {

template <class... Args>
class UIEvent {
public:
    using Listener = std::function<void(Args...)>;

    void AddListener(Listener listener) {
        if (listener) m_Listeners.push_back(std::move(listener));
    }
    void RemoveAllListeners() { m_Listeners.clear(); }
    std::size_t ListenerCount() const { return m_Listeners.size(); }
    // Calls the listeners in the order they were added.
    void Invoke(Args... args) const {
        const std::vector<Listener> snapshot = m_Listeners;
        for (const Listener& listener : snapshot) listener(args...);
    }

private:
    std::vector<Listener> m_Listeners;
};

} // namespace Vedevuz
