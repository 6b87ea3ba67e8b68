// The quit confirmation dialog.
#include "game/screens/QuitConfirmForm.h"

#include "engine/anim/TweenSystem.h"
#include "engine/core/Log.h"
#include "engine/prefab/MethodBindings.h"
#include "game/base/Constant.h"
#include "game/base/GameEntry.h"

namespace Vedevuz {

// Turns the player's answer into a quit request or a plain close. OnInit binds the layout's button
// names, and the back key runs the cancel handler, so both ways of refusing sound and close alike.
void QuitConfirmForm::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    MethodBindings bindings;
    bindings.Add("BtnQuitClicked", [this] { BtnQuitClicked(); });
    bindings.Add("BtnCancelClicked", [this] { BtnCancelClicked(); });
    BindMethods(Object(), bindings, UIFormAssetName());
}

void QuitConfirmForm::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    TweenSystem::Play(Object(), kShadowInTweenId);
}

void QuitConfirmForm::OnClose(bool isShutdown, const std::any& userData) {
    UGuiForm::OnClose(isShutdown, userData);
    // Puts the animation OnOpen played back to its start, so a later opening can play it from
    // there.
    TweenSystem::RewindAll(Object(), true);
}

void QuitConfirmForm::AndroidBackButtonClicked() { BtnCancelClicked(); }

void QuitConfirmForm::BtnQuitClicked() {
    PlaySound(Constant::Sound::ButtonTapped);
    Log::Info("The player chose to quit from the menu");
    // The dialog is not closed here, so it stays open while the request is pending.
    GameEntry::GetEngine().RequestQuit();
}

void QuitConfirmForm::BtnCancelClicked() {
    PlaySound(Constant::Sound::ButtonTapped);
    Close(true);
}

} // namespace Vedevuz
