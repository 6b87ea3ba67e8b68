// The pager of the target board.
#include "game/screens/PageView.h"

#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Vedevuz {

// Three clones of the prototype serve any number of pages; the prototype itself stays hidden. The
// drag listeners are never removed from the scroll view, so each holds a weak reference to m_Life
// and does nothing once the pager is gone.
PageView::PageView(ScrollRect& scrollRect, GameObject& prototype) : rect(&scrollRect), Prototype(&prototype) {
    Prototype->SetActive(false);
    std::weak_ptr<const char> life = m_Life;
    rect->OnBeginDrag().AddListener([this, life](Vector2) {
        if (!life.expired()) BeginDrag();
    });
    rect->OnDrag().AddListener([this, life](Vector2) {
        if (!life.expired()) Drag();
    });
    rect->OnEndDrag().AddListener([this, life](Vector2) {
        if (!life.expired()) EndDrag();
    });
}

PageView::~PageView() = default;

// May be called again with another count or size: the page objects are created once, then only
// resized and placed anew. A count below 1 empties posList, which the drag handlers check.
void PageView::Init(int count, float width, float height) {
    if (count < 1) {
        Log::Error("PageView: " + std::to_string(count) + " pages asked for; the pager shows nothing");
        m_TotalCount = 0;
        posList.clear();
        for (Slot& slot : m_Slots) slot.Object->SetActive(false);
        return;
    }
    m_TotalCount = count;
    m_PageWidth = width;
    m_PageHeight = height;
    // The page shown before is kept where it still exists: page 7 becomes page 4 when only five
    // remain.
    currentPageIndex = std::clamp(currentPageIndex, 0, m_TotalCount - 1);
    if (GameObject* content = rect->Content()) {
        if (auto* contentRect = content->GetComponent<RectTransform>()) {
            contentRect->SetSizeDelta({width * static_cast<float>(count), contentRect->SizeDelta().y});
        }
    } else {
        Log::Error("PageView: the scroll view '" + rect->Owner().Name() + "' has no content; no page can be placed");
        return;
    }
    // Scroll positions run evenly from 0 to 1: five pages give 0, 0.25, 0.5, 0.75 and 1. A single
    // page gets both 0 and 1, hence the clamp in SetPageIndex.
    posList.assign(1, 0.0f);
    for (int i = 1; i <= count - 2; ++i) posList.push_back(static_cast<float>(i) / static_cast<float>(count - 1));
    posList.push_back(1.0f);

    if (m_Slots.empty()) {
        GameObject& content = *rect->Content();
        for (const char* name : {kCurrentName, kNextName, kPreviousName}) {
            GameObject& page = content.AdoptChild(Prototype->Clone());
            page.SetName(name);
            page.SetActive(true);
            auto* pageRect = page.GetComponent<RectTransform>();
            if (pageRect == nullptr) pageRect = &page.AddComponent<RectTransform>();
            // Anchored and pivoted at the left edge, so the x set in Place is the distance from
            // the content's left side to the page's left side.
            pageRect->SetAnchorMin({0.0f, 0.5f});
            pageRect->SetAnchorMax({0.0f, 0.5f});
            pageRect->SetPivot({0.0f, 0.5f});
            m_Slots.push_back({&page});
        }
        m_Current = m_Slots[0].Object;
        m_Next = m_Slots[1].Object;
        m_Previous = m_Slots[2].Object;
    }
    for (Slot& slot : m_Slots) {
        // The spacing is taken off both sides: with a width of 1000 and a spacing of 20, a page is
        // 960 wide and page 2 starts at 2020.
        slot.Object->GetComponent<RectTransform>()->SetSizeDelta(
            {width - 2.0f * ItemSpacing, height - 2.0f * VerticalSpacing});
    }
    StopPageLoads();
    rect->SetHorizontalNormalizedPosition(posList[static_cast<std::size_t>(currentPageIndex)]);
    // The target is read back from the new position, so a settling move still running does not
    // pull the view to its old page.
    targethorizontal = rect->HorizontalNormalizedPosition();
    Place(*m_Current, currentPageIndex);
    Place(*m_Previous, currentPageIndex - 1);
    Place(*m_Next, currentPageIndex + 1);
    m_Previous->SetActive(currentPageIndex > 0);
    m_Next->SetActive(currentPageIndex + 1 < m_TotalCount);
}

// The comparison is strict, so a tie goes to the lower page: among five pages 0.625 gives page 2.
// With no positions the result is 0.
int PageView::NearestPage(float position) const {
    int best = 0;
    float bestDistance = INFINITY;
    for (std::size_t i = 0; i < posList.size(); ++i) {
        const float distance = std::fabs(position - posList[i]);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = static_cast<int>(i);
        }
    }
    return best;
}

int PageView::PageOf(const GameObject& page) const {
    const Slot* slot = SlotOf(page);
    // -1 stands for an object that is not one of the three, and is also the index held by the
    // hidden previous object on the first page.
    return slot != nullptr ? slot->Index : -1;
}

PageView::Slot* PageView::SlotOf(const GameObject& page) {
    for (Slot& slot : m_Slots)
        if (slot.Object == &page) return &slot;
    return nullptr;
}

const PageView::Slot* PageView::SlotOf(const GameObject& page) const {
    for (const Slot& slot : m_Slots)
        if (slot.Object == &page) return &slot;
    return nullptr;
}

void PageView::Place(GameObject& page, int index) {
    if (auto* pageRect = page.GetComponent<RectTransform>())
        pageRect->SetAnchoredPosition({ItemSpacing + static_cast<float>(index) * m_PageWidth, 0.0f});
    RequestLoad(page, index);
}

