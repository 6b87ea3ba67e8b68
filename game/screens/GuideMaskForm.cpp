// The tutorial overlay: texts, finger, windows, hints and the taps that move the guide on.
#include "game/screens/GuideMaskForm.h"

#include "engine/Engine.h"
#include "engine/anim/TweenSystem.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Material.h"
#include "engine/render/RenderCollector.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WindowMask.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextComponents.h"
#include "engine/ui/UIHitTest.h"
#include "engine/ui/UILayout.h"
#include "game/base/Constant.h"
#include "game/base/GameEntry.h"
#include "game/base/events/AnimationBaseArgs.h"
#include "game/guide/PlayerGuidHelper.h"
#include "game/kitchen/GameBackground.h"
#include "game/kitchen/Plate.h"
#include "game/level/GameStateHelper.h"
#include "game/progress/PersistentDataComponent.h"
#include "game/ui/UIExtension.h"

#include <algorithm>

namespace Vedevuz {

namespace {

constexpr const char* kWho = "GuideMaskForm: ";
// Looked up below the kitchen background's object. ShowMaskGuide3Step0 cuts its window around the
// sprite found there.
constexpr const char* kStatusBoardPath = "Decoration/Cupboard/Bottom/StausBoard";
// Looked up below the upgrades board entity. The fourth lesson's window encloses both panels when
// both are laid out.
constexpr const char* kBoardPanels[] = {"Canvas/Toggle_Panel", "Canvas/Upgrade_Info_Panel"};
// Where the speech sits when the window is in the upper half of the screen (layout units).
constexpr float kLowTextY = -560.0f;
// Subtracted from the speech height, since layout y grows upwards: with the speech at -560 the
// hint goes to -770.
constexpr float kContinueBelowText = 210.0f;
// Seconds the out-fades are given before the form closes after its phase.
constexpr float kCloseDelay = 0.4f;

PlayerGuidHelper& Guide() { return PlayerGuidHelper::SharedHelper(); }

ScreenSize Screen() {
    Engine& engine = GameEntry::GetEngine();
    return {engine.Device().ScreenWidth, engine.Device().ScreenHeight};
}

// The union of two screen rectangles (an empty one counts for nothing).
ScreenRect Union(const ScreenRect& a, const ScreenRect& b) {
    if (a.w <= 0.0f || a.h <= 0.0f) return b;
    // The far edges are compared as sums and turned back into sizes. {10,20,30,40} and
    // {30,10,50,20} span x 10 to 80 and y 10 to 60, which gives {10,10,70,50}.
    const float left = std::min(a.x, b.x), top = std::min(a.y, b.y);
    return {left, top, std::max(a.x + a.w, b.x + b.w) - left, std::max(a.y + a.h, b.y + b.h) - top};
}

// The screen rectangle of a world-space box given by its centre and size in world units.
ScreenRect WorldBox(Vector2 centre, Vector2 size) {
    const ScreenSize screen = Screen();
    const CameraMapping mapping = CameraMapping::For(nullptr, screen.Width, screen.Height);
    // World y grows upwards and screen y downwards, so the top left corner on screen takes the
    // larger world y. Swapping the signs would give a negative height, which WindowAroundUI
    // rejects as empty.
    const Vector2 a = mapping.WorldToScreen({centre.x - size.x * 0.5f, centre.y + size.y * 0.5f});
    const Vector2 b = mapping.WorldToScreen({centre.x + size.x * 0.5f, centre.y - size.y * 0.5f});
    return {a.x, a.y, b.x - a.x, b.y - a.y};
}

// Scans the loaded entities on each call and keeps no pointer, so nothing dangles when a kitchen
// is unloaded. Null when no background is loaded.
GameBackground* Background() {
    for (EntityLogic* entity : GameEntry::Entity().GetAllLoadedEntities())
        if (auto* background = dynamic_cast<GameBackground*>(entity)) return background;
    return nullptr;
}

} // namespace

// Read afresh from the saved progress at each call. Code that must stay on one lesson while it
// calls NextStep takes a local copy first.
int GuideMaskForm::Phase() { return GameEntry::PersistentData().GetGuideStep(); }
int GuideMaskForm::Inner() { return Guide().InnerStep; }

void GuideMaskForm::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    // A missing part is logged and comes back as null. The form carries on without it, which is
    // why later uses of these members test for null.
    const auto find = [this](const char* path, const char* what) {
        GameObject* found = Object().FindIncludingInactive(path);
        if (found == nullptr) Log::Error(std::string(kWho) + "the layout has no " + what + " at '" + path + "'");
        return found;
    };
    if (GameObject* mask = find(kMaskPath, "mask")) {
        m_ImgMask = mask->GetComponent<Image>();
        // The window is this form's own: the material is copied from the layout's.
        if (m_ImgMask != nullptr && m_ImgMask->GetMaterial() != nullptr) {
            m_MaskMaterial = std::make_shared<Material>(*m_ImgMask->GetMaterial());
            m_ImgMask->SetMaterial(m_MaskMaterial);
        }
        if (m_MaskMaterial == nullptr || m_MaskMaterial->Shader() != WindowMask::kShader)
            Log::Error(std::string(kWho) + "the mask has no window-mask material; no window can be cut");
    }
    m_PanelMask = find(kPanelMaskPath, "speech root");
    m_PanelText = find(kPanelTextPath, "speech panel");
    m_PanelTextImage = m_PanelText != nullptr ? m_PanelText->GetComponent<Image>() : nullptr;
    if (GameObject* text = find(kContentPath, "speech text")) m_TxtContent = text->GetComponent<UIText>();
    m_TxtContinue = find(kContinuePath, "continue hint");
    m_HandPrefab = find(kHandTemplatePath, "finger template");
    if (m_HandPrefab != nullptr) m_HandPrefab->SetActive(false);
    // The home positions are taken here, before any window has moved the speech or the hint.
    // SetWindow starts from them each time, so its shifts never add up.
    if (m_PanelText != nullptr) m_PanelTextHome = m_PanelText->LocalTransform().LocalPosition;
    if (m_TxtContinue != nullptr) m_ContinueHome = m_TxtContinue->LocalTransform().LocalPosition;
    // Every text that comes in is spoken.
    if (m_PanelText != nullptr)
        if (Tween* in = TweenSystem::Find(*m_PanelText, "Text_In")) in->SetOnStart([this] { PlaySound(Constant::Sound::BurgerUncleSpeaking); });
}

