// A plain result board: the perfect, successful and failed burgers and the total score of the
// level (ResultData user data), with "back to the menu" (ResultFormClosed) and "play again"
// (ResultFormClosedRestartGame); either closes the board.
#pragma once

#include "game/base/events/EventEnums.h"
#include "game/level/ResultData.h"
#include "game/ui/UGuiForm.h"

namespace Vedevuz {

class StandInResultForm : public UGuiForm {
public:
    static constexpr const char* kPerfectTextPath = "Panel_Result/Row_Perfect/Text_Value";
    static constexpr const char* kSuccessTextPath = "Panel_Result/Row_Success/Text_Value";
    static constexpr const char* kFailedTextPath = "Panel_Result/Row_Failed/Text_Value";
    static constexpr const char* kScoreTextPath = "Panel_Result/Text_Score";
    static constexpr const char* kBackButtonPath = "Panel_Result/Button_Back";
    static constexpr const char* kAgainButtonPath = "Panel_Result/Button_Again";

    void OnInit(const std::any& userData) override;
    // Shows the ResultData of userData; other user data is logged and shows zeros.
    void OnOpen(const std::any& userData) override;
    void OnClose(bool isShutdown, const std::any& userData) override;

    void BtnBackClicked();
    void BtnAgainClicked();

    const ResultData& Shown() const { return m_Data; }

private:
    void CloseWith(AnimationEventType type);
    ResultData m_Data;
};

} // namespace Vedevuz
