// The form manager: loading, opening, stacking, closing and reusing form instances.
#include "framework/ui/UIManager.h"

#include "engine/core/Log.h"
#include "framework/ui/UIFormEvents.h"

#include <algorithm>

namespace Vedevuz {

// The loader reports back through the two member functions: OnLoaded for an instance ready to
// open, FireFailure for an opening that failed.
UIManager::UIManager(ResourceLoader& resources, EventPool& events, GameObject& parent)
    : m_Events(events), m_Parent(parent), m_Root(&parent.AddChild("UI Form Instances")),
      m_InstanceLoader(resources, PrefabParsing::EachLoad, *this, &UIManager::OnLoaded, &UIManager::FireFailure) {}

// The order matters: forms are closed while their groups and objects still exist, then the
// instances go, then the groups, and last the root object that the group objects hang under. The
// shutdown flag is set before the first close, so a CloseUIForm call from a hook takes the
// shutdown path too.
UIManager::~UIManager() {
    m_InstanceLoader.Shutdown();
    m_IsShutdown = true;
    for (UIFormLogic* form : GetAllLoadedUIForms())
        if (IsValidUIForm(form)) InternalClose(*form, {}, true);
    m_InstanceLoader.FlushReleased();
    InstanceLoader::DestroyLogic(m_Instances);
    m_Instances.clear();
    m_Groups.clear();
    m_Parent.DestroyChild(*m_Root);
}

bool UIManager::AddUIGroup(const std::string& name, int depth) {
    if (name.empty()) {
        Log::Error("UIManager: a UI group needs a name");
        return false;
    }
    if (GetUIGroup(name)) {
        Log::Error("UIManager: UI group '" + name + "' already exists");
        return false;
    }
    GameObject& object = m_Root->AddChild("UI Group - " + name);
    UIGroupHelperBase& helper = m_HelperFactory ? m_HelperFactory(object) : object.AddComponent<UIGroupHelperBase>();
    // Held by pointer, so a group keeps its address when the vector grows; forms and load requests
    // store that address.
    m_Groups.push_back(std::make_unique<UIGroup>(name, depth, object, helper));
    return true;
}

UIGroup* UIManager::GetUIGroup(const std::string& name) const {
    for (const auto& group : m_Groups)
        if (group->Name() == name) return group.get();
    return nullptr;
}

std::vector<UIGroup*> UIManager::GetAllUIGroups() const {
    std::vector<UIGroup*> groups;
    for (const auto& group : m_Groups) groups.push_back(group.get());
    return groups;
}

// Returns the serial id that names this opening, or 0 when the group does not exist; a refused
// call uses up no id. The group pointer and the pause setting travel with the request and come
// back in OnLoaded or FireFailure.
int UIManager::OpenUIForm(const std::string& assetName, const std::string& groupName, UIFormLogicFactory logicFactory,
                          int priority, bool pauseCoveredUIForm, std::any userData) {
    UIGroup* group = GetUIGroup(groupName);
    if (!group) {
        Log::Error("Cannot open UI form '" + assetName + "': UI group '" + groupName + "' does not exist");
        return 0;
    }
    const int serialId = ++m_Serial;
    m_InstanceLoader.Start(serialId, priority,
                           {.AssetName = assetName,
                            .MakeLogic = std::move(logicFactory),
                            .Instances = &m_Instances,
                            .NewParent = &group->Object(),
                            .Extra = LoadDetails{group, pauseCoveredUIForm},
                            .UserData = std::move(userData)});
    return serialId;
}

// Binds the instance to this opening, then runs its hooks in the order OnInit (new instances
// only), OnOpen, and those of the group refresh. The success event is fired only if the form is
// still open under the same serial id after them.
void UIManager::OnLoaded(int serialId, InstanceLoader::Request& request, Instance& instance, bool needsInit,
                         float duration) {
    UIGroup& group = *request.Extra.Group;
    UIFormLogic& form = *instance.Logic;
    // A reused instance gets the new id here, so checks against its previous opening fail from now
    // on.
    form.m_SerialId = serialId;
    form.m_AssetName = request.AssetName;
    form.m_Group = &group;
    form.m_DepthInUIGroup = 0;
    form.m_PauseCoveredUIForm = request.Extra.PauseCoveredUIForm;
    form.m_Available = false;
    form.m_Object = instance.Object;
    // A reused instance may still hang under the object of the group it was last opened in.
    if (instance.Object->Parent() != &group.Object()) instance.Object->SetParent(group.Object());

    if (needsInit) form.OnInit(request.UserData);
    // Added before OnOpen so that the form already counts as valid there and the hook can close
    // it.
    group.AddUIForm(form);
    form.m_Available = true;
    form.SetVisible(true);
    form.OnOpen(request.UserData);
    // A hook may close the form again; then it reports nothing more.
    if (!IsOpen(form, serialId)) return;
    group.Refresh();
    if (!IsOpen(form, serialId)) return;

    auto& e = m_Events.Acquire<OpenUIFormSuccessEventArgs>();
    e.UIForm = &form;
    e.SerialId = serialId;
    e.UIFormAssetName = request.AssetName;
    e.UIGroupName = group.Name();
    e.PauseCoveredUIForm = request.Extra.PauseCoveredUIForm;
    e.Duration = duration;
    // Moved only now, since OnInit and OnOpen read it above.
    e.UserData = std::move(request.UserData);
    m_Events.Fire(this, e);
}

void UIManager::FireFailure(int serialId, const InstanceLoader::Request& request, const std::string& message) {
    const std::string& groupName = request.Extra.Group->Name();
    const std::string text = "Cannot open UI form '" + request.AssetName + "' (serial id " + std::to_string(serialId) +
                             ") in UI group '" + groupName + "': " + message;
    FireLoadFailure<OpenUIFormFailureEventArgs>(m_Events, this, text, [&](OpenUIFormFailureEventArgs& e) {
        e.SerialId = serialId;
        e.UIFormAssetName = request.AssetName;
        e.UIGroupName = groupName;
        e.PauseCoveredUIForm = request.Extra.PauseCoveredUIForm;
        e.ErrorMessage = text;
        e.UserData = request.UserData;
    });
}

UIManager::Instance* UIManager::FindInstance(const UIFormLogic& form) const {
    for (const auto& instance : m_Instances)
        if (instance->Logic.get() == &form) return instance.get();
    return nullptr;
}

// The pointer alone is not enough, as instances are reused: if a form opened as 7 is closed and
// its instance opens again as 9, IsOpen(form, 7) is false although the group contains the form.
bool UIManager::IsOpen(const UIFormLogic& form, int serialId) const {
    return IsValidUIForm(&form) && form.m_SerialId == serialId;
}

// Tries the openings still loading first, then the open forms. For a cancelled load userData is
// not used and no close event is fired here.
void UIManager::CloseUIForm(int serialId, const std::any& userData) {
    if (m_InstanceLoader.Cancel(serialId)) return; // its load is dropped when it completes
    UIFormLogic* form = GetUIForm(serialId);
    if (!form) {
        Log::Warning("Cannot close UI form with serial id " + std::to_string(serialId) + ": no such form is open or loading");
        return;
    }
    InternalClose(*form, userData, m_IsShutdown);
}

void UIManager::CloseUIForm(UIFormLogic& form, const std::any& userData) {
    if (!IsValidUIForm(&form)) {
        Log::Warning("Cannot close UI form '" + form.UIFormAssetName() + "' (serial id " + std::to_string(form.SerialId()) +
                     "): it is not open");
        return;
    }
    InternalClose(form, userData, m_IsShutdown);
}

// Expects a form that is in its group. The form leaves the stack first, so a hook that tries to
// close it again only gets the warning in CloseUIForm. Routines stop after OnClose, which also
// ends those OnClose itself started.
void UIManager::InternalClose(UIFormLogic& form, const std::any& userData, bool isShutdown) {
    UIGroup& group = *form.m_Group;
    const int serialId = form.m_SerialId;
    group.RemoveUIForm(form);
    form.OnClose(isShutdown, userData);
    form.m_Available = false;
    form.StopAllRoutines();
    form.SetVisible(false);
    // Marked free only once the hooks have run and the form is stopped and hidden, so the instance
    // is not offered for reuse half closed.
    if (Instance* instance = FindInstance(form)) m_InstanceLoader.MarkFree(*instance);
    // At shutdown neither the event nor the refresh follows, so the forms underneath are not
    // resumed just before they are closed too.
    if (isShutdown) return;

    auto& e = m_Events.Acquire<CloseUIFormCompleteEventArgs>();
    e.SerialId = serialId;
    e.UIFormAssetName = form.m_AssetName;
    e.UIGroupName = group.Name();
    e.UserData = userData;
    m_Events.Fire(this, e);
    // Lets the forms below take over: the new top one is revealed, and those this form had paused
    // are resumed unless another still pauses them.
    group.Refresh();
}

void UIManager::CloseAllLoadedUIForms(const std::any& userData) {
    // Walks a copy, because closing changes the group lists, and checks each form again, because a
    // hook may have closed it already. Openings still loading are left alone.
    for (UIFormLogic* form : GetAllLoadedUIForms())
        if (IsValidUIForm(form)) InternalClose(*form, userData, m_IsShutdown);
}

void UIManager::RefocusUIForm(UIFormLogic& form, const std::any& userData) {
    if (!IsValidUIForm(&form)) {
        Log::Warning("Cannot refocus UI form '" + form.UIFormAssetName() + "': it is not open");
        return;
    }
    UIGroup& group = *form.m_Group;
    const int serialId = form.m_SerialId;
    group.MoveToTop(form);
    // The refresh runs hooks that may close the form, hence the check by serial id before
    // OnRefocus.
    group.Refresh();
    if (IsOpen(form, serialId)) form.OnRefocus(userData);
}

UIFormLogic* UIManager::GetUIForm(int serialId) const {
    for (const auto& group : m_Groups)
        for (UIFormLogic* form : group->GetAllUIForms())
            if (form->SerialId() == serialId) return form;
    return nullptr;
}

// With several matches, the group added first wins, and within it the form nearest the top.
UIFormLogic* UIManager::GetUIForm(const std::string& assetName) const {
    for (const auto& group : m_Groups)
        for (UIFormLogic* form : group->GetAllUIForms())
            if (form->UIFormAssetName() == assetName) return form;
    return nullptr;
}

std::vector<UIFormLogic*> UIManager::GetUIForms(const std::string& assetName) const {
    std::vector<UIFormLogic*> found;
    for (const auto& group : m_Groups)
        for (UIFormLogic* form : group->GetAllUIForms())
            if (form->UIFormAssetName() == assetName) found.push_back(form);
    return found;
}

std::vector<UIFormLogic*> UIManager::GetAllLoadedUIForms() const {
    std::vector<UIFormLogic*> all;
    for (const auto& group : m_Groups)
        for (UIFormLogic* form : group->GetAllUIForms()) all.push_back(form);
    return all;
}

std::vector<int> UIManager::GetAllLoadingUIFormSerialIds() const { return m_InstanceLoader.LoadingIds(); }

bool UIManager::IsLoadingUIForm(const std::string& assetName) const { return m_InstanceLoader.IsLoadingAsset(assetName); }

// Compares the pointer with the stacks without reading through it, so a form that is gone simply
// gives false.
bool UIManager::IsValidUIForm(const UIFormLogic* form) const {
    if (!form) return false;
    return std::any_of(m_Groups.begin(), m_Groups.end(), [form](const auto& group) { return group->Contains(form); });
}

// An empty groupNames means all groups. Paused and hidden forms are passed over, and a group with
// no other forms does not count.
UIFormLogic* UIManager::GetTopmostUIForm(const std::vector<std::string>& groupNames) const {
    UIFormLogic* best = nullptr;
    int bestDepth = 0;
    for (const auto& group : m_Groups) {
        if (!groupNames.empty() && std::find(groupNames.begin(), groupNames.end(), group->Name()) == groupNames.end())
            continue;
        // On equal depths the group added first wins: with usable forms in groups of depth 0, 10
        // and 10, the result comes from the first group of depth 10.
        if (best && group->Depth() <= bestDepth) continue;
        for (UIFormLogic* form : group->GetAllUIForms()) {
            if (form->Paused() || !form->Visible()) continue;
            best = form;
            bestDepth = group->Depth();
            break;
        }
    }
    return best;
}

void UIManager::Update(float elapseSeconds, float realElapseSeconds) {
    m_InstanceLoader.FlushReleased();
    // The list is borrowed from the manager so that its capacity lasts; a nested update (from a
    // hook) finds it taken and uses a fresh one.
    std::vector<std::pair<UIFormLogic*, int>> due = std::move(m_DueScratch);
    due.clear();
    // Listed up front because hooks can change the stacks. A form opened during this update waits
    // for the next one, and the stored serial id rules out an instance that was closed and opened
    // again meanwhile.
    for (const auto& group : m_Groups)
        for (UIFormLogic* form : group->GetAllUIForms()) due.emplace_back(form, form->SerialId());
    auto running = [this](UIFormLogic* form, int serialId) { return IsOpen(*form, serialId) && !form->Paused(); };
    const RoutineFrame frame{elapseSeconds, realElapseSeconds};
    for (const auto& [form, serialId] : due) {
        if (!running(form, serialId)) continue;
        form->OnUpdate(elapseSeconds, realElapseSeconds);
        // Checked again because OnUpdate may have closed or paused the form.
        if (running(form, serialId)) form->Routines().Tick(frame);
    }
    due.clear();
    m_DueScratch = std::move(due);
}

std::size_t UIManager::ReleaseUnusedInstances() { return m_InstanceLoader.ReleaseFree(m_Instances); }

} // namespace Vedevuz
