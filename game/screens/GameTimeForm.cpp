// The in-level time display, its clock, the pause button and the closing doors.
#include "game/screens/GameTimeForm.h"

#include "engine/anim/TweenSystem.h"
#include "engine/prefab/MethodBindings.h"
#include "engine/ui/TextComponents.h"
#include "game/base/Constant.h"
#include "game/base/events/AnimationBaseArgs.h"
#include "game/base/GameEntry.h"
#include "game/guide/PlayerGuidHelper.h"
#include "game/progress/PersistentDataComponent.h"
#include "game/host/LocalizeFormatHelper.h"
#include "game/level/GameStateHelper.h"
#include "game/ui/FormAnimations.h"
#include "game/ui/UIExtension.h"

namespace Vedevuz {

namespace {

// These two modes block the pause dialog for both the pause button and the back key, since both go
// through OpenPauseUnlessLocked.
bool PauseLocked() {
    const GameMode mode = GameStateHelper::GameMode();
    return mode == GameMode::GameOver || mode == GameMode::PreStart;
}

} // namespace

void GameTimeForm::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    MethodBindings bindings;
    // The key is matched as text, so renaming the method in code does not change the name it is
    // bound under.
    bindings.Add("OnDoorClosePlay", [this] { OnDoorClosePlay(); });
    BindMethods(Object(), bindings, UIFormAssetName());
}

void GameTimeForm::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    TweenSystem::Play(Object(), "GameStart_In");

    // Cleared at each opening and set again only when the button's entry animation completes, so
    // it can be null while the form is open.
    btnPause = nullptr;
    if (GameObject* pause = FormAnimations::FindOnScreen(Object(), kPauseButtonPath)) {
        if (Tween* entry = FormAnimations::FirstOwn(*pause)) {
            GameObject* pauseObject = pause;
            // The tween keeps this callback and may run it later, so the callback tests the token
            // before it touches any member through this.
            std::weak_ptr<const char> alive = m_Alive;
            entry->SetOnComplete([this, alive, pauseObject] {
                if (alive.expired()) return;
                btnPause = pauseObject->GetComponent<Button>();
                if (btnPause == nullptr) return;
                // The form can be opened again and this callback then runs again; without the
                // removal one tap would play the sound and ask for the dialog several times.
                btnPause->OnClick().RemoveAllListeners();
                btnPause->OnClick().AddListener([this] {
                    PlaySound(Constant::Sound::ButtonTapped);
                    OpenPauseUnlessLocked();
                });
            });
        }
    }

    rotateAnim = nullptr;
    if (GameObject* clock = FormAnimations::FindOnScreen(Object(), kClockPath)) rotateAnim = FormAnimations::FirstOwn(*clock);

    // The first lesson ends on the time panel once it has come in (at once when the layout has
    // no panel or no entry for it, so that the lesson cannot stall).
    const auto guideHook = [](GameObject* panel) {
        PlayerGuidHelper& guide = PlayerGuidHelper::SharedHelper();
        // Both conditions must hold, so at any other point of the guide the panel's arrival has no
        // effect. The panel passed on may be null.
        if (GameEntry::PersistentData().GetGuideStep() == 1 && guide.InnerStep == 5) guide.Guide1Step4(panel);
    };
    GameObject* panel = FormAnimations::FindOnScreen(Object(), kPanelTimePath);
    Tween* panelIn = panel != nullptr ? FormAnimations::FirstOwn(*panel) : nullptr;
    if (panelIn == nullptr) {
        guideHook(panel);
    } else {
        std::weak_ptr<const char> alive = m_Alive;
        // guideHook is captured by value because the local is gone once OnOpen has returned, while
        // the tween completes later.
        panelIn->SetOnComplete([alive, panel, guideHook] {
            if (!alive.expired()) guideHook(panel);
        });
    }
}

void GameTimeForm::OnResume() {
    // While the game state is Exiting the base's resume handling is skipped altogether.
    if (GameStateHelper::GameState() != GameState::Exiting) UGuiForm::OnResume();
}

void GameTimeForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    UGuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
    const GameMode mode = GameStateHelper::GameMode();
    const bool realPause = GameStateHelper::GameState() == GameState::RealPause;
    // The flag makes the clock react to changes only, so Play and PauseAll run once per change and
    // not every frame. Going from Common into RealPause pauses the clock and clears the flag; back
    // in Common the second block starts it again. The two conditions exclude each other, so a
    // frame never does both, and a mode named in neither leaves the clock as it is.
    if (rotating) {
        if (mode == GameMode::GameOver || mode == GameMode::PreStart || realPause) {
            if (rotateAnim != nullptr) TweenSystem::PauseAll(rotateAnim->Owner(), true);
            rotating = false;
        }
    }
    if (!rotating) {
        if ((mode == GameMode::Common || mode == GameMode::Crazy) && !realPause) {
            if (rotateAnim != nullptr) TweenSystem::Play(rotateAnim->Owner(), "TimeRotate");
            // Set even without a clock animation, which simply leaves nothing to play or pause.
            rotating = true;
        }
    }
}

