// UI groups: the form stack and the refresh of depth, pause and cover states.
#include "framework/ui/UIGroup.h"

#include <algorithm>

namespace Vedevuz {

UIGroup::UIGroup(std::string name, int depth, GameObject& object, UIGroupHelperBase& helper)
    : m_Name(std::move(name)), m_Depth(depth), m_Object(object), m_Helper(helper) {
    m_Helper.SetDepth(depth);
}

void UIGroup::SetDepth(int depth) {
    m_Depth = depth;
    m_Helper.SetDepth(depth);
    Refresh();
}

bool UIGroup::Contains(const UIFormLogic* form) const {
    return std::find(m_Forms.begin(), m_Forms.end(), form) != m_Forms.end();
}

void UIGroup::AddUIForm(UIFormLogic& form) {
    // Both flags start set so that the next Refresh sees a change and calls OnResume, and OnReveal
    // if the form is on top.
    form.m_Paused = true;
    form.m_Covered = true;
    m_Forms.insert(m_Forms.begin(), &form);
}

void UIGroup::RemoveUIForm(UIFormLogic& form) {
    // Erased before the hooks run: a Refresh they trigger no longer finds the form and cannot
    // resume it.
    std::erase(m_Forms, &form);
    if (!form.m_Covered) {
        form.m_Covered = true;
        form.OnCover();
    }
    if (!form.m_Paused) {
        form.m_Paused = true;
        form.OnPause();
        form.SetVisible(false);
    }
}

// Changes the order only; depths and the pause and cover flags stay as they were until Refresh
// runs.
void UIGroup::MoveToTop(UIFormLogic& form) {
    if (!Contains(&form)) return;
    std::erase(m_Forms, &form);
    m_Forms.insert(m_Forms.begin(), &form);
}

void UIGroup::Refresh() {
    // A hook that asks for a refresh lands here; the running loop then makes another pass instead
    // of recursing.
    if (m_Refreshing) {
        m_RefreshAgain = true;
        return;
    }
    m_Refreshing = true;
    struct Done {
        UIGroup& Group;
        ~Done() { Group.m_Refreshing = false; }
    } done{*this};
    do {
        m_RefreshAgain = false;
        RefreshOnce();
    } while (m_RefreshAgain);
}

void UIGroup::RefreshOnce() {
    // Hooks may close forms of this group: walk a copy and skip those gone (the refresh they
    // ask for runs again afterwards with the right depths).
    const std::vector<UIFormLogic*> forms = m_Forms;
    // Example, top first: A, B (pauses covered forms), C. A gets depth 3, is resumed and revealed;
    // B gets depth 2, is resumed but covered; C gets depth 1 and is covered and paused. Hooks run
    // only where a flag changes.
    bool pause = false;
    bool cover = false;
    int depth = static_cast<int>(forms.size());
    for (UIFormLogic* form : forms) {
        const int depthInGroup = depth--;
        if (!Contains(form)) continue;
        form->m_DepthInUIGroup = depthInGroup;
        form->OnDepthChanged(m_Depth, depthInGroup);
        if (!Contains(form)) continue;
        if (pause) {
            if (!form->m_Covered) {
                form->m_Covered = true;
                form->OnCover();
                if (!Contains(form)) continue;
            }
            if (!form->m_Paused) {
                form->m_Paused = true;
                form->OnPause();
                if (Contains(form)) form->SetVisible(false);
            }
            continue;
        }
        if (form->m_Paused) {
            form->m_Paused = false;
            form->SetVisible(true);
            form->OnResume();
            if (!Contains(form)) continue;
        }
        // Set after the form's own resume, so it affects only the forms below.
        if (form->m_PauseCoveredUIForm) pause = true;
        if (cover) {
            if (!form->m_Covered) {
                form->m_Covered = true;
                form->OnCover();
            }
        } else {
            // A top form closed by its own OnDepthChanged or OnResume never gets here, so the next
            // one down is revealed in the same pass.
            if (form->m_Covered) {
                form->m_Covered = false;
                form->OnReveal();
            }
            cover = true;
        }
    }
}

} // namespace Vedevuz
