// The pause dialog of a level: really pauses the game while open; continue resumes it, leave
// fires ExitEventArgs one frame later (the game stays paused; the level procedure leaves).
#pragma once

#include "game/ui/UGuiForm.h"

namespace Vedevuz {

class PauseForm : public UGuiForm {
public:
    void OnInit(const std::any& userData) override;
    // Plays "Frame_BG_Shadow_In", then GameStateHelper::RealPauseGame.
    void OnOpen(const std::any& userData) override;
    // The form base's closing, every animation rewound, every routine (a pending leave) dropped.
    void OnClose(bool isShutdown, const std::any& userData) override;

    // The tap sound, RealResumeGame, animations rewound, closed without fade (bound by the layout).
    void BtnContinueClicked();
    // The tap sound; after one frame ExitEventArgs and a close without fade (bound by the layout).
    void BtnExitClicked();
};

} // namespace Vedevuz
