// The receiver of the animation events of an object: code registers handlers by method name
// (or one for every event); clips on the same object call them when their events fire.
#pragma once

#include "engine/objects/GameObject.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Vedevuz {

class AnimationEvents : public Component {
public:
    // Copies start without handlers.
    std::unique_ptr<Component> Clone() const override { return std::make_unique<AnimationEvents>(); }

    // Replaces the handler of that method name.
    void On(const std::string& method, std::function<void()> handler) { m_Handlers[method] = std::move(handler); }
    // Called with the method name of every event, after the named handler.
    void AddListener(std::function<void(const std::string&)> listener) { m_Listeners.push_back(std::move(listener)); }
    void Clear() {
        m_Handlers.clear();
        m_Listeners.clear();
    }
    // Delivers one event; returns whether any handler or listener took it.
    bool Deliver(const std::string& method) const;

private:
    std::map<std::string, std::function<void()>> m_Handlers;
    std::vector<std::function<void(const std::string&)>> m_Listeners;
};

} // namespace Vedevuz
