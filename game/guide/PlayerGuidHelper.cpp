// The tutorial's step machine: the phase actions, the kitchen's signals and the predicates.
#include "game/guide/PlayerGuidHelper.h"

#include "engine/core/Log.h"
#include "framework/trace/TraceRecorder.h"
#include "game/base/GameEntry.h"
#include "game/guide/IGuideMask.h"
#include "game/level/GameStateHelper.h"
#include "game/level/LevelRules.h"
#include "game/progress/PersistentDataComponent.h"
#include "game/ui/HBSDKManager.h"
#include "game/ui/UIExtension.h"
#include "game/ui/UIFormId.h"

#include <memory>

namespace Vedevuz {

namespace {

// Holds the single helper in a function-local static, which is built on first use and so does not
// depend on the start order of other static objects.
std::unique_ptr<PlayerGuidHelper>& Instance() {
    static std::unique_ptr<PlayerGuidHelper> instance;
    return instance;
}

// Reads the saved phase anew on each call, so a change made by CompletePhase shows at once.
int Phase() { return GameEntry::PersistentData().GetGuideStep(); }

void OpenTimeForm() {
    UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::GameTimeForm, static_cast<int>(UIFormId::GameTimeForm));
}

void OpenGuideForm() {
    // A form that is still loading counts as open, so repeated requests do not stack a second
    // guide form.
    if (UIExtension::IsUIFormOpenOrLoading(GameEntry::UI(), UIFormId::GuideForm)) return;
    if (!UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::GuideForm))
        Log::Error("PlayerGuidHelper: the guide form could not be opened (no \"UIForm\" row or group for it)");
}

// The two parts of phase 5 are bits, so the saved value is 0, 1, 2 or, with both parts done, 3.
constexpr int kShopPart = 1;
constexpr int kBoardPart = 2;

} // namespace

PlayerGuidHelper& PlayerGuidHelper::SharedHelper() {
    if (!Instance()) Instance() = std::make_unique<PlayerGuidHelper>();
    return *Instance();
}

// Destroys the helper; the next SharedHelper() builds a new one. A reference obtained earlier is
// invalid after this call, so callers should not keep one.
void PlayerGuidHelper::Reset() { Instance().reset(); }

bool PlayerGuidHelper::GetExtarBonus() { return GameEntry::PersistentData().GuideAllowsExtraBonus(); }

bool PlayerGuidHelper::IsInGuide() const { return LevelRules::IsInGuide(Phase(), InnerStep); }

bool PlayerGuidHelper::PerfectFlag() const { return LevelRules::PerfectFlag(Phase(), InnerStep); }

bool PlayerGuidHelper::Top2Guide() const { return LevelRules::Top2Guide(Phase(), InnerStep); }

bool PlayerGuidHelper::Top3Guide() const { return LevelRules::Top3Guide(Phase(), InnerStep); }

void PlayerGuidHelper::Init() {
    InnerStep = 0;
    GuideBlockOp = false;
    GameStateHelper::EnterGuide();
}

// May return nullptr, after a warning that names what could not be shown; callers must test the
// result.
IGuideMask* PlayerGuidHelper::Form(const char* what) const {
    if (GuideForm == nullptr) Log::Warning(std::string("PlayerGuidHelper: no guide form is open to show ") + what);
    return GuideForm;
}

// SendEvent gets only the kind of event, so the finished phase has to be stored in the SDK manager
// before the call.
void PlayerGuidHelper::CompletePhase(int nextStep, int finishedPhase) {
    GameEntry::PersistentData().SetGuideStep(nextStep);
    HBSDKManager& sdk = GameEntry::SDKManager();
    sdk.GuideComplete.phase = finishedPhase;
    sdk.SendEvent(SDKStatisticsEventType::GuideComplete);
}

