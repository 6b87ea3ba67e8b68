// UI button: clicks to the bound method and the listeners.
#include "engine/ui/Button.h"

namespace Vedevuz {

std::unique_ptr<Component> Button::Clone() const {
    auto copy = std::make_unique<Button>();
    copy->SetEnabled(Enabled());
    copy->m_Interactable = m_Interactable;
    copy->m_OnClickMethod = m_OnClickMethod;
    return copy;
}

bool Button::Click() {
    if (!HasOwner() || !Enabled() || !m_Interactable || !Owner().ActiveInHierarchy()) return false;
    // Copies: the method or a listener may rebind or destroy the button.
    const std::function<void()> bound = m_BoundClick;
    const UIEvent<> listeners = m_OnClick;
    if (bound) bound();
    listeners.Invoke();
    return true;
}

} // namespace Vedevuz
