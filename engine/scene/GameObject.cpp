// The object tree: ownership of children and components, re-parenting and path lookups.
#include "engine/scene/GameObject.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <stdexcept>

namespace Vedevuz {

namespace {

// Whether candidate is node itself or lies in node's subtree.
bool IsSelfOrDescendant(const GameObject& node, const GameObject* candidate) {
    // The search climbs the parent links from candidate, so its cost grows with depth rather than
    // with the size of node's subtree. A null candidate gives false.
    for (const GameObject* walk = candidate; walk != nullptr; walk = walk->Parent())
        if (walk == &node) return true;
    return false;
}

} // namespace

GameObject::GameObject(std::string name) : m_Name(std::move(name)) {}

GameObject::~GameObject() = default;

bool GameObject::ActiveInHierarchy() const {
    // The walk starts at this object, so its own flag counts too, and one inactive ancestor is
    // enough to make the whole branch below it inactive.
    for (const GameObject* walk = this; walk != nullptr; walk = walk->m_Parent)
        if (!walk->m_Active) return false;
    return true;
}

GameObject& GameObject::AddChild(std::string name) {
    return AdoptChild(std::make_unique<GameObject>(std::move(name)));
}

// Takes ownership and appends the child as the last sibling. Both checks run before anything is
// changed, so a throw leaves this object's tree as it was, but the rejected child is destroyed
// with the parameter.
GameObject& GameObject::AdoptChild(std::unique_ptr<GameObject> child) {
    if (!child) {
        Log::Error("GameObject '" + HierarchyPath() + "': AdoptChild was given no object");
        throw std::invalid_argument("GameObject::AdoptChild: null child");
    }
    // Adopting an ancestor, or the object itself, would close a loop of owning pointers: nothing
    // outside would own the loop, and the parent walks in this file would not end.
    if (IsSelfOrDescendant(*child, this)) {
        Log::Error("GameObject '" + HierarchyPath() + "': cannot adopt '" + child->Name() +
                   "', which contains this object");
        throw std::invalid_argument("GameObject::AdoptChild: child contains the new parent");
    }
    child->m_Parent = this;
    m_Children.push_back(std::move(child));
    // child is empty after the move, so the reference is taken from the list. It refers to the
    // heap object and stays valid when the vector grows.
    return *m_Children.back();
}

// Looks among direct children only. The caller receives the sole owning pointer, so dropping the
// result destroys the whole subtree; null means nothing was detached.
std::unique_ptr<GameObject> GameObject::DetachChild(GameObject& child) {
    auto it = std::find_if(m_Children.begin(), m_Children.end(),
                           [&child](const std::unique_ptr<GameObject>& c) { return c.get() == &child; });
    if (it == m_Children.end()) {
        Log::Error("GameObject '" + HierarchyPath() + "': '" + child.Name() + "' is not a child of it");
        return nullptr;
    }
    // Ownership is moved out before the erase, which would otherwise destroy the child along with
    // its slot.
    std::unique_ptr<GameObject> owned = std::move(*it);
    m_Children.erase(it);
    owned->m_Parent = nullptr;
    return owned;
}

void GameObject::SetParent(GameObject& newParent) {
    // Returning here also keeps the object's place among its siblings; a detach and adopt would
    // move it to the end.
    if (m_Parent == &newParent) return;
    // This has to be checked before detaching: AdoptChild would throw on such a parent while
    // holding the only owner, and the object would be destroyed.
    if (IsSelfOrDescendant(*this, &newParent)) {
        Log::Error("GameObject '" + HierarchyPath() + "': cannot move it under '" + newParent.HierarchyPath() +
                   "', which is the object itself or one of its descendants");
        return;
    }
    if (m_Parent == nullptr) {
        Log::Error("GameObject '" + HierarchyPath() + "': a root object is not owned by a parent and cannot be moved");
        return;
    }
    // The detach completes before AdoptChild runs, and the temporary pointer keeps this object
    // alive between the two parents.
    newParent.AdoptChild(m_Parent->DetachChild(*this));
}

void GameObject::DestroyChild(GameObject& child) {
    // Detach first so the subtree is gone from the tree before its destructors run.
    std::unique_ptr<GameObject> owned = DetachChild(child);
}

// Descends one level per path segment, starting with the children, so this object's own name is
// not part of the path. Inactive children are skipped at each level, though this object's own flag
// is not tested. The first match is final: with two active children "A" of which only the second
// has "B", "A/B" gives null.
GameObject* GameObject::Find(std::string_view path) const {
    if (path.empty()) return nullptr;
    const GameObject* current = this;
    while (true) {
        const std::size_t slash = path.find('/');
        // Without a slash the count is npos and the name is the whole remainder. For "A/B" the
        // first pass takes "A" and leaves "B".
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

// Unlike Find, this also returns inactive children, and a slash is compared as an ordinary
// character of the name.
GameObject* GameObject::FindChild(std::string_view name) const {
    for (const auto& child : m_Children)
        if (child->m_Name == name) return child.get();
    return nullptr;
}

std::string GameObject::HierarchyPath() const {
    std::vector<const GameObject*> chain;
    // The chain is gathered from this object up to the root, then read backwards so that the
    // root's name comes first, as in "Root/A/B".
    for (const GameObject* walk = this; walk != nullptr; walk = walk->m_Parent) chain.push_back(walk);
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!path.empty()) path += '/';
        path += (*it)->m_Name;
    }
    return path;
}

// A null component is ignored, whereas AdoptChild throws on a null child.
void GameObject::AttachComponent(std::unique_ptr<Component> component) {
    if (!component) return;
    component->m_Owner = this;
    m_Components.push_back(std::move(component));
}

} // namespace Vedevuz
