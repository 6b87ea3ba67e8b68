// Plays the clip animation of its own object; Play is bound to a control or an animation event.
#pragma once

#include "engine/anim/LegacyAnimation.h"

namespace Vedevuz {

class AnimationPlay final : public Component {
public:
    // Copies hold no animation until they start.
    std::unique_ptr<Component> Clone() const override { return std::make_unique<AnimationPlay>(); }
    // Takes the animation component of its object (or none).
    void Start() { m_Animation = Owner().GetComponent<LegacyAnimation>(); }
    // Plays the default clip when there is an animation; false otherwise.
    bool Play() { return m_Animation != nullptr && m_Animation->Play(); }

private:
    LegacyAnimation* m_Animation = nullptr;
};

} // namespace Vedevuz
