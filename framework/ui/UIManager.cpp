// The form manager: loading, opening, stacking, closing and reusing form instances.
#include "framework/ui/UIManager.h"

#include "engine/core/Log.h"
#include "engine/prefab/Prefab.h"
#include "framework/entity/InstanceReuse.h"
#include "framework/entity/PrefabFromAsset.h"
#include "framework/ui/UIFormEvents.h"

#include <algorithm>
#include <typeinfo>

namespace Vedevuz {

UIManager::UIManager(ResourceLoader& resources, EventPool& events, GameObject& parent)
    : m_Resources(resources), m_Events(events), m_Parent(parent), m_Root(&parent.AddChild("UI Form Instances")),
      m_Alive(std::make_shared<UIManager*>(this)) {}

UIManager::~UIManager() {
    m_Alive.reset();
    m_Loading.clear();
    m_IsShutdown = true;
    for (UIFormLogic* form : GetAllLoadedUIForms())
        if (IsValidUIForm(form)) InternalClose(*form, {}, true);
    FlushReleased();
    // Behaviours go before the objects they drive.
    for (auto& instance : m_Instances) instance->Logic.reset();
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

int UIManager::OpenUIForm(const std::string& assetName, const std::string& groupName, UIFormLogicFactory logicFactory,
                          int priority, bool pauseCoveredUIForm, std::any userData) {
    UIGroup* group = GetUIGroup(groupName);
    if (!group) {
        Log::Error("Cannot open UI form '" + assetName + "': UI group '" + groupName + "' does not exist");
        return 0;
    }
    const int serialId = ++m_Serial;
    LoadingForm loading;
    loading.AssetName = assetName;
    loading.Group = group;
    loading.Factory = std::move(logicFactory);
    loading.PauseCoveredUIForm = pauseCoveredUIForm;
    loading.UserData = std::move(userData);
    m_Loading[serialId] = std::move(loading);

    std::weak_ptr<UIManager*> alive = m_Alive;
    LoadAssetCallbacks callbacks;
    callbacks.Success = [alive, serialId](const std::string&, const std::shared_ptr<Asset>& asset, float duration, void*) {
        if (auto manager = alive.lock()) (*manager)->OnLoaded(serialId, asset, {}, duration);
    };
    callbacks.Failure = [alive, serialId](const std::string&, LoadResourceStatus, const std::string& error, void*) {
        if (auto manager = alive.lock()) (*manager)->OnLoaded(serialId, nullptr, error, 0.0f);
    };
    m_Resources.LoadAsset(assetName, priority, std::move(callbacks));
    return serialId;
}

void UIManager::OnLoaded(int serialId, const std::shared_ptr<Asset>& asset, const std::string& loadError,
                         float duration) {
    auto it = m_Loading.find(serialId);
    if (it == m_Loading.end()) return; // closed while loading
    LoadingForm loading = std::move(it->second);
    m_Loading.erase(it);

    if (!asset) {
        FireFailure(serialId, loading, loadError);
        return;
    }
    std::string error;
    const std::shared_ptr<const PrefabAsset> prefab = PrefabFromAsset(loading.AssetName, asset, m_Registry.get(), error);
    if (!prefab) {
        FireFailure(serialId, loading, error);
        return;
    }
    bool needsInit = false;
    Instance* instance = TakeInstance(loading, *prefab, needsInit, error);
    if (!instance) {
        FireFailure(serialId, loading, error);
        return;
    }

    UIGroup& group = *loading.Group;
    instance->InUse = true;
    UIFormLogic& form = *instance->Logic;
    form.m_SerialId = serialId;
    form.m_AssetName = loading.AssetName;
    form.m_Group = &group;
    form.m_DepthInUIGroup = 0;
    form.m_PauseCoveredUIForm = loading.PauseCoveredUIForm;
    form.m_Available = false;
    form.m_Object = instance->Object;
    if (instance->Object->Parent() != &group.Object()) instance->Object->SetParent(group.Object());

    if (needsInit) form.OnInit(loading.UserData);
    group.AddUIForm(form);
    form.m_Available = true;
    form.SetVisible(true);
    form.OnOpen(loading.UserData);
    // A hook may close the form again; then it reports nothing more.
    if (!IsOpen(form, serialId)) return;
    group.Refresh();
    if (!IsOpen(form, serialId)) return;

    auto& e = m_Events.Acquire<OpenUIFormSuccessEventArgs>();
    e.UIForm = &form;
    e.SerialId = serialId;
    e.UIFormAssetName = loading.AssetName;
    e.UIGroupName = group.Name();
    e.PauseCoveredUIForm = loading.PauseCoveredUIForm;
    e.Duration = duration;
    e.UserData = std::move(loading.UserData);
    m_Events.Fire(this, e);
}

void UIManager::FireFailure(int serialId, const LoadingForm& loading, const std::string& message) {
    const std::string text = "Cannot open UI form '" + loading.AssetName + "' (serial id " + std::to_string(serialId) +
                             ") in UI group '" + loading.Group->Name() + "': " + message;
    if (m_Events.HandlerCount(OpenUIFormFailureEventArgs::EventId()) == 0) Log::Error(text);
    auto& e = m_Events.Acquire<OpenUIFormFailureEventArgs>();
    e.SerialId = serialId;
    e.UIFormAssetName = loading.AssetName;
    e.UIGroupName = loading.Group->Name();
    e.PauseCoveredUIForm = loading.PauseCoveredUIForm;
    e.ErrorMessage = text;
    e.UserData = loading.UserData;
    m_Events.Fire(this, e);
}

UIManager::Instance* UIManager::TakeInstance(const LoadingForm& loading, const PrefabAsset& prefab, bool& needsInit,
                                             std::string& error) {
    std::unique_ptr<UIFormLogic> logic = loading.Factory ? loading.Factory() : std::make_unique<UIFormLogic>();
    if (!logic) {
        error = "the logic factory made no logic";
        return nullptr;
    }
    if (Instance* reused = ReuseFreeInstance(m_Instances, loading.AssetName, logic, needsInit, m_Released)) return reused;
    std::unique_ptr<GameObject> object = prefab.Instantiate();
    if (!object) {
        error = "the prefab made no object";
        return nullptr;
    }
    auto instance = std::make_unique<Instance>();
    instance->AssetName = loading.AssetName;
    instance->Object = &loading.Group->Object().AdoptChild(std::move(object));
    instance->Logic = std::move(logic);
    m_Instances.push_back(std::move(instance));
    return m_Instances.back().get();
}

UIManager::Instance* UIManager::FindInstance(const UIFormLogic& form) const {
    for (const auto& instance : m_Instances)
        if (instance->Logic.get() == &form) return instance.get();
    return nullptr;
}

bool UIManager::IsOpen(const UIFormLogic& form, int serialId) const {
    return IsValidUIForm(&form) && form.m_SerialId == serialId;
}

void UIManager::CloseUIForm(int serialId, const std::any& userData) {
    if (auto loading = m_Loading.find(serialId); loading != m_Loading.end()) {
        m_Loading.erase(loading); // its load is dropped when it completes
        return;
    }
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

void UIManager::InternalClose(UIFormLogic& form, const std::any& userData, bool isShutdown) {
    UIGroup& group = *form.m_Group;
    const int serialId = form.m_SerialId;
    group.RemoveUIForm(form);
    form.OnClose(isShutdown, userData);
    form.m_Available = false;
    form.StopAllRoutines();
    form.SetVisible(false);
    if (Instance* instance = FindInstance(form)) instance->InUse = false;
    if (isShutdown) return;

    auto& e = m_Events.Acquire<CloseUIFormCompleteEventArgs>();
    e.SerialId = serialId;
    e.UIFormAssetName = form.m_AssetName;
    e.UIGroupName = group.Name();
    e.UserData = userData;
    m_Events.Fire(this, e);
    group.Refresh();
}

void UIManager::CloseAllLoadedUIForms(const std::any& userData) {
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
    group.Refresh();
    if (IsOpen(form, serialId)) form.OnRefocus(userData);
}

UIFormLogic* UIManager::GetUIForm(int serialId) const {
    for (const auto& group : m_Groups)
        for (UIFormLogic* form : group->GetAllUIForms())
            if (form->SerialId() == serialId) return form;
    return nullptr;
}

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

std::vector<int> UIManager::GetAllLoadingUIFormSerialIds() const {
    std::vector<int> ids;
    for (const auto& entry : m_Loading) ids.push_back(entry.first);
    return ids;
}

bool UIManager::IsLoadingUIForm(const std::string& assetName) const {
    return std::any_of(m_Loading.begin(), m_Loading.end(),
                       [&assetName](const auto& entry) { return entry.second.AssetName == assetName; });
}

bool UIManager::IsValidUIForm(const UIFormLogic* form) const {
    if (!form) return false;
    return std::any_of(m_Groups.begin(), m_Groups.end(), [form](const auto& group) { return group->Contains(form); });
}

UIFormLogic* UIManager::GetTopmostUIForm(const std::vector<std::string>& groupNames) const {
    UIFormLogic* best = nullptr;
    int bestDepth = 0;
    for (const auto& group : m_Groups) {
        if (!groupNames.empty() && std::find(groupNames.begin(), groupNames.end(), group->Name()) == groupNames.end())
            continue;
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
    FlushReleased();
    // The list is borrowed from the manager so that its capacity lasts; a nested update (from a
    // hook) finds it taken and uses a fresh one.
    std::vector<std::pair<UIFormLogic*, int>> due = std::move(m_DueScratch);
    due.clear();
    for (const auto& group : m_Groups)
        for (UIFormLogic* form : group->GetAllUIForms()) due.emplace_back(form, form->SerialId());
    auto running = [this](UIFormLogic* form, int serialId) { return IsOpen(*form, serialId) && !form->Paused(); };
    const RoutineFrame frame{elapseSeconds, realElapseSeconds};
    for (const auto& [form, serialId] : due) {
        if (!running(form, serialId)) continue;
        form->OnUpdate(elapseSeconds, realElapseSeconds);
        if (running(form, serialId)) form->Routines().Tick(frame);
    }
    due.clear();
    m_DueScratch = std::move(due);
}

std::size_t UIManager::ReleaseUnusedInstances() {
    std::size_t released = 0;
    for (auto it = m_Instances.begin(); it != m_Instances.end();) {
        Instance& instance = **it;
        if (instance.InUse) {
            ++it;
            continue;
        }
        Released r;
        r.Logic = std::move(instance.Logic);
        if (GameObject* parent = instance.Object->Parent()) r.Object = parent->DetachChild(*instance.Object);
        m_Released.push_back(std::move(r));
        it = m_Instances.erase(it);
        ++released;
    }
    return released;
}

void UIManager::FlushReleased() {
    std::vector<Released> released;
    released.swap(m_Released);
    for (auto& r : released) {
        r.Logic.reset();
        r.Object.reset();
    }
}

} // namespace Vedevuz
