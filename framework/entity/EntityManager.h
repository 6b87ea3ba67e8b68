// The entity manager: entities made from prefab assets, shown later into named groups under the
// caller's id, attached to one another, hidden, and their instances kept for reuse or made ahead.
#pragma once

#include "engine/core/KeptMapNodes.h"
#include "framework/entity/EntityLogic.h"
#include "framework/event/EventPool.h"
#include "framework/resource/PrefabInstanceLoader.h"
#include "framework/resource/ResourceLoader.h"

#include <any>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

namespace Vedevuz {

class PrefabComponentRegistry;

// Makes the logic of a new instance; an empty factory stands for a plain EntityLogic.
using EntityLogicFactory = std::function<std::unique_ptr<EntityLogic>()>;

struct EntityGroupSettings {
    // Hidden instances the group keeps for reuse; hiding one more destroys the longest unused.
    std::size_t InstanceCapacity = 16;
};

// Nothing is shown inside ShowEntity; hooks may call back into the manager.
class EntityManager {
public:
    // Creates the object "Entity Instances" under parent (which must outlive the manager), with
    // one child object "Entity Group - <name>" per group.
    EntityManager(ResourceLoader& resources, EventPool& events, GameObject& parent);
    // Hides every shown entity (OnHide with isShutdown, no events), drops the loads in progress
    // and destroys every instance.
    ~EntityManager();
    EntityManager(const EntityManager&) = delete;
    EntityManager& operator=(const EntityManager&) = delete;

    GameObject& InstanceRoot() const { return *m_Root; }
    // The component kinds prefab texts are parsed with (null: the engine's built-in kinds).
    void SetPrefabComponentRegistry(std::shared_ptr<const PrefabComponentRegistry> registry) {
        m_InstanceLoader.SetComponentRegistry(std::move(registry));
    }

    // False (and logged) for an empty name or one already added.
    bool AddEntityGroup(const std::string& name, EntityGroupSettings settings = {});
    bool HasEntityGroup(const std::string& name) const { return FindGroup(name) != nullptr; }
    std::vector<std::string> GetEntityGroupNames() const;
    // The group's object, or null for an unknown group.
    GameObject* GetEntityGroupObject(const std::string& name) const;
    // Hidden instances kept by the group (0 for an unknown group).
    std::size_t GetFreeInstanceCount(const std::string& groupName) const;
    // Instances made ahead for the group and not taken yet (0 for an unknown group).
    std::size_t GetSpareInstanceCount(const std::string& groupName) const;

    // Asks for the entity to be shown; true when the request was taken. Refused (false, logged)
    // when the group is unknown or the id is already shown or loading. In a later update: a
    // hidden instance of the asset in the group is reused (one whose logic has the factory's
    // type first; OnInit only for a new logic), else the prefab is instantiated under the group;
    // then OnShow(userData) and ShowEntitySuccessEventArgs. A failed load fires
    // ShowEntityFailureEventArgs (and logs when nothing listens).
    bool ShowEntity(int entityId, EntityLogicFactory logicFactory, const std::string& assetName,
                    const std::string& groupName, int priority, std::any userData = {});
    // The same for a factory whose logic has the type logicType: a hidden instance with a logic
    // of that type is reused without calling the factory.
    bool ShowEntity(int entityId, EntityLogicFactory logicFactory, const std::type_info& logicType,
                    const std::string& assetName, const std::string& groupName, int priority, std::any userData = {});

    // Reads and parses the prefab of the asset in a later update without showing anything, so
    // that its first show reads and parses nothing; the parsed prefab is kept as a shown one's
    // is, and onParsed (if any) reads it then. A failure (no such asset, not a prefab) is logged
    // as an error naming the asset; the asset's shows then load it as before.
    void PreloadEntityAsset(const std::string& assetName, int priority,
                            std::function<void(const PrefabAsset& prefab)> onParsed = {}) {
        m_InstanceLoader.Preload(assetName, priority, std::move(onParsed));
    }
    // Makes instances of the asset ahead, so that count of them can be shown in the group at once
    // without making one: its prefab is read and parsed as PreloadEntityAsset does, and in a later
    // update the instances the group lacks (counting those it has of the asset, shown, free or
    // made ahead) are made outside the tree, each with a logic from the factory, bound and
    // initialised then (OnInit with no user data). A show that would make a new instance of the
    // asset, with a logic of that type, takes one of them instead: its object goes to the end of
    // the group's children, where a new one would go. Hidden again, they are kept beyond the
    // group's capacity: the group keeps as many hidden instances as it held once they were made.
    // False (logged) for an unknown group; a failed load or prefab is logged, and the shows make
    // their instances as before.
    bool ReserveEntityInstances(const std::string& assetName, const std::string& groupName, std::size_t count,
                                EntityLogicFactory logicFactory, int priority);

    // Whether the prefab of the asset is parsed and kept, so that showing it parses nothing.
    bool HasParsedEntityAsset(const std::string& assetName) const { return m_InstanceLoader.HasParsedPrefab(assetName); }

    // Hides a shown entity: first its attached children (recursively), then it detaches from its
    // parent, OnHide runs, its routines stop, its object is deactivated and returned to its group
    // for reuse; HideEntityCompleteEventArgs follows. An entity still loading is never shown.
    // An unknown id is logged as a warning and ignored.
    void HideEntity(int entityId, const std::any& userData = {});
    void HideEntity(const EntityLogic& entity, const std::any& userData = {}) { HideEntity(entity.Id(), userData); }
    void HideAllLoadingEntities();
    void HideAllLoadedEntities(const std::any& userData = {});

