// One short message in a small frame near the middle of the screen. The layout closes it (on a
// tap anywhere, or when its stay animation ends, both through CloseTip); a tap that begins on the
// tip also closes it in code, so a layout without those bindings cannot keep it open for good.
// Closing fires AnimationBaseArgs TipsClosed.
#pragma once

#include "engine/ui/TextComponents.h"
#include "game/ui/UGuiForm.h"

#include <string>

namespace Vedevuz {

class TipMessageForm : public UGuiForm {
public:
    static constexpr const char* kTextPath = "Panel_Tip/Text_Tip";

    // Binds CloseTip for the layout and remembers the text the layout shows.
    void OnInit(const std::any& userData) override;
    // A non-empty text as userData (a dictionary key, or a message that is shown as it stands)
    // becomes TextTip through the dictionary; otherwise the layout's own text shows. Plays "Tips_In".
    void OnOpen(const std::any& userData) override;
    // A tap that begins on the tip closes it.
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    // Rewinds every tween and fires TipsClosed.
    void OnClose(bool isShutdown, const std::any& userData) override;

    // Closes the tip at once; a second call in the same opening (a tap as the stay ends) does nothing.
    void CloseTip();

    UIText* TextTip = nullptr;

private:
    std::string m_LayoutText;
};

} // namespace Vedevuz
