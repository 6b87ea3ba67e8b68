// The ready-go count-down before play: "Ready_In" plays at opening, the layout chains it on to
// "Go_Out", whose completion closes the form and fires GameReadyCompleted.
#pragma once

#include "game/ui/UGuiForm.h"

namespace Vedevuz {

class GameReady : public UGuiForm {
public:
    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    // The form base's closing, then every animation of the form rewound.
    void OnClose(bool isShutdown, const std::any& userData) override;
    // The form base's texts, then every world text of the form.
    void LocalizeAllTexts() override;
    // Plays ReadGo (bound by the layout).
    void PlayReadGoSound();
};

} // namespace Vedevuz
