// The toggle look swap.
#include "game/ui/ToggleControl.h"

#include "engine/core/Log.h"
#include "engine/prefab/ObjectPath.h"

namespace Vedevuz {

// Swaps a background and an icon sprite with the state of the toggle on the same object. Start
// finds the toggle and the images, adds a listener and applies the current state through
// ValueChanged, which later changes reach through that listener. A clone carries only the sprites
// and the icon path, so it needs its own Start before it reacts.
std::unique_ptr<Component> ToggleControl::Clone() const {
    auto copy = std::make_unique<ToggleControl>();
    copy->m_BackgroundImage = m_BackgroundImage;
    copy->m_SelectedBackgroundImage = m_SelectedBackgroundImage;
    copy->m_Icon = m_Icon;
    copy->m_SelectedIcon = m_SelectedIcon;
    copy->m_IconImagePath = m_IconImagePath;
    return copy;
}

bool ToggleControl::Start() {
    bool complete = true;
    m_ImgIcon = nullptr;
    if (!m_IconImagePath.empty()) {
        GameObject* icon = ResolveObjectPath(Owner(), m_IconImagePath);
        m_ImgIcon = icon != nullptr ? icon->GetComponent<Image>() : nullptr;
        // A wrong icon path only turns the result false: the toggle is still listened to and the
        // background still swaps.
        if (m_ImgIcon == nullptr) {
            Log::Error("ToggleControl on '" + Owner().HierarchyPath() + "': the icon path '" + m_IconImagePath +
                       "' names no object with an Image");
            complete = false;
        }
    }
    m_Toggle = Owner().GetComponent<Toggle>();
    m_ImgBackground = Owner().GetComponent<Image>();
    if (m_Toggle == nullptr) {
        Log::Error("ToggleControl on '" + Owner().HierarchyPath() + "' has no Toggle on its object");
        return false;
    }
    // A second listener on the same toggle would run ValueChanged twice for each change.
    if (m_ListenedToggle != m_Toggle) {
        // The toggle keeps the listener and may outlive this component, so the token is tested
        // before this is used.
        std::weak_ptr<const char> life = LifeToken();
        m_Toggle->OnValueChanged().AddListener([this, life](bool isOn) {
            if (!life.expired()) ValueChanged(isOn);
        });
        m_ListenedToggle = m_Toggle;
    }
    ValueChanged(m_Toggle->IsOn());
    return complete;
}

void ToggleControl::ValueChanged(bool isOn) {
    if (m_ImgBackground != nullptr) m_ImgBackground->SetSprite(isOn ? m_SelectedBackgroundImage : m_BackgroundImage);
    if (m_ImgIcon != nullptr) m_ImgIcon->SetSprite(isOn ? m_SelectedIcon : m_Icon);
}

} // namespace Vedevuz
