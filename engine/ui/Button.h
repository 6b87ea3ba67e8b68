// A UI button: click listeners that code replaces at will, plus one method bound by name from
// the layout (kept when the listeners are removed, as layout bindings are).
#pragma once

#include "engine/objects/GameObject.h"
#include "engine/ui/UIEvent.h"

#include <functional>
#include <string>

namespace Vedevuz {

class Button : public Behaviour {
public:
    // Copies keep the layout's method name, not the listeners or the bound method.
    std::unique_ptr<Component> Clone() const override;

    bool Interactable() const { return m_Interactable; }
    void SetInteractable(bool value) { m_Interactable = value; }

    UIEvent<>& OnClick() { return m_OnClick; }
    const UIEvent<>& OnClick() const { return m_OnClick; }

    // Name of the method the layout binds to the click; empty when none.
    const std::string& OnClickMethod() const { return m_OnClickMethod; }
    void SetOnClickMethod(std::string name) { m_OnClickMethod = std::move(name); }
    // Set by BindMethods: called first on every click; RemoveAllListeners keeps it.
    void SetBoundClick(std::function<void()> method) { m_BoundClick = std::move(method); }

    // A click: when enabled and interactable, the bound method, then the listeners in order.
    // Returns whether the click was delivered. (The hit test also checks canvas groups.)
    bool Click();

private:
    bool m_Interactable = true;
    UIEvent<> m_OnClick;
    std::string m_OnClickMethod;
    std::function<void()> m_BoundClick;
};

} // namespace Vedevuz
