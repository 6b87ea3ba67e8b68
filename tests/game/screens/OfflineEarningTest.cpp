// The offline-earnings offer as the host opens it: the coins shown, the one reward it pays
// (plain or four times for a watched video), its statistics, the pause it holds and the currency
// bar it leaves behind.
#include "InLevelFormsFixture.h"

#include "engine/ui/TextComponents.h"
#include "game/base/Global.h"
#include "game/host/RecordingHost.h"
#include "game/level/GameStateHelper.h"
#include "game/progress/GameCurrencyComponent.h"
#include "game/progress/ICurrencyBar.h"
#include "game/progress/PersistentDataComponent.h"
#include "game/screens/OfflineEarning.h"
#include "game/screens/PauseForm.h"
#include "game/screens/TipMessageForm.h"
#include "game/ui/HBSDKManager.h"

namespace Vedevuz::UITesting {
namespace {

using Testing::RecordingHost;

// The fixture plays the host: messages go in through the SDK manager, clicks go to the form's real
// buttons, and m_Host keeps the calls that come back out. A test starts with 100 coins and the
// guide step at 0, so a payment reads as the difference from 100.
class OfflineEarningTest : public InLevelFormsFixture {
protected:
    // 3 hours away at 10 s per coin, counted up to an hour, without an upgrade row.
    static constexpr const char* kThreeHours = "10800";
    // The 10800 seconds are cut to the limit of 3600, and 3600 / 10 gives 360. The video offer is
    // 4 * 360 = 1440.
    static constexpr int kCoins = 360;

    void SetUp() override {
        InLevelFormsFixture::SetUp();
        // The shipped layouts are used, so the button paths in OfflineEarning have to match the
        // real prefab for a click or a label to be found.
        for (const char* asset : {"OfflineEarning", "TipMessageForm"})
            WriteAsset(AssetUtility::GetUIFormAsset(asset), ShippedAsset(std::string("UI/UIForms/") + asset + ".prefab"));
        // Offline_Active is the seconds that earn one coin and Offline_Limit the longest absence
        // that counts, in seconds. Changing either value changes kCoins.
        CreateTable<DRParam>(ShellTesting::ParamRow(1, "Reborn_Time", "5") + ShellTesting::ParamRow(2, "Offline_Active", "10") +
                             ShellTesting::ParamRow(3, "Offline_Limit", "3600"));
        ParamSetting::Reset();
        Data().SetGuideStep(0); // past the tutorial: time away is rewarded
        Data().SetCoinCount(100);
        // From here on, what the game sends to its host lands in m_Host.Calls, the list that
        // Statistics and VideoRequests search.
        ActivityHelper::SetCurrentActivity(&m_Host);
        ASSERT_TRUE(GameEntry::Localization().AddRawString("Tips_UnAdvertisement", "No video right now"));
    }

    PersistentDataComponent& Data() { return GameEntry::PersistentData(); }
    HBSDKManager& SDK() { return GameEntry::SDKManager(); }

    // The host reports time away; the form (if any) has loaded after one frame.
    OfflineEarning* ComeBack(const char* seconds = kThreeHours) {
        // The message only starts the loading of the form. The frame after it is what lets Shown
        // find the offer, and null means that none was loaded by then.
        SDK().ReceiveHostMessage("BackgroundBonus", seconds);
        Frame();
        return Shown();
    }
    static OfflineEarning* Shown() {
        // The offer is recognised by its class. With two of them loaded this would return the
        // first and hide the second, so duplicates are checked with OffersLoaded instead.
        for (UIFormLogic* form : GameEntry::UI().GetAllLoadedUIForms())
            if (auto* offer = dynamic_cast<OfflineEarning*>(form)) return offer;
        return nullptr;
    }
    static int OffersLoaded() {
        int n = 0;
        // The comparison adds 1 for a form of the offer's class and 0 for another one.
        for (UIFormLogic* form : GameEntry::UI().GetAllLoadedUIForms()) n += dynamic_cast<OfflineEarning*>(form) != nullptr;
        return n;
    }
    static std::string TextOf(OfflineEarning& offer, const char* buttonPath) {
        std::vector<UIText*> texts;
        ButtonAt(offer, buttonPath)->Owner().GetComponentsInChildren(texts);
        // The fallback text makes a missing label fail the comparison with a readable message,
        // where front() on an empty vector would be undefined.
        return texts.empty() ? std::string("(no text)") : texts.front()->Text();
    }
    void TapNormal(OfflineEarning& offer) { ButtonAt(offer, OfflineEarning::kNormalButtonPath)->Click(); }
    void TapAd(OfflineEarning& offer) { ButtonAt(offer, OfflineEarning::kAdButtonPath)->Click(); }
    void VideoCompleted() { SDK().ReceiveHostMessage("OnRewardVideoCompleted", ""); }
    // Frames until the offer has closed; false when it stays.
    bool ClosesSoon(const OfflineEarning& offer) { return FramesUntil([&] { return !offer.Available(); }, 120) <= 120; }