void GuideMaskForm::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    // A new token for each opening. PlayThen's callbacks hold it weakly, so one left over from an
    // earlier opening finds its token expired and does nothing.
    m_Opening = std::make_shared<const char>('\0');
    // -1 equals no inner step, so taps that need the counter to match are ignored until
    // ShowContinue's tween has completed.
    m_StepCounter = -1;
    m_PrePlay = m_GuideOver = m_Busy = m_CloseRequested = false;
    SetBlocking(false);
    ResetImageMask();
    if (m_TxtContinue != nullptr) m_TxtContinue->SetActive(false);
    if (m_Hand != nullptr) m_Hand->SetActive(false);
    const int g = Phase();
    const auto show = [this](const std::string& key) {
        if (m_TxtContent != nullptr) m_TxtContent->SetText(LocalizeFormatHelper::GetLocalizedString(key));
    };
    switch (g) {
    case 1: show("Guide_101"); break;
    case 2: show("Guide_201"); break;
    case 3: show("Guide_301"); break;
    case 4: show("Guide_401"); break;
    // Lesson 5 has two variants that differ here in their text alone; Guide5Type 1 picks the
    // first, and any other value the second.
    case 5: show(Guide().Guide5Type == 1 ? "Guide_501" : "Guide_601"); break;
    default: Log::Warning(std::string(kWho) + "opened at guide step " + std::to_string(g) + ", where no lesson runs"); break;
    }
    SetBlocking(true);
    // Registered before the tweens start: when "Text_In" is missing, PlayThen runs its callback at
    // once, and NextStep(0) is then called from inside OnOpen.
    Guide().GuideForm = this;
    // The lesson levels begin once the first text is in; the menu's parts show their window or
    // hint at once.
    PlayThen(m_PanelMask, "Mask_In", {});
    PlayThen(m_PanelText, "Text_In", [g] {
        if (g != 4 && g != 5) Guide().NextStep(0);
    });
    if (g == 4) ShowMaskGuide4Step0();
    // Lesson 5 has no window. The completed hint sets the counter to the inner step, and at 0 the
    // next tap closes the form.
    if (g == 5) ShowContinue();
}

void GuideMaskForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    UGuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
    if (m_CloseRequested) {
        // While the close is pending the rest of the update is skipped, so no tap is read. With a
        // delay of 0.4 and frames of 0.1 real seconds, the form closes after about four frames.
        m_CloseTimer -= realElapseSeconds;
        if (m_CloseTimer <= 0.0f) Close(true);
        return;
    }
    const Input& input = GameEntry::GetEngine().GetInput();
    // A controller's Accept that no focused button took is a tap.
    if (input.ButtonPressed(PadButton::Accept) && !GameEntry::AcceptTakenByFocus()) {
        HandleTouch();
        return;
    }
    // True in the frame of the press alone, so holding the finger down does not step through the
    // lesson.
    if (!input.GetMouseButtonDown()) return;
    // A tap on another dialog (the pause button, a tip) is not the guide's.
    for (const GameObject* hit = UIHitTest::Raycast(GameEntry::UI().InstanceRoot(), input.MousePosition(), Screen());
         hit != nullptr; hit = hit->Parent()) {
        // The walk goes from the object hit up through its parents. Meeting this form makes the
        // tap the guide's; reaching a root without meeting it means another form was hit. A tap
        // that hits nothing skips the loop and still counts, which matters while the mask is no
        // raycast target.
        if (hit == &Object()) break;
        if (hit->Parent() == nullptr) return;
    }
    HandleTouch();
}

void GuideMaskForm::OnClose(bool isShutdown, const std::any& userData) {
    UGuiForm::OnClose(isShutdown, userData);
    // Dropped before the rewind, so a completion arriving from now on no longer runs a lesson step
    // on a closed form.
    m_Opening.reset();
    TweenSystem::RewindAll(Object(), true);
    // On shutdown neither the guide helper nor the event system is touched.
    if (isShutdown) return;
    // Cleared only while it still points here, so a form registered later keeps its place.
    if (Guide().GuideForm == this) Guide().GuideForm = nullptr;
    Guide().GuideBlockOp = false;
    auto& e = GameEntry::Event().Acquire<AnimationBaseArgs>();
    e.EventType = AnimationEventType::GuideFormClosed;
    GameEntry::Event().Fire(this, e);
}

// Answers whether HandleTouch would act on a tap now, without acting. The conditions repeat those
// of HandleTouch case by case, so a change to one has to be made in the other.
bool GuideMaskForm::AwaitsTap() const {
    if (m_Busy || m_CloseRequested) return false;
    const int i = Inner(), sc = m_StepCounter;
    switch (Phase()) {
    case 1: return (i == 3 && sc == 3) || (i == 2 && sc == 2) || m_GuideOver || m_PrePlay;
    case 2: return (i == 2 && sc > 0) || (i == 1 && m_PrePlay);
    case 3: return (i == 3 && m_PrePlay) || (i == 2 && m_PrePlay && sc == 2) || (i == 0 && m_PrePlay && sc == 0);
    case 4: return i == 0 && m_PrePlay && sc == 0;
    case 5: return i == 0 && sc == 0;
    default: return false;
    }
}

