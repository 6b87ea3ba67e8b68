// The object tree: ownership of children and components, re-parenting and path lookups.
#include "engine/objects/GameObject.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <stdexcept>

namespace Vedevuz {

namespace {

// The count of one component's kind, as CountStepped takes it; all zero for unstepped kinds.
std::array<std::uint32_t, kSteppedKinds> OneOf(SteppedKind kind) {
    // The braces zero every slot, so at most one entry is ever set: Tween gives {1, 0, 0} and
    // ClipAnimation {0, 1, 0}.
    std::array<std::uint32_t, kSteppedKinds> counts{};
    // None has the same value as kSteppedKinds, one past the last slot, so it must be left out
    // before indexing.
    if (kind != SteppedKind::None) counts[static_cast<std::size_t>(kind)] = 1;
    return counts;
}

// Whether candidate is node itself or lies in node's subtree.
bool IsSelfOrDescendant(const GameObject& node, const GameObject* candidate) {
    // Climbing from candidate costs only its depth, where a search down from node could visit the
    // whole subtree. A null candidate gives false.
    for (const GameObject* walk = candidate; walk != nullptr; walk = walk->Parent())
        if (walk == &node) return true;
    return false;
}

} // namespace

GameObject::GameObject(std::string name) : m_Name(std::move(name)) {}

// Members are destroyed in reverse order of declaration, so this object's components go before its
// children.
GameObject::~GameObject() = default;

bool GameObject::ActiveInHierarchy() const {
    for (const GameObject* walk = this; walk != nullptr; walk = walk->m_Parent)
        if (!walk->m_Active) return false;
    return true;
}

// Goes through AdoptChild so that the parent link and the counts are set in one place.
GameObject& GameObject::AddChild(std::string name) {
    return AdoptChild(std::make_unique<GameObject>(std::move(name)));
}

GameObject& GameObject::AdoptChild(std::unique_ptr<GameObject> child) {
    if (!child) {
        Log::Error("GameObject '" + HierarchyPath() + "': AdoptChild was given no object");
        throw std::invalid_argument("GameObject::AdoptChild: null child");
    }
    // Adopting an ancestor would close a loop of parents, and every walk up the tree ends only at
    // a null parent. This also catches an object adopting itself.
    if (IsSelfOrDescendant(*child, this)) {
        Log::Error("GameObject '" + HierarchyPath() + "': cannot adopt '" + child->Name() +
                   "', which contains this object");
        throw std::invalid_argument("GameObject::AdoptChild: child contains the new parent");
    }
    child->m_Parent = this;
    // The child already holds the totals of its whole subtree, so adding them once here and to
    // each ancestor is enough, with no walk down.
    CountStepped(child->m_SteppedBelow, false);
    m_Children.push_back(std::move(child));
    // The reference stays good when m_Children grows, since the list moves the owning pointers and
    // not the objects.
    return *m_Children.back();
}

// The subtree keeps its own m_SteppedBelow, because the subtraction starts at this object and not
// at the child. A later AdoptChild adds the same numbers to the new ancestors.
std::unique_ptr<GameObject> GameObject::DetachChild(GameObject& child) {
    auto it = std::find_if(m_Children.begin(), m_Children.end(),
                           [&child](const std::unique_ptr<GameObject>& c) { return c.get() == &child; });
    if (it == m_Children.end()) {
        Log::Error("GameObject '" + HierarchyPath() + "': '" + child.Name() + "' is not a child of it");
        return nullptr;
    }
    // Ownership is taken before the erase, which would otherwise leave only an empty slot to
    // remove and no object to return.
    std::unique_ptr<GameObject> owned = std::move(*it);
    m_Children.erase(it);
    owned->m_Parent = nullptr;
    CountStepped(owned->m_SteppedBelow, true);
    return owned;
}

void GameObject::SetParent(GameObject& newParent) {
    if (m_Parent == &newParent) return;
    // Checked before anything is detached: AdoptChild would throw for such a parent, and by then
    // the subtree would already be out of the tree and be destroyed with the argument.
    if (IsSelfOrDescendant(*this, &newParent)) {
        Log::Error("GameObject '" + HierarchyPath() + "': cannot move it under '" + newParent.HierarchyPath() +
                   "', which is the object itself or one of its descendants");
        return;
    }
    if (m_Parent == nullptr) {
        Log::Error("GameObject '" + HierarchyPath() + "': a root object is not owned by a parent and cannot be moved");
        return;
    }
    newParent.AdoptChild(m_Parent->DetachChild(*this));
}

// The subtree dies when owned goes out of scope, so child must not be used after this call. By
// then its steps no longer count in the ancestors.
void GameObject::DestroyChild(GameObject& child) {
    // Detach first so the subtree is gone from the tree before its destructors run.
    std::unique_ptr<GameObject> owned = DetachChild(child);
}

// For "Panel_Time/Time" the slash is at 10, so the first step looks for "Panel_Time" and leaves
// "Time", which has no slash and ends the search. There is no backtracking: if the first active
// match lacks the next name, a later sibling of the same name is not tried. This object's own
// active flag is not tested.
GameObject* GameObject::Find(std::string_view path) const {
    if (path.empty()) return nullptr;
    const GameObject* current = this;
    while (true) {
        const std::size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        GameObject* next = nullptr;
        for (const auto& child : current->m_Children) {
            if (child->m_Active && child->m_Name == name) {
                next = child.get();
                break;
            }
        }
        if (next == nullptr) return nullptr;
        if (slash == std::string_view::npos) return next;
        current = next;
        path.remove_prefix(slash + 1);
    }
}

GameObject* GameObject::FindChild(std::string_view name) const {
    for (const auto& child : m_Children)
        if (child->m_Name == name) return child.get();
    return nullptr;
}

GameObject* GameObject::FindIncludingInactive(std::string_view path) const {
    if (path.empty()) return nullptr;
    const GameObject* current = this;
    while (true) {
        const std::size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        const GameObject* next = nullptr;
        // Tested before the children, so ".." never means a child of that name. Above the topmost
        // object the parent is null and the search fails.
        if (name == "..") {
            next = current->m_Parent;
        } else {
            for (const auto& child : current->m_Children) {
                if (child->m_Name == name) {
                    next = child.get();
                    break;
                }
            }
        }
        if (next == nullptr) return nullptr;
        // The walk uses const pointers because it starts at this and may come back to it, as
        // "A/.." does; the cast restores the type callers get.
        if (slash == std::string_view::npos) return const_cast<GameObject*>(next);
        current = next;
        path.remove_prefix(slash + 1);
    }
}

// The chain is gathered from this object upwards and then read backwards, which puts the topmost
// name first.
std::string GameObject::HierarchyPath() const {
    std::vector<const GameObject*> chain;
    for (const GameObject* walk = this; walk != nullptr; walk = walk->m_Parent) chain.push_back(walk);
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!path.empty()) path += '/';
        path += (*it)->m_Name;
    }
    return path;
}

