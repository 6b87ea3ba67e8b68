// The plain main menu.
#include "game/screens/StandInMenuForm.h"

#include "engine/anim/TweenSystem.h"
#include "engine/core/Log.h"
#include "engine/prefab/MethodBindings.h"
#include "game/base/Constant.h"
#include "game/base/events/GameStartEventArgs.h"
#include "game/base/events/StartAnimationCompletedArgs.h"
#include "game/base/GameEntry.h"
#include "game/base/Global.h"
#include "game/progress/GameCurrencyComponent.h"
#include "game/ui/FormAnimations.h"
#include "game/ui/UIExtension.h"

namespace Vedevuz {

// Runs the main menu from its entrance to the start of a level. A press of play, or a set restart
// flag at opening, announces the start and plays the menu's exit. When that ends the menu closes
// and the kitchen decoration rises, and the last animation's completion fires
// StartAnimationCompletedArgs. The steps are chained by completion callbacks, and a missing
// animation is skipped so that the level still starts.
void StandInMenuForm::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    MethodBindings bindings;
    bindings.Add("BtnPlayClicked", [this] { BtnPlayClicked(); });
    BindMethods(Object(), bindings, UIFormAssetName());
}

void StandInMenuForm::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    // Must come before the restart check, because BtnPlayClicked does nothing while the flag is
    // set.
    m_StartClicked = false;
    TweenSystem::Play(Object(), "Menu_In");
    if (Global::RestartFlag()) BtnPlayClicked();
}

void StandInMenuForm::OnClose(bool isShutdown, const std::any& userData) {
    UGuiForm::OnClose(isShutdown, userData);
    TweenSystem::RewindAll(Object(), true);
}

void StandInMenuForm::AndroidBackButtonClicked() {
    UGuiForm::AndroidBackButtonClicked();
    if (m_StartClicked) return; // the level is starting: the key belongs to it from now on
    UIManager& ui = GameEntry::UI();
    // Repeated back presses while the question is open or still loading do not ask for a second
    // one.
    if (UIExtension::IsUIFormOpenOrLoading(ui, UIFormId::QuitConfirmForm)) return;
    if (!UIExtension::OpenUIForm(ui, UIFormId::QuitConfirmForm))
        Log::Error("MenuForm: the back key cannot ask to quit: QuitConfirmForm (form id " +
                   std::to_string(static_cast<int>(UIFormId::QuitConfirmForm)) +
                   ") has no row in the table 'UIForm' or names an unknown UI group");
}

void StandInMenuForm::BtnPlayClicked() {
    PlaySound(Constant::Sound::ButtonTapped);
    // Tested after the sound, so a further press is still heard but cannot fire the start event
    // twice or restart the exit.
    if (m_StartClicked) return;
    m_StartClicked = true;
    EventPool& events = GameEntry::Event();
    events.Fire(this, events.Acquire<GameStartEventArgs>());
    GameEntry::GameCurrency().Hide();

    // After the menu's exit the kitchen decoration rises; the level starts once its status board
    // has opened (or at once when the kitchen has no such animation).
    auto finish = [this] {
        // The menu closes before the decoration moves, so the started callback runs with the form
        // already told to close and uses it only as the event's sender.
        Close(true);
        auto started = [this] {
            auto& e = GameEntry::Event().Acquire<StartAnimationCompletedArgs>();
            GameEntry::Event().Fire(this, e);
        };
        // The decoration is looked up on the screen, starting from this form's object, rather than
        // kept as a member.
        GameObject* decoration = FormAnimations::FindOnScreen(Object(), kDecorationPath);
        Tween* rise = decoration != nullptr ? FormAnimations::FirstInSubtreeWithId(*decoration, kDecorationUpTweenId) : nullptr;
        Tween* opened = decoration != nullptr ? FormAnimations::FirstInSubtreeWithId(*decoration, kStatusOpenTweenId) : nullptr;
        // Both animations are needed: without the first nothing would rise, and without the second
        // no completion would report the start, so the level would wait forever.
        if (rise == nullptr || opened == nullptr) {
            started();
            return;
        }
        // Only the rise is restarted here, while the callback hangs on the status board's
        // animation, the later of the two. It is set first so that the completion cannot be
        // missed.
        opened->SetOnComplete(started);
        TweenSystem::Restart(rise->Owner(), kDecorationUpTweenId);
    };
    Tween* exitTween = FormAnimations::FirstOwnWithId(Object(), kExitTweenId);
    // Without an exit animation no callback would come, so the remaining steps run directly.
    if (exitTween == nullptr) {
        finish();
        return;
    }
    // The callback is in place before the restart, so even a very short exit leads on to finish.
    exitTween->SetOnComplete(finish);
    TweenSystem::Restart(Object(), kExitTweenId);
}

} // namespace Vedevuz
