// A horizontally swiped pager over a scroll view: TotalCount pages of one width side by side in
// the scroll content, shown through three page objects ("Previous", "Current", "Next") made
// from a template and moved along as the shown page changes. A drag follows the nearest page
// position while it lasts; at its end (and after GoNextPage / GoPreviousPage) the content settles
// on the shown page. A page object is asked to show its page one frame after it was placed.
#pragma once

#include "engine/objects/GameObject.h"
#include "engine/ui/ScrollRect.h"

#include <functional>
#include <memory>
#include <vector>

namespace Vedevuz {

class PageView {
public:
    static constexpr const char* kPreviousName = "Previous";
    static constexpr const char* kCurrentName = "Current";
    static constexpr const char* kNextName = "Next";

    // Drives rect (whose content holds the pages) with copies of prototype (hidden by this).
    PageView(ScrollRect& rect, GameObject& prototype);
    ~PageView();
    PageView(const PageView&) = delete;
    PageView& operator=(const PageView&) = delete;

    // The page object must show page index / the shown page changed.
    std::function<void(int index, GameObject& page)> OnPageLoad;
    std::function<void(int index, GameObject& page)> OnPageChanged;

    // count pages of width x height: sizes the content, sets posList, makes the three page
    // objects (once) and loads the shown page and the one after it. A count below 1 is logged
    // and shows nothing.
    void Init(int count, float width, float height);
    // Moves one page on / back when there is one: the content settles on it.
    void GoNextPage();
    void GoPreviousPage();
    // Each shown page object loads its page again.
    void Reload();
    // Forgets the loads asked for and not yet made (the pager is disabled).
    void StopPageLoads();

    // The drag of the scroll view (also hooked to its events).
    void BeginDrag();
    void Drag();
    void EndDrag();
    // One frame: the settling movement, then the loads due.
    void Update(float elapseSeconds);

    int CurrentPageIndex() const { return currentPageIndex; }
    int TotalCount() const { return m_TotalCount; }
    const std::vector<float>& PosList() const { return posList; }
    bool IsDrag() const { return isDrag; }
    bool StopMove() const { return stopMove; }
    float TargetHorizontal() const { return targethorizontal; }
    GameObject* Previous() const { return m_Previous; }
    GameObject* Current() const { return m_Current; }
    GameObject* Next() const { return m_Next; }
    // The page a page object stands for (-1: none, or not a page object of this pager).
    int PageOf(const GameObject& page) const;
    // The index of the posList entry nearest to position (the first of equally near ones).
    int NearestPage(float position) const;

    float sensitivity = 1.0f;
    float smooting = 4.0f;
    float ItemSpacing = 50.0f;
    float VerticalSpacing = 20.0f;

private:
    struct Slot {
        GameObject* Object = nullptr;
        int Index = -1;         // the page it stands for
        bool LoadPending = false;
        long long AskedAt = 0;  // the update count when the load was asked for
    };

    void SetPageIndex(int index);
    // Places the page object at page index and asks for its load.
    void Place(GameObject& page, int index);
    void RequestLoad(GameObject& page, int index);
    Slot* SlotOf(const GameObject& page);
    const Slot* SlotOf(const GameObject& page) const;
    void Settle(int index);
    void RenamePages();

    ScrollRect* rect;
    GameObject* Prototype;
    float targethorizontal = 0.0f;
    bool isDrag = false;
    std::vector<float> posList;
    int currentPageIndex = 0;
    bool stopMove = true;
    float startTime = 0.0f;
    float startDragHorizontal = 0.0f;
    int m_TotalCount = 10;
    GameObject* m_Previous = nullptr;
    GameObject* m_Current = nullptr;
    GameObject* m_Next = nullptr;
    float m_PageWidth = 0.0f;
    float m_PageHeight = 0.0f;
    std::vector<Slot> m_Slots;
    long long m_Updates = 0;
    // Expires with the pager: the scroll view's drag listeners check it.
    std::shared_ptr<const char> m_Life = std::make_shared<const char>('\0');
};

} // namespace Vedevuz