void GuideMaskForm::HandleTouch() {
    // A touch while a window fades out is the same touch again.
    if (m_Busy || m_CloseRequested) return;
    // Lesson and step are copied before anything acts. NextStep may move the guide on within this
    // call, and live reads could then let one tap fall into a second step's branch.
    const int g = Phase();
    const int i = Inner();
    PlayerGuidHelper& guide = Guide();
    switch (g) {
    case 1:
        if (i == 3 && m_StepCounter == 3) {
            NextTry();
        } else {
            if (i == 2 && m_StepCounter == 2) {
                HideContinue();
                GameStateHelper::RealResumeGame();
                HideFingerRelease();
                // Taken: a second tap does not resume again.
                m_StepCounter = -1;
            }
            // m_GuideOver is set once the text "Guide_106" is in, so a tap before that does not
            // end the lesson.
            if (m_GuideOver) {
                m_GuideOver = false;
                FirstPlay();
            }
        }
        // Set by PreFirstPlay once "Guide_105" is in. Blocking is restored before the guide moves
        // to step 5.
        if (m_PrePlay) {
            SetBlocking(true);
            guide.NextStep(5);
            m_PrePlay = false;
        }
        break;
    case 2:
        // Any counter above 0 will do here. If the hint completed during step 1 the counter is
        // still 1, and the tap at step 2 is accepted without waiting for a new hint.
        if (i == 2 && m_StepCounter > 0) {
            m_PrePlay = false;
            FirstPlay();
        } else if (i == 1 && m_PrePlay) {
            GameStateHelper::PreStart();
            GameStateHelper::RealPauseGame();
            SwitchText("Guide_204");
            guide.NextStep(2);
        }
        break;
    case 3:
        // m_PrePlay is still true from step 2, whose tap does not clear it. The tap after
        // "Guide_305" therefore ends the lesson without a further wait.
        if (i == 3 && m_PrePlay) {
            m_PrePlay = false;
            FirstPlay();
        } else if (i == 2 && m_PrePlay && m_StepCounter == 2) {
            SwitchText("Guide_305");
            guide.NextStep(3);
        } else if (i == 0 && m_PrePlay && m_StepCounter == 0) {
            // Holds off taps until the fade completes. Without it a second tap would still match
            // step 0 and start the fade again.
            m_Busy = true;
            GameObject* mask = m_ImgMask != nullptr ? &m_ImgMask->Owner() : nullptr;
            PlayThen(mask, "GuideMask_Out", [this] {
                m_Busy = false;
                HideContinue();
                // Cleared before NextStep(1), so a value the next step may set is not wiped
                // afterwards.
                m_PrePlay = false;
                Guide().NextStep(1);
                SetBlocking(false);
                ResetImageMask();
            });
        }
        break;
    case 4:
        if (i == 0 && m_PrePlay && m_StepCounter == 0) {
            // The lesson ends here: the speech leaves at once, while the guide moves on and the
            // close is requested only after the window has faded.
            m_PrePlay = false;
            SetBlocking(false);
            HideBurgerPanel();
            m_Busy = true;
            GameObject* mask = m_ImgMask != nullptr ? &m_ImgMask->Owner() : nullptr;
            PlayThen(mask, "GuideMask_Out", [this] {
                m_Busy = false;
                HideContinue();
                Guide().NextStep(1);
                ResetImageMask();
                CloseWhenDone();
            });
        }
        break;
    case 5:
        if (i == 0 && m_StepCounter == 0) {
            SetBlocking(false);
            HideContinue();
            HideBurgerPanel();
            guide.NextStep(1);
            // There is no window to fade, so the form closes within this call instead of going
            // through CloseWhenDone.
            Close(true);
        }
        break;
    default: break;
    }
}

// Lets the player try again after the window on the first burger: the mask stops taking touches at
// once, and the guide moves to step 4 when the window has faded.
void GuideMaskForm::NextTry() {
    SetBlocking(false);
    HideContinue();
    m_Busy = true;
    GameObject* mask = m_ImgMask != nullptr ? &m_ImgMask->Owner() : nullptr;
    PlayThen(mask, "GuideMask_Out", [this] {
        m_Busy = false;
        Guide().NextStep(4);
        SwitchText("Guide_104");
        // Read after NextStep, so the counter follows whatever step the guide is on by then.
        m_StepCounter = Inner();
        ResetImageMask();
    });
}

