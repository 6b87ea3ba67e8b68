// The ready-go count-down.
#include "game/screens/GameReady.h"

#include "engine/anim/TweenSystem.h"
#include "engine/prefab/MethodBindings.h"
#include "engine/ui/TextComponents.h"
#include "game/base/Constant.h"
#include "game/base/events/AnimationBaseArgs.h"
#include "game/base/GameEntry.h"
#include "game/ui/FormAnimations.h"

#include <vector>

namespace Vedevuz {

// Carries the count-down from opening to its completion event by way of tween callbacks. OnInit
// binds the sound under the name the layout calls, OnOpen hooks the end of "Go_Out" before
// starting the first animation, and OnClose rewinds the tweens for the next opening. Without a
// "Go_Out" tween nothing here closes the form or fires the event.
void GameReady::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    MethodBindings bindings;
    bindings.Add("PlayReadGoSound", [this] { PlayReadGoSound(); });
    BindMethods(Object(), bindings, UIFormAssetName());
}

void GameReady::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    Tween* first = FormAnimations::FirstInSubtree(Object());
    if (Tween* goOut = FormAnimations::FirstInSubtreeWithId(Object(), "Go_Out")) {
        goOut->SetOnComplete([this] {
            auto& e = GameEntry::Event().Acquire<AnimationBaseArgs>();
            e.EventType = AnimationEventType::GameReadyCompleted;
            // The close is requested before the event is fired, so listeners run after it.
            Close(true);
            GameEntry::Event().Fire(this, e);
        });
    }
    FormAnimations::PlayOnOwnerOf(first, "Ready_In");
}

void GameReady::OnClose(bool isShutdown, const std::any& userData) {
    UGuiForm::OnClose(isShutdown, userData);
    TweenSystem::RewindAll(Object(), true);
}

void GameReady::LocalizeAllTexts() {
    UGuiForm::LocalizeAllTexts();
    // Without a helper only the base's texts are localised.
    if (!m_Helper) return;
    std::vector<TextMesh*> texts;
    Object().GetComponentsInChildren(texts);
    m_Helper->LocalizedTexts(texts);
}

void GameReady::PlayReadGoSound() { PlaySound(Constant::Sound::ReadGo); }

} // namespace Vedevuz
