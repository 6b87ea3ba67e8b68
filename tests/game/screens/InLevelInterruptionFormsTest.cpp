// The ready count-down, the time-up banner, the pause dialog and the revive offer: what each
// fires and when, and what it does to the game state.
#include "InLevelFormsFixture.h"

#include "engine/anim/TweenSystem.h"
#include "engine/ui/Image.h"
#include "game/host/RecordingHost.h"
#include "game/screens/ContinueForm.h"
#include "game/screens/GameReady.h"
#include "game/screens/PauseForm.h"
#include "game/screens/TimesUpForm.h"

namespace Vedevuz::UITesting {
namespace {

// Runs the forms that interrupt a level and checks the moment they close, the event they send and
// the game state they leave behind. Tests open a form, click or wait, then compare the full event
// list after some extra frames, so a repeated event shows up too. The revive offer has its own
// fixture, since it can end in two ways, by a decline or by a watched video, and must report just
// one of them. Upper limits on frames tell a close caused by a click from one caused by the
// count-down.
class InLevelInterruptionFormsTest : public InLevelFormsFixture {};

using Testing::RecordingHost;

TEST_F(InLevelInterruptionFormsTest, TheCountDownClosesItselfAndFiresGameReadyCompletedOnceAtItsEnd) {
    // The second opening shows that the form starts afresh and that nothing left from the first
    // makes the event fire twice.
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        m_Fired.clear();
        auto* ready = Open<GameReady>(UIFormId::ReadyForm);
        ASSERT_NE(ready, nullptr);
        Frames(30);
        EXPECT_TRUE(ready->Available()) << "still counting";
        EXPECT_TRUE(m_Fired.empty());
        const int frames = FramesUntil([&] { return !m_Fired.empty(); });
        // FramesUntil returns 2001 when the event never comes, so this limit also catches a form
        // that hangs.
        EXPECT_LT(frames, 300);
        EXPECT_FALSE(ready->Available()) << "closed before the event arrives";
        // Half a second more, so that a second completion event would still be recorded.
        Frames(30);
        EXPECT_EQ(m_Fired, std::vector<std::string>{AnimationEvent(AnimationEventType::GameReadyCompleted)});
    }
    EXPECT_EQ(SoundCount("ReadGo"), 2) << "the layout binds the ready-go sound";
}

TEST_F(InLevelInterruptionFormsTest, TheTimeUpBannerFiresTimesUpOnceAndCloses) {
    auto* banner = Open<TimesUpForm>(UIFormId::TimesUpForm);
    ASSERT_NE(banner, nullptr);
    Frames(30);
    EXPECT_TRUE(m_Fired.empty()) << "the banner is still in";
    EXPECT_LT(FramesUntil([&] { return !m_Fired.empty(); }), 300);
    EXPECT_FALSE(banner->Available());
    // Extra frames after the close give a repeated TimesUp the chance to appear.
    Frames(30);
    EXPECT_EQ(m_Fired, std::vector<std::string>{"TimesUp"});
}

TEST_F(InLevelInterruptionFormsTest, ThePauseDialogReallyPausesAndContinueReturnsToTheStateBefore) {
    // Enter brings the game to a state before the dialog opens, and After is the state expected
    // once it is continued.
    struct Case {
        std::function<void()> Enter;
        const char* Name;
        GameState After;
    };
    // StartGame leads each row because it sets the mode and state anew, which clears what the row
    // before left. By itself it leaves Pause; the crazy row expects Running although it calls
    // PauseGame.
    const std::vector<Case> cases = {
        {[] { GameStateHelper::StartGame(); GameStateHelper::ResumeGame(); }, "running", GameState::Running},
        {[] { GameStateHelper::StartGame(); }, "finger lifted", GameState::Pause},
        {[] { GameStateHelper::StartGame(); GameStateHelper::InternalPause(); }, "internal pause", GameState::InternalPause},
        {[] { GameStateHelper::StartGame(); GameStateHelper::Crazy(); GameStateHelper::PauseGame(); }, "crazy",
         GameState::Running},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        c.Enter();
        auto* pause = Open<PauseForm>(UIFormId::GamePauseForm);
        ASSERT_NE(pause, nullptr);
        // Opening the dialog is enough to pause; no frame has to run first.
        EXPECT_EQ(GameStateHelper::GameState(), GameState::RealPause);
        Frames(5);
        Button* resume = ButtonAt(*pause, "Panel_Pause/Button_Continue");
        ASSERT_NE(resume, nullptr);
        const int taps = ButtonTappedCount();
        resume->Click();
        // Click restores the state and closes the form within the same call, so both are checked
        // before the next frame.
        EXPECT_EQ(GameStateHelper::GameState(), c.After);
        EXPECT_FALSE(pause->Available());
        Frames(2);
        EXPECT_EQ(ButtonTappedCount(), taps + 1);
        EXPECT_TRUE(m_Fired.empty()) << "continuing fires nothing";
    }
}

// The click only schedules the leave; the frames after it close the dialog and fire Exit. The
// state stays at RealPause, because leaving does not go through the resume that the continue
// button uses.
TEST_F(InLevelInterruptionFormsTest, LeavingFiresExitOneFrameLaterAndKeepsTheGamePaused) {
    GameStateHelper::StartGame();
    GameStateHelper::ResumeGame();
    auto* pause = Open<PauseForm>(UIFormId::GamePauseForm);
    ASSERT_NE(pause, nullptr);
    Button* leave = ButtonAt(*pause, "Panel_Pause/Button_Exit");
    ASSERT_NE(leave, nullptr);
    leave->Click();
    EXPECT_TRUE(pause->Available()) << "the leave waits one frame";
    Frames(3);
    EXPECT_FALSE(pause->Available());
    EXPECT_EQ(m_Fired, std::vector<std::string>{"Exit"});
    EXPECT_EQ(GameStateHelper::GameState(), GameState::RealPause);
}

TEST_F(InLevelInterruptionFormsTest, ClosingThePauseDialogBeforeTheLeaveFrameDropsTheLeave) {
    auto* pause = Open<PauseForm>(UIFormId::GamePauseForm);
    ASSERT_NE(pause, nullptr);
    // The handler is called directly, with no frame before the close, so the leave is still
    // waiting when the form goes away. If it survived the close, Exit would be fired by a dialog
    // that is no longer open.
    pause->BtnExitClicked();
    UI().CloseUIForm(*pause);
    Frames(5);
    EXPECT_TRUE(m_Fired.empty());
}

class ContinueFormTest : public InLevelFormsFixture {
protected:
    // Looks the ring up again at each opening, so m_Ring belongs to the offer just returned. Use
    // this rather than Open in tests that read the ring.
    ContinueForm* OpenOffer() {
        auto* offer = Open<ContinueForm>(UIFormId::ContinueForm);
        if (offer != nullptr) m_Ring = offer->Object().Find(ContinueForm::kCountdownPath)->GetComponent<Image>();
        return offer;
    }
    // Searches inactive objects too and then asks whether the button is active, so null stands for
    // a hidden button as well as a missing one.
    Button* Watch(const ContinueForm& offer) {
        GameObject* object = offer.Object().FindIncludingInactive(ContinueForm::kAdButtonPath);
        return object != nullptr && object->ActiveInHierarchy() ? object->GetComponent<Button>() : nullptr;
    }
    Image* m_Ring = nullptr;
};

TEST_F(ContinueFormTest, TheRingEmptiesOneThreeHundredthPerFrameAndThenTheOfferClosesAsDeclined) {
    ContinueForm* offer = OpenOffer();
    ASSERT_NE(offer, nullptr);
    EXPECT_FLOAT_EQ(offer->CountDownSeconds(), 5.0f);
    Frames(150);
    EXPECT_NEAR(m_Ring->FillAmount(), 0.5f, 0.01f);
    Frames(145);
    EXPECT_TRUE(m_Fired.empty()) << "about 5 s at 60 frames per second";
    EXPECT_LT(FramesUntil([&] { return !offer->Available(); }), 100);
    Frames(3);
    EXPECT_EQ(m_Fired, std::vector<std::string>{AnimationEvent(AnimationEventType::ContinueClosed)});
}

TEST_F(ContinueFormTest, TheRingIsFullAgainAtTheNextOpening) {
    ContinueForm* offer = OpenOffer();
    ASSERT_NE(offer, nullptr);
    ASSERT_LT(FramesUntil([&] { return !offer->Available(); }), 500);
    Frames(2);
    m_Fired.clear();
    ContinueForm* again = OpenOffer();
    ASSERT_NE(again, nullptr);
    Frames(10);
    // Ten of 300 frames take about 3 percent, leaving roughly 0.97. A ring that kept its old value
    // would be near 0 and close the offer at once.
    EXPECT_GT(m_Ring->FillAmount(), 0.9f);
    EXPECT_TRUE(again->Available());
    EXPECT_TRUE(m_Fired.empty()) << ::testing::PrintToString(m_Fired);
}

// The host could show a video here, so the result comes from the decline and not from videos being
// unavailable.
TEST_F(ContinueFormTest, DecliningClosesWithContinueClosed) {
    RecordingHost host;
    host.AnswerVideos = true;
    ActivityHelper::SetCurrentActivity(&host);
    ContinueForm* offer = OpenOffer();
    ASSERT_NE(offer, nullptr);
    Frames(20);
    Button* decline = ButtonAt(*offer, ContinueForm::kDontPlayButtonPath);
    ASSERT_NE(decline, nullptr);
    decline->Click();
    // About 280 frames of the count-down are left, so closing within 60 has to come from the
    // click.
    EXPECT_LT(FramesUntil([&] { return !offer->Available(); }), 60);
    Frames(3);
    EXPECT_EQ(m_Fired, std::vector<std::string>{AnimationEvent(AnimationEventType::ContinueClosed)});
}

// The host records the request but does not answer, which keeps the video pending. The button must
// ignore taps in that time and also after the completion, so one offer leads to one request, one
// custom event and one revive.
TEST_F(ContinueFormTest, AWatchedVideoThroughTheHostRevivesAndASecondTapAsksForNoOtherVideo) {
    RecordingHost host;
    ActivityHelper::SetCurrentActivity(&host);
    ContinueForm* offer = OpenOffer();
    ASSERT_NE(offer, nullptr);
    Button* watch = Watch(*offer);
    ASSERT_NE(watch, nullptr);
    watch->Click();
    EXPECT_EQ(host.CallsOf("ShowRewardVideo").size(), 1u);
    Frames(30);
    EXPECT_TRUE(offer->Available()) << "waiting for the host";
    watch->Click();
    EXPECT_EQ(host.CallsOf("ShowRewardVideo").size(), 1u) << "a tap while the video is pending asks for no other";

    // Plays the host's part by delivering its completion message by hand; the event it causes is
    // handled in the frame below.
    GameEntry::SDKManager().ReceiveHostMessage("OnRewardVideoCompleted", "");
    GameEntry::SDKManager().ReceiveHostMessage("OnRewardVideoCompleted", ""); // a second completion finds no request
    Frame();
    EXPECT_TRUE(offer->AdShowing());
    watch->Click();
    EXPECT_EQ(host.CallsOf("ShowRewardVideo").size(), 1u);
    EXPECT_EQ(host.CallsOf("SendCustomEvent"), std::vector<std::string>{R"(SendCustomEvent active_rewardvideo {"from":"add_time"})"});
    EXPECT_LT(FramesUntil([&] { return !offer->Available(); }), 60);
    Frames(3);
    // Counts single events rather than comparing the full list, as the SDK event is recorded too.
    EXPECT_EQ(Count(AnimationEvent(AnimationEventType::ContinueAdShown)), 1);
    EXPECT_EQ(Count(AnimationEvent(AnimationEventType::ContinueClosed)), 0);
}

// This host answers the request itself, so no message is sent by hand. The order matters in the
// comparison: the SDK event comes first, and the revive follows from it.
TEST_F(ContinueFormTest, WithSimulatedVideosTheWatchButtonRevivesAtOnce) {
    RecordingHost host;
    host.AnswerVideos = true;
    ActivityHelper::SetCurrentActivity(&host);
    ContinueForm* offer = OpenOffer();
    ASSERT_NE(offer, nullptr);
    Button* watch = Watch(*offer);
    ASSERT_NE(watch, nullptr);
    watch->Click();
    EXPECT_LT(FramesUntil([&] { return !offer->Available(); }), 60);
    Frames(3);
    EXPECT_EQ(m_Fired, (std::vector<std::string>{"SDK", AnimationEvent(AnimationEventType::ContinueAdShown)}));
}

// No host is set for the first opening, so there is nothing to offer but the count-down, which
// must still end as a decline. The second opening shows that the button is decided anew each time
// and does not stay hidden.
TEST_F(ContinueFormTest, WithoutAnyWayToShowAVideoTheWatchButtonIsHiddenAndTheRingStillRuns) {
    ContinueForm* offer = OpenOffer();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(Watch(*offer), nullptr);
    EXPECT_LT(FramesUntil([&] { return !offer->Available(); }), 500);
    Frames(3);
    EXPECT_EQ(m_Fired, std::vector<std::string>{AnimationEvent(AnimationEventType::ContinueClosed)});

    RecordingHost host;
    ActivityHelper::SetCurrentActivity(&host);
    ContinueForm* again = OpenOffer();
    ASSERT_NE(again, nullptr);
    EXPECT_NE(Watch(*again), nullptr) << "shown again once videos can be shown";
}

// At frame 298 of 300 the ring has two steps left, so the watched video and the end of the
// count-down nearly meet. The video must win, and the offer may not report a decline as well.
TEST_F(ContinueFormTest, AVideoWatchedJustBeforeTheRingRunsOutStillRevives) {
    RecordingHost host;
    host.AnswerVideos = true;
    ActivityHelper::SetCurrentActivity(&host);
    ContinueForm* offer = OpenOffer();
    ASSERT_NE(offer, nullptr);
    Frames(298);
    Watch(*offer)->Click();
    EXPECT_LT(FramesUntil([&] { return !offer->Available(); }), 100);
    Frames(3);
    EXPECT_EQ(Count(AnimationEvent(AnimationEventType::ContinueAdShown)), 1);
    EXPECT_EQ(Count(AnimationEvent(AnimationEventType::ContinueClosed)), 0);
}

TEST_F(ContinueFormTest, AfterClosingTheOfferNoLongerHearsWatchedVideos) {
    // The fixture's own recorder is already among the handlers, so the test compares with this
    // count and not with zero.
    const int before = GameEntry::Event().HandlerCount(SDKEventArgs::EventId());
    ContinueForm* offer = OpenOffer();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(GameEntry::Event().HandlerCount(SDKEventArgs::EventId()), before + 1);
    ButtonAt(*offer, ContinueForm::kDontPlayButtonPath)->Click();
    ASSERT_LT(FramesUntil([&] { return !offer->Available(); }), 60);
    // The handler is gone as soon as the offer is closed, with no further frame needed.
    EXPECT_EQ(GameEntry::Event().HandlerCount(SDKEventArgs::EventId()), before);
    Frames(2);
    // Removes the ContinueClosed of the decline, so the list below holds only what the new event
    // causes.
    m_Fired.clear();
    auto& completed = GameEntry::Event().Acquire<SDKEventArgs>();
    GameEntry::Event().Fire(nullptr, completed);
    Frames(30);
    EXPECT_EQ(m_Fired, std::vector<std::string>{"SDK"}) << "no revive from a video watched elsewhere";
    EXPECT_FALSE(offer->AdShowing());
}

TEST_F(ContinueFormTest, AMissingCountDownParameterIsReportedAndTheOfferClosesAsDeclined) {
    // The new table has a row but not the one the offer asks for. Reset follows it and comes
    // before the opening, so the offer looks the parameter up in this table.
    CreateTable<DRParam>(ShellTesting::ParamRow(1, "Other", "1"));
    ParamSetting::Reset();
    LogCollector log;
    ContinueForm* offer = OpenOffer();
    ASSERT_NE(offer, nullptr);
    EXPECT_TRUE(log.Contains("Reborn_Time"));
    // A normal count-down would take 300 frames, so closing within 60 shows that a missing
    // parameter leaves no time to wait, and the player is not held in an offer that never ends.
    EXPECT_LT(FramesUntil([&] { return !offer->Available(); }), 60);
    Frames(3);
    EXPECT_EQ(m_Fired, std::vector<std::string>{AnimationEvent(AnimationEventType::ContinueClosed)});
}

} // namespace
} // namespace Vedevuz::UITesting