// Ends the level lessons 1 to 3: it clears the overlay, fires FirstGuideOver, moves the guide on
// and requests the close. HandleTouch calls it on the last tap of each.
void GuideMaskForm::FirstPlay() {
    const int g = Phase();
    const int i = Inner();
    HideBurgerPanel();
    if (g == 3) {
        // Lesson 3 faded its window out on its first tap, so only the touches need releasing here.
        SetBlocking(false);
    } else {
        GameObject* mask = m_ImgMask != nullptr ? &m_ImgMask->Owner() : nullptr;
        PlayThen(mask, "GuideMask_Out", [this] {
            SetBlocking(false);
            ResetImageMask();
        });
    }
    auto& e = GameEntry::Event().Acquire<AnimationBaseArgs>();
    e.EventType = AnimationEventType::FirstGuideOver;
    GameEntry::Event().Fire(this, e);
    if (m_TxtContinue != nullptr) m_TxtContinue->SetActive(false);
    // The tests use the copies taken at the top, so at most one of the three applies even if
    // NextStep changes the step: lesson 1 goes from 5 to 6, lesson 2 from 2 to 3, lesson 3 from 3
    // to 4. Any other pair leaves the step alone.
    if (i == 2 && g == 2) Guide().NextStep(3);
    if (i == 3 && g == 3) Guide().NextStep(4);
    if (i == 5 && g == 1) Guide().NextStep(6);
    // The lesson is over; the rest of the level is played without the overlay.
    CloseWhenDone();
}

void GuideMaskForm::ShowFingerTouch() {
    if (m_Hand == nullptr && m_HandPrefab != nullptr) {
        // Cloned on first use and kept as this form's child. Later openings reuse it, and OnOpen
        // hides it.
        m_Hand = &Object().AdoptChild(m_HandPrefab->Clone());
        m_HandPress = m_Hand->FindIncludingInactive(kPressPath);
        m_HandRelease = m_Hand->FindIncludingInactive(kLeavePath);
    }
    if (m_Hand == nullptr) {
        Log::Warning(std::string(kWho) + "no finger template; the game starts without the finger");
        // The level must start even without a finger, because the normal start waits in the
        // callback of the finger's tween.
        GameStateHelper::StartGame();
        SetBlocking(false);
        return;
    }
    m_Hand->SetActive(true);
    if (m_HandPress != nullptr) m_HandPress->SetActive(true);
    if (m_HandRelease != nullptr) m_HandRelease->SetActive(false);
    if (m_HandPress != nullptr) TweenSystem::Restart(*m_HandPress, "Press_Hold");
    // The kitchen starts and takes touches once the finger is fully in, so the player cannot act
    // before seeing it.
    PlayThen(m_Hand, "Text_In", [this] {
        GameStateHelper::StartGame();
        SetBlocking(false);
    });
}

void GuideMaskForm::HideFingerTouch() {
    if (m_HandPress != nullptr) m_HandPress->SetActive(false);
}

// Pauses the kitchen and swaps the pressing finger for the releasing one. In lesson 1 the guide
// goes to step 2 when "Text_Leave" completes, and the tap at that step resumes the game and hides
// the finger.
void GuideMaskForm::ShowFingerRelease(const std::string& key) {
    GameStateHelper::RealPauseGame();
    if (m_HandPress != nullptr) m_HandPress->SetActive(false);
    if (m_HandRelease != nullptr) m_HandRelease->SetActive(true);
    SwitchText(key);
    PlayThen(m_HandRelease, "Leave", {});
    PlayThen(m_HandRelease, "Text_Leave", [] {
        if (Phase() == 1) Guide().NextStep(2);
    });
}

void GuideMaskForm::HideFingerRelease() {
    if (m_HandRelease == nullptr) return;
    TweenSystem::RewindAll(*m_HandRelease, true);
    m_HandRelease->SetActive(false);
}

// Plays the panel out and then in, and calls done after the second tween. With the panel or a
// tween missing, PlayThen falls through at once, so done still runs. Each "Text_In" also starts
// the speaking sound set up in OnInit.
void GuideMaskForm::SwitchText(const std::string& key, std::function<void()> done) {
    if (m_TxtContent != nullptr) m_TxtContent->SetText(LocalizeFormatHelper::GetLocalizedString(key));
    if (m_PanelText != nullptr) TweenSystem::Rewind(*m_PanelText, "Text_In");
    PlayThen(m_PanelText, "Text_Out", [this, done = std::move(done)]() mutable { PlayThen(m_PanelText, "Text_In", std::move(done)); });
}

