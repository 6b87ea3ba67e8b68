// The heads-up display of a level: time changes, the low-time pulse, the clock, the pause
// button and back key, and the closing doors of the kitchen.
#include "InLevelFormsFixture.h"

#include "engine/anim/TweenSystem.h"
#include "engine/ui/TextComponents.h"
#include "game/screens/GameTimeForm.h"
#include "game/screens/PauseForm.h"

namespace Vedevuz::UITesting {
namespace {

// The tests open the real form through OpenHud() and then drive it in counted frames. Those that
// need a kitchen add one with BuildKitchen() only after the form is open.
class InLevelTimeFormTest : public InLevelFormsFixture {
protected:
    GameTimeForm* OpenHud() {
        GameTimeForm* hud = Open<GameTimeForm>(UIFormId::GameTimeForm, UIFormId::GameTimeForm);
        // The null check lets a failed opening reach the caller's ASSERT_NE instead of running
        // frames for nothing. A test that needs the form during its entry must call Open itself,
        // because 60 frames have passed by the time this returns.
        if (hud != nullptr) Frames(60); // entry animations over
        return hud;
    }

    // The path must name an object inside the form, because the result of Find is dereferenced at
    // once.
    GameObject& At(const GameTimeForm& hud, const char* path) { return *hud.Object().Find(path); }

    int OpenPauseForms() { return static_cast<int>(UI().GetUIForms(AssetUtility::GetUIFormAsset("PauseForm")).size()); }

    // A kitchen stand-in beside the form: the doors (two door animations, the last one counts)
    // and the Crazy status board whose closing animation chains on to the doors.
    GameObject& BuildKitchen(bool withDoors) {
        GameObject& kitchen = GameEntry::GetEngine().Root().AddChild("Kitchen");
        GameObject& decoration = kitchen.AddChild("Decoration");
        // These names form the path Decoration/Cupboard/Bottom/StausBoard/Crazy_Status, which a
        // test below looks up again, so the spelling "StausBoard" has to stay as it is.
        GameObject& status = decoration.AddChild("Cupboard").AddChild("Bottom").AddChild("StausBoard").AddChild("Crazy_Status");
        Tween& close = status.AddComponent<Tween>();
        close.SetId("GameEnd_StautProgress_Closed");
        close.SetProperty(TweenProperty::LocalScale);
        close.SetDuration(0.2f);
        if (withDoors) {
            for (const char* name : {"Door_Left", "Door_Right"}) {
                // Both doors carry the same tween id, so an id alone does not tell them apart. The
                // chain link below names Door_Right by its full path.
                Tween& door = decoration.AddChild(name).AddComponent<Tween>();
                door.SetId("GameEnd_DoorClosed");
                door.SetProperty(TweenProperty::LocalPosition);
                door.SetDuration(0.5f);
            }
            // Only a kitchen with doors gets this link. Without it the board's closing animation
            // ends with nothing to follow, which is the case
            // WithoutDoorsTheGameOverAnimationFiresNothing checks.
            close.AddChainLink({"/Kitchen/Decoration/Door_Right", "GameEnd_DoorClosed", false, false});
        }
        // The kitchen hangs under the engine root and not under the form, so the test that built
        // it also removes it with DestroyChild.
        return kitchen;
    }
};

// The cases share one form and run one after another, so each change starts from what the previous
// one left behind. A change that did not rewind would spoil the next case as well as its own.
TEST_F(InLevelTimeFormTest, ATimeChangeShowsItsSignedValueInItsColourAndRewindsAfterFadingOut) {
    struct Case {
        float Number;
        bool Increase;
        std::string Text;
        Color Colour;
        const char* Played;
    };
    // The sign and colour follow the Increase flag, while Number is passed as a positive value.
    // The text has one decimal and grouped thousands: 0.04 rounds to 0.0 but keeps its plus, and
    // 1234.56 becomes 1,234.6.
    const std::vector<Case> cases = {
        {2.5f, true, "+2.5", {0, 1, 0, 1}, "TimeChange_Add"},
        {1.0f, false, "-1.0", {1, 0, 0, 1}, "TimeChange_Reduce"},
        {0.04f, true, "+0.0", {0, 1, 0, 1}, "TimeChange_Add"},
        {1234.56f, false, "-1,234.6", {1, 0, 0, 1}, "TimeChange_Reduce"},
    };
    GameTimeForm* hud = OpenHud();
    ASSERT_NE(hud, nullptr);
    GameObject& change = At(*hud, GameTimeForm::kTimeChangePath);
    auto* group = change.GetComponent<CanvasGroup>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        hud->ShowTimeChange(c.Number, c.Increase);
        const auto* text = change.GetComponent<UIText>();
        EXPECT_EQ(text->Text(), c.Text);
        EXPECT_EQ(text->GetColor(), c.Colour);
        EXPECT_TRUE(TweenSystem::IsPlaying(change, c.Played));
        // After 20 frames the text must be visible, and after 60 more the fade must be over and
        // every tween on the object idle again.
        Frames(20);
        EXPECT_GT(group->Alpha(), 0.5f) << "shown";
        Frames(60);
        for (Tween* tween : TweenSystem::GetTweens(change, false)) EXPECT_EQ(tween->State(), TweenState::Idle) << tween->Id();
        EXPECT_FLOAT_EQ(group->Alpha(), 0.0f) << "rewound to hidden, ready for the next change";
    }
}

TEST_F(InLevelTimeFormTest, TheLowTimePulseRunsUntilStoppedAndThenRestsAtItsStart) {
    GameTimeForm* hud = OpenHud();
    ASSERT_NE(hud, nullptr);
    GameObject& panel = At(*hud, GameTimeForm::kPanelTimePath);
    // The second round proves that stopping leaves the pulse able to start again, not just at
    // rest.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        hud->PlayTimeScale(true);
        Frames(10);
        // PlayTimeScale(true) leads to NoTime_Scale_Time through a chain, so stopping has to end
        // both tweens. If only one were stopped, the chain could bring the pulse back, which the
        // 30 frames at the end of the round would reveal.
        EXPECT_TRUE(TweenSystem::IsPlaying(panel, "NoTime_Scale_Time")) << "the layout chains the pulse on";
        Frames(20);
        EXPECT_NE(panel.LocalTransform().LocalScale.x, 1.0f);
        hud->PlayTimeScale(false);
        EXPECT_FALSE(TweenSystem::IsPlaying(panel, "NoTime_Scale_Time"));
        EXPECT_FALSE(TweenSystem::IsPlaying(panel, "NoTime_Scale"));
        EXPECT_FLOAT_EQ(panel.LocalTransform().LocalScale.x, 1.0f);
        Frames(30);
        EXPECT_FLOAT_EQ(panel.LocalTransform().LocalScale.x, 1.0f) << "stays stopped";
    }
}

