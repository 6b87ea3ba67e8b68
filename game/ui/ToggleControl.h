// A toggle's look: a background and an icon sprite for each state, swapped when the toggle changes.
#pragma once

#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"

namespace Vedevuz {

class ToggleControl final : public Component {
public:
    // Takes the toggle and the image of its own object, listens to the toggle and applies its
    // state. False (logged) when the object has no toggle.
    bool Start();
    // Background and icon sprites of the state.
    void ValueChanged(bool isOn);

    Image* m_ImgBackground = nullptr;
    Toggle* m_Toggle = nullptr;
    Image* m_ImgIcon = nullptr;
    Sprite m_BackgroundImage;
    Sprite m_SelectedBackgroundImage;
    Sprite m_Icon;
    Sprite m_SelectedIcon;
};

} // namespace Vedevuz