void GuideMaskForm::Guide1Step2() {
    SwitchText("Guide_108");
    ShowContinue();
}

void GuideMaskForm::ShowMaskAtStep3(Plate* plate) {
    if (plate != nullptr) {
        const Vector4 frame = plate->GetVec(); // design pixels from the world's origin
        // The frame holds centre and size at 100 pixels to a world unit: (120, -50, 200, 100)
        // becomes the centre (1.2, -0.5) and a box of 2 by 1.
        const ScreenRect box = WorldBox({frame.x / 100.0f, frame.y / 100.0f}, {frame.z / 100.0f, frame.w / 100.0f});
        if (const std::optional<Vector4> window = WindowAroundUI(box, 0.0f)) SetWindow(*window);
    } else {
        Log::Warning(std::string(kWho) + "no plate for the first burger's window; the step goes on without it");
    }
    // Touches pass through while the window fades in. This has to come before PlayThen: with the
    // tween missing, the callback blocks at once, and a later call here would undo it.
    SetBlocking(false);
    GameObject* mask = m_ImgMask != nullptr ? &m_ImgMask->Owner() : nullptr;
    PlayThen(mask, "GuideMask_In", [this] {
        SetBlocking(true);
        ShowContinue();
    });
    SwitchText("Guide_103");
}

void GuideMaskForm::ShowMaskGuide3Step0() {
    GameBackground* background = Background();
    const GameObject* board = background != nullptr ? background->Object().FindIncludingInactive(kStatusBoardPath) : nullptr;
    const SpriteRenderer* sprite = board != nullptr ? board->GetComponent<SpriteRenderer>() : nullptr;
    if (sprite != nullptr) {
        const Vector3 position = board->WorldPosition();
        const Vector3 scale = board->LossyScale();
        const Vector2 size = sprite->DrawnSize();
        // A mirrored sprite has a negative scale, and without the absolute value its box would
        // count as empty. A width of 2 at scale -1.5 gives 3.
        const ScreenRect box = WorldBox({position.x, position.y}, {size.x * std::abs(scale.x), size.y * std::abs(scale.y)});
        if (const std::optional<Vector4> window = WindowAroundUI(box, 0.0f)) SetWindow(*window);
    } else {
        // No dead end: the lesson goes on with its hint alone.
        Log::Warning(std::string(kWho) + "the kitchen has no status board at '" + kStatusBoardPath +
                     "' with a sprite; the Crazy lesson goes on without its window");
    }
    SetBlocking(true);
    GameObject* mask = m_ImgMask != nullptr ? &m_ImgMask->Owner() : nullptr;
    PlayThen(mask, "GuideMask_In", [this] {
        // The tap at step 0 needs this flag and a counter of 0, which ShowContinue sets when the
        // hint completes.
        m_PrePlay = true;
        ShowContinue();
    });
}

void GuideMaskForm::ShowMaskAtStep4(GameObject* timePanel) {
    std::optional<Vector4> window;
    if (timePanel != nullptr) window = WindowAroundUI(*timePanel, kTimePanelMargin);
    if (window)
        SetWindow(*window);
    else
        Log::Warning(std::string(kWho) + "no time panel is shown for its window; the step goes on without it");
    SetBlocking(true);
    GameObject* mask = m_ImgMask != nullptr ? &m_ImgMask->Owner() : nullptr;
    PlayThen(mask, "GuideMask_In", [this] {
        // Rewinds the hint left from the earlier step before it is played again.
        HideContinue();
        ShowContinue();
    });
    SwitchText("Guide_106", [this] {
        // Both are set after the new text is in: from then on a tap ends lesson 1, and the
        // operation block that PreFirstPlay put on is lifted.
        m_GuideOver = true;
        Guide().GuideBlockOp = false;
    });
}

