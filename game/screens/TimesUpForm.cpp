// The time-up banner.
#include "game/screens/TimesUpForm.h"

#include "engine/anim/TweenSystem.h"
#include "engine/prefab/MethodBindings.h"
#include "engine/ui/TextComponents.h"
#include "game/base/events/TimesUpArgs.h"
#include "game/base/GameEntry.h"
#include "game/ui/FormAnimations.h"

#include <vector>

namespace Vedevuz {

// Plays the banner's opening animation and, through a completion callback on the closing one,
// tells the game that the time is up and closes itself.
void TimesUpForm::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    BindMethods(Object(), MethodBindings{}, UIFormAssetName());
}

void TimesUpForm::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    FormAnimations::PlayOnOwnerOf(FormAnimations::FirstInSubtree(Object()), "Time_In");
    if (Tween* out = FormAnimations::FirstInSubtreeWithId(Object(), "Time_Out")) {
        // The callback is the form's own way out: a layout without "Time_Out" gets none, and the
        // banner then stays until something else closes it.
        out->SetOnComplete([this] {
            auto& e = GameEntry::Event().Acquire<TimesUpArgs>();
            // The event is fired before Close, so it is sent while the form has not yet been asked
            // to close.
            GameEntry::Event().Fire(this, e);
            Close(true);
        });
    }
}

void TimesUpForm::OnClose(bool isShutdown, const std::any& userData) {
    UGuiForm::OnClose(isShutdown, userData);
    TweenSystem::RewindAll(Object(), true);
}

void TimesUpForm::LocalizeAllTexts() {
    UGuiForm::LocalizeAllTexts();
    // Without a helper the world texts keep what the layout gave them.
    if (!m_Helper) return;
    std::vector<TextMesh*> texts;
    Object().GetComponentsInChildren(texts);
    m_Helper->LocalizedTexts(texts);
}

} // namespace Vedevuz