std::unique_ptr<GameObject> GameObject::Clone() const {
    auto copy = std::make_unique<GameObject>(m_Name);
    copy->m_Active = m_Active;
    copy->m_Transform = m_Transform;
    // A null from a component's Clone is dropped by AttachComponent. The counts are not copied but
    // built up again by AttachComponent and AdoptChild, since a copied component starts as wanting
    // a step even if its source had stopped.
    for (const auto& component : m_Components) copy->AttachComponent(component->Clone());
    for (const auto& child : m_Children) copy->AdoptChild(child->Clone());
    return copy;
}

Vector3 GameObject::TransformPoint(const Vector3& localPoint) const {
    Vector3 point = localPoint;
    for (const GameObject* walk = this; walk != nullptr; walk = walk->m_Parent) {
        const Transform& t = walk->m_Transform;
        const Vector3 scaled{point.x * t.LocalScale.x, point.y * t.LocalScale.y, point.z * t.LocalScale.z};
        // Scale, rotation and translation must keep this order to match InverseTransformPoint.
        // Without rotation, x = 1 under scale 2 and position 3 becomes 1 * 2 + 3 = 5.
        point = t.LocalRotation.Rotate(scaled) + t.LocalPosition;
    }
    return point;
}

Vector3 GameObject::InverseTransformPoint(const Vector3& worldPoint) const {
    // Undone from the topmost ancestor down to this object (the tree is shallow).
    const Vector3 point = m_Parent == nullptr ? worldPoint : m_Parent->InverseTransformPoint(worldPoint);
    const Transform& t = m_Transform;
    // Undoes one level in reverse: translation, then rotation, then scale. With position 3 and
    // scale 2, x = 5 goes back to (5 - 3) / 2 = 1.
    const Vector3 unrotated = t.LocalRotation.Inverse().Rotate(point - t.LocalPosition);
    // A zero scale flattens its axis and has no inverse, so that coordinate becomes 0 rather than
    // infinity or NaN.
    auto divide = [](float v, float s) { return s == 0.0f ? 0.0f : v / s; };
    return {divide(unrotated.x, t.LocalScale.x), divide(unrotated.y, t.LocalScale.y), divide(unrotated.z, t.LocalScale.z)};
}

