// A plain main menu: a title and a big play button. Play fires GameStartEventArgs, hides the
// currency bar and plays the menu's exit; when the exit ("Menu_Out" on the root) completes the
// menu closes and fires StartAnimationCompletedArgs. Opened while the restart flag is set, it
// presses play by itself. The back key asks whether to quit the game.
#pragma once

#include "game/ui/UGuiForm.h"

namespace Vedevuz {

class StandInMenuForm : public UGuiForm {
public:
    static constexpr const char* kPlayButtonPath = "Panel_Main/Button_Play";
    static constexpr const char* kExitTweenId = "Menu_Out";
    // The kitchen decoration that rises after the exit, and the animation that ends the rise.
    static constexpr const char* kDecorationPath = "Decoration";
    static constexpr const char* kDecorationUpTweenId = "GameStart_DecorationUp";
    static constexpr const char* kStatusOpenTweenId = "GameStart_StautProgress_Open";

    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    void OnClose(bool isShutdown, const std::any& userData) override;

    // The tap sound; the first press of an opening starts the level, later ones do nothing.
    void BtnPlayClicked();
    // The tap sound; before play is pressed, opens the quit confirmation unless one is open or
    // loading.
    void AndroidBackButtonClicked() override;
    bool StartClicked() const { return m_StartClicked; }

private:
    bool m_StartClicked = false;
};

} // namespace Vedevuz
