// Small lookups shared by the in-level forms: objects by path among the active objects of the
// screen, and the tweens ("animations") of an object or its subtree picked by position or id.
#pragma once

#include "engine/anim/Tween.h"
#include "engine/objects/GameObject.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Vedevuz::FormAnimations {

// The active object at path: first under the form's own root, then under any active object of
// the engine's tree (breadth first), so kitchen objects ("Decoration") are found as well. Null
// when none.
GameObject* FindOnScreen(const GameObject& formRoot, std::string_view path);

// The tweens on the object itself, in the order they were added.
std::vector<Tween*> OwnTweens(const GameObject& object);
// The tweens of the object and all its descendants (inactive ones included), hierarchy order.
std::vector<Tween*> SubtreeTweens(const GameObject& object);

// The first own tween, or null.
Tween* FirstOwn(const GameObject& object);
// The first own tween with the id, or null.
Tween* FirstOwnWithId(const GameObject& object, std::string_view id);
// The first subtree tween, or null.
Tween* FirstInSubtree(const GameObject& object);
// The first / last subtree tween with the id, or null.
Tween* FirstInSubtreeWithId(const GameObject& object, std::string_view id);
Tween* LastInSubtreeWithId(const GameObject& object, std::string_view id);

// Plays id on the object that carries tween (every tween of that object with the id). Nothing for null.
void PlayOnOwnerOf(const Tween* tween, std::string_view id);

// A dialog's way out: plays "Frame_Out" on its frame, whose end starts "Frame_BG_Shadow_Out" on the
// backdrop (the layout chains them); done runs when the backdrop's fade completes. Without the
// fade done runs at once; without the frame's exit the fade plays at once. Each gap is logged
// under formName.
void PlayDialogOut(const GameObject& formRoot, const std::string& formName, std::function<void()> done);

} // namespace Vedevuz::FormAnimations
