// The reset question.
#include "game/screens/ResetConfirmForm.h"

#include "engine/anim/TweenSystem.h"
#include "engine/prefab/MethodBindings.h"
#include "framework/trace/TraceRecorder.h"
#include "framework/ui/UIManager.h"
#include "game/base/Constant.h"
#include "game/base/GameEntry.h"
#include "game/base/events/ExitEventArgs.h"
#include "game/progress/ProgressReset.h"
#include "game/screens/SettingsForm.h"

namespace Vedevuz {

// Wipes the progress once the player confirms and sends the game out of the level. The confirmed
// path runs in a fixed order: wipe, trace entry, settings dialog closed, exit event, own close. A
// flag cleared in OnOpen lets that path run once per opening, while cancel and the back key only
// close the question.
void ResetConfirmForm::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    MethodBindings bindings;
    bindings.Add("BtnResetClicked", [this] { BtnResetClicked(); });
    bindings.Add("BtnCancelClicked", [this] { BtnCancelClicked(); });
    BindMethods(Object(), bindings, UIFormAssetName());
}

void ResetConfirmForm::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    // Left true from an earlier opening, the flag would make the reset button do nothing.
    m_Done = false;
    TweenSystem::Play(Object(), kShadowInTweenId);
}

void ResetConfirmForm::OnClose(bool isShutdown, const std::any& userData) {
    UGuiForm::OnClose(isShutdown, userData);
    TweenSystem::RewindAll(Object(), true);
}

void ResetConfirmForm::AndroidBackButtonClicked() { BtnCancelClicked(); }

void ResetConfirmForm::BtnResetClicked() {
    if (m_Done) return;
    // Set before any work, so a second tap that arrives while the dialog closes cannot wipe again.
    m_Done = true;
    PlaySound(Constant::Sound::ButtonTapped);
    const bool saved = ProgressReset::Wipe();
    if (TraceRecorder& trace = GameEntry::Trace(); trace.IsOpen()) trace.Write("progress_reset", {{"saved", saved}});
    UIManager& ui = GameEntry::UI();
    for (UIFormLogic* form : ui.GetAllLoadedUIForms())
        if (auto* settings = dynamic_cast<SettingsForm*>(form)) settings->Close(true);
    // The level procedure goes back to the menu, which opens on the fresh progress.
    GameEntry::Event().Fire(this, GameEntry::Event().Acquire<ExitEventArgs>());
    Close(true);
}

void ResetConfirmForm::BtnCancelClicked() {
    PlaySound(Constant::Sound::ButtonTapped);
    Close(true);
}

} // namespace Vedevuz
