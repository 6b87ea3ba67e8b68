// The tutorial overlay: a dimmed mask with one clear window cut around what a step explains, the
// chef's speech, a finger that presses and lifts, and a "tap to continue" hint. It turns the
// player's taps into progress of the step machine. Whether the mask takes the touches (touch
// blocking) is switched step by step: while it blocks, only this form sees them; while not, the
// player plays the level underneath. It opens after a lesson level's warm-up, over the menu for
// the upgrades board, and over the shop and the target board; it closes when its phase ends.
#pragma once

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "game/guide/IGuideMask.h"
#include "game/ui/UGuiForm.h"

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

namespace Vedevuz {

class Image;
class Material;
class UIText;

class GuideMaskForm : public UGuiForm, public IGuideMask {
public:
    static constexpr const char* kMaskPath = "Image_Mask";
    static constexpr const char* kPanelMaskPath = "Panel_Mask";
    static constexpr const char* kPanelTextPath = "Panel_Mask/Panel_Text";
    static constexpr const char* kContentPath = "Panel_Mask/Panel_Text/Text_Content";
    static constexpr const char* kContinuePath = "Panel_Mask/Text_Continue";
    static constexpr const char* kHandTemplatePath = "Templates/Item_GuideHand";
    static constexpr const char* kPressPath = "Panel_Press";
    static constexpr const char* kLeavePath = "Panel_Leave";
    // Pixels around the time panel inside its window.
    static constexpr float kTimePanelMargin = 10.0f;

    void OnInit(const std::any& userData) override;
    // The phase's first text, the touch blocking and, at the upgrades board and the shop parts,
    // the window or the continue hint; registers with the step machine.
    void OnOpen(const std::any& userData) override;
    // A tap that began this frame (not on another dialog) goes to HandleTouch.
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    // Rewinds every tween, leaves the step machine and fires GuideFormClosed.
    void OnClose(bool isShutdown, const std::any& userData) override;
    // The back key does not skip a lesson.
    void AndroidBackButtonClicked() override {}

    // The step machine's requests.
    void ShowFingerTouch() override;
    void HideFingerTouch() override;
    void ShowFingerRelease(const std::string& key) override;
    void HideFingerRelease() override;
    void SwitchText(const std::string& key, std::function<void()> done = {}) override;
    void Guide1Step2() override;
    void ShowMaskAtStep3(Plate* plate) override;
    void ShowMaskGuide3Step0() override;
    void ShowMaskAtStep4(GameObject* timePanel) override;
    void Guide3Step2() override;
    void PreFirstPlay() override;

    // A tap moves the guide on now: the continue hint is in for the current inner step.
    bool AwaitsTap() const;
    // Whether the mask takes the touches now.
    bool Blocking() const { return m_Blocking; }
    // The window shown now (centre x, centre y, width, height from the screen's centre, layout
    // units, y up); zero size: none.
    Vector4 Window() const;
    // The speech panel (where the unattended player taps).
    GameObject* TextPanel() const { return m_PanelText; }

private:
    void HandleTouch();
    void NextTry();
    void FirstPlay();
    void ShowMaskGuide4Step0();
    void ShowContinue();
    void HideContinue();
    void HideBurgerPanel();
    void ResetImageMask();
    void SetBlocking(bool blocking);
    // Sets the window and keeps the speech panel away from it.
    void SetWindow(Vector4 window);
    // The form's own window around a laid-out UI object, margin pixels wider on each side.
    std::optional<Vector4> WindowAroundUI(const GameObject& object, float margin) const;
    // The same around a rectangle in screen pixels.
    std::optional<Vector4> WindowAroundUI(const ScreenRect& box, float margin) const;
    // Plays the tween id of owner from its start and runs done at its end; without that tween
    // (the layout lacks it) done runs at once and the lack is logged, so no step waits forever.
    void PlayThen(GameObject* owner, const char* id, std::function<void()> done, bool includeChildren = false);
    // Closes this form once its phase is over (deferred to the next frame).
    void CloseWhenDone();
    static int Phase();
    static int Inner();

    Image* m_ImgMask = nullptr;
    std::shared_ptr<Material> m_MaskMaterial;
    GameObject* m_PanelMask = nullptr;
    GameObject* m_PanelText = nullptr;
    Image* m_PanelTextImage = nullptr;
    UIText* m_TxtContent = nullptr;
    GameObject* m_TxtContinue = nullptr;
    GameObject* m_HandPrefab = nullptr;
    GameObject* m_Hand = nullptr;
    GameObject* m_HandPress = nullptr;
    GameObject* m_HandRelease = nullptr;
    Vector3 m_PanelTextHome;
    Vector3 m_ContinueHome;
    bool m_Blocking = false;
    bool m_PrePlay = false;
    bool m_GuideOver = false;
    int m_StepCounter = -1;
    bool m_CloseRequested = false;
    float m_CloseTimer = 0.0f;
    // A window's out-fade runs: taps wait for its end.
    bool m_Busy = false;
    // The tweens found missing, each reported once.
    std::set<std::string> m_MissingTweens;
    // Cut off when the form closes: a tween callback of a closed opening does nothing.
    std::shared_ptr<const char> m_Opening;
};

} // namespace Vedevuz
