// The entity manager: loading, showing, attaching, hiding and reusing entity instances.
#include "framework/entity/EntityManager.h"

#include "engine/core/Log.h"
#include "framework/entity/EntityEvents.h"

#include <algorithm>

namespace Vedevuz {

namespace {

// Shared wording for log messages: id 7 with asset "Door" gives "entity 7 ('Door')".
std::string Describe(int entityId, const std::string& assetName) {
    return "entity " + std::to_string(entityId) + " ('" + assetName + "')";
}

} // namespace

// Hangs one root object under parent, below which each group later gets its own object, and names
// OnLoaded and FireFailure as the two ends a load can come to. The body only makes room ahead, so
// that showing and hiding within those sizes need not grow the lists.
EntityManager::EntityManager(ResourceLoader& resources, EventPool& events, GameObject& parent)
    : m_Events(events), m_Parent(parent), m_Root(&parent.AddChild("Entity Instances")),
      m_InstanceLoader(resources, PrefabParsing::KeepParsed, *this, &EntityManager::OnLoaded, &EntityManager::FireFailure) {
    m_ShownNodes.Make(kShownRoom, ChildRoom);
    m_ShowOrder.reserve(kShownRoom);
    m_DueScratch.reserve(kShownRoom);
    // One list of child ids per level of nested hiding. InternalHide adds levels when a chain of
    // attached entities goes deeper, so this is a starting size and not a limit.
    m_HideChildren.resize(kHideDepthRoom);
    for (std::vector<int>& children : m_HideChildren) children.reserve(kShownChildRoom);
    // Generic because the two record classes share no base with these name fields. A longer name
    // still fits; its string just has to grow.
    const auto nameRoom = [](auto& record) {
        record.EntityAssetName.reserve(kEventNameRoom);
        record.EntityGroupName.reserve(kEventNameRoom);
    };
    m_Events.References().Reserve<ShowEntitySuccessEventArgs>(kEventRoom, nameRoom);
    m_Events.References().Reserve<HideEntityCompleteEventArgs>(kEventRoom, nameRoom);
}

// The order matters: loads are shut down first, then the shown entities are hidden while their
// groups still exist, and the root goes last because the group objects are its children.
EntityManager::~EntityManager() {
    m_InstanceLoader.Shutdown();
    // Set before the hides, so that a hook calling HideEntity during shutdown also passes
    // isShutdown as true and fires no event.
    m_IsShutdown = true;
    // A copy, because each hide erases its id from m_ShowOrder. An id already hidden along with
    // its parent is no longer found by InternalHide and is passed over.
    const std::vector<int> shown = m_ShowOrder;
    for (int id : shown) InternalHide(id, {}, true);
    m_InstanceLoader.FlushReleased();
    // Must come before the root is destroyed: a logic holds a plain pointer to its object, and
    // that object hangs somewhere below the root.
    for (auto& group : m_Groups) {
        InstanceLoader::DestroyLogic(group->Instances);
        InstanceLoader::DropSpares(group->Spares);
    }
    m_Groups.clear();
    m_Parent.DestroyChild(*m_Root);
}

// Compares whole names one by one and gives null for an unknown one. The pointer may be kept
// across later AddEntityGroup calls, since m_Groups owns each group through a unique_ptr and
// growing the vector does not move the group itself. Pending loads depend on this.
EntityManager::Group* EntityManager::FindGroup(const std::string& name) const {
    for (const auto& group : m_Groups)
        if (group->Name == name) return group.get();
    return nullptr;
}

// InternalHide puts nodes aside through m_ShownNodes, and this takes one back for a new showing.
// Each field has to be reset: a Parent left from an earlier showing would make the next hide
// detach the entity from something it was not attached to.
EntityManager::ShownEntity& EntityManager::AddShown(int entityId) {
    // A reused record starts as a new one, its list of children keeping only its capacity.
    ShownEntity& record = m_ShownNodes.Put(m_Shown, entityId, ChildRoom)->second;
    record.Inst = nullptr;
    record.Owner = nullptr;
    record.State = Status::Showing;
    record.Parent.reset();
    record.Children.clear();
    return record;
}

// Null when the id has no record. A record in state Hiding is still found, so callers that must
// not touch such an entity check State themselves. Look the record up again after calling a hook,
// which may have hidden the entity.
EntityManager::ShownEntity* EntityManager::FindShown(int entityId) {
    auto it = m_Shown.find(entityId);
    return it == m_Shown.end() ? nullptr : &it->second;
}

const EntityManager::ShownEntity* EntityManager::FindShown(int entityId) const {
    auto it = m_Shown.find(entityId);
    return it == m_Shown.end() ? nullptr : &it->second;
}

// Refuses empty and repeated names, which keeps FindGroup unambiguous. The object made here is
// where the group's instances return when they are hidden or detached.
bool EntityManager::AddEntityGroup(const std::string& name, EntityGroupSettings settings) {
    if (name.empty()) {
        Log::Error("EntityManager: an entity group needs a name");
        return false;
    }
    if (FindGroup(name)) {
        Log::Error("EntityManager: entity group '" + name + "' already exists");
        return false;
    }
    auto group = std::make_unique<Group>();
    group->Name = name;
    group->Settings = settings;
    group->Object = &m_Root->AddChild("Entity Group - " + name);
    m_Groups.push_back(std::move(group));
    return true;
}

std::vector<std::string> EntityManager::GetEntityGroupNames() const {
    std::vector<std::string> names;
    for (const auto& group : m_Groups) names.push_back(group->Name);
    return names;
}

GameObject* EntityManager::GetEntityGroupObject(const std::string& name) const {
    const Group* group = FindGroup(name);
    return group ? group->Object : nullptr;
}

std::size_t EntityManager::GetFreeInstanceCount(const std::string& groupName) const {
    const Group* group = FindGroup(groupName);
    return group ? InstanceLoader::FreeCount(group->Instances) : 0;
}

// Spares are instances made ahead and not yet taken; they are counted apart from the free ones.
// Zero also stands for an unknown group.
std::size_t EntityManager::GetSpareInstanceCount(const std::string& groupName) const {
    const Group* group = FindGroup(groupName);
    return group ? group->Spares.size() : 0;
}

// True means that the request was accepted or that count was 0, not that the instances exist. They
// are made in the preload callback, whose errors reach only the log.
bool EntityManager::ReserveEntityInstances(const std::string& assetName, const std::string& groupName,
                                           std::size_t count, EntityLogicFactory logicFactory, int priority) {
    Group* group = FindGroup(groupName);
    if (!group) {
        Log::Error("Cannot make instances of '" + assetName + "' ahead: entity group '" + groupName + "' does not exist");
        return false;
    }
    if (count == 0) return true;
    // The asset name and the factory are captured by value because the caller's arguments may be
    // gone when the callback runs; the group can be captured as a pointer because it keeps its
    // address.
    m_InstanceLoader.Preload(assetName, priority,
                             [this, group, assetName, count, factory = std::move(logicFactory)](const PrefabAsset& prefab) {
                                 MakeSpares(*group, assetName, prefab, count, factory);
                             });
    return true;
}

// Here count is a total for the asset within the group, not a number to add. With count 5, two in
// Instances and one in Spares, have is 3 and two more are made.
void EntityManager::MakeSpares(Group& group, const std::string& assetName, const PrefabAsset& prefab, std::size_t count,
                               const EntityLogicFactory& logicFactory) {
    const auto ofAsset = [&assetName](const auto& instance) { return instance->AssetName == assetName; };
    const auto have = static_cast<std::size_t>(std::count_if(group.Instances.begin(), group.Instances.end(), ofAsset) +
                                               std::count_if(group.Spares.begin(), group.Spares.end(), ofAsset));
    // Also guards the unsigned subtraction below: count 3 with have 5 would wrap round to a huge
    // number.
    if (have >= count) return;
    const std::size_t wanted = count - have;
    const std::size_t spares = group.Spares.size() + wanted;
    group.Spares.reserve(spares);
    // Room for every spare in the pool and among the group's children, so that taking one grows
    // no list.
    group.Instances.reserve(group.Instances.size() + spares);
    // An attached entity's object hangs under another entity but comes back later, so the
    // instances can outnumber the present children. With 3 children, 5 instances and 2 spares,
    // room is made for 7.
    group.Object->ReserveChildren(std::max(group.Object->ChildCount(), group.Instances.size()) + spares);
    for (std::size_t i = 0; i < wanted; ++i) {
        // Without a factory the plain EntityLogic with its empty hooks is used. A factory that
        // returns null is an error, and the message for that case is set beforehand.
        std::unique_ptr<EntityLogic> logic = logicFactory ? logicFactory() : std::make_unique<EntityLogic>();
        std::string error = "the logic factory made no logic";
        Instance* spare = logic ? InstanceLoader::MakeSpare(group.Spares, prefab, assetName, std::move(logic), error) : nullptr;
        if (spare == nullptr) {
            Log::Error("Cannot make an instance of '" + assetName + "' ahead: " + error);
            // The first failure ends the whole batch; spares made before it stay in the group.
            return;
        }
        EntityLogic& bound = *spare->Logic;
        bound.m_AssetName = assetName;
        bound.m_GroupName = group.Name;
        bound.m_Object = spare->Object;
        // Runs with empty user data because no ShowEntity call stands behind a spare. The id is
        // still 0 here, so an OnInit hook must not count on either of them.
        bound.OnInit({});
    }
    // The group keeps them once they are hidden again, as it keeps those it made itself.
    group.MadeAhead = std::max(group.MadeAhead, group.Instances.size() + group.Spares.size());
}

bool EntityManager::ShowEntity(int entityId, EntityLogicFactory logicFactory, const std::string& assetName,
                               const std::string& groupName, int priority, std::any userData) {
    return StartShow(entityId, std::move(logicFactory), nullptr, assetName, groupName, priority, std::move(userData));
}

// The type is passed on by address, which may outlast this call because type_info objects live
// until the program ends.
bool EntityManager::ShowEntity(int entityId, EntityLogicFactory logicFactory, const std::type_info& logicType,
                               const std::string& assetName, const std::string& groupName, int priority,
                               std::any userData) {
    return StartShow(entityId, std::move(logicFactory), &logicType, assetName, groupName, priority, std::move(userData));
}

// True only says that the load was started; the outcome arrives through OnLoaded or FireFailure. A
// refusal here is logged and fires no failure event.
bool EntityManager::StartShow(int entityId, EntityLogicFactory logicFactory, const std::type_info* logicType,
                              const std::string& assetName, const std::string& groupName, int priority,
                              std::any userData) {
    // The message is only built for a refusal.
    auto what = [&] { return "Cannot show " + Describe(entityId, assetName); };
    Group* group = FindGroup(groupName);
    if (!group) {
        Log::Error(what() + ": entity group '" + groupName + "' does not exist");
        return false;
    }
    // Together with the loading check below, this keeps an id from being used by two showings at
    // once, on which the single record per id in m_Shown depends.
    if (HasEntity(entityId)) {
        Log::Error(what() + ": an entity with this id is already shown");
        return false;
    }
    if (IsLoadingEntity(entityId)) {
        Log::Error(what() + ": an entity with this id is already being loaded");
        return false;
    }

    // The name goes straight into the load's kept record.
    m_InstanceLoader.Start(entityId, priority, assetName,
                           {.AssetName = {},
                            .MakeLogic = std::move(logicFactory),
                            .LogicType = logicType,
                            .Instances = &group->Instances,
                            .Spares = &group->Spares,
                            .NewParent = group->Object,
                            .Extra = LoadDetails{group},
                            .UserData = std::move(userData)});
    return true;
}

// Turns a loaded or reused instance into a shown entity: bind the logic, register the record, run
// the hooks, then queue the success event. The event comes last, so an entity hidden by its own
// hooks is not reported as shown.
void EntityManager::OnLoaded(int entityId, InstanceLoader::Request& request, Instance& instance, bool needsInit,
                             float duration) {
    Group& group = *request.Extra.Owner;
    EntityLogic& logic = *instance.Logic;
    logic.m_Id = entityId;
    logic.m_AssetName = request.AssetName;
    logic.m_GroupName = group.Name;
    logic.m_Object = instance.Object;
    logic.m_Available = false;
    // Registered before any hook runs, so that OnInit and OnShow can already find, attach or hide
    // this entity through the manager.
    ShownEntity& record = AddShown(entityId);
    record.Inst = &instance;
    record.Owner = &group;
    m_ShowOrder.push_back(entityId);

    // A hook may hide the entity again; stop as soon as it is no longer this showing.
    auto stillShowing = [this, entityId, taken = &instance] {
        // The id alone is not enough, since it could have been hidden and given to a different
        // instance in the meantime.
        const ShownEntity* shown = FindShown(entityId);
        return shown && shown->Inst == taken;
    };
    if (needsInit) {
        logic.OnInit(request.UserData);
        if (!stillShowing()) return;
    }
    // OnShow must find the entity available and its object active, so both are set first.
    logic.m_Available = true;
    instance.Object->SetActive(true);
    logic.OnShow(request.UserData);
    if (!stillShowing()) return;
    // Looked up afresh because the hooks may have changed m_Shown since the record was added.
    // Until here the state was Showing.
    FindShown(entityId)->State = Status::Shown;

    auto& e = m_Events.Acquire<ShowEntitySuccessEventArgs>();
    e.Entity = &logic;
    e.EntityId = entityId;
    e.EntityAssetName = request.AssetName;
    e.EntityGroupName = group.Name;
    e.Duration = duration;
    // Moved rather than copied, which is possible only because both hooks have already had their
    // look at it.
    e.UserData = std::move(request.UserData);
    m_Events.Fire(this, e);
}

// The same full text goes to the failure helper and into the event, for example "Cannot show
// entity 7 ('Door') in entity group 'Props': " followed by the reason. User data is copied, as the
// request is const.
void EntityManager::FireFailure(int entityId, const InstanceLoader::Request& request, const std::string& message) {
    const std::string& groupName = request.Extra.Owner->Name;
    const std::string text = "Cannot show " + Describe(entityId, request.AssetName) + " in entity group '" + groupName +
                             "': " + message;
    FireLoadFailure<ShowEntityFailureEventArgs>(m_Events, this, text, [&](ShowEntityFailureEventArgs& e) {
        e.EntityId = entityId;
        e.EntityAssetName = request.AssetName;
        e.EntityGroupName = groupName;
        e.ErrorMessage = text;
        e.UserData = request.UserData;
    });
}

void EntityManager::HideEntity(int entityId, const std::any& userData) {
    // Tried first because an entity that is still loading has no record in m_Shown and would
    // otherwise be reported as unknown.
    if (m_InstanceLoader.Cancel(entityId)) return; // its load is dropped when it completes
    if (!HasEntity(entityId)) {
        Log::Warning("Cannot hide entity " + std::to_string(entityId) + ": it is neither shown nor loading");
        return;
    }
    InternalHide(entityId, userData, m_IsShutdown);
}

void EntityManager::HideAllLoadingEntities() { m_InstanceLoader.CancelAll(); }

void EntityManager::HideAllLoadedEntities(const std::any& userData) {
    // Works on a copy, as hiding edits m_ShowOrder. Entities that hooks show during the loop are
    // not in the copy and stay shown.
    const std::vector<int> shown = m_ShowOrder;
    for (int id : shown) InternalHide(id, userData, m_IsShutdown);
}

// Hides children first, then detaches the entity from its own parent, calls OnHide, returns the
// object to its group and frees the instance. The event is queued only after the record is gone.
void EntityManager::InternalHide(int entityId, const std::any& userData, bool isShutdown) {
    ShownEntity* shown = FindShown(entityId);
    // The Hiding state stops recursion: a hook that hides the same entity again returns here at
    // once.
    if (!shown || shown->State == Status::Hiding) return;
    // While Hiding, nothing else erases this record, so the pointer stays valid.
    shown->State = Status::Hiding;
    Instance* instance = shown->Inst;
    Group& group = *shown->Owner;

    // The children as they were when the hide began, in a list kept per level of nesting (a
    // child's hide hides its own children one level down); read by index, as the nested hides
    // may add levels.
    const std::size_t depth = m_HideDepth;
    // Hiding A with child B, which has child C, uses lists 0, 1 and 2.
    if (m_HideChildren.size() <= depth) m_HideChildren.resize(depth + 1);
    // Copied because each child's hide removes its id from shown->Children while the loop is
    // running.
    m_HideChildren[depth].assign(shown->Children.begin(), shown->Children.end());
    {
        // The destructor lowers the depth even if a hook throws. Depth refers to m_HideDepth
        // itself, since the prefix increment yields the variable and not a copy.
        struct Nesting {
            std::size_t& Depth;
            ~Nesting() { --Depth; }
        } nesting{++m_HideDepth};
        for (std::size_t i = 0; i < m_HideChildren[depth].size(); ++i)
            InternalHide(m_HideChildren[depth][i], userData, isShutdown);
    }
    if (shown->Parent) DetachFromParent(*shown, entityId, userData);

    EntityLogic& logic = *instance->Logic;
    // Availability is dropped after OnHide, so the hook still sees the entity as available.
    // Routines are stopped afterwards, which also catches those that OnHide starts.
    logic.OnHide(isShutdown, userData);
    logic.m_Available = false;
    logic.StopAllRoutines();
    instance->Object->SetActive(false);
    if (instance->Object->Parent() != group.Object) instance->Object->SetParent(*group.Object);

    if (auto it = m_Shown.find(entityId); it != m_Shown.end()) m_ShownNodes.Keep(m_Shown, it);
    std::erase(m_ShowOrder, entityId);
    // Freed only once the record is erased, so no shown id points at an instance that is open for
    // reuse.
    m_InstanceLoader.MarkFree(*instance);
    if (isShutdown) return;

    auto& e = m_Events.Acquire<HideEntityCompleteEventArgs>();
    e.EntityId = entityId;
    e.EntityAssetName = instance->AssetName;
    e.EntityGroupName = group.Name;
    e.UserData = userData;
    m_Events.Fire(this, e);
    // Stays at the end, after the last read of instance, because trimming may give up this very
    // one.
    m_InstanceLoader.TrimFree(group.Instances, std::max(group.Settings.InstanceCapacity, group.MadeAhead));
}

// Also answers for an entity whose show or hide hooks are still running, as its record exists then
// too.
EntityLogic* EntityManager::GetEntity(int entityId) const {
    const ShownEntity* shown = FindShown(entityId);
    return shown ? shown->Inst->Logic.get() : nullptr;
}

std::vector<EntityLogic*> EntityManager::GetEntities(const std::string& assetName) const {
    std::vector<EntityLogic*> found;
    for (int id : m_ShowOrder) {
        const ShownEntity* shown = FindShown(id);
        if (shown && shown->Inst->AssetName == assetName) found.push_back(shown->Inst->Logic.get());
    }
    return found;
}

std::vector<EntityLogic*> EntityManager::GetAllLoadedEntities() const {
    std::vector<EntityLogic*> all;
    for (int id : m_ShowOrder)
        if (const ShownEntity* shown = FindShown(id)) all.push_back(shown->Inst->Logic.get());
    return all;
}

std::vector<int> EntityManager::GetAllLoadingEntityIds() const { return m_InstanceLoader.LoadingIds(); }

// Moves the child's object under the parent and links both records. A child that already has a
// parent is detached from it first, hooks included.
bool EntityManager::AttachEntity(int childEntityId, int parentEntityId, const std::string& parentChildPath,
                                 const std::any& userData) {
    // The message is only built for a refusal.
    auto what = [&] {
        return "Cannot attach entity " + std::to_string(childEntityId) + " to entity " + std::to_string(parentEntityId);
    };
    if (childEntityId == parentEntityId) {
        Log::Error(what() + ": an entity cannot be attached to itself");
        return false;
    }
    ShownEntity* child = FindShown(childEntityId);
    ShownEntity* parent = FindShown(parentEntityId);
    if (!child || !parent) {
        // When both are missing, the child is the one named.
        Log::Warning(what() + ": entity " + std::to_string(child ? parentEntityId : childEntityId) + " is not shown");
        return false;
    }
    if (child->State == Status::Hiding || parent->State == Status::Hiding) {
        Log::Warning(what() + ": entity " + std::to_string(child->State == Status::Hiding ? childEntityId : parentEntityId) +
                     " is being hidden");
        return false;
    }

    GameObject* target = parent->Inst->Object;
    if (!parentChildPath.empty()) {
        if (GameObject* found = target->Find(parentChildPath)) {
            target = found;
        } else {
            // An unknown path is no failure: target is still the parent's root object, and the
            // attachment goes on with that.
            Log::Warning("Attaching entity " + std::to_string(childEntityId) + ": " +
                         Describe(parentEntityId, parent->Inst->AssetName) + " has no active child at path '" +
                         parentChildPath + "'; the child goes under the entity's root");
        }
    }
    // Walks up from the target to prevent a loop in the object tree. If B is attached to A,
    // attaching A to B starts at B's object, meets A's object above it and is refused.
    for (const GameObject* object = target; object; object = object->Parent()) {
        if (object == child->Inst->Object) {
            Log::Error(what() + ": the parent's object lies inside the child's own objects");
            return false;
        }
    }

    if (child->Parent) {
        DetachFromParent(*child, childEntityId, userData);
        // The detach hooks may have hidden either entity.
        child = FindShown(childEntityId);
        parent = FindShown(parentEntityId);
        if (!child || !parent || child->State == Status::Hiding || parent->State == Status::Hiding) {
            // By now the old link is gone, so after this refusal a child that is still shown has
            // no parent from this call.
            Log::Warning(what() + ": an entity was hidden while the child was detached from its old parent");
            return false;
        }
    }

    Instance* childInstance = child->Inst;
    Instance* parentInstance = parent->Inst;
    childInstance->Object->SetParent(*target);
    // Parent and Children mirror each other and are written together before the hooks, so that
    // GetParentEntity and GetChildEntities already give the new link there.
    child->Parent = parentEntityId;
    parent->Children.push_back(childEntityId);

    EntityLogic& parentLogic = *parentInstance->Logic;
    EntityLogic& childLogic = *childInstance->Logic;
    parentLogic.OnAttached(childLogic, *target, userData);
    child = FindShown(childEntityId);
    // The parent's hook may have hidden, detached or moved the child; OnAttachTo would then
    // announce a link that no longer holds. The result is still true, because the attachment did
    // take place.
    if (!child || child->Inst != childInstance || child->Parent != parentEntityId) return true;
    childLogic.OnAttachTo(parentLogic, *target, userData);
    return true;
}

bool EntityManager::DetachEntity(int childEntityId, const std::any& userData) {
    ShownEntity* child = FindShown(childEntityId);
    if (!child || !child->Parent) return false;
    DetachFromParent(*child, childEntityId, userData);
    return true;
}

void EntityManager::DetachChildEntities(int parentEntityId, const std::any& userData) {
    const ShownEntity* parent = FindShown(parentEntityId);
    if (!parent) return;
    // Copied because each detach erases an id from the parent's list.
    const std::vector<int> children = parent->Children;
    for (int child : children) DetachEntity(child, userData);
}

// Requires child.Parent to be set, as it is read unchecked. The hooks may hide the child and end
// its record, so what they need is taken from it beforehand.
void EntityManager::DetachFromParent(ShownEntity& child, int childId, const std::any& userData) {
    const int parentId = *child.Parent;
    // Cleared before the hooks, so that a hook hiding this child does not detach it a second time.
    child.Parent.reset();
    Instance* childInstance = child.Inst;
    childInstance->Object->SetParent(*child.Owner->Object);
    ShownEntity* parent = FindShown(parentId);
    // Without a parent record there is no logic to pass along, so neither hook is called.
    if (!parent) return;
    std::erase(parent->Children, childId);
    EntityLogic& parentLogic = *parent->Inst->Logic;
    EntityLogic& childLogic = *childInstance->Logic;
    parentLogic.OnDetached(childLogic, userData);
    childLogic.OnDetachFrom(parentLogic, userData);
}

EntityLogic* EntityManager::GetParentEntity(int childEntityId) const {
    const ShownEntity* child = FindShown(childEntityId);
    return child && child->Parent ? GetEntity(*child->Parent) : nullptr;
}

std::vector<EntityLogic*> EntityManager::GetChildEntities(int parentEntityId) const {
    std::vector<EntityLogic*> children;
    if (const ShownEntity* parent = FindShown(parentEntityId))
        for (int id : parent->Children)
            if (EntityLogic* child = GetEntity(id)) children.push_back(child);
    return children;
}

// Works from a snapshot of ids and logics, since hooks may show or hide entities. Those shown
// during the pass wait for the next update.
void EntityManager::Update(float elapseSeconds, float realElapseSeconds) {
    m_InstanceLoader.FlushReleased();
    // The list is borrowed from the manager so that its capacity lasts; a nested update (from a
    // hook) finds it taken and uses a fresh one.
    std::vector<std::pair<int, EntityLogic*>> due = std::move(m_DueScratch);
    due.clear();
    for (int id : m_ShowOrder) due.emplace_back(id, GetEntity(id));
    // The stored pointer is compared before it is used: the entity may be hidden by now, or its id
    // may belong to another instance.
    auto stillShown = [this](int id, const EntityLogic* logic) {
        const ShownEntity* shown = FindShown(id);
        return shown && shown->State != Status::Hiding && shown->Inst->Logic.get() == logic;
    };
    const RoutineFrame frame{elapseSeconds, realElapseSeconds};
    for (const auto& [id, logic] : due) {
        if (!stillShown(id, logic)) continue;
        logic->OnUpdate(elapseSeconds, realElapseSeconds);
        // Asked again because OnUpdate may have hidden its own entity, whose routines must then
        // not run.
        if (stillShown(id, logic)) logic->Routines().Tick(frame);
    }
    due.clear();
    m_DueScratch = std::move(due);
}

// Uses the same snapshot and the same check as Update, but does not tick routines, which advance
// once per Update.
void EntityManager::FixedUpdate(float fixedDeltaTime) {
    std::vector<std::pair<int, EntityLogic*>> due = std::move(m_DueScratch);
    due.clear();
    for (int id : m_ShowOrder) due.emplace_back(id, GetEntity(id));
    for (const auto& [id, logic] : due) {
        const ShownEntity* shown = FindShown(id);
        if (shown && shown->State != Status::Hiding && shown->Inst->Logic.get() == logic) logic->OnFixedUpdate(fixedDeltaTime);
    }
    due.clear();
    m_DueScratch = std::move(due);
}

std::size_t EntityManager::ReleaseUnusedInstances() {
    std::size_t released = 0;
    for (auto& group : m_Groups) {
        released += m_InstanceLoader.ReleaseFree(group->Instances);
        released += InstanceLoader::DropSpares(group->Spares);
        // With the spares dropped there is nothing left to protect, so later hides trim to
        // InstanceCapacity alone until instances are made ahead again.
        group->MadeAhead = 0;
    }
    return released;
}

} // namespace Vedevuz
