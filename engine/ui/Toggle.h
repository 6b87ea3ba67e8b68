// A UI toggle (on/off) and the group that keeps at most one of its toggles on. A grouped toggle
// belongs to the ToggleGroup of its nearest ancestor (itself included) that has one.
#pragma once

#include "engine/objects/GameObject.h"
#include "engine/ui/UIEvent.h"

#include <functional>
#include <string>
#include <vector>

namespace Vedevuz {

class ToggleGroup;

class Toggle : public Behaviour {
public:
    // Copies keep the settings and the method name, not the listeners.
    std::unique_ptr<Component> Clone() const override;

    bool IsOn() const { return m_IsOn; }
    // Changes the state; turning a grouped toggle on turns the others of its group off (each of
    // them notifies). Turning the last on toggle of a group off is refused unless the group
    // allows it. A change calls the bound method, then the listeners with the new state.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    // A click: flips the state when enabled and interactable. Returns whether it was delivered.
    bool Click();

    bool Interactable() const { return m_Interactable; }
    void SetInteractable(bool value) { m_Interactable = value; }
    bool Grouped() const { return m_Grouped; }
    void SetGrouped(bool grouped) { m_Grouped = grouped; }
    ToggleGroup* Group() const;

    // Path of the check mark from the toggle's object: shown while on. Empty: none.
    const std::string& GraphicPath() const { return m_GraphicPath; }
    void SetGraphicPath(std::string path) { m_GraphicPath = std::move(path); }

    UIEvent<bool>& OnValueChanged() { return m_OnValueChanged; }
    const std::string& OnValueChangedMethod() const { return m_OnValueChangedMethod; }
    void SetOnValueChangedMethod(std::string name) { m_OnValueChangedMethod = std::move(name); }
    void SetBoundValueChanged(std::function<void()> method) { m_BoundValueChanged = std::move(method); }

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void UpdateGraphic() const;
    void Notify() const;

    bool m_IsOn = false;
    bool m_Interactable = true;
    bool m_Grouped = false;
    std::string m_GraphicPath;
    UIEvent<bool> m_OnValueChanged;
    std::string m_OnValueChangedMethod;
    std::function<void()> m_BoundValueChanged;
};

class ToggleGroup : public Component {
public:
    std::unique_ptr<Component> Clone() const override { return std::make_unique<ToggleGroup>(*this); }

    bool AllowSwitchOff() const { return m_AllowSwitchOff; }
    void SetAllowSwitchOff(bool allow) { m_AllowSwitchOff = allow; }

    // The grouped toggles of this group: those in its object's subtree whose group it is.
    std::vector<Toggle*> Toggles() const;
    std::vector<Toggle*> ActiveToggles() const;
    bool AnyTogglesOn() const { return !ActiveToggles().empty(); }
    void SetAllTogglesOff();

private:
    bool m_AllowSwitchOff = false;
};

} // namespace Vedevuz