void PageView::RequestLoad(GameObject& page, int index) {
    Slot* slot = SlotOf(page);
    if (slot == nullptr) return;
    slot->Index = index;
    // Only a page that exists loads; a slot moved past either end keeps nothing pending.
    slot->LoadPending = index >= 0 && index < m_TotalCount;
    // Asked when the count is 10, the page loads in the Update that raises it to 11. Placing the
    // object again before then replaces the index, so pages passed quickly are not loaded.
    slot->AskedAt = m_Updates;
}

void PageView::StopPageLoads() {
    // The indices stay, so Reload can ask for the same pages again.
    for (Slot& slot : m_Slots) slot.LoadPending = false;
}

// Moves the page objects only, never the scroll position; callers that want the view to travel use
// Settle as well.
void PageView::SetPageIndex(int index) {
    if (m_TotalCount < 1 || m_Slots.empty()) return;
    // A position past the last page (one page has two positions) shows the last page.
    index = std::clamp(index, 0, m_TotalCount - 1);
    if (index == currentPageIndex) return;
    for (Slot& slot : m_Slots) slot.Object->SetActive(true);
    // One page back, say 3 to 2: the objects holding 2 and 3 change roles and keep their content,
    // and the one that held 4 is reused for page 1, the only load.
    if (index == currentPageIndex - 1) {
        GameObject* oldNext = m_Next;
        m_Next = m_Current;
        m_Current = m_Previous;
        m_Previous = oldNext;
        Place(*m_Previous, index - 1);
    } else if (index == currentPageIndex + 1) {
        // One page forward mirrors this: from 3 to 4, the object that held 2 is reused for page 5.
        GameObject* oldPrevious = m_Previous;
        m_Previous = m_Current;
        m_Current = m_Next;
        m_Next = oldPrevious;
        Place(*m_Next, index + 1);
    } else {
        // A jump of more than one page (a fast drag): every object takes its new page, so the
        // shown object never keeps another page's scene.
        Place(*m_Current, index);
        Place(*m_Previous, index - 1);
        Place(*m_Next, index + 1);
    }
    m_Previous->SetActive(index != 0);
    m_Next->SetActive(index + 1 != m_TotalCount);
    RenamePages();
    // Changed only after the branches above, which compare against the old page, and before the
    // callback, which then sees the new one.
    currentPageIndex = index;
    if (OnPageChanged) OnPageChanged(index, *m_Current);
}

void PageView::RenamePages() {
    m_Previous->SetName(kPreviousName);
    m_Current->SetName(kCurrentName);
    m_Next->SetName(kNextName);
}

void PageView::BeginDrag() {
    isDrag = true;
    startDragHorizontal = rect->HorizontalNormalizedPosition();
}

void PageView::Drag() {
    if (posList.empty()) return;
    const float position = rect->HorizontalNormalizedPosition();
    // The distance dragged is exaggerated so a short drag turns the page: with a sensitivity of 2,
    // going from 0.25 to 0.4 counts as 0.7, which picks page 3 of five.
    const float amplified = std::clamp(position + (position - startDragHorizontal) * sensitivity, 0.0f, 1.0f);
    SetPageIndex(NearestPage(amplified));
}

void PageView::EndDrag() {
    isDrag = false;
    if (posList.empty()) return;
    // The page was already chosen while dragging; letting go only starts the glide to it.
    Settle(currentPageIndex);
}

void PageView::Settle(int index) {
    // Needs a filled posList, since the clamp's upper bound would otherwise fall below its lower
    // one.
    targethorizontal = posList[static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(posList.size()) - 1))];
    startTime = 0.0f;
    stopMove = false;
}

void PageView::GoNextPage() {
    const int index = currentPageIndex + 1;
    // There is no wrap-around: on the last page the call does nothing.
    if (index < 0 || index >= m_TotalCount) return;
    Settle(index);
    SetPageIndex(index);
}

void PageView::GoPreviousPage() {
    const int index = currentPageIndex - 1;
    if (index < 0 || index >= m_TotalCount) return;
    Settle(index);
    SetPageIndex(index);
}

void PageView::Reload() {
    // Hidden objects stand past either end and have no page to load. The loads themselves happen
    // in the next Update.
    for (Slot& slot : m_Slots)
        if (slot.Object->ActiveSelf()) RequestLoad(*slot.Object, slot.Index);
}

void PageView::Update(float elapseSeconds) {
    ++m_Updates;
    if (!isDrag && !stopMove) {
        startTime += elapseSeconds;
        const float t = startTime * smooting;
        const float position = rect->HorizontalNormalizedPosition();
        // Each step covers a growing share of the distance left. With a factor of 4 and frames of
        // 0.05 s, 80% remains after the first and 48% after the second; from 0.25 s on the exact
        // target is set and the move ends.
        rect->SetHorizontalNormalizedPosition(t >= 1.0f ? targethorizontal : position + (targethorizontal - position) * t);
        if (t >= 1.0f) stopMove = true;
    }
    for (Slot& slot : m_Slots) {
        // Asked for in an earlier frame: the page loads one frame after it was placed.
        if (!slot.LoadPending || slot.AskedAt >= m_Updates) continue;
        // Cleared before the callback, so a new request made inside it is kept for the next
        // Update.
        slot.LoadPending = false;
        if (OnPageLoad) OnPageLoad(slot.Index, *slot.Object);
    }
}

} // namespace Vedevuz
