// A 2D box on an object: its size in local units and whether it only reports overlaps (a
// trigger). Nothing in the engine simulates it; it marks the area an object covers.
#pragma once

#include "engine/core/Math.h"
#include "engine/objects/GameObject.h"

#include <memory>

namespace Vedevuz {

class BoxCollider2D : public Behaviour {
public:
    std::unique_ptr<Component> Clone() const override { return std::make_unique<BoxCollider2D>(*this); }

    Vector2 Size() const { return m_Size; }
    void SetSize(Vector2 size) { m_Size = size; }
    bool IsTrigger() const { return m_IsTrigger; }
    void SetIsTrigger(bool trigger) { m_IsTrigger = trigger; }

private:
    Vector2 m_Size{1.0f, 1.0f};
    bool m_IsTrigger = false;
};

} // namespace Vedevuz
