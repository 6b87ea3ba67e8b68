// The scrolling list that builds only the rows in view.
#include "game/ui/RecycledList.h"

#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Vedevuz {

// Shows a long list through a small pool of cloned rows that are moved and refilled as the view
// scrolls. Bind must succeed first; SetCount then sizes the content, grows the pool and returns to
// the top, and each scroll change leads to Refresh, which gives pooled rows their indices.
// Resetting the life token here turns the scroll listener into a no-op once the list is gone.
RecycledList::~RecycledList() {
    m_Alive.reset();
}

// Every check comes before the first assignment, so a failed Bind leaves the list and the scroll
// view as they were.
bool RecycledList::Bind(ScrollRect& scroll, GameObject& rowTemplate, float rowHeight, std::string& error) {
    GameObject* content = scroll.Content();
    if (content == nullptr) {
        error = "the scroll view '" + scroll.Owner().Name() + "' has no content '" + scroll.ContentPath() + "'";
        return false;
    }
    if (rowTemplate.Parent() != content) {
        error = "the row template '" + rowTemplate.Name() + "' is not a child of the content '" + content->Name() + "'";
        return false;
    }
    if (content->GetComponent<RectTransform>() == nullptr || rowTemplate.GetComponent<RectTransform>() == nullptr) {
        error = "the content and the row template of '" + scroll.Owner().Name() + "' need a RectTransform";
        return false;
    }
    // Written as a negation so that NaN is refused too; later code divides by this height.
    if (!(rowHeight > 0.0f)) {
        error = "the row height " + std::to_string(rowHeight) + " is not above 0";
        return false;
    }
    m_Scroll = &scroll;
    // m_Scroll is a plain pointer, so SetCount, ScrollToIndex and Refresh test this token before
    // they use it.
    m_ScrollLife = scroll.LifeToken();
    m_Content = content;
    m_Template = &rowTemplate;
    m_RowHeight = rowHeight;
    rowTemplate.SetActive(false);
    scroll.SetVertical(true);
    scroll.SetHorizontal(false);
    // The listener stays with the scroll view and may outlast the list, so it tests the weak token
    // before touching this.
    std::weak_ptr<bool> alive = m_Alive;
    scroll.OnValueChanged().AddListener([this, alive](Vector2) {
        if (!alive.expired()) Refresh();
    });
    return true;
}

float RecycledList::ViewportHeight() const {
    if (m_Scroll == nullptr) return 0.0f;
    const GameObject* viewport = m_Scroll->Viewport();
    const RectTransform* rect = viewport != nullptr ? viewport->GetComponent<RectTransform>() : nullptr;
    return rect != nullptr ? rect->SizeDelta().y : 0.0f;
}

int RecycledList::PoolSize() const {
    // The extra row covers a view that starts partway through one: a view of 250 with rows of 100
    // gives 3 + 1 = 4.
    const int fit = static_cast<int>(std::ceil(ViewportHeight() / m_RowHeight)) + 1;
    return std::min(m_Count, std::max(fit, 1));
}

float RecycledList::ScrolledPixels() const {
    if (m_Scroll == nullptr) return 0.0f;
    const float overhang = std::max(0.0f, static_cast<float>(m_Count) * m_RowHeight - ViewportHeight());
    // Position 1 is the top and 0 the bottom. Ten rows of 100 in a view of 250 overhang by 750, so
    // position 0.6 is 300 pixels down.
    return (1.0f - m_Scroll->VerticalNormalizedPosition()) * overhang;
}

int RecycledList::FirstShown() const {
    if (m_Count == 0) return 0;
    return std::clamp(static_cast<int>(std::floor(ScrolledPixels() / m_RowHeight)), 0, m_Count - 1);
}

void RecycledList::Place(GameObject& row, int index) const {
    auto* rect = row.GetComponent<RectTransform>();
    rect->SetAnchorMin({0.5f, 1.0f});
    rect->SetAnchorMax({0.5f, 1.0f});
    rect->SetPivot({0.5f, 1.0f});
    // Anchor and pivot sit at the top centre, where y grows upwards, so index 3 with rows of 100
    // stands at -300.
    rect->SetAnchoredPosition({0.0f, -static_cast<float>(index) * m_RowHeight});
}