void GuideMaskForm::ShowMaskGuide4Step0() {
    const int id = Guide().UpgradeContId;
    // An id of 0 stands for no board. The lesson then runs on its text and hint.
    EntityLogic* board = id != 0 ? GameEntry::Entity().GetEntity(id) : nullptr;
    std::optional<Vector4> window;
    if (board != nullptr) {
        ScreenRect box;
        for (const UIElement& element : UILayout::Collect(board->Object(), Screen()))
            for (const char* path : kBoardPanels)
                if (element.Object == board->Object().FindIncludingInactive(path)) {
                    const Vector2 size = element.ScreenSizeOf();
                    const Vector2 centre = element.ScreenCentre();
                    // The layout gives a centre, whereas ScreenRect starts at the top left corner,
                    // hence the half sizes.
                    box = Union(box, {centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, size.x, size.y});
                }
        window = WindowAroundUI(box, kTimePanelMargin);
    }
    if (window)
        SetWindow(*window);
    else
        Log::Warning(std::string(kWho) + "the upgrades board (entity " + std::to_string(id) +
                     ") is not shown; its lesson goes on without the window");
    GameObject* mask = m_ImgMask != nullptr ? &m_ImgMask->Owner() : nullptr;
    PlayThen(mask, "GuideMask_In", [this] {
        m_PrePlay = true;
        ShowContinue();
    });
}

void GuideMaskForm::Guide3Step2() {
    SetBlocking(true);
    SwitchText("Guide_304");
    // Set without waiting for the text; the tap is still held back until the hint completes and
    // the counter reaches 2.
    m_PrePlay = true;
    ShowContinue();
}

void GuideMaskForm::PreFirstPlay() {
    const int g = Phase();
    if (g == 2) {
        SwitchText("Guide_203", [this] { m_PrePlay = true; });
    } else if (g == 1) {
        // Lets the speech panel itself catch touches as well. SetBlocking(true) leaves this flag
        // alone, while SetBlocking(false) clears it.
        if (m_PanelTextImage != nullptr) m_PanelTextImage->SetRaycastTarget(true);
        GameStateHelper::PreStart();
        GameStateHelper::RealPauseGame();
        Guide().GuideBlockOp = true;
        SwitchText("Guide_105", [this] { m_PrePlay = true; });
    }
    SetBlocking(true);
    ShowContinue();
}

void GuideMaskForm::ShowContinue() {
    if (m_TxtContinue == nullptr) return;
    m_TxtContinue->SetActive(true);
    // Inner() is read when the tween completes, not when it starts. The counter thus tells which
    // step's hint has been shown in full, and HandleTouch compares it with the current step.
    PlayThen(m_TxtContinue, "Continue", [this] { m_StepCounter = Inner(); });
}

void GuideMaskForm::HideContinue() {
    if (m_TxtContinue != nullptr) TweenSystem::Rewind(*m_TxtContinue, "Continue");
}

void GuideMaskForm::HideBurgerPanel() { PlayThen(m_PanelMask, "Mask_Out", {}); }

// A window of size zero cuts nothing and sends the speech and the hint back to their home
// positions.
void GuideMaskForm::ResetImageMask() { SetWindow({}); }

void GuideMaskForm::SetBlocking(bool blocking) {
    m_Blocking = blocking;
    if (m_ImgMask != nullptr) m_ImgMask->SetRaycastTarget(blocking);
    if (!blocking && m_PanelTextImage != nullptr) m_PanelTextImage->SetRaycastTarget(false);
}

Vector4 GuideMaskForm::Window() const {
    return m_MaskMaterial != nullptr ? m_MaskMaterial->GetVector(WindowMask::kOriginProperty) : Vector4{};
}

