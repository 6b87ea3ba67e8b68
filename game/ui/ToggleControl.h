// A toggle's look: a background and an icon sprite for each state, swapped when the toggle changes.
#pragma once

#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"

#include <memory>
#include <string>

namespace Vedevuz {

class ToggleControl final : public Component {
public:
    // Copies keep the sprites and the icon path; the references are taken again by Start.
    std::unique_ptr<Component> Clone() const override;

    // Takes the toggle and the image of its own object and the icon image by its path, listens
    // to the toggle (once, however often it starts) and applies its state. False (logged) when
    // the object has no toggle or the icon path names no Image.
    bool Start();
    // Background and icon sprites of the state.
    void ValueChanged(bool isOn);

    // Path of the object with the icon's Image from this object (see ResolveObjectPath); empty:
    // no icon.
    const std::string& IconImagePath() const { return m_IconImagePath; }
    void SetIconImagePath(std::string path) { m_IconImagePath = std::move(path); }

    Image* m_ImgBackground = nullptr;
    Toggle* m_Toggle = nullptr;
    Image* m_ImgIcon = nullptr;
    Sprite m_BackgroundImage;
    Sprite m_SelectedBackgroundImage;
    Sprite m_Icon;
    Sprite m_SelectedIcon;

private:
    std::string m_IconImagePath;
    Toggle* m_ListenedToggle = nullptr;
};

} // namespace Vedevuz
