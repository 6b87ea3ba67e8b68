// A UI group: a named stack of open forms at one depth (top first), and the helper component
// that applies the depth to the group's object.
#pragma once

#include "engine/objects/GameObject.h"
#include "framework/ui/UIFormLogic.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace Vedevuz {

// The component on a group's object that receives the group's depth. The game's helper derives
// from it and gives the group canvas the sorting order SortingOrder().
class UIGroupHelperBase : public Component {
public:
    static constexpr int DepthFactor = 10000; // sorting-order step between group depths

    int Depth() const { return m_Depth; }
    int SortingOrder() const { return m_Depth * DepthFactor; }
    // Called when the group is added and whenever its depth changes; overrides call the base.
    virtual void SetDepth(int depth) { m_Depth = depth; }

private:
    int m_Depth = 0;
};

// Adds the helper component to a new group's object and returns it.
using UIGroupHelperFactory = std::function<UIGroupHelperBase&(GameObject& groupObject)>;

class UIGroup {
public:
    // Groups are made by UIManager::AddUIGroup.
    UIGroup(std::string name, int depth, GameObject& object, UIGroupHelperBase& helper);
    UIGroup(const UIGroup&) = delete;
    UIGroup& operator=(const UIGroup&) = delete;

    const std::string& Name() const { return m_Name; }
    int Depth() const { return m_Depth; }
    // Gives the helper the new depth, then every form its OnDepthChanged.
    void SetDepth(int depth);
    GameObject& Object() const { return m_Object; }
    UIGroupHelperBase& Helper() const { return m_Helper; }

    std::size_t UIFormCount() const { return m_Forms.size(); }
    // The top form, or null when the group is empty.
    UIFormLogic* CurrentUIForm() const { return m_Forms.empty() ? nullptr : m_Forms.front(); }
    // The open forms, top first.
    const std::vector<UIFormLogic*>& GetAllUIForms() const { return m_Forms; }
    bool Contains(const UIFormLogic* form) const;

private:
    friend class UIManager;

    // Puts an opened form on top; it starts paused and covered until the next Refresh.
    void AddUIForm(UIFormLogic& form);
    // Takes a form out of the stack, then covers and pauses it (hiding it) if it was not.
    void RemoveUIForm(UIFormLogic& form);
    // Moves an open form to the top.
    void MoveToTop(UIFormLogic& form);
    // From the top down: depth count..1 (OnDepthChanged), then below the first form that pauses
    // covered forms every form is covered and paused (hidden); above it forms are resumed
    // (shown), the top one is revealed and the others covered. A refresh asked for by a hook
    // during a refresh runs when the current one ends.
    void Refresh();
    void RefreshOnce();

    std::string m_Name;
    int m_Depth;
    GameObject& m_Object;
    UIGroupHelperBase& m_Helper;
    std::vector<UIFormLogic*> m_Forms;
    bool m_Refreshing = false;
    bool m_RefreshAgain = false;
};

} // namespace Vedevuz
