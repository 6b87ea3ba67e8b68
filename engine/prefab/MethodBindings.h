// Behaviour bound by name: a prefab's buttons, tween completions and animation events name
// methods; the owner of the prefab (a form or entity logic) hands its methods by name to
// BindMethods, which connects them.
#pragma once

#include "engine/objects/GameObject.h"

#include <functional>
#include <map>
#include <string>

namespace Vedevuz {

class MethodBindings {
public:
    using Method = std::function<void()>;

    MethodBindings() = default;
    MethodBindings(std::initializer_list<std::pair<const std::string, Method>> methods) : m_Methods(methods) {}

    void Add(std::string name, Method method) { m_Methods[std::move(name)] = std::move(method); }
    // The method of that name, or null.
    const Method* Find(const std::string& name) const;
    std::size_t Size() const { return m_Methods.size(); }

private:
    std::map<std::string, Method> m_Methods;
};

// Connects every Button onClick, Slider and Toggle onValueChanged, Tween onStart/onComplete and
// animation event under root (inactive objects included) that names a method. A name that the
// bindings lack is logged once per element as an error naming the owner (ownerName, e.g. the
// prefab asset), the element's path from root and the method; that element then does nothing
// for it. Returns the number of names left unbound.
int BindMethods(GameObject& root, const MethodBindings& bindings, const std::string& ownerName = {});

} // namespace Vedevuz
