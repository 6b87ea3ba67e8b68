// The question before the saved progress is wiped, opened by the settings dialog's "Reset
// progress": reset wipes it (ProgressReset: settings kept, one atomic save), closes the dialogs
// and takes the player back to the menu of a fresh start; cancel or the back key closes the
// question and nothing changes.
#pragma once

#include "game/ui/UGuiForm.h"

namespace Vedevuz {

class ResetConfirmForm : public UGuiForm {
public:
    static constexpr const char* kResetButtonPath = "Panel_Reset/Button_Reset";
    static constexpr const char* kCancelButtonPath = "Panel_Reset/Button_Cancel";
    static constexpr const char* kShadowInTweenId = "Frame_BG_Shadow_In";

    void OnInit(const std::any& userData) override;
    // The form base's opening, then "Frame_BG_Shadow_In" (which brings the panel in).
    void OnOpen(const std::any& userData) override;
    // The form base's closing with every animation rewound.
    void OnClose(bool isShutdown, const std::any& userData) override;
    // As Cancel.
    void AndroidBackButtonClicked() override;

    // The tap sound; wipes the progress, closes this question and the settings dialog and asks
    // the level procedure to go back to the menu, which then opens on the fresh start. Once
    // per opening (bound by the layout).
    void BtnResetClicked();
    // The tap sound and the question closed without fade (bound by the layout).
    void BtnCancelClicked();

private:
    bool m_Done = false;
};

} // namespace Vedevuz
