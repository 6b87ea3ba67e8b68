// The toggle look swap.
#include "game/ui/ToggleControl.h"

#include "engine/core/Log.h"

namespace Vedevuz {

bool ToggleControl::Start() {
    m_Toggle = Owner().GetComponent<Toggle>();
    m_ImgBackground = Owner().GetComponent<Image>();
    if (m_Toggle == nullptr) {
        Log::Error("ToggleControl on '" + Owner().HierarchyPath() + "' has no Toggle on its object");
        return false;
    }
    std::weak_ptr<const char> life = LifeToken();
    m_Toggle->OnValueChanged().AddListener([this, life](bool isOn) {
        if (!life.expired()) ValueChanged(isOn);
    });
    ValueChanged(m_Toggle->IsOn());
    return true;
}

void ToggleControl::ValueChanged(bool isOn) {
    if (m_ImgBackground != nullptr) m_ImgBackground->SetSprite(isOn ? m_SelectedBackgroundImage : m_BackgroundImage);
    if (m_ImgIcon != nullptr) m_ImgIcon->SetSprite(isOn ? m_SelectedIcon : m_Icon);
}

} // namespace Vedevuz
