// The one-time revive offer after the time is up: watch a rewarded video to play on
// (ContinueAdShown), or decline or let the count-down ring run out (ContinueClosed).
#pragma once

#include "engine/ui/Image.h"
#include "game/ui/UGuiForm.h"

#include <optional>

namespace Vedevuz {

class ContinueForm : public UGuiForm {
public:
    static constexpr const char* kCountdownPath = "Panel_Continue/Image_Countdown";
    static constexpr const char* kAdButtonPath = "Panel_Continue/Panel_Button_Continue/Button_AdContinue";
    static constexpr const char* kDontPlayButtonPath = "Panel_Continue/Button_DontPlay";
    // The parameter holding the count-down length in seconds.
    static constexpr const char* kRebornTimeParam = "Reborn_Time";

    void OnInit(const std::any& userData) override;
    // Plays the entry, fills the ring, reads the count-down, listens for watched videos and
    // binds both buttons.
    // Without any way to show a video the watch button is hidden and only the count-down and
    // the decline remain.
    void OnOpen(const std::any& userData) override;
    // Lowers the ring by 1 / CntDown / 60 per frame; at 0 closes as declined.
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    // The form base's closing; stops listening for videos and drops its video request; rewinds every animation.
    void OnClose(bool isShutdown, const std::any& userData) override;

    // A rewarded video was watched: when this offer asked for it (sender), sends the
    // "add_time" statistics and closes as watched, once.
    void OnAdCompleted(const void* sender);
    // Plays "Panel_Out"; when "Frame_BG_Shadow_Out" completes the form closes without fade and
    // fires ContinueAdShown (adShown) or ContinueClosed. Nothing without "Frame_BG_Shadow_Out",
    // and a close as declined is ignored after a video was watched.
    void AnimateClose(bool adShown);

    float CountDownSeconds() const { return CntDown; }
    bool AdShowing() const { return adShowing; }

private:
    float CntDown = 0.0f;
    Image* imgCntDown = nullptr;
    bool adShowing = false;
    std::optional<int> m_AdSubscription;
};

} // namespace Vedevuz