// The test walks one clock through the states in order and allows a single frame after each change
// before it checks the rotation tween.
TEST_F(InLevelTimeFormTest, TheClockSpinsInPlayAndInternalPauseButNotInRealPauseOrBeforeAndAfterPlay) {
    GameStateHelper::PreStart();
    GameTimeForm* hud = OpenHud();
    ASSERT_NE(hud, nullptr);
    GameObject& clock = At(*hud, GameTimeForm::kClockPath);
    auto spinning = [&] { return TweenSystem::IsPlaying(clock, "TimeRotate"); };
    EXPECT_FALSE(spinning()) << "PreStart";

    GameStateHelper::StartGame();
    GameStateHelper::ResumeGame();
    Frame();
    EXPECT_TRUE(hud->IsRotating());
    EXPECT_TRUE(spinning());
    GameStateHelper::InternalPause();
    Frame();
    EXPECT_TRUE(spinning()) << "InternalPause";
    GameStateHelper::RealPauseGame();
    Frame();
    EXPECT_FALSE(spinning()) << "RealPause";
    // The angle is compared exactly and not within a tolerance, because a held clock must not turn
    // at all during the ten frames.
    const float heldAngle = clock.LocalTransform().LocalRotation.z;
    Frames(10);
    EXPECT_EQ(clock.LocalTransform().LocalRotation.z, heldAngle);
    GameStateHelper::RealResumeGame();
    Frame();
    EXPECT_TRUE(spinning()) << "resumed on the first frame";
    GameStateHelper::Crazy();
    Frame();
    EXPECT_TRUE(spinning()) << "Crazy";
    GameStateHelper::GameOver();
    Frame();
    EXPECT_FALSE(spinning()) << "GameOver";
}

TEST_F(InLevelTimeFormTest, PauseButtonAndBackKeyOpenThePauseDialogOnlyDuringPlay) {
    struct Case {
        std::function<void()> Enter;
        const char* Name;
        bool Opens;
    };
    const std::vector<Case> cases = {
        {[] { GameStateHelper::PreStart(); }, "PreStart", false},
        {[] { GameStateHelper::StartGame(); }, "Common", true},
        {[] { GameStateHelper::Crazy(); }, "Crazy", true},
        {[] { GameStateHelper::GameOver(); }, "GameOver", false},
    };
    GameTimeForm* hud = OpenHud();
    ASSERT_NE(hud, nullptr);
    ASSERT_NE(hud->PauseButton(), nullptr) << "bound when the button's entry completed";
    Input& input = GameEntry::GetEngine().GetInput();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        for (const bool byBackKey : {false, true}) {
            // The state is entered anew before each press, so the back key does not start from
            // whatever state the button press before it left.
            c.Enter();
            const int taps = ButtonTappedCount();
            if (byBackKey) {
                input.PressBackKey();
                Frame();
                input.BeginFrame();
            } else {
                hud->PauseButton()->Click();
            }
            Frames(2);
            // The tap sound is expected in all four states, also in PreStart and GameOver where no
            // dialog opens. A refused press is therefore heard but has no other effect here.
            EXPECT_EQ(ButtonTappedCount(), taps + 1);
            EXPECT_EQ(OpenPauseForms(), c.Opens ? 1 : 0) << (byBackKey ? "back key" : "button");
            // Open dialogs are closed before the next press, otherwise the expected count of one
            // would include the dialog of the press before.
            for (auto* pause : UI().GetUIForms(AssetUtility::GetUIFormAsset("PauseForm"))) UI().CloseUIForm(*pause);
            Frame();
        }
    }
}