    bool HasEntity(int entityId) const { return m_Shown.count(entityId) != 0; }
    bool IsLoadingEntity(int entityId) const { return m_InstanceLoader.IsLoading(entityId); }
    // The logic of a shown entity; null while loading, after hiding, or for an unknown id.
    EntityLogic* GetEntity(int entityId) const;
    std::vector<EntityLogic*> GetEntities(const std::string& assetName) const;
    // Shown entities in showing order.
    std::vector<EntityLogic*> GetAllLoadedEntities() const;
    std::vector<int> GetAllLoadingEntityIds() const;
    std::size_t EntityCount() const { return m_Shown.size(); }

    // Moves the child's object under the parent's object at parentChildPath (a "/" path among
    // active objects; the parent's root when empty or not found, the latter logged), then calls
    // parent.OnAttached and child.OnAttachTo. A child attached elsewhere is detached first.
    // Refused (false, logged) for equal ids, an entity not shown or being hidden, or a parent
    // inside the child's own subtree.
    bool AttachEntity(int childEntityId, int parentEntityId, const std::string& parentChildPath = {},
                      const std::any& userData = {});
    // Returns the child's object to its group, then parent.OnDetached and child.OnDetachFrom.
    // False when the child is not shown or not attached.
    bool DetachEntity(int childEntityId, const std::any& userData = {});
    void DetachChildEntities(int parentEntityId, const std::any& userData = {});
    EntityLogic* GetParentEntity(int childEntityId) const;
    std::vector<EntityLogic*> GetChildEntities(int parentEntityId) const;

    // OnUpdate and then the routines of every entity shown when the update began, in showing
    // order (those hidden meanwhile are skipped).
    void Update(float elapseSeconds, float realElapseSeconds);
    // OnFixedUpdate of every shown entity, in showing order.
    void FixedUpdate(float fixedDeltaTime);

    // Destroys every hidden instance of every group, and those made ahead; returns how many.
    std::size_t ReleaseUnusedInstances();

private:
    bool StartShow(int entityId, EntityLogicFactory logicFactory, const std::type_info* logicType,
                   const std::string& assetName, const std::string& groupName, int priority, std::any userData);

    struct Group;
    // Kept with each load: the group the entity is shown into.
    struct LoadDetails {
        Group* Owner = nullptr;
    };
    using InstanceLoader = PrefabInstanceLoader<EntityLogic, LoadDetails>;
    using Instance = InstanceLoader::Instance;
    struct Group {
        std::string Name;
        EntityGroupSettings Settings;
        GameObject* Object = nullptr;
        InstanceLoader::Pool Instances;
        InstanceLoader::Pool Spares; // made ahead, outside the tree
        // The instances the group held when some were last made ahead: hidden ones up to that
        // many are kept, whatever the capacity.
        std::size_t MadeAhead = 0;
    };
    enum class Status { Showing, Shown, Hiding };
    // The children a new record has room for (a plate holds its ingredients and its flag).
    static constexpr std::size_t kShownChildRoom = 16;
    // Made with the manager, so that a kitchen's busiest moments (a plate leaving with its stack,
    // every copy hidden at once) find them: records of shown entities, and the show and hide
    // events' records with room in their names, as many as that many entities need.
    static constexpr std::size_t kShownRoom = 128;
    static constexpr std::size_t kEventRoom = 32;
    static constexpr std::size_t kEventNameRoom = 64;
    // Hides nested that deep (a plate, its copies, what is attached to them) find their lists.
    static constexpr std::size_t kHideDepthRoom = 4;
    struct ShownEntity {
        Instance* Inst = nullptr;
        Group* Owner = nullptr; // the group of the instance
        Status State = Status::Showing;
        std::optional<int> Parent;
        std::vector<int> Children;
    };

    // Room for a few children in a new record: a record goes round between entities of every
    // kind, and one becoming a parent then grows no list.
    static void ChildRoom(ShownEntity& record) { record.Children.reserve(kShownChildRoom); }
    Group* FindGroup(const std::string& name) const;
    // The record of a newly shown entity (a reused one when there is one), reset.
    ShownEntity& AddShown(int entityId);
    ShownEntity* FindShown(int entityId);
    const ShownEntity* FindShown(int entityId) const;
    void OnLoaded(int entityId, InstanceLoader::Request& request, Instance& instance, bool needsInit, float duration);
    // Makes the spares of the asset that the group lacks for count instances.
    void MakeSpares(Group& group, const std::string& assetName, const PrefabAsset& prefab, std::size_t count,
                    const EntityLogicFactory& logicFactory);
    void FireFailure(int entityId, const InstanceLoader::Request& request, const std::string& message);
    void InternalHide(int entityId, const std::any& userData, bool isShutdown);
    void DetachFromParent(ShownEntity& child, int childId, const std::any& userData);

    EventPool& m_Events;
    GameObject& m_Parent;
    GameObject* m_Root = nullptr;
    std::vector<std::unique_ptr<Group>> m_Groups;
    std::map<int, ShownEntity> m_Shown;
    // The records of hidden entities, kept for the next shown ones so that showing allocates none.
    KeptMapNodes<std::map<int, ShownEntity>> m_ShownNodes;
    std::vector<int> m_ShowOrder;
    // The loads in progress, and the instances released until the next update.
    InstanceLoader m_InstanceLoader;
    // The entities an update visits, kept between updates for its capacity only.
    std::vector<std::pair<int, EntityLogic*>> m_DueScratch;
    // The children a hide goes through, one list per level of nested hides, kept for their capacity.
    std::vector<std::vector<int>> m_HideChildren;
    std::size_t m_HideDepth = 0;
    bool m_IsShutdown = false;
};

} // namespace Vedevuz
