// UI toggle and toggle group: state changes, group exclusivity and the check mark.
#include "engine/ui/Toggle.h"

#include "engine/prefab/ObjectPath.h"

namespace Vedevuz {

// Starts from a fresh Toggle and copies the settings field by field, so a setting added to the
// class has to be added here too. The bound method stays empty along with the listeners; just its
// name goes over.
std::unique_ptr<Component> Toggle::Clone() const {
    auto copy = std::make_unique<Toggle>();
    copy->SetEnabled(Enabled());
    copy->m_IsOn = m_IsOn;
    copy->m_Interactable = m_Interactable;
    copy->m_Grouped = m_Grouped;
    copy->m_GraphicPath = m_GraphicPath;
    copy->m_OnValueChangedMethod = m_OnValueChangedMethod;
    return copy;
}

// The group is looked up on each call and never cached, so moving the object in the hierarchy
// takes effect at once.
ToggleGroup* Toggle::Group() const {
    if (!m_Grouped || !HasOwner()) return nullptr;
    return Owner().GetComponentInParent<ToggleGroup>();
}

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

bool Toggle::Click() {
    if (!HasOwner() || !Enabled() || !m_Interactable || !Owner().ActiveInHierarchy()) return false;
    SetIsOn(!m_IsOn);
    return true;
}

// Both setters end here, so group rules hold even without notification. With A on and B off in one
// group, turning B on sets B, then clears A, and notifies A before B. Setting the current state
// again does nothing.
void Toggle::Set(bool on, bool notify) {
    if (on == m_IsOn) return;
    ToggleGroup* group = Group();
    if (!on && group != nullptr && !group->AllowSwitchOff()) {
        // The last toggle on in a group without switch-off stays on.
        bool anotherOn = false;
        for (Toggle* other : group->Toggles())
            if (other != this && other->m_IsOn) anotherOn = true;
        if (!anotherOn) return;
    }
    m_IsOn = on;
    UpdateGraphic();
    // State first, notifications after: a listener may change or destroy any toggle.
    std::vector<std::pair<Toggle*, std::weak_ptr<const char>>> changed;
    if (on && group != nullptr) {
        for (Toggle* other : group->Toggles())
            if (other != this && other->m_IsOn) {
                // Written directly and not through Set, which would notify in the middle of the
                // state changes.
                other->m_IsOn = false;
                other->UpdateGraphic();
                changed.emplace_back(other, other->LifeToken());
            }
    }
    changed.emplace_back(this, LifeToken());
    if (!notify) return;
    for (auto& [toggle, life] : changed)
        if (!life.expired()) toggle->Notify();
}

// The callbacks and the state are copied first because a callback may destroy this toggle; no
// member is read after the first call. The listeners thus get the state from before the bound
// method ran.
void Toggle::Notify() const {
    const std::function<void()> bound = m_BoundValueChanged;
    const UIEvent<bool> listeners = m_OnValueChanged;
    const bool on = m_IsOn;
    if (bound) bound();
    listeners.Invoke(on);
}

void Toggle::UpdateGraphic() const {
    if (m_GraphicPath.empty() || !HasOwner()) return;
    if (GameObject* graphic = ResolveObjectPath(Owner(), m_GraphicPath)) graphic->SetActive(m_IsOn);
}

std::vector<Toggle*> ToggleGroup::Toggles() const {
    std::vector<Toggle*> all;
    Owner().GetComponentsInChildren(all);
    std::vector<Toggle*> members;
    // The subtree may hold nested groups; their toggles resolve to the nearer group and drop out
    // here.
    for (Toggle* toggle : all)
        if (toggle->Group() == this) members.push_back(toggle);
    return members;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on;
    for (Toggle* toggle : Toggles())
        if (toggle->IsOn()) on.push_back(toggle);
    return on;
}

// Bypasses Set, so the toggles go off even when the group does not allow switching off. All states
// change before the first notification.
void ToggleGroup::SetAllTogglesOff() {
    std::vector<std::pair<Toggle*, std::weak_ptr<const char>>> changed;
    for (Toggle* toggle : ActiveToggles()) {
        toggle->m_IsOn = false;
        toggle->UpdateGraphic();
        changed.emplace_back(toggle, toggle->LifeToken());
    }
    for (auto& [toggle, life] : changed)
        if (!life.expired()) toggle->Notify();
}

} // namespace Vedevuz
