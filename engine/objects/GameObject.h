// The object tree: named objects with an active flag, a local transform, ordered children and
// components. Objects own their children and components; parents are plain back references.
#pragma once

#include "engine/core/Math.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace Vedevuz {

class GameObject;

// The kinds of components that a per-frame system steps by walking the tree. Every object counts
// the components of each kind in its subtree that have work now (see Component::SetWantsStep),
// so that the walks leave out the subtrees that hold none: most of the tree, whose tweens have
// ended or wait to be played and whose emitters are quiet. Clip animations count as long as they
// exist: an event of one may play another later in the same walk, which then steps at once.
enum class SteppedKind : std::uint8_t { Tween, ClipAnimation, ParticleEmitter, None };
inline constexpr std::size_t kSteppedKinds = static_cast<std::size_t>(SteppedKind::None);

// Base of everything attached to an object. The object owns it.
class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    GameObject& Owner() const { return *m_Owner; }
    // False until the component is attached to an object.
    bool HasOwner() const { return m_Owner != nullptr; }

    // A copy of this component for GameObject::Clone and prefab instancing (owner not set), or
    // null when the kind cannot be copied; such components are left out of clones.
    virtual std::unique_ptr<Component> Clone() const { return nullptr; }

    // Expires when the component is destroyed: code that runs callbacks (tweens, clicks) checks
    // it to notice that a callback destroyed the component.
    std::weak_ptr<const char> LifeToken() const { return m_Life; }

    // Which per-frame system steps this component, if any.
    SteppedKind Stepped() const { return m_Stepped; }
    // Whether it is counted as having work for its per-frame system now.
    bool WantsStep() const { return m_WantsStep; }

protected:
    // A component a per-frame system steps; the kind is that of the component's class, fixed
    // before it is attached.
    explicit Component(SteppedKind stepped) : m_Stepped(stepped) {}
    // Copies carry the settings and the kind, never the owner or the life token; a copy starts
    // as wanting a step, as a new component does.
    Component(const Component& other) : m_Life(std::make_shared<const char>('\0')), m_Stepped(other.m_Stepped) {}
    Component& operator=(const Component&) { return *this; }
    // A stepped component says whether its system has work for it now; those without work are
    // left out of the counts that the walks follow. A component starts as wanting a step (its
    // first step decides whether it plays on its own). Turning it on must happen whenever the
    // component may have work again (played, emitting); the walks turn it off after a step
    // that leaves nothing to do.
    void SetWantsStep(bool wants);

private:
    friend class GameObject;
    GameObject* m_Owner = nullptr;
    std::shared_ptr<const char> m_Life = std::make_shared<const char>('\0');
    SteppedKind m_Stepped = SteppedKind::None;
    bool m_WantsStep = true;
};

// A component that can be switched off without removing it (renderers, UI graphics).
class Behaviour : public Component {
public:
    bool Enabled() const { return m_Enabled; }
    void SetEnabled(bool enabled) { m_Enabled = enabled; }

private:
    bool m_Enabled = true;
};

struct Transform {
    Vector3 LocalPosition;
    Quaternion LocalRotation;
    Vector3 LocalScale = Vector3::One();
};

