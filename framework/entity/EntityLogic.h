// The base of every entity's behaviour. The entity manager creates one per instance (through the
// factory given to ShowEntity), binds it to the instance's object and calls its hooks.
#pragma once

#include "engine/objects/GameObject.h"
#include "framework/entity/RoutineRunner.h"

#include <any>
#include <string>

namespace Vedevuz {

class EntityLogic {
public:
    EntityLogic() = default;
    virtual ~EntityLogic() = default;
    EntityLogic(const EntityLogic&) = delete;
    EntityLogic& operator=(const EntityLogic&) = delete;

    // The id of the current showing (kept after hiding until the instance is shown again).
    int Id() const { return m_Id; }
    const std::string& EntityAssetName() const { return m_AssetName; }
    const std::string& EntityGroupName() const { return m_GroupName; }
    // The instance's root object; bound before OnInit, valid as long as the logic lives.
    GameObject& Object() const { return *m_Object; }
    const std::string& Name() const { return m_Object->Name(); }
    void SetName(std::string name) { m_Object->SetName(std::move(name)); }
    // True from just before OnShow until just after OnHide.
    bool IsAvailable() const { return m_Available; }
    // The object's active flag; the manager shows the object before OnShow and hides it after OnHide.
    bool Visible() const { return m_Object->ActiveSelf(); }
    void SetVisible(bool visible) { m_Object->SetActive(visible); }

    // Routines run after OnUpdate in each update while the entity is shown; hiding stops them all.
    int StartRoutine(RoutineBody body) { return m_Routines.Start(std::move(body)); }
    bool StopRoutine(int id) { return m_Routines.Stop(id); }
    void StopAllRoutines() { m_Routines.StopAll(); }
    RoutineRunner& Routines() { return m_Routines; }

    // Once per instance, before its first OnShow.
    virtual void OnInit(const std::any& userData);
    // At each showing, with the user data given to ShowEntity.
    virtual void OnShow(const std::any& userData);
    // At each hiding; isShutdown when the manager is being destroyed.
    virtual void OnHide(bool isShutdown, const std::any& userData);
    // On the parent, after the child's object was moved under parentTransform.
    virtual void OnAttached(EntityLogic& childEntity, GameObject& parentTransform, const std::any& userData);
    // On the parent, after the child's object went back to its group.
    virtual void OnDetached(EntityLogic& childEntity, const std::any& userData);
    // On the child, right after the parent's OnAttached.
    virtual void OnAttachTo(EntityLogic& parentEntity, GameObject& parentTransform, const std::any& userData);
    // On the child, right after the parent's OnDetached.
    virtual void OnDetachFrom(EntityLogic& parentEntity, const std::any& userData);
    // Each frame while shown.
    virtual void OnUpdate(float elapseSeconds, float realElapseSeconds);
    // Each fixed step while shown.
    virtual void OnFixedUpdate(float fixedDeltaTime);

private:
    friend class EntityManager;

    int m_Id = 0;
    std::string m_AssetName;
    std::string m_GroupName;
    GameObject* m_Object = nullptr;
    bool m_Available = false;
    RoutineRunner m_Routines;
};

} // namespace Vedevuz
