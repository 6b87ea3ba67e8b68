// UI canvases and canvas groups. A canvas with no canvas above it is a root: it covers the
// screen, scaled by its CanvasScaler (Camera.h). A nested canvas with override sorting draws
// as its own batch at its sorting order; without it, it draws inline with its parent canvas.
#pragma once

#include "engine/objects/GameObject.h"

namespace Vedevuz {

class Canvas : public Behaviour {
public:
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Canvas>(*this); }

    int SortingOrder() const { return m_SortingOrder; }
    void SetSortingOrder(int order) { m_SortingOrder = order; }
    bool OverrideSorting() const { return m_OverrideSorting; }
    void SetOverrideSorting(bool value) { m_OverrideSorting = value; }

private:
    int m_SortingOrder = 0;
    bool m_OverrideSorting = false;
};

// Alpha, interactability and touch blocking for a whole subtree; nested groups multiply their
// alpha and AND their flags, unless a group ignores its parents.
class CanvasGroup : public Component {
public:
    std::unique_ptr<Component> Clone() const override { return std::make_unique<CanvasGroup>(*this); }

    float Alpha() const { return m_Alpha; }
    void SetAlpha(float alpha) { m_Alpha = alpha < 0.0f ? 0.0f : (alpha > 1.0f ? 1.0f : alpha); }
    bool Interactable() const { return m_Interactable; }
    void SetInteractable(bool value) { m_Interactable = value; }
    bool BlocksRaycasts() const { return m_BlocksRaycasts; }
    void SetBlocksRaycasts(bool value) { m_BlocksRaycasts = value; }
    bool IgnoreParentGroups() const { return m_IgnoreParentGroups; }
    void SetIgnoreParentGroups(bool value) { m_IgnoreParentGroups = value; }

private:
    float m_Alpha = 1.0f;
    bool m_Interactable = true;
    bool m_BlocksRaycasts = true;
    bool m_IgnoreParentGroups = false;
};

// Marks a canvas as taking touches. Canvases take touches without one too; a disabled raycaster
// makes the elements of its canvas transparent to touches.
class GraphicRaycaster : public Behaviour {
public:
    std::unique_ptr<Component> Clone() const override { return std::make_unique<GraphicRaycaster>(*this); }
};

} // namespace Vedevuz