    std::vector<std::string> Statistics() const {
        std::vector<std::string> sent;
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. The prefix with its blank is 16 characters long, which leaves the event name and
        // its JSON.
        for (const std::string& call : m_Host.Calls)
            if (call.rfind("SendCustomEvent ", 0) == 0) sent.push_back(call.substr(16));
        return sent;
    }
    int VideoRequests() const {
        int n = 0;
        // The name alone is compared, so a request counts whatever arguments the host recorded
        // after it.
        for (const std::string& call : m_Host.Calls) n += call.rfind("ShowRewardVideo", 0) == 0;
        return n;
    }
    ICurrencyBar* Bar() { return GameEntry::GameCurrency().GetCurrencyForm(); }

    RecordingHost m_Host;
};

TEST_F(OfflineEarningTest, ThreeHoursAwayOffer360CoinsAnd1440ForTheVideoWrittenWithGroupSeparators) {
    OfflineEarning* offer = ComeBack();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->Coins(), kCoins);
    EXPECT_EQ(TextOf(*offer, OfflineEarning::kNormalButtonPath), "360");
    EXPECT_EQ(TextOf(*offer, OfflineEarning::kAdButtonPath), "1,440");
    EXPECT_TRUE(Global::OfflineFormShown());
    // The offer holds the game in RealPause, the state that its closing has to give back.
    EXPECT_EQ(GameStateHelper::GameState(), GameState::RealPause);
    Frame(); // the currency bar loads at its first use
    ASSERT_NE(Bar(), nullptr);
    EXPECT_TRUE(Bar()->IsShown());
}

TEST_F(OfflineEarningTest, AnAbsenceThatEarnsNoCoinOpensNothing) {
    // Nine seconds at ten seconds per coin make no whole coin, the largest whole-second absence
    // that earns nothing.
    EXPECT_EQ(ComeBack("9"), nullptr);
    // A null from ComeBack only shows that no offer has loaded. This also rules out one that is
    // still on its way.
    EXPECT_FALSE(UIExtension::IsUIFormOpenOrLoading(GameEntry::UI(), UIFormId::OfflineEarning));
    EXPECT_FALSE(Global::OfflineFormShown());
}

TEST_F(OfflineEarningTest, ASecondAbsenceWhileTheOfferLoadsOrStandsOpenIsIgnored) {
    // No frame runs between the two messages, so the second one arrives before the form exists.
    // The call to ComeBack below covers the other case, a form already open.
    SDK().ReceiveHostMessage("BackgroundBonus", kThreeHours);
    SDK().ReceiveHostMessage("BackgroundBonus", "3600"); // still loading
    Frame();
    OfflineEarning* offer = ComeBack("7200"); // open
    ASSERT_NE(offer, nullptr);
    // A second offer that was started by mistake gets time to load here and would then be counted.
    Frames(3);
    EXPECT_EQ(OffersLoaded(), 1);
    EXPECT_EQ(offer->Coins(), kCoins) << "no second offer and nothing added up";
}

TEST_F(OfflineEarningTest, ThePlainClaimPaysOnceSendsItsStatisticsAndCloses) {
    OfflineEarning* offer = ComeBack();
    ASSERT_NE(offer, nullptr);
    Frames(30);
    // Both taps fall into the same frame, while the form is still there to receive them. The
    // second must find the claim already made.
    TapNormal(*offer);
    TapNormal(*offer);
    // The 460 coins are there straight after the tap, before the closing has run. The same check
    // after the closing shows that the closing adds nothing.
    EXPECT_EQ(Data().GetCoinCount(), 100 + kCoins);
    EXPECT_TRUE(offer->NormalClaimed());
    ASSERT_TRUE(ClosesSoon(*offer));
    EXPECT_EQ(Data().GetCoinCount(), 100 + kCoins);
    EXPECT_EQ(Statistics(), std::vector<std::string>{R"(offline {"coin":360,"multiple_type":1})"});
    EXPECT_FALSE(Global::OfflineFormShown());
}

TEST_F(OfflineEarningTest, AWatchedVideoPaysFourTimesOnceWithItsStatisticsInOrder) {
    OfflineEarning* offer = ComeBack();
    ASSERT_NE(offer, nullptr);
    TapAd(*offer);
    EXPECT_EQ(VideoRequests(), 1);
    Frames(10);
    EXPECT_EQ(Data().GetCoinCount(), 100) << "nothing before the video is watched";
    VideoCompleted();
    // The completion is handled within this frame. The balance then goes from 100 to 100 + 4 * 360
    // = 1540.
    Frame();
    EXPECT_EQ(Data().GetCoinCount(), 100 + 4 * kCoins);
    EXPECT_TRUE(offer->AdRewarded());
    ASSERT_TRUE(ClosesSoon(*offer));
    // The video's own entry comes before the payment's entry, and the payment reports the
    // multiplied amount, 1440, and not the base of 360.
    EXPECT_EQ(Statistics(), (std::vector<std::string>{R"(active_rewardvideo {"from":"offline"})",
                                                      R"(offline {"coin":1440,"multiple_type":4})"}));
}

TEST_F(OfflineEarningTest, TwoCompletionsOfTheVideoPayOnce) {
    OfflineEarning* offer = ComeBack();
    ASSERT_NE(offer, nullptr);
    TapAd(*offer);
    VideoCompleted();
    VideoCompleted(); // the host answers twice
    Frame();
    // And a second completion that does reach the offer (fired for it directly).
    auto& again = GameEntry::Event().Acquire<SDKEventArgs>();
    again.EventType = SDKEventType::AdCompleted;
    // The offer itself is the sender here, so the manager's record of pending requests plays no
    // part. What refuses the second payment has to be the offer's own state.
    GameEntry::Event().Fire(offer, again);
    Frame();
    EXPECT_EQ(Data().GetCoinCount(), 100 + 4 * kCoins);
    TapAd(*offer);
    EXPECT_EQ(VideoRequests(), 1) << "no video is asked for after the reward";
    ASSERT_TRUE(ClosesSoon(*offer));
    // One entry for the video and one for the payment: a second reward would have added to them.
    EXPECT_EQ(Statistics().size(), 2u);
}

TEST_F(OfflineEarningTest, AVideoWatchedForAnotherOfferPaysNothing) {
    OfflineEarning* offer = ComeBack();
    ASSERT_NE(offer, nullptr);
    // The address of this local serves only as an identity different from the offer's. The manager
    // accepts it as the one asking for the video.
    int otherOffer = 0;
    ASSERT_TRUE(SDK().ShowRewardVideo(&otherOffer));
    VideoCompleted();
    Frames(5);
    EXPECT_EQ(Data().GetCoinCount(), 100);
    EXPECT_TRUE(offer->Available());
    // The foreign completion must not use the offer up either: it stays open and can still be
    // claimed.
    EXPECT_FALSE(offer->Settled());
}

TEST_F(OfflineEarningTest, AFailedVideoShowsTheTipAndTheOfferStillWorks) {
    OfflineEarning* offer = ComeBack();
    ASSERT_NE(offer, nullptr);
    TapAd(*offer);
    // The failure has to release the pending request as well as show the tip, or the second tap
    // below could not ask the host again.
    SDK().ReceiveHostMessage("OnVideoFailed", "");
    Frame();
    TipMessageForm* tip = nullptr;
    for (UIFormLogic* form : GameEntry::UI().GetAllLoadedUIForms())
        if (auto* t = dynamic_cast<TipMessageForm*>(form)) tip = t;
    ASSERT_NE(tip, nullptr);
    ASSERT_NE(tip->TextTip, nullptr);
    EXPECT_EQ(tip->TextTip->Text(), "No video right now");
    EXPECT_TRUE(offer->Available());
    EXPECT_EQ(Data().GetCoinCount(), 100);

    TapAd(*offer);
    EXPECT_EQ(VideoRequests(), 2) << "the video can be asked for again";
    VideoCompleted();
    Frame();
    EXPECT_EQ(Data().GetCoinCount(), 100 + 4 * kCoins);
}

TEST_F(OfflineEarningTest, WithoutAHostTheVideoButtonShowsTheNoVideoTipAndTheOfferStays) {
    OfflineEarning* offer = ComeBack();
    ASSERT_NE(offer, nullptr);
    // The host is removed after the offer has opened, so the tap is the first thing to meet its
    // absence.
    ActivityHelper::SetCurrentActivity(nullptr);
    TapAd(*offer);
    EXPECT_TRUE(UIExtension::IsUIFormOpenOrLoading(GameEntry::UI(), UIFormId::TipMessageForm));
    // A request that reached no host must not remain pending, since no answer will come to clear
    // it.
    EXPECT_FALSE(SDK().RewardVideoPending());
    Frames(5);
    EXPECT_TRUE(offer->Available());
    EXPECT_FALSE(offer->Settled());
}

TEST_F(OfflineEarningTest, ThePlainClaimAfterTheVideoRewardPaysNothing) {
    OfflineEarning* offer = ComeBack();
    ASSERT_NE(offer, nullptr);
    TapAd(*offer);
    VideoCompleted();
    Frame();
    TapNormal(*offer);
    EXPECT_FALSE(offer->NormalClaimed());
    ASSERT_TRUE(ClosesSoon(*offer));
    EXPECT_EQ(Data().GetCoinCount(), 100 + 4 * kCoins);
    // Two entries are those of the video and its payment. A third would mean that the late tap was
    // reported as a plain claim.
    EXPECT_EQ(Statistics().size(), 2u) << ::testing::PrintToString(Statistics());
}

TEST_F(OfflineEarningTest, AVideoCompletingAfterThePlainClaimStartedTheClosingPaysNothing) {
    OfflineEarning* offer = ComeBack();
    ASSERT_NE(offer, nullptr);
    TapAd(*offer);
    // The video is already requested when the plain claim is made, so the two rewards compete and
    // the claim made first wins.
    TapNormal(*offer);
    VideoCompleted(); // the host finishes the video during the closing
    // This repeats the completion with the offer as sender, so that the offer is tested even if
    // the manager has dropped the host's own answer.
    auto& direct = GameEntry::Event().Acquire<SDKEventArgs>();
    direct.EventType = SDKEventType::AdCompleted;
    GameEntry::Event().Fire(offer, direct);
    Frame();
    ASSERT_TRUE(ClosesSoon(*offer));
    EXPECT_EQ(Data().GetCoinCount(), 100 + kCoins);
    EXPECT_EQ(Statistics(), std::vector<std::string>{R"(offline {"coin":360,"multiple_type":1})"});
    EXPECT_FALSE(SDK().RewardVideoPending());
}

TEST_F(OfflineEarningTest, ClosingHidesTheCurrencyBarUnlessTheMenuIsOpen) {
    // The menu pass runs first and closes its menu at the end, which leaves the second pass
    // without one. Only the bar is checked, so the coins that add up over both passes do not
    // matter.
    for (const bool withMenu : {true, false}) {
        SCOPED_TRACE(withMenu ? "menu open" : "in a level");
        UIFormLogic* menu = withMenu ? OpenNow(UIFormId::MenuForm) : nullptr;
        if (withMenu) {
            ASSERT_NE(menu, nullptr);
        }
        OfflineEarning* offer = ComeBack();
        ASSERT_NE(offer, nullptr);
        ASSERT_NE(Bar(), nullptr);
        TapNormal(*offer);
        ASSERT_TRUE(ClosesSoon(*offer));
        EXPECT_EQ(Bar()->IsShown(), withMenu);
        if (menu != nullptr) GameEntry::UI().CloseUIForm(*menu);
        Frame();
    }
}

TEST_F(OfflineEarningTest, TheOfferOverThePauseDialogLeavesTheLevelPausedUntilTheDialogContinues) {
    // StartGame alone leaves the state at Pause. ResumeGame brings it to Running, the state
    // expected back at the very end.
    GameStateHelper::StartGame();
    GameStateHelper::ResumeGame();
    // The dialog and the offer both hold the real pause. Closing the offer gives back its own hold
    // only, and the dialog's remains until Continue is clicked.
    auto* pause = Open<PauseForm>(UIFormId::GamePauseForm);
    ASSERT_NE(pause, nullptr);
    OfflineEarning* offer = ComeBack();
    ASSERT_NE(offer, nullptr);
    TapNormal(*offer);
    ASSERT_TRUE(ClosesSoon(*offer));
    EXPECT_EQ(GameStateHelper::GameState(), GameState::RealPause) << "the pause dialog is still open";
    pause->BtnContinueClicked();
    EXPECT_EQ(GameStateHelper::GameState(), GameState::Running);
}

TEST_F(OfflineEarningTest, ClosingResumesTheStateFromBeforeTheOffer) {
    GameStateHelper::StartGame(); // the finger is lifted: Pause
    OfflineEarning* offer = ComeBack();
    ASSERT_NE(offer, nullptr);
    TapNormal(*offer);
    ASSERT_TRUE(ClosesSoon(*offer));
    EXPECT_EQ(GameStateHelper::GameState(), GameState::Pause);
    // A depth of 0 shows that the offer released as many holds as it took. A leftover hold would
    // keep a later resume from taking effect.
    EXPECT_EQ(GameStateHelper::GetRealPauseDepth(), 0);
}

} // namespace
} // namespace Vedevuz::UITesting
