// Binding of the methods that prefab elements name to the functions of their owner.
#include "engine/prefab/MethodBindings.h"

#include "engine/anim/LegacyAnimation.h"
#include "engine/anim/Tween.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

#include <set>
#include <utility>

namespace Vedevuz {

// Walks an object tree and replaces the method names held by buttons, sliders, toggles, tweens and
// animation events with callable functions. BindMethods makes one Binder for the call; its Visit
// goes depth first through the objects and sends the names to Resolve, which asks Find for the
// function and counts and logs the misses. Find treats a name registered with an empty function
// like a missing one, so a found method can be called.
const MethodBindings::Method* MethodBindings::Find(const std::string& name) const {
    auto it = m_Methods.find(name);
    return it == m_Methods.end() || !it->second ? nullptr : &it->second;
}

namespace {

// Holds references to the root, the bindings and the owner's name, so it must not outlive the
// BindMethods call that supplies them.
class Binder {
public:
    Binder(GameObject& root, const MethodBindings& bindings, const std::string& ownerName)
        : m_Root(root), m_Bindings(bindings), m_Owner(ownerName) {}

    void Visit(GameObject& object) {
        std::vector<Button*> buttons;
        object.GetComponents(buttons);
        // Elements with an empty method name are passed over here, so they keep what they had
        // bound and do not count as unbound.
        for (Button* button : buttons)
            if (!button->OnClickMethod().empty()) button->SetBoundClick(Resolve(object, "Button.onClick", button->OnClickMethod()));
        std::vector<Slider*> sliders;
        object.GetComponents(sliders);
        for (Slider* slider : sliders)
            if (!slider->OnValueChangedMethod().empty())
                slider->SetBoundValueChanged(Resolve(object, "Slider.onValueChanged", slider->OnValueChangedMethod()));
        std::vector<Toggle*> toggles;
        object.GetComponents(toggles);
        for (Toggle* toggle : toggles)
            if (!toggle->OnValueChangedMethod().empty())
                toggle->SetBoundValueChanged(Resolve(object, "Toggle.onValueChanged", toggle->OnValueChangedMethod()));
        std::vector<Tween*> tweens;
        object.GetComponents(tweens);
        for (Tween* tween : tweens) {
            if (!tween->OnCompleteMethod().empty())
                tween->SetBoundOnComplete(Resolve(object, "Tween '" + tween->Id() + "' onComplete", tween->OnCompleteMethod()));
            if (!tween->OnStartMethod().empty())
                tween->SetBoundOnStart(Resolve(object, "Tween '" + tween->Id() + "' onStart", tween->OnStartMethod()));
        }
        std::vector<LegacyAnimation*> animations;
        object.GetComponents(animations);
        for (LegacyAnimation* animation : animations)
            for (AnimationClip& clip : animation->MutableClips())
                for (AnimationEvent& event : clip.Events)
                    event.Bound = Resolve(object, "animation event of clip '" + clip.Name + "'", event.Method);
        // Children come after the object's own components, and the recursion goes as deep as the
        // tree.
        for (std::size_t i = 0; i < object.ChildCount(); ++i) Visit(object.Child(i));
    }

    int Unbound() const { return m_Unbound; }

private:
    // The method, or nothing (logged once per element and method).
    MethodBindings::Method Resolve(const GameObject& object, const std::string& element, const std::string& method) {
        // The function is returned by value, so elements get their own copy and do not point into
        // the bindings' map. Anything the function captures by pointer or reference must still
        // outlive the element.
        if (const MethodBindings::Method* found = m_Bindings.Find(method)) return *found;
        // Counted before the log check: two events of one clip that name the same missing method
        // add 2 to the count but give one log line.
        ++m_Unbound;
        const std::string path = PathFromRoot(object);
        // The newline keeps path and element label apart in the key. Elements with equal path,
        // label and method share one entry, and insert reports true for the first of them.
        if (m_Logged.insert({path + "\n" + element, method}).second) {
            const std::string owner = m_Owner.empty() ? std::string() : m_Owner + ": ";
            Log::Error(owner + "'" + path + "' " + element + " names the method '" + method + "', which is not bound");
        }
        // Converts to an empty function, which the caller still stores and which thereby replaces
        // an earlier binding.
        return nullptr;
    }

    // Climbs from the object to the root, then joins the names in reverse: for "Ok" in "Panel"
    // under the root "Form" it gives "Form/Panel/Ok".
    std::string PathFromRoot(const GameObject& object) const {
        std::vector<const GameObject*> chain;
        for (const GameObject* walk = &object; walk != nullptr; walk = walk->Parent()) {
            chain.push_back(walk);
            // Stops at the root being bound, even when that root itself hangs under other objects,
            // so paths do not depend on where the tree is attached.
            if (walk == &m_Root) break;
        }
        std::string path;
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            if (!path.empty()) path += '/';
            path += (*it)->Name();
        }
        return path;
    }

    GameObject& m_Root;
    const MethodBindings& m_Bindings;
    const std::string& m_Owner;
    std::set<std::pair<std::string, std::string>> m_Logged;
    int m_Unbound = 0;
};

} // namespace

// The set of logged misses lives in the local Binder, so a second call on the same tree logs its
// misses again.
int BindMethods(GameObject& root, const MethodBindings& bindings, const std::string& ownerName) {
    Binder binder(root, bindings, ownerName);
    binder.Visit(root);
    return binder.Unbound();
}

} // namespace Vedevuz
