// Delivery of animation events to the handlers registered on an object.
#include "engine/anim/AnimationEvents.h"

namespace Vedevuz {

bool AnimationEvents::Deliver(const std::string& method) const {
    bool taken = false;
    // Copies: a handler may register or clear handlers, or destroy the object.
    if (auto it = m_Handlers.find(method); it != m_Handlers.end() && it->second) {
        const std::function<void()> handler = it->second;
        const std::weak_ptr<const char> life = LifeToken();
        handler();
        taken = true;
        if (life.expired()) return true;
    }
    const std::vector<std::function<void(const std::string&)>> listeners = m_Listeners;
    for (const auto& listener : listeners) {
        listener(method);
        taken = true;
    }
    return taken;
}

} // namespace Vedevuz