TEST_F(InLevelTimeFormTest, TheBackKeyWhileTheButtonIsStillComingInAlreadyPauses) {
    GameStateHelper::StartGame();
    // Open is called directly because OpenHud() would run the entry animations to their end, and
    // the moment before that is what is tested.
    GameTimeForm* hud = Open<GameTimeForm>(UIFormId::GameTimeForm, UIFormId::GameTimeForm);
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(hud->PauseButton(), nullptr) << "the button is live only after its entry";
    Input& input = GameEntry::GetEngine().GetInput();
    input.PressBackKey();
    Frame();
    input.BeginFrame();
    Frames(2);
    EXPECT_EQ(OpenPauseForms(), 1);
}

TEST_F(InLevelTimeFormTest, PressingPauseTwiceBeforeTheDialogHasOpenedOpensOneDialog) {
    GameStateHelper::StartGame();
    GameStateHelper::ResumeGame();
    GameTimeForm* hud = OpenHud();
    ASSERT_NE(hud, nullptr);
    hud->PauseButton()->Click();
    // No frame runs between the two clicks, so the second arrives before the first has produced a
    // dialog.
    hud->PauseButton()->Click();
    Frames(2);
    ASSERT_EQ(OpenPauseForms(), 1);
    auto* pause = dynamic_cast<PauseForm*>(UI().GetUIForms(AssetUtility::GetUIFormAsset("PauseForm")).front());
    ASSERT_NE(pause, nullptr);
    // One press of Continue has to undo both clicks. If the second click had paused again or
    // recorded the pause as the state to return to, the game would not be Running here.
    pause->BtnContinueClicked();
    EXPECT_EQ(GameStateHelper::GameState(), GameState::Running) << "not stuck in the real pause";
}

TEST_F(InLevelTimeFormTest, TheGameOverAnimationClosesTheBoardThenTheDoorsWithOneSoundAndOneDoorClosed) {
    GameTimeForm* hud = OpenHud();
    ASSERT_NE(hud, nullptr);
    GameObject& kitchen = BuildKitchen(true);
    hud->GameOverAnimation();
    // The repeated call must not restart or double the chain: one sound and one DoorClosed are
    // expected for both calls.
    hud->GameOverAnimation();
    // The board needs 0.2 seconds before the doors begin their 0.5, so five frames in neither the
    // sound nor an event may have come.
    Frames(5);
    EXPECT_EQ(SoundCount("CurtainClose"), 0) << "the doors start after the board";
    EXPECT_TRUE(m_Fired.empty());
    Frames(60);
    EXPECT_EQ(SoundCount("CurtainClose"), 1);
    EXPECT_EQ(Count(AnimationEvent(AnimationEventType::DoorClosed)), 1);
    // The size check adds that DoorClosed is the only recorded event, which the count by name
    // alone would not show.
    EXPECT_EQ(m_Fired.size(), 1u);
    GameEntry::GetEngine().Root().DestroyChild(kitchen);
}

TEST_F(InLevelTimeFormTest, WithoutDoorsTheGameOverAnimationFiresNothing) {
    GameTimeForm* hud = OpenHud();
    ASSERT_NE(hud, nullptr);
    GameObject& kitchen = BuildKitchen(false);
    hud->GameOverAnimation();
    Frames(60);
    EXPECT_TRUE(m_Fired.empty());
    EXPECT_TRUE(kitchen.FindIncludingInactive("Decoration/Cupboard/Bottom/StausBoard/Crazy_Status")
                    ->GetComponent<Tween>()
                    ->IsComplete())
        << "the board still closes";
    GameEntry::GetEngine().Root().DestroyChild(kitchen);
}

TEST_F(InLevelTimeFormTest, ResetAnimationsPutsTheHudBackToItsStartPose) {
    GameStateHelper::StartGame();
    GameStateHelper::ResumeGame();
    GameTimeForm* hud = OpenHud();
    ASSERT_NE(hud, nullptr);
    hud->PlayTimeScale(true);
    hud->ShowTimeChange(3.0f, true);
    // Ten frames leave the pulse, the time change and the clock under way, so the reset has
    // something to undo in each of them.
    Frames(10);
    hud->ResetAnimations();
    for (Tween* tween : TweenSystem::GetTweens(hud->Object(), true)) EXPECT_EQ(tween->State(), TweenState::Idle) << tween->Id();
    EXPECT_FLOAT_EQ(At(*hud, GameTimeForm::kTimeChangePath).GetComponent<CanvasGroup>()->Alpha(), 0.0f);
    EXPECT_EQ(At(*hud, GameTimeForm::kClockPath).LocalTransform().LocalRotation, Quaternion{}) << "clock back at 12";
}

} // namespace
} // namespace Vedevuz::UITesting