Vector3 GameObject::WorldPosition() const {
    // The local position is already in the parent's space, so this object's own rotation and scale
    // play no part.
    return m_Parent == nullptr ? m_Transform.LocalPosition : m_Parent->TransformPoint(m_Transform.LocalPosition);
}

void GameObject::SetWorldPosition(const Vector3& worldPosition) {
    m_Transform.LocalPosition = m_Parent == nullptr ? worldPosition : m_Parent->InverseTransformPoint(worldPosition);
}

Quaternion GameObject::WorldRotation() const {
    Quaternion rotation = m_Transform.LocalRotation;
    for (const GameObject* walk = m_Parent; walk != nullptr; walk = walk->m_Parent)
        rotation = walk->m_Transform.LocalRotation * rotation;
    return rotation;
}

Vector3 GameObject::LossyScale() const {
    Vector3 scale = Vector3::One();
    for (const GameObject* walk = this; walk != nullptr; walk = walk->m_Parent) {
        const Vector3& s = walk->m_Transform.LocalScale;
        scale = {scale.x * s.x, scale.y * s.y, scale.z * s.z};
    }
    return scale;
}

Component& GameObject::AddExistingComponent(std::unique_ptr<Component> component) {
    if (!component) throw std::invalid_argument("GameObject::AddExistingComponent: null component");
    // Taken before the move, which empties the pointer but leaves the component at its address.
    Component& ref = *component;
    AttachComponent(std::move(component));
    return ref;
}

bool GameObject::RemoveComponent(const Component& component) {
    auto it = std::find_if(m_Components.begin(), m_Components.end(),
                           [&component](const std::unique_ptr<Component>& c) { return c.get() == &component; });
    if (it == m_Components.end()) return false;
    // Take it out first so that its destructor never sees itself in the list.
    std::unique_ptr<Component> owned = std::move(*it);
    m_Components.erase(it);
    // Only a component that wants a step was counted, so only such a one is taken off.
    if (owned->m_WantsStep) CountStepped(OneOf(owned->m_Stepped), true);
    return true;
}

void GameObject::AttachComponent(std::unique_ptr<Component> component) {
    // Clone relies on this silent return to leave out components that cannot be copied.
    if (!component) return;
    component->m_Owner = this;
    if (component->m_WantsStep) CountStepped(OneOf(component->m_Stepped), false);
    m_Components.push_back(std::move(component));
}

void Component::SetWantsStep(bool wants) {
    // Keeps each component counted at most once: a second call with true would otherwise add it
    // again.
    if (m_WantsStep == wants) return;
    m_WantsStep = wants;
    // Without an owner only the flag changes, and AttachComponent reads it later to decide whether
    // to count.
    if (m_Owner != nullptr) m_Owner->CountStepped(OneOf(m_Stepped), !wants);
}

// Every change to the tree or to a step flag ends here, which keeps each object's totals equal to
// those of its subtree. The totals are unsigned, so a removal must match an earlier addition or
// they would wrap around.
void GameObject::CountStepped(const std::array<std::uint32_t, kSteppedKinds>& counts, bool remove) {
    // Spares the climb to the root when nothing changes, as for components of no stepped kind.
    if (counts == std::array<std::uint32_t, kSteppedKinds>{}) return;
    for (GameObject* walk = this; walk != nullptr; walk = walk->m_Parent)
        for (std::size_t kind = 0; kind < kSteppedKinds; ++kind) {
            if (remove) walk->m_SteppedBelow[kind] -= counts[kind];
            else walk->m_SteppedBelow[kind] += counts[kind];
        }
}

} // namespace Vedevuz