// The vector holds the window's centre from the middle of the mask, y upwards, then its width and
// height. A window at y 300 moves the speech to -560 and the hint to -770; one at or below the
// middle leaves both at home.
void GuideMaskForm::SetWindow(Vector4 window) {
    if (m_MaskMaterial != nullptr) m_MaskMaterial->SetVector(WindowMask::kOriginProperty, window);
    // The speech stays clear of the window: below it when the window is in the upper half.
    const bool low = window.z > 0.0f && window.w > 0.0f && window.y > 0.0f;
    if (m_PanelText != nullptr) {
        Vector3 at = m_PanelTextHome;
        if (low) at.y = kLowTextY;
        m_PanelText->LocalTransform().LocalPosition = at;
    }
    if (m_TxtContinue != nullptr) {
        Vector3 at = m_ContinueHome;
        if (low) at.y = kLowTextY - kContinueBelowText;
        m_TxtContinue->LocalTransform().LocalPosition = at;
    }
}

std::optional<Vector4> GuideMaskForm::WindowAroundUI(const GameObject& object, float margin) const {
    for (const UIElement& element : UILayout::Collect(GameEntry::UI().InstanceRoot(), Screen())) {
        // Matched by identity against the laid-out elements. An object that is not among them
        // gives no window, and the callers go on without one.
        if (element.Object != &object) continue;
        const Vector2 size = element.ScreenSizeOf();
        const Vector2 centre = element.ScreenCentre();
        return WindowAroundUI(ScreenRect{centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, size.x, size.y}, margin);
    }
    return std::nullopt;
}

// Turns a screen box into mask units around the centre, with y flipped and the margin added on
// both sides. On a 1440 by 2560 screen with a mask of 720 by 1280, the box {620,180,200,200} has
// its centre at (720,280); with a margin of 10 the window is (0, 500, 120, 120).
std::optional<Vector4> GuideMaskForm::WindowAroundUI(const ScreenRect& box, float margin) const {
    if (box.w <= 0.0f || box.h <= 0.0f || m_ImgMask == nullptr) return std::nullopt;
    const ScreenSize screen = Screen();
    const std::optional<UIRect> local = UILayout::LocalRectOf(m_ImgMask->Owner(), screen);
    if (!local || local->w <= 0.0f || local->h <= 0.0f || screen.Width <= 0 || screen.Height <= 0) return std::nullopt;
    // The mask covers the screen: its units per screen pixel.
    const float ux = local->w / static_cast<float>(screen.Width);
    const float uy = local->h / static_cast<float>(screen.Height);
    const float cx = (box.x + box.w * 0.5f - static_cast<float>(screen.Width) * 0.5f) * ux;
    const float cy = (static_cast<float>(screen.Height) * 0.5f - (box.y + box.h * 0.5f)) * uy;
    return Vector4{cx, cy, box.w * ux + margin * 2.0f, box.h * uy + margin * 2.0f};
}

// Restarts the named tween and calls done when it completes. Without the tween done runs before
// this returns, so callers set up first whatever done relies on or changes.
void GuideMaskForm::PlayThen(GameObject* owner, const char* id, std::function<void()> done, bool includeChildren) {
    Tween* tween = owner != nullptr ? TweenSystem::Find(*owner, id, includeChildren) : nullptr;
    if (tween == nullptr) {
        const std::string where = std::string(id) + (owner != nullptr ? " on '" + owner->Name() + "'" : std::string());
        // The set remembers each pair of tween and owner, so a repeated step warns once.
        if (m_MissingTweens.insert(where).second)
            Log::Warning(std::string(kWho) + "the layout has no tween '" + id + "'" +
                         (owner != nullptr ? " on '" + owner->Name() + "'" : std::string()) + "; its steps go on at once");
        if (done) done();
        return;
    }
    std::weak_ptr<const char> opening = m_Opening;
    // Attached before the restart, so even a tween that finishes immediately reports back. The
    // callbacks capture the form, and the token is tested first so that none touches it after the
    // opening has ended.
    tween->SetOnComplete([opening, done = std::move(done)] {
        if (!opening.expired() && done) done();
    });
    tween->Restart();
}

// Only requests the close; OnUpdate counts the delay down and closes. Taps are ignored from here
// on, and a second call starts the delay afresh.
void GuideMaskForm::CloseWhenDone() {
    m_CloseRequested = true;
    m_CloseTimer = kCloseDelay;
}

} // namespace Vedevuz