void RecycledList::SetCount(int count, FillRow fill) {
    if (!Bound() || m_ScrollLife.expired()) return;
    m_Count = std::max(count, 0);
    m_Fill = std::move(fill);
    if (auto* rect = m_Content->GetComponent<RectTransform>()) {
        const Vector2 size = rect->SizeDelta();
        // At least as tall as the view: a short list stands at the top.
        rect->SetSizeDelta({size.x, std::max(static_cast<float>(m_Count) * m_RowHeight, ViewportHeight())});
    }
    const int pool = PoolSize();
    // The pool only grows; after a smaller count the surplus rows stay hidden for reuse.
    while (static_cast<int>(m_Rows.size()) < pool) {
        GameObject& row = m_Content->AdoptChild(m_Template->Clone());
        row.SetName(m_Template->Name() + "_" + std::to_string(m_Rows.size()));
        m_Rows.push_back({&row, -1});
    }
    // No real index is -1, so each row shown next is placed and filled by the new callback, even
    // at an unchanged index.
    for (Row& row : m_Rows) row.Index = -1;
    m_Scroll->SetVerticalNormalizedPosition(1.0f);
    Refresh();
}

void RecycledList::Clear() {
    m_Count = 0;
    m_Fill = nullptr;
    for (Row& row : m_Rows) {
        row.Index = -1;
        row.Object->SetActive(false);
    }
}

void RecycledList::ScrollToIndex(int index) {
    if (!Bound() || m_ScrollLife.expired()) return;
    const float overhang = std::max(0.0f, static_cast<float>(m_Count) * m_RowHeight - ViewportHeight());
    // A list that fits has nowhere to scroll, and the division below would be by zero.
    if (overhang <= 0.0f) return;
    const float pixels = std::clamp(static_cast<float>(index) * m_RowHeight, 0.0f, overhang);
    m_Scroll->SetVerticalNormalizedPosition(1.0f - pixels / overhang);
    Refresh();
}

void RecycledList::Refresh() {
    if (!Bound() || m_ScrollLife.expired()) return;
    const int first = FirstShown();
    const int pool = static_cast<int>(m_Rows.size());
    // Each index keeps to the pooled row index % pool, so a scroll by one row refills one row.
    for (int k = 0; k < pool; ++k) {
        Row& row = m_Rows[static_cast<std::size_t>(k)];
        // With first 5 and a pool of 4, the bases are 4, 5, 6 and 7. The 4 lies before first and
        // becomes 8, so the rows cover 5 to 8. At first 6 only the row holding 5 changes, to 9.
        const int base = first - first % pool + k;
        const int index = base < first ? base + pool : base;
        // Nothing clips the view, so a row that would stick out of it waits hidden until it is
        // scrolled wholly inside.
        const float top = static_cast<float>(index) * m_RowHeight - ScrolledPixels();
        // The half pixel absorbs rounding, which could otherwise hide a row lying exactly on an
        // edge.
        const bool whole = top >= -0.5f && top + m_RowHeight <= ViewportHeight() + 0.5f;
        if (index >= m_Count || index >= first + PoolSize() || !whole) {
            // Forgetting the index makes the row fill again when it returns, so it picks up
            // current data.
            row.Index = -1;
            row.Object->SetActive(false);
            continue;
        }
        row.Object->SetActive(true);
        if (row.Index == index) continue;
        row.Index = index;
        Place(*row.Object, index);
        if (m_Fill) m_Fill(*row.Object, index);
    }
}

// Only rows wholly in view are found; null therefore also means an index that exists but is
// scrolled away.
GameObject* RecycledList::RowForIndex(int index) const {
    for (const Row& row : m_Rows)
        if (row.Index == index && row.Object->ActiveSelf()) return row.Object;
    return nullptr;
}

} // namespace Vedevuz