class GameObject {
public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& Name() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }
    // Copies name into the name the object has, without new storage while it fits.
    void AssignName(std::string_view name) { m_Name.assign(name); }

    bool ActiveSelf() const { return m_Active; }
    // Active and every ancestor active.
    bool ActiveInHierarchy() const;
    void SetActive(bool active) { m_Active = active; }

    Transform& LocalTransform() { return m_Transform; }
    const Transform& LocalTransform() const { return m_Transform; }

    GameObject* Parent() const { return m_Parent; }
    std::size_t ChildCount() const { return m_Children.size(); }
    GameObject& Child(std::size_t index) const { return *m_Children.at(index); }

    // Keeps room for count children, so that adding them allocates no list.
    void ReserveChildren(std::size_t count) { m_Children.reserve(count); }
    // Creates a child at the end of the children.
    GameObject& AddChild(std::string name);
    // Moves an owned object (with its subtree) to the end of this object's children. A null
    // object, or one whose subtree holds this object, is logged and throws std::invalid_argument.
    GameObject& AdoptChild(std::unique_ptr<GameObject> child);
    // Takes a child out of this object; the caller owns it. Null (and logged) when not a child.
    std::unique_ptr<GameObject> DetachChild(GameObject& child);
    // Re-parents this object (with its subtree) to the end of newParent's children, keeping its
    // local transform. Nothing when newParent is already the parent. Logged and refused when
    // newParent is this object or one of its descendants, or when this object has no parent
    // (a root is owned outside the tree).
    void SetParent(GameObject& newParent);
    // Destroys a direct child and its subtree; logged and ignored when not a child.
    void DestroyChild(GameObject& child);

    // Finds a descendant by a path of names separated by "/" ("Panel_Time/Time"), looking only
    // at active objects. The first matching child in order wins at each step. Null when none.
    GameObject* Find(std::string_view path) const;
    // The first direct child with this name, active or not.
    GameObject* FindChild(std::string_view name) const;

    // As Find, but inactive objects count too (references held by components and layouts).
    // ".." steps to the parent. Null when none.
    GameObject* FindIncludingInactive(std::string_view path) const;

    // "Root/Panel/Text": names from the topmost ancestor down to this object.
    std::string HierarchyPath() const;

    // A deep copy of this object and its subtree (name, active flag, transform, every component
    // whose Clone gives one), without a parent.
    std::unique_ptr<GameObject> Clone() const;

    // World transform, composed from the local transforms up the tree (position, rotation, scale
    // applied as scale, then rotation, then translation at every level).
    Vector3 TransformPoint(const Vector3& localPoint) const;
    Vector3 InverseTransformPoint(const Vector3& worldPoint) const;
    Vector3 WorldPosition() const;
    // Sets the local position so that the world position becomes worldPosition.
    void SetWorldPosition(const Vector3& worldPosition);
    Quaternion WorldRotation() const;
    // The product of the local scales up the tree (exact without rotated non-uniform parents).
    Vector3 LossyScale() const;

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        AttachComponent(std::move(component));
        return ref;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : m_Components)
            if (auto* t = CastComponent<T>(*c)) return t;
        return nullptr;
    }
    // Components of type T on this object only, in the order they were added.
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : m_Components)
            if (auto* t = CastComponent<T>(*c)) out.push_back(t);
    }
    // The first component of type T on this object or the nearest ancestor that has one.
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* walk = this; walk != nullptr; walk = walk->m_Parent)
            if (T* t = walk->GetComponent<T>()) return t;
        return nullptr;
    }
    // Attaches a component made elsewhere (prefab readers); returns it. Null is refused with
    // std::invalid_argument.
    Component& AddExistingComponent(std::unique_ptr<Component> component);
    std::size_t ComponentCount() const { return m_Components.size(); }
    Component& ComponentAt(std::size_t index) const { return *m_Components.at(index); }
    // Destroys a component of this object; false when it is not one of them.
    bool RemoveComponent(const Component& component);
    // Components of the kind on this object and its descendants (inactive ones included) that
    // want a step: a walk that steps that kind has nothing to do under an object where this is 0.
    std::uint32_t SteppedInSubtree(SteppedKind kind) const { return m_SteppedBelow[static_cast<std::size_t>(kind)]; }
    // Components of type T on this object and all descendants (inactive ones included), depth first.
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out) const {
        ForEachComponentInChildren<T>([&out](T& component) { out.push_back(&component); });
    }
    // Calls visit on each of them, in the same order, without a list.
    template <class T, class Visit>
    void ForEachComponentInChildren(Visit&& visit) const {
        for (const auto& c : m_Components)
            if (auto* t = CastComponent<T>(*c)) visit(*t);
        for (const auto& child : m_Children) child->ForEachComponentInChildren<T>(visit);
    }

    // The component as a T, or null: dynamic_cast's answer, remembered per dynamic type (the
    // per-frame walks over the tree would otherwise spend most of their time comparing type
    // names). Components never derive virtually from Component, so the remembered answer is
    // applied with a static_cast.
    template <class T>
    static T* CastComponent(Component& component) {
        if constexpr (std::is_same_v<T, Component>) {
            return &component;
        } else {
            static std::vector<std::pair<const std::type_info*, bool>> known;
            const std::type_info* type = &typeid(component);
            for (const auto& [seen, castable] : known)
                if (seen == type) return castable ? static_cast<T*>(&component) : nullptr;
            T* result = dynamic_cast<T*>(&component);
            known.emplace_back(type, result != nullptr);
            return result;
        }
    }

private:
    friend class Component;
    void AttachComponent(std::unique_ptr<Component> component);
    // Adds counts (or takes them away, when remove) to this object and every ancestor.
    void CountStepped(const std::array<std::uint32_t, kSteppedKinds>& counts, bool remove);

    std::string m_Name;
    bool m_Active = true;
    Transform m_Transform;
    GameObject* m_Parent = nullptr;
    std::vector<std::unique_ptr<GameObject>> m_Children;
    std::vector<std::unique_ptr<Component>> m_Components;
    std::array<std::uint32_t, kSteppedKinds> m_SteppedBelow{};
};

} // namespace Vedevuz
