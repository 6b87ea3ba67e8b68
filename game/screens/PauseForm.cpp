// The pause dialog.
#include "game/screens/PauseForm.h"

#include "engine/anim/TweenSystem.h"
#include "engine/prefab/MethodBindings.h"
#include "game/base/Constant.h"
#include "game/base/events/ExitEventArgs.h"
#include "game/base/GameEntry.h"
#include "game/level/GameStateHelper.h"

namespace Vedevuz {

// Holds the game paused while the dialog is up. OnInit binds the two layout button names to this
// object, OnOpen pauses, and the continue button resumes before it closes the form. The exit
// button leaves the pause in place, waits a frame, fires its event and closes.
void PauseForm::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    MethodBindings bindings;
    bindings.Add("BtnContinueClicked", [this] { BtnContinueClicked(); });
    bindings.Add("BtnExitClicked", [this] { BtnExitClicked(); });
    BindMethods(Object(), bindings, UIFormAssetName());
}

void PauseForm::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    TweenSystem::Play(Object(), "Frame_BG_Shadow_In");
    GameStateHelper::RealPauseGame();
}

void PauseForm::OnClose(bool isShutdown, const std::any& userData) {
    UGuiForm::OnClose(isShutdown, userData);
    TweenSystem::RewindAll(Object(), true);
    // Ends the routine BtnExitClicked may have started; one still waiting for its frame would
    // otherwise fire the exit event from a closed form.
    StopAllRoutines();
}

void PauseForm::BtnContinueClicked() {
    PlaySound(Constant::Sound::ButtonTapped);
    GameStateHelper::RealResumeGame();
    TweenSystem::RewindAll(Object(), true);
    Close(true);
}

void PauseForm::BtnExitClicked() {
    PlaySound(Constant::Sound::ButtonTapped);
    StartRoutine(RoutineChain()
                     .WaitFrame()
                     .Then([this] {
                         auto& e = GameEntry::Event().Acquire<ExitEventArgs>();
                         GameEntry::Event().Fire(this, e);
                         Close(true);
                     })
                     .Build());
}

} // namespace Vedevuz
