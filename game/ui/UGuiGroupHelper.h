// The component of each UI group: a canvas with its own sorting at depth x 10000, covering the
// whole parent, with a raycaster so the group takes touches.
#pragma once

#include "engine/ui/Canvas.h"
#include "framework/ui/UIGroup.h"

namespace Vedevuz {

class UGuiGroupHelper final : public UIGroupHelperBase {
public:
    static constexpr int DepthFactor = UIGroupHelperBase::DepthFactor; // 10000

    // Adds the helper to a group's object (the form manager's helper factory) and starts it:
    // canvas and raycaster added when missing, own sorting at the depth, stretched over the parent.
    static UIGroupHelperBase& Create(GameObject& groupObject);

    // Own sorting on, sorting order depth x 10000.
    void SetDepth(int depth) override;
    Canvas* CachedCanvas() const { return m_CachedCanvas; }

private:
    void Start();
    Canvas* m_CachedCanvas = nullptr;
};

} // namespace Vedevuz
