// The heads-up display of a level: the remaining-time frame with its floating time changes and
// low-time pulse, the clock that spins while the kitchen runs, the pause button, and the start
// of the kitchen doors' closing that leads to the result board.
#pragma once

#include "engine/anim/Tween.h"
#include "engine/ui/Button.h"
#include "game/ui/UGuiForm.h"

#include <memory>
#include <optional>
#include <string>

namespace Vedevuz {

class GameTimeForm : public UGuiForm {
public:
    // The kitchen's overlay: a controller holds the kitchen here (the back key pauses).
    bool TakesPadFocus() const override { return false; }
    static constexpr const char* kPanelTimePath = "Panel_Time";
    static constexpr const char* kClockPath = "Panel_Time/Image_Time";
    static constexpr const char* kTimeChangePath = "Panel_Time/Time_Change";
    static constexpr const char* kTimePath = "Panel_Time/Time";
    static constexpr const char* kPauseButtonPath = "Button_Pause";
    static constexpr const char* kDecorationPath = "Decoration";
    static constexpr const char* kCrazyStatusPath = "Decoration/Cupboard/Bottom/StausBoard/Crazy_Status";

    void OnInit(const std::any& userData) override;
    // Plays "GameStart_In"; the pause button becomes live when its entry animation completes;
    // takes the clock's animation.
    void OnOpen(const std::any& userData) override;
    // The form base's resume, unless the kitchen is being torn down.
    void OnResume() override;
    // Stops the clock in GameOver, PreStart or RealPause; spins it in Common or Crazy otherwise.
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    // The tap sound; then the pause dialog, unless the mode is GameOver or PreStart or the
    // dialog is already open or opening.
    void AndroidBackButtonClicked() override;

    // Shows "+n.n" in green (increasement) or "-n.n" in red over the time and plays the matching
    // animation; the animations are rewound when the fade-out completes. Nothing without the text.
    void ShowTimeChange(float num, bool increasement);
    // Starts the low-time pulse, or stops and rewinds it. Nothing without the time panel.
    void PlayTimeScale(bool play);
    // Closes the Crazy status board; the kitchen's last door animation then plays the curtain
    // sound when it starts and fires DoorClosed when it completes (attached once however often
    // this runs). Without a door animation no DoorClosed comes.
    void GameOverAnimation();
    // Rewinds every animation of the form.
    void ResetAnimations();
    // Plays CurtainClose.
    void OnDoorClosePlay();

    // The "+n.n" / "-n.n" text of a time change (one decimal, grouped thousands).
    static std::string FormatTimeChange(float num, bool increasement);

    bool IsRotating() const { return rotating; }
    Button* PauseButton() const { return btnPause; }

private:
    void OpenPauseUnlessLocked();

    Button* btnPause = nullptr;
    // The pause dialog this form opened last: a second press while it opens or is open adds none.
    std::optional<int> m_PauseSerialId;
    bool rotating = false;
    Tween* rotateAnim = nullptr;
    // Expires with the form logic: callbacks left on kitchen tweens check it.
    std::shared_ptr<const char> m_Alive = std::make_shared<const char>('\0');
};

} // namespace Vedevuz
