// The UI group helper: the group canvas and its sorting order.
#include "game/ui/UGuiGroupHelper.h"

#include "engine/ui/RectTransform.h"

namespace Vedevuz {

// Gives a UI group's object a canvas with its own sorting, a raycaster and a rectangle stretched
// over the parent. Create keeps a canvas or raycaster that is already there, and has to store the
// canvas before it calls Start, which uses it without a null check. Later SetDepth calls set the
// sorting order again.
UIGroupHelperBase& UGuiGroupHelper::Create(GameObject& groupObject) {
    auto& helper = groupObject.AddComponent<UGuiGroupHelper>();
    helper.m_CachedCanvas = groupObject.GetComponent<Canvas>();
    if (helper.m_CachedCanvas == nullptr) helper.m_CachedCanvas = &groupObject.AddComponent<Canvas>();
    if (groupObject.GetComponent<GraphicRaycaster>() == nullptr) groupObject.AddComponent<GraphicRaycaster>();
    helper.Start();
    return helper;
}

void UGuiGroupHelper::Start() {
    m_CachedCanvas->SetOverrideSorting(true);
    m_CachedCanvas->SetSortingOrder(SortingOrder());
    GameObject& object = Owner();
    RectTransform* rect = object.GetComponent<RectTransform>();
    if (rect == nullptr) rect = &object.AddComponent<RectTransform>();
    rect->StretchToParent();
}

void UGuiGroupHelper::SetDepth(int depth) {
    UIGroupHelperBase::SetDepth(depth);
    if (m_CachedCanvas == nullptr) return;
    m_CachedCanvas->SetOverrideSorting(true);
    m_CachedCanvas->SetSortingOrder(SortingOrder());
}

} // namespace Vedevuz