void GameTimeForm::AndroidBackButtonClicked() {
    UGuiForm::AndroidBackButtonClicked();
    OpenPauseUnlessLocked();
}

void GameTimeForm::OpenPauseUnlessLocked() {
    if (PauseLocked()) return;
    // A second dialog would remember the first one's RealPause as the state to return to.
    UIManager& ui = GameEntry::UI();
    // A dialog still loading counts as open, so two quick taps give one dialog. Once it is closed
    // the kept serial id matches nothing and a new one opens.
    if (m_PauseSerialId && (ui.HasUIForm(*m_PauseSerialId) || ui.IsLoadingUIForm(*m_PauseSerialId))) return;
    m_PauseSerialId = UIExtension::OpenUIForm(ui, UIFormId::GamePauseForm);
}

std::string GameTimeForm::FormatTimeChange(float num, bool increasement) {
    // The sign comes from the flag alone, so num has to be a magnitude: 5 with increasement false
    // gives a minus and then 5 with one decimal, while -5 would carry two signs.
    return (increasement ? "+" : "-") + LocalizeFormatHelper::FormatDecimal(static_cast<double>(num), "#,##0.0");
}

void GameTimeForm::ShowTimeChange(float num, bool increasement) {
    GameObject* change = FormAnimations::FindOnScreen(Object(), kTimeChangePath);
    if (change == nullptr) return;
    if (auto* text = change->GetComponent<UIText>()) {
        text->SetText(FormatTimeChange(num, increasement));
        text->SetColor(increasement ? Color{0.0f, 1.0f, 0.0f, 1.0f} : Color{1.0f, 0.0f, 0.0f, 1.0f});
    }
    // Attached before the play call below, so the callback is in place when the animation starts.
    if (Tween* fadeOut = FormAnimations::FirstOwnWithId(*change, "TimeChange_FadeOut")) {
        // When the fade-out ends, the label's own tweens go back to their start. Only the tween
        // runs the callback, and the tween is a component of the label, so the label is there
        // whenever it runs; its tweens are gathered then, and the callback holds one pointer.
        fadeOut->SetOnComplete([change] { TweenSystem::ForEachTween(*change, false, [](Tween& tween) { tween.Rewind(); }); });
    }
    TweenSystem::Play(*change, increasement ? "TimeChange_Add" : "TimeChange_Reduce");
}

void GameTimeForm::PlayTimeScale(bool play) {
    GameObject* panel = FormAnimations::FindOnScreen(Object(), kPanelTimePath);
    if (panel == nullptr) return;
    Tween* scale = FormAnimations::FirstInSubtreeWithId(*panel, "NoTime_Scale");
    Tween* scaleTime = FormAnimations::FirstInSubtreeWithId(*panel, "NoTime_Scale_Time");
    // Starting touches only the first tween, but stopping handles both.
    if (play) {
        FormAnimations::PlayOnOwnerOf(scale, "NoTime_Scale");
        return;
    }
    // Both are paused before either is rewound, so neither is still running when the first goes
    // back to its start.
    for (Tween* tween : {scale, scaleTime})
        if (tween != nullptr) tween->Pause();
    for (Tween* tween : {scale, scaleTime})
        if (tween != nullptr) tween->Rewind();
}

void GameTimeForm::GameOverAnimation() {
    GameObject* decoration = FormAnimations::FindOnScreen(Object(), kDecorationPath);
    GameObject* status = FormAnimations::FindOnScreen(Object(), kCrazyStatusPath);
    if (decoration != nullptr) {
        // The callbacks go on a single tween, so DoorClosed is fired once per closing even when
        // several tweens share the id. The door is not started here, and without this tween no
        // DoorClosed comes from this method.
        if (Tween* door = FormAnimations::LastInSubtreeWithId(*decoration, "GameEnd_DoorClosed")) {
            std::weak_ptr<const char> alive = m_Alive;
            // SetOnStart and SetOnComplete replace earlier callbacks: attached once however often.
            door->SetOnStart([this, alive] {
                if (!alive.expired()) OnDoorClosePlay();
            });
            door->SetOnComplete([this, alive] {
                if (alive.expired()) return;
                auto& e = GameEntry::Event().Acquire<AnimationBaseArgs>();
                e.EventType = AnimationEventType::DoorClosed;
                GameEntry::Event().Fire(this, e);
            });
        }
    }
    // The first tween found, whatever its id, serves only to locate the object on which the
    // closing animation is played.
    if (status != nullptr) FormAnimations::PlayOnOwnerOf(FormAnimations::FirstInSubtree(*status), "GameEnd_StautProgress_Closed");
}

void GameTimeForm::ResetAnimations() { TweenSystem::RewindAll(Object(), true); }

// Reached in two ways: through the name bound in OnInit and from the door tween's start callback.
void GameTimeForm::OnDoorClosePlay() { PlaySound(Constant::Sound::CurtainClose); }

} // namespace Vedevuz