void PlayerGuidHelper::NextStep(int step, Plate* plate) {
    // Kept in a local because CompletePhase changes the saved phase during this call; the switch
    // and the trace both need the phase the step belongs to.
    const int g = Phase();
    // The inner step is set before the phase's action: a mask whose animation ends at once calls
    // back into the machine from inside that action, and its later step must stand.
    const bool lessonEnds = (g == 1 && step == 6) || (g == 2 && step == 3) || (g == 3 && step == 4);
    // The last step of lessons 1 to 3 stores the negative phase: step 6 of phase 1 leaves -1 here
    // while the saved phase moves on to 2. This keeps the old step number from being taken for a
    // step of the new phase.
    InnerStep = lessonEnds ? -g : step;
    switch (g) {
    case 1:
        switch (step) {
        case 0:
            if (IGuideMask* form = Form("the pressing finger")) form->ShowFingerTouch();
            break;
        case 1:
            if (IGuideMask* form = Form("the releasing finger")) form->ShowFingerRelease("Guide_102");
            break;
        case 2:
            if (IGuideMask* form = Form("the continue step")) form->Guide1Step2();
            break;
        case 3:
            if (IGuideMask* form = Form("the plate's window")) form->ShowMaskAtStep3(plate);
            break;
        case 5:
            GameStateHelper::PreStart();
            GameStateHelper::RealPauseGame();
            OpenTimeForm();
            break;
        case 6: CompletePhase(2, 1); break;
        // Step 4 has no action of its own, but InnerStep is now 4, which is what MakeBurgerBySelf
        // waits for in this phase.
        default: break;
        }
        break;
    case 2:
        switch (step) {
        case 0:
            if (IGuideMask* form = Form("the pressing finger")) form->ShowFingerTouch();
            break;
        case 1:
            if (IGuideMask* form = Form("the pressing finger")) form->HideFingerTouch();
            break;
        case 2: OpenTimeForm(); break;
        case 3: CompletePhase(3, 2); break;
        default: break;
        }
        break;
    case 3:
        switch (step) {
        case 0:
            GameStateHelper::StartGame();
            if (IGuideMask* form = Form("the status board's window")) form->ShowMaskGuide3Step0();
            break;
        case 1: GameStateHelper::PauseGame(); break;
        case 3: OpenTimeForm(); break;
        case 4: CompletePhase(4, 3); break;
        // Step 2, entered from StartCrazy, only sets InnerStep; EndCrazy does nothing unless it
        // finds that value.
        default: break;
        }
        break;
    case 4:
        if (step == 0) OpenGuideForm();
        if (step == 1) CompletePhase(5, 4);
        break;
    case 5:
        if (step == 0) {
            const int done = GameEntry::PersistentData().GetGuide5FinishedType();
            // Opens the form when nothing is done yet or only the other part is. With the board
            // part asked for, a saved 1 opens it, while 2 or 3 goes to the else branch.
            if (done == 0 || ((done == kShopPart || done == kBoardPart) && done != Guide5Type)) {
                OpenGuideForm();
            } else {
                // A part already done is only completed again; the inner step stays 0.
                NextStep(1);
                InnerStep = 0;
            }
        } else if (step == 1) {
            // Adds the current part to the saved bits: 1 for the shop and 2 for the board give 3,
            // and only then is the guide step set to 0. CompletePhase is not used because the
            // phase must stay 5 while one part is still open.
            const int done = GameEntry::PersistentData().GetGuide5FinishedType() | Guide5Type;
            if (done == (kShopPart | kBoardPart)) GameEntry::PersistentData().SetGuideStep(0);
            GameEntry::PersistentData().SetGuide5FinishedType(done);
            HBSDKManager& sdk = GameEntry::SDKManager();
            // The event tells the two parts apart as 5 and 6, although both belong to phase 5.
            sdk.GuideComplete.phase = Guide5Type == kShopPart ? 5 : 6;
            sdk.SendEvent(SDKStatisticsEventType::GuideComplete);
        }
        break;
    default: break;
    }
    // Records both the phase at entry and the saved one, which differ when the step completed a
    // phase. When phase 5 repeats a finished part, the nested call writes its own record before
    // this one.
    if (GameEntry::Trace().IsOpen())
        GameEntry::Trace().Write("guide_step", {{"phase", g}, {"step", step}, {"inner", InnerStep}, {"saved", Phase()}});
}

// Answers a finished burger only at the one inner step of each lesson that waits for it; at other
// steps and phases the result is ignored. What counts as enough differs: lesson 1 accepts a
// successful or perfect burger, lesson 2 goes on only after a perfect one, and lesson 3 only
// changes the text.
void PlayerGuidHelper::MakeBurgerBySelf(MakingFlag flag) {
    const int g = Phase();
    const bool made = flag == MakingFlag::Successful || flag == MakingFlag::Perfect;
    if (g == 1 && InnerStep == 4) {
        IGuideMask* form = Form("the first burger's answer");
        if (made) {
            if (form != nullptr) form->PreFirstPlay();
            // Pauses even when no guide form is open, unlike lesson 2 below, which returns first.
            GameStateHelper::InternalPause();
        } else if (form != nullptr) {
            form->SwitchText("Guide_107");
        }
    } else if (g == 2 && InnerStep == 1) {
        IGuideMask* form = Form("the burger's answer");
        if (form == nullptr) return;
        if (flag == MakingFlag::Successful) form->SwitchText("Guide_202");
        if (flag == MakingFlag::Failure) form->SwitchText("Guide_107");
        if (flag == MakingFlag::Perfect) {
            form->PreFirstPlay();
            GameStateHelper::InternalPause();
        }
    } else if (g == 3 && InnerStep == 1) {
        IGuideMask* form = Form("the burger's answer");
        if (form == nullptr) return;
        if (flag == MakingFlag::Successful) form->SwitchText("Guide_202");
        if (flag == MakingFlag::Perfect) form->SwitchText("Guide_302");
        if (flag == MakingFlag::Failure) form->SwitchText("Guide_107");
    }
}

// Counts only in phase 3 while InnerStep is 1. NextStep(2) then closes this gate, so a second call
// does nothing, and opens the one in EndCrazy.
void PlayerGuidHelper::StartCrazy() {
    if (InnerStep != 1 || Phase() != 3) return;
    if (IGuideMask* form = Form("the Crazy phase's text")) form->SwitchText("Guide_303");
    NextStep(2);
}

void PlayerGuidHelper::EndCrazy() {
    if (InnerStep != 2 || Phase() != 3) return;
    // InnerStep stays 2 here, so moving on to step 3 is left to a later NextStep call.
    if (IGuideMask* form = Form("the end of the Crazy phase")) form->Guide3Step2();
}

void PlayerGuidHelper::Guide1Step4(GameObject* timePanel) {
    if (IGuideMask* form = Form("the time panel's window")) form->ShowMaskAtStep4(timePanel);
}

void PlayerGuidHelper::HideFingerRelease() {
    // Tests the pointer itself and not through Form(), so hiding with no form open logs no
    // warning.
    if (GuideForm != nullptr) GuideForm->HideFingerRelease();
}

} // namespace Vedevuz
