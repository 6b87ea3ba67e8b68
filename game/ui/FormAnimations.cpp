// Screen lookups and tween picking for the in-level forms.
#include "game/ui/FormAnimations.h"

#include "engine/anim/TweenSystem.h"
#include "engine/core/Log.h"
#include "game/base/GameEntry.h"

#include <deque>

namespace Vedevuz::FormAnimations {

// Resolves objects and tweens for the forms, then starts their closing animations. The object
// search tries the form's own tree before the engine's, so a form's object wins over one elsewhere
// with the same path. The tween pickers return pointers or null, and PlayDialogOut builds on them
// to chain a dialog's exit to its callback.
GameObject* FindOnScreen(const GameObject& formRoot, std::string_view path) {
    if (GameObject* own = formRoot.Find(path)) return own;
    if (!GameEntry::IsBound()) return nullptr;
    std::deque<const GameObject*> pending{&GameEntry::GetEngine().Root()};
    while (!pending.empty()) {
        const GameObject* object = pending.front();
        pending.pop_front();
        // An inactive object is dropped before its children are queued, so its whole branch stays
        // out of the search.
        if (!object->ActiveSelf()) continue;
        if (GameObject* found = object->Find(path)) return found;
        for (std::size_t i = 0; i < object->ChildCount(); ++i) pending.push_back(&object->Child(i));
    }
    return nullptr;
}

std::vector<Tween*> OwnTweens(const GameObject& object) { return TweenSystem::GetTweens(object, false); }

std::vector<Tween*> SubtreeTweens(const GameObject& object) { return TweenSystem::GetTweens(object, true, true); }

Tween* FirstOwn(const GameObject& object) {
    const auto tweens = OwnTweens(object);
    return tweens.empty() ? nullptr : tweens.front();
}

Tween* FirstOwnWithId(const GameObject& object, std::string_view id) { return TweenSystem::Find(object, id, false); }

Tween* FirstInSubtree(const GameObject& object) {
    const auto tweens = SubtreeTweens(object);
    return tweens.empty() ? nullptr : tweens.front();
}

Tween* FirstInSubtreeWithId(const GameObject& object, std::string_view id) { return TweenSystem::Find(object, id, true); }

Tween* LastInSubtreeWithId(const GameObject& object, std::string_view id) {
    Tween* last = nullptr;
    // Each match overwrites the one before, so with matches at positions 1 and 4 the tween at 4 is
    // returned.
    for (Tween* tween : SubtreeTweens(object))
        if (tween->Id() == id) last = tween;
    return last;
}

// The tween only points to its object; what plays is chosen by id, which may differ from the
// tween's own.
void PlayOnOwnerOf(const Tween* tween, std::string_view id) {
    if (tween != nullptr) TweenSystem::Play(tween->Owner(), id);
}

void PlayDialogOut(const GameObject& formRoot, const std::string& formName, std::function<void()> done) {
    Tween* shadowOut = FirstInSubtreeWithId(formRoot, "Frame_BG_Shadow_Out");
    if (shadowOut == nullptr) {
        Log::Error(formName + ": the layout has no \"Frame_BG_Shadow_Out\"; the form closes at once");
        done();
        return;
    }
    // The callback hangs on the shadow's fade before anything plays, so both paths below end in
    // done. It is moved away here and must not be called afterwards.
    shadowOut->SetOnComplete(std::move(done));
    Tween* frameOut = FirstInSubtreeWithId(formRoot, "Frame_Out");
    if (frameOut == nullptr) {
        Log::Error(formName + ": the layout has no \"Frame_Out\"; the shadow fades out at once");
        PlayOnOwnerOf(shadowOut, "Frame_BG_Shadow_Out");
        return;
    }
    // Only the frame is started here; without the layout's chain to the shadow, done would not
    // run.
    PlayOnOwnerOf(frameOut, "Frame_Out");
}

} // namespace Vedevuz::FormAnimations
