// The dialog that asks before the game is closed from the menu's back key: quit asks the engine
// to end the run (as closing the window does; progress is already saved), cancel or the back key
// again closes the dialog.
#pragma once

#include "game/ui/UGuiForm.h"

namespace Vedevuz {

class QuitConfirmForm : public UGuiForm {
public:
    static constexpr const char* kQuitButtonPath = "Panel_Quit/Button_Quit";
    static constexpr const char* kCancelButtonPath = "Panel_Quit/Button_Cancel";
    static constexpr const char* kShadowInTweenId = "Frame_BG_Shadow_In";

    void OnInit(const std::any& userData) override;
    // The form base's opening, then "Frame_BG_Shadow_In" (which brings the panel in).
    void OnOpen(const std::any& userData) override;
    // The form base's closing with every animation rewound.
    void OnClose(bool isShutdown, const std::any& userData) override;
    // The tap sound and the dialog closed without fade, as Cancel does.
    void AndroidBackButtonClicked() override;

    // The tap sound, then the engine is asked to quit after this frame (bound by the layout).
    void BtnQuitClicked();
    // The tap sound and the dialog closed without fade (bound by the layout).
    void BtnCancelClicked();
};

} // namespace Vedevuz
