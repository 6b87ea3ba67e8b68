// The form manager: forms made from prefab assets, opened later into named UI groups, stacked
// with depths, pausing the forms they cover when asked to, closed, and kept for reuse.
#pragma once

#include "framework/event/EventPool.h"
#include "framework/resource/PrefabInstanceLoader.h"
#include "framework/resource/ResourceLoader.h"
#include "framework/ui/UIFormLogic.h"
#include "framework/ui/UIGroup.h"

#include <any>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Vedevuz {

class PrefabComponentRegistry;

// Makes the logic of a new form instance; an empty factory stands for a plain UIFormLogic.
using UIFormLogicFactory = std::function<std::unique_ptr<UIFormLogic>()>;

// Nothing opens inside OpenUIForm; hooks may call back into the manager.
class UIManager {
public:
    static constexpr int kDefaultPriority = 50;

    // Creates the object "UI Form Instances" under parent (which must outlive the manager), with
    // one child object "UI Group - <name>" per group.
    UIManager(ResourceLoader& resources, EventPool& events, GameObject& parent);
    // Closes every open form (OnClose with isShutdown, no events), drops the loads in progress
    // and destroys every instance.
    ~UIManager();
    UIManager(const UIManager&) = delete;
    UIManager& operator=(const UIManager&) = delete;

    GameObject& InstanceRoot() const { return *m_Root; }
    // The component kinds prefab texts are parsed with (null: the engine's built-in kinds).
    void SetPrefabComponentRegistry(std::shared_ptr<const PrefabComponentRegistry> registry) {
        m_InstanceLoader.SetComponentRegistry(std::move(registry));
    }

    // The helper component of groups added from now on (default: a plain UIGroupHelperBase).
    void SetUIGroupHelperFactory(UIGroupHelperFactory factory) { m_HelperFactory = std::move(factory); }
    // False (and logged) for an empty name or one already added. The helper gets the depth at once.
    bool AddUIGroup(const std::string& name, int depth = 0);
    bool HasUIGroup(const std::string& name) const { return GetUIGroup(name) != nullptr; }
    UIGroup* GetUIGroup(const std::string& name) const;
    // In the order added.
    std::vector<UIGroup*> GetAllUIGroups() const;

    // Asks for a form; returns its serial id (1, 2, ... per manager), or 0 (logged) for an unknown
    // group. In a later update: a closed instance of the asset is reused (one whose logic has the
    // factory's type first; OnInit only for a new logic), else the prefab is instantiated; the
    // form goes on top of its group, OnOpen(userData) runs and the group refreshes; then
    // OpenUIFormSuccessEventArgs carries the form and userData. A failed load fires
    // OpenUIFormFailureEventArgs (and logs when nothing listens).
    int OpenUIForm(const std::string& assetName, const std::string& groupName, UIFormLogicFactory logicFactory = {},
                   int priority = kDefaultPriority, bool pauseCoveredUIForm = false, std::any userData = {});

    // Closes an open form: out of its group (OnCover, OnPause if it was not), OnClose, routines
    // stopped, hidden, kept for reuse; the group refreshes and CloseUIFormCompleteEventArgs
    // follows. A form still loading is never opened. Anything else is logged and ignored.
    void CloseUIForm(int serialId, const std::any& userData = {});
    void CloseUIForm(UIFormLogic& form, const std::any& userData = {});
    void CloseAllLoadedUIForms(const std::any& userData = {});
    void CloseAllLoadingUIForms() { m_InstanceLoader.CancelAll(); }
    // Moves an open form to the top of its group, refreshes the group, then OnRefocus(userData).
    void RefocusUIForm(UIFormLogic& form, const std::any& userData = {});

    bool HasUIForm(int serialId) const { return GetUIForm(serialId) != nullptr; }
    bool HasUIForm(const std::string& assetName) const { return GetUIForm(assetName) != nullptr; }
    // The open form with this serial id or asset (the first found, groups in order, top first).
    UIFormLogic* GetUIForm(int serialId) const;
    UIFormLogic* GetUIForm(const std::string& assetName) const;
    std::vector<UIFormLogic*> GetUIForms(const std::string& assetName) const;
    // Every open form: groups in the order added, each top first.
    std::vector<UIFormLogic*> GetAllLoadedUIForms() const;
    // The first open form (in the order above) for which found(form) holds, or null; makes no
    // list, so per-frame lookups allocate nothing. found must not open or close forms.
    template <class Found>
    UIFormLogic* FindLoadedUIForm(Found&& found) const {
        for (const auto& group : m_Groups)
            for (UIFormLogic* form : group->GetAllUIForms())
                if (found(*form)) return form;
        return nullptr;
    }
    std::vector<int> GetAllLoadingUIFormSerialIds() const;
    bool IsLoadingUIForm(int serialId) const { return m_InstanceLoader.IsLoading(serialId); }
    bool IsLoadingUIForm(const std::string& assetName) const;
    // True when form points at a form that is open now; never reads through the pointer.
    bool IsValidUIForm(const UIFormLogic* form) const;

    // The form that should take the back key: the top form, not paused and visible, of the
    // deepest group among groupNames (all groups when empty) that has one. Null when none.
    UIFormLogic* GetTopmostUIForm(const std::vector<std::string>& groupNames = {}) const;

    // OnUpdate and then the routines of every form open and not paused when reached; groups in
    // the order added, each top first.
    void Update(float elapseSeconds, float realElapseSeconds);

    // Destroys every closed instance; returns how many.
    std::size_t ReleaseUnusedInstances();

private:
    // Kept with each load: where the form opens and how.
    struct LoadDetails {
        UIGroup* Group = nullptr;
        bool PauseCoveredUIForm = false;
    };
    using InstanceLoader = PrefabInstanceLoader<UIFormLogic, LoadDetails>;
    using Instance = InstanceLoader::Instance;

    void OnLoaded(int serialId, InstanceLoader::Request& request, Instance& instance, bool needsInit, float duration);
    void FireFailure(int serialId, const InstanceLoader::Request& request, const std::string& message);
    Instance* FindInstance(const UIFormLogic& form) const;
    bool IsOpen(const UIFormLogic& form, int serialId) const;
    void InternalClose(UIFormLogic& form, const std::any& userData, bool isShutdown);

    EventPool& m_Events;
    GameObject& m_Parent;
    GameObject* m_Root = nullptr;
    UIGroupHelperFactory m_HelperFactory;
    std::vector<std::unique_ptr<UIGroup>> m_Groups;
    // Every form instance, whichever group it last opened in: a closed one is reused in any group.
    InstanceLoader::Pool m_Instances;
    // The loads in progress, and the instances released until the next update.
    InstanceLoader m_InstanceLoader;
    // The forms an update visits, kept between updates for its capacity only.
    std::vector<std::pair<UIFormLogic*, int>> m_DueScratch;
    int m_Serial = 0;
    bool m_IsShutdown = false;
};

} // namespace Vedevuz
