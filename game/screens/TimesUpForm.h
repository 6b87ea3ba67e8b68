// The time-up banner: "Time_In" plays at opening, the layout chains it on to "Time_Out", whose
// completion fires TimesUpArgs and then closes the form.
#pragma once

#include "game/ui/UGuiForm.h"

namespace Vedevuz {

class TimesUpForm : public UGuiForm {
public:
    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    // The form base's closing, then every animation of the form rewound.
    void OnClose(bool isShutdown, const std::any& userData) override;
    // The form base's texts, then every world text of the form.
    void LocalizeAllTexts() override;
};

} // namespace Vedevuz
