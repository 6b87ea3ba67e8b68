// A scrolling list of many rows of one height that builds only the rows in view: a fixed pool of
// row objects (as many as the viewport can show at once, plus one for a row cut at each end) is
// copied from a template, and each pooled row is filled again for the index it comes to show
// whenever the list scrolls. A table of any length costs the same handful of rows. Only rows that
// lie wholly inside the view are shown (nothing clips the view's edges).
#pragma once

#include "engine/objects/GameObject.h"
#include "engine/ui/ScrollRect.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Vedevuz {

class RecycledList {
public:
    // Fills a pooled row for the row index it now shows.
    using FillRow = std::function<void(GameObject& row, int index)>;

    RecycledList() = default;
    ~RecycledList();
    RecycledList(const RecycledList&) = delete;
    RecycledList& operator=(const RecycledList&) = delete;

    // The scroll view (vertical), its content and the row template (a child of the content; kept
    // hidden). False with error naming what is missing.
    bool Bind(ScrollRect& scroll, GameObject& rowTemplate, float rowHeight, std::string& error);
    bool Bound() const { return m_Scroll != nullptr; }

    // Lists count rows from the top (count below 0 counts as 0): the content takes count rows of
    // height, the pool grows to what the viewport can show and every shown row is filled.
    void SetCount(int count, FillRow fill);
    // No rows: every pooled row is hidden and the fill is dropped.
    void Clear();
    // Scrolls so that the row index stands at the top (as far as the content allows).
    void ScrollToIndex(int index);
    // Fills the pooled rows again for the current position.
    void Refresh();

    int Count() const { return m_Count; }
    float RowHeight() const { return m_RowHeight; }
    // Rows made so far (the pool), shown or not.
    int RowsBuilt() const { return static_cast<int>(m_Rows.size()); }
    // The index of the topmost row in view.
    int FirstShown() const;
    // The pooled row that shows index, or null when index is not wholly in view.
    GameObject* RowForIndex(int index) const;
    // How many rows the pool holds for the viewport's height.
    int PoolSize() const;

private:
    float ViewportHeight() const;
    float ScrolledPixels() const;
    void Place(GameObject& row, int index) const;

    ScrollRect* m_Scroll = nullptr;
    GameObject* m_Content = nullptr;
    GameObject* m_Template = nullptr;
    std::weak_ptr<const char> m_ScrollLife;
    float m_RowHeight = 1.0f;
    int m_Count = 0;
    FillRow m_Fill;
    struct Row {
        GameObject* Object = nullptr;
        int Index = -1;
    };
    std::vector<Row> m_Rows;
    std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

} // namespace Vedevuz
