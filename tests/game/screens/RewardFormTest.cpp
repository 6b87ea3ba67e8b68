// The level reward as the result board opens it: the coins of the score and their multiple on
// the two buttons, the one reward it pays (the first claim wins), the statistics of each claim,
// the interstitial after every (C + 1)th plain collection, the fallbacks for missing or
// unreadable parameters, and the RewardFormClosed it fires once however it closes.
#include "InLevelFormsFixture.h"

#include "engine/ui/TextComponents.h"
#include "game/base/Global.h"
#include "game/base/Pair.h"
#include "game/data/DRTarget.h"
#include "game/host/RecordingHost.h"
#include "game/progress/PersistentDataComponent.h"
#include "game/screens/RewardForm.h"
#include "game/screens/TipMessageForm.h"
#include "game/ui/HBSDKManager.h"

#include <algorithm>
#include <climits>

namespace Vedevuz::UITesting {
namespace {

using ShellTesting::ParamRow;
using Testing::RecordingHost;

using ResultPair = Pair<std::vector<const DRTarget*>, int>;

// Runs a real RewardForm over a recording host. A test opens the form with a score, presses its
// buttons or plays the host's answer through SDK(), lets frames pass, then reads the coin balance,
// the calls in m_Host, the fired events and the logged errors.
class RewardFormTest : public InLevelFormsFixture {
protected:
    void SetUp() override {
        InLevelFormsFixture::SetUp();
        UIExtension::RegisterUIFormLogic(UIFormId::RewardForm,
                                         [] { return std::unique_ptr<UIFormLogic>(std::make_unique<RewardForm>()); });
        for (const char* asset : {"RewardForm", "TipMessageForm"})
            WriteAsset(AssetUtility::GetUIFormAsset(asset), ShippedAsset(std::string("UI/UIForms/") + asset + ".prefab"));
        // Coins = score / 10, the video pays three times, an interstitial after every third plain collection.
        Params("1,10,0", "3", "2");
        // The balance starts at 100, so the usual score of 250 leaves 125 after the plain claim
        // (250 / 10 = 25) and 175 after a video (25 x 3 = 75); a double payment gives a sum that
        // matches neither.
        Data().SetCoinCount(100);
        ActivityHelper::SetCurrentActivity(&m_Host);
        ASSERT_TRUE(GameEntry::Localization().AddRawString("Tips_UnAdvertisement", "No video right now"));
    }

    // The three parameters; nullptr leaves a row out.
    void Params(const char* formula, const char* extra, const char* cooldown) {
        std::string rows;
        if (formula != nullptr) rows += ParamRow(1, "Game_Coin_FomulaPara", formula);
        if (extra != nullptr) rows += ParamRow(2, "Game_Reward_Extra", extra);
        if (cooldown != nullptr) rows += ParamRow(3, "Interstitial_Cdtime", cooldown);
        rows += ParamRow(4, "Reborn_Time", "5");
        CreateTable<DRParam>(rows);
        // The reset has to follow the new table: SetUp has already set parameters once, and a test
        // that calls Params again expects the form to go by the new rows.
        ParamSetting::Reset();
    }

    static PersistentDataComponent& Data() { return GameEntry::PersistentData(); }
    static HBSDKManager& SDK() { return GameEntry::SDKManager(); }

    RewardForm* OpenReward(int score) { return Open<RewardForm>(UIFormId::RewardForm, ResultPair{{}, score}); }
    // The label is the first text found below the button's object. ButtonAt's result is used
    // without a check, so the path must exist in the layout; a button without a text gives a
    // marker that matches no expected label.
    static std::string TextOf(RewardForm& form, const char* buttonPath) {
        std::vector<UIText*> texts;
        ButtonAt(form, buttonPath)->Owner().GetComponentsInChildren(texts);
        return texts.empty() ? std::string("(no text)") : texts.front()->Text();
    }
    void TapNormal(RewardForm& form) { ButtonAt(form, RewardForm::kNormalButtonPath)->Click(); }
    void TapAd(RewardForm& form) { ButtonAt(form, RewardForm::kAdButtonPath)->Click(); }
    void VideoCompleted() { SDK().ReceiveHostMessage("OnRewardVideoCompleted", ""); }
    // The result of FramesUntil is compared with the limit it was given, so a count above 120
    // means that the form was still available when the frames ran out.
    bool ClosesSoon(const RewardForm& form) { return FramesUntil([&] { return !form.Available(); }, 120) <= 120; }
    // Opens a reward, takes the plain claim and waits for the closing; whether it closed.
    bool CollectPlain(int score = 250) {
        RewardForm* form = OpenReward(score);
        if (form == nullptr) return false;
        TapNormal(*form);
        return ClosesSoon(*form);
    }

    std::vector<std::string> Statistics() const {
        std::vector<std::string> sent;
        // The recorded call starts with the 15 letters of SendCustomEvent and one separator, so
        // cutting 16 characters leaves the event name and its JSON, as in active_rewardvideo
        // {"from":"multiple"}. A call shorter than 16 characters would make substr throw.
        for (const std::string& call : m_Host.CallsOf("SendCustomEvent")) sent.push_back(call.substr(16));
        return sent;
    }
    // The statistics sent, by name only.
    std::vector<std::string> StatisticNames() const {
        std::vector<std::string> names;
        for (const std::string& line : Statistics()) names.push_back(line.substr(0, line.find(' ')));
        return names;
    }
    int Closed() const { return Count(AnimationEvent(AnimationEventType::RewardFormClosed)); }

    RecordingHost m_Host;
    std::vector<std::string> m_Errors;
    // The sink writes into m_Errors through this, so it is declared after the vector: it is built
    // later and destroyed earlier, and no message can arrive while the vector does not exist.
    ScopedLogSink m_Sink{[this](LogLevel level, const std::string& message) {
        if (level >= LogLevel::Error) m_Errors.push_back(message);
    }};
};

TEST_F(RewardFormTest, TheButtonsShowTheCoinsAndTheirMultipleWithGroupSeparators) {
    // With exponent 1 and divisor 1 the coins equal the score, which makes the numbers long enough
    // for a separator: 123456, and 123456 x 3 = 370368.
    Params("1,1,0", "3", "2");
    RewardForm* form = OpenReward(123456);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(TextOf(*form, RewardForm::kNormalButtonPath), "123,456");
    EXPECT_EQ(TextOf(*form, RewardForm::kAdButtonPath), "370,368");
    const GameObject* multiple = form->Object().FindIncludingInactive(RewardForm::kMultipleTextPath);
    ASSERT_NE(multiple, nullptr);
    EXPECT_EQ(multiple->GetComponent<UIText>()->Text(), "x3");
    EXPECT_EQ(SDK().WorkCompleteObj.coin, 123456);
    // front() is evaluated only when the check fails, that is when there is an error to print; on
    // an empty vector it would be undefined.
    EXPECT_TRUE(m_Errors.empty()) << m_Errors.front();
}

TEST_F(RewardFormTest, ThePlainClaimPaysOnceSendsItsStatisticsAndClosesOnceWithRewardFormClosed) {
    RewardForm* form = OpenReward(250);
    ASSERT_NE(form, nullptr);
    TapNormal(*form);
    // The second tap comes before any frame has run, so the first claim has to block it within the
    // click itself; paying twice would give 150.
    TapNormal(*form);
    EXPECT_EQ(Data().GetCoinCount(), 125);
    ASSERT_TRUE(ClosesSoon(*form));
    Frames(3);
    EXPECT_EQ(Data().GetCoinCount(), 125);
    ASSERT_EQ(Statistics().size(), 1u);
    EXPECT_NE(Statistics()[0].find(R"("coin":25,"multiple_type":1)"), std::string::npos) << Statistics()[0];
    EXPECT_EQ(StatisticNames(), std::vector<std::string>{"work_complete"});
    EXPECT_EQ(Closed(), 1);
}

TEST_F(RewardFormTest, AWatchedVideoPaysTheMultipleOnceEvenWhenTheHostAnswersTwice) {
    RewardForm* form = OpenReward(250);
    ASSERT_NE(form, nullptr);
    TapAd(*form);
    TapAd(*form); // a second tap while the video plays asks for nothing more
    EXPECT_EQ(m_Host.CallsOf("ShowRewardVideo").size(), 1u);
    Frames(5);
    EXPECT_EQ(Data().GetCoinCount(), 100) << "nothing before the video is watched";
    VideoCompleted();
    // The second answer finds no request waiting at the SDK manager, which is why the form's own
    // guard needs the direct event below.
    VideoCompleted();
    Frame();
    // And a completion that does reach the form (fired for it directly).
    auto& again = GameEntry::Event().Acquire<SDKEventArgs>();
    GameEntry::Event().Fire(form, again);
    Frame();
    EXPECT_EQ(Data().GetCoinCount(), 175);
    TapNormal(*form);
    ASSERT_TRUE(ClosesSoon(*form));
    Frames(3);
    EXPECT_EQ(Data().GetCoinCount(), 175) << "the plain claim after the video pays nothing";
    EXPECT_EQ(StatisticNames(), (std::vector<std::string>{"work_complete", "active_rewardvideo"}));
    EXPECT_NE(Statistics()[0].find(R"("coin":25,"multiple_type":3)"), std::string::npos) << Statistics()[0];
    EXPECT_EQ(Statistics()[1], R"(active_rewardvideo {"from":"multiple"})");
    EXPECT_EQ(Closed(), 1);
    EXPECT_TRUE(m_Host.CallsOf("ShowInterstitialAD").empty()) << "a watched video never brings an interstitial";
}

TEST_F(RewardFormTest, AFailedVideoShowsTheTipAndBothButtonsStillWork) {
    for (const bool thenVideo : {true, false}) {
        SCOPED_TRACE(thenVideo ? "then the video" : "then the plain claim");
        // Each pass starts from 100 again, otherwise the 75 coins of the first pass would carry
        // over into the second.
        Data().SetCoinCount(100);
        RewardForm* form = OpenReward(250);
        ASSERT_NE(form, nullptr);
        TapAd(*form);
        SDK().ReceiveHostMessage("OnVideoFailed", "");
        Frames(2);
        EXPECT_TRUE(UIExtension::IsUIFormOpenOrLoading(UI(), UIFormId::TipMessageForm));
        EXPECT_TRUE(form->Available());
        EXPECT_FALSE(form->Settled());
        EXPECT_EQ(Data().GetCoinCount(), 100);
        if (thenVideo) {
            TapAd(*form);
            VideoCompleted();
        } else {
            TapNormal(*form);
        }
        Frame();
        EXPECT_EQ(Data().GetCoinCount(), thenVideo ? 175 : 125);
        ASSERT_TRUE(ClosesSoon(*form));
        Frames(2);
    }
    EXPECT_EQ(Closed(), 2);
}

TEST_F(RewardFormTest, BothClaimsTogetherPayOnlyTheFirst) {
    // The video is asked for, the plain claim is pressed, then the video completes.
    RewardForm* form = OpenReward(250);
    ASSERT_NE(form, nullptr);
    TapAd(*form);
    TapNormal(*form);
    EXPECT_FALSE(SDK().RewardVideoPending()) << "the plain claim ends the video request";
    VideoCompleted();
    // Two guards are checked: the SDK manager has no request left for the host's answer, and the
    // event fired with the form as sender meets a form that is already settled. If either let the
    // video through, the balance would be 200.
    auto& direct = GameEntry::Event().Acquire<SDKEventArgs>();
    GameEntry::Event().Fire(form, direct);
    Frame();
    ASSERT_TRUE(ClosesSoon(*form));
    Frames(3);
    EXPECT_EQ(Data().GetCoinCount(), 125);
    EXPECT_EQ(StatisticNames(), std::vector<std::string>{"work_complete"});
    EXPECT_EQ(Closed(), 1);
}

TEST_F(RewardFormTest, AVideoWatchedForAnotherRequesterPaysNothing) {
    RewardForm* form = OpenReward(250);
    ASSERT_NE(form, nullptr);
    // Only the address of this variable matters: it stands for another requester, so the
    // completion is not addressed to the form.
    int otherOffer = 0;
    ASSERT_TRUE(SDK().ShowRewardVideo(&otherOffer));
    VideoCompleted();
    Frames(5);
    EXPECT_EQ(Data().GetCoinCount(), 100);
    EXPECT_TRUE(form->Available());
    EXPECT_FALSE(form->Settled());
}

TEST_F(RewardFormTest, AnInterstitialFollowsEveryCPlusFirstPlainCollectionAndWatchedVideosDoNotCount) {
    // With C = 2 two plain collections pass and the third brings the interstitial, after which
    // counting starts again; 0 and a missing row both mean one after each plain collection.
    struct Case {
        const char* Cooldown; // nullptr: no row
        std::vector<bool> Due; // per plain collection
    };
    const Case cases[] = {
        {"2", {false, false, true, false, false, true}},
        {"0", {true, true, true}},
        {nullptr, {true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Cooldown != nullptr ? c.Cooldown : "no row");
        Params("1,10,0", "3", c.Cooldown);
        // The count lives in Global and outlasts the forms, so it goes back to 0 for each case;
        // the recorded calls are cleared for the sum of statistics at the end of the case.
        Global::SetRewardCDTimes(0);
        m_Host.Calls.clear();
        for (std::size_t i = 0; i < c.Due.size(); ++i) {
            SCOPED_TRACE(i);
            const std::size_t before = m_Host.CallsOf("ShowInterstitialAD").size();
            ASSERT_TRUE(CollectPlain());
            EXPECT_EQ(m_Host.CallsOf("ShowInterstitialAD").size() - before, c.Due[i] ? 1u : 0u);
            // A watched video in between changes nothing.
            RewardForm* watched = OpenReward(250);
            ASSERT_NE(watched, nullptr);
            TapAd(*watched);
            VideoCompleted();
            ASSERT_TRUE(ClosesSoon(*watched));
            // Still measured from before the plain collection, so an interstitial brought by the
            // video would raise the difference to 1 or 2.
            EXPECT_EQ(m_Host.CallsOf("ShowInterstitialAD").size() - before, c.Due[i] ? 1u : 0u);
        }
        int interstitials = 0;
        for (const std::string& line : Statistics()) interstitials += line == R"(active_interstitial {"from":"collect"})";
        EXPECT_EQ(interstitials, static_cast<int>(std::count(c.Due.begin(), c.Due.end(), true)));
    }
}

TEST_F(RewardFormTest, MissingOrUnreadableParametersAreLoggedAndTheStatedFallbacksApply) {
    struct Case {
        const char* Formula;
        const char* Extra;
        const char* Cooldown;
        int Coins;     // plain
        int AdCoins;   // watched
        const char* Logged;
    };
    const Case cases[] = {
        {"1,10,0", nullptr, "2", 25, 75, "Game_Reward_Extra"},  // the multiple falls back to 3
        {"1,10,0", "many", "2", 25, 75, "Game_Reward_Extra"},
        {"1,10,0", "0", "2", 25, 75, "Game_Reward_Extra"},
        {nullptr, "3", "2", 0, 0, "Game_Coin_FomulaPara"},      // no coins
        {"1,10", "3", "2", 0, 0, "Game_Coin_FomulaPara"},
        {"1,10,0", "3", "soon", 25, 75, "Interstitial_Cdtime"}, // 0: an interstitial every time
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Logged) + " " + (c.Formula ? c.Formula : "-") + " " + (c.Extra ? c.Extra : "-"));
        Params(c.Formula, c.Extra, c.Cooldown);
        // Cleared after Params, so that only what is logged from the opening on is checked, and
        // Closed() counts this case's form alone.
        m_Errors.clear();
        m_Fired.clear();
        RewardForm* form = OpenReward(250);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->NormalCoins(), c.Coins);
        EXPECT_EQ(form->RewardCoins(), c.AdCoins);
        TapNormal(*form);
        ASSERT_TRUE(ClosesSoon(*form)) << "the form still closes";
        Frames(2);
        EXPECT_EQ(Closed(), 1);
        ASSERT_FALSE(m_Errors.empty());
        EXPECT_NE(m_Errors.front().find(c.Logged), std::string::npos) << m_Errors.front();
    }
}

TEST_F(RewardFormTest, HugeRewardsStayWithinTheIntegerRangeAndAnInfiniteFormulaPaysNothing) {
    // The first number is the exponent: 1000^3 = 1,000,000,000 is below INT_MAX (2,147,483,647),
    // three times that is not. 250^5 is about 9.8 x 10^11, so both amounts stop at INT_MAX.
    // 250^1000 is beyond the range of a double, and the form then offers 0 coins.
    const std::pair<const char*, std::pair<int, int>> cases[] = {
        {"3,1,0", {1000000000, INT_MAX}}, // 1000^3 fits, x3 does not: the ad reward saturates
        {"5,1,0", {INT_MAX, INT_MAX}},  // beyond the integer range
        {"1000,1,0", {0, 0}},           // infinite
    };
    for (const auto& [formula, coins] : cases) {
        SCOPED_TRACE(formula);
        Params(formula, "3", "2");
        Data().SetCoinCount(100);
        RewardForm* form = OpenReward(std::string(formula) == "3,1,0" ? 1000 : 250);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->NormalCoins(), coins.first);
        EXPECT_EQ(form->RewardCoins(), coins.second);
        TapAd(*form);
        VideoCompleted();
        Frame();
        // Adding INT_MAX to the 100 coins would overflow, so the balance itself has to stop at
        // INT_MAX too; a reward of 0 leaves it at 100.
        EXPECT_EQ(Data().GetCoinCount(), coins.second == 0 ? 100 : INT_MAX);
        ASSERT_TRUE(ClosesSoon(*form));
    }
}

TEST_F(RewardFormTest, ClosedFromOutsideItFiresRewardFormClosedOnceAndDropsItsVideoRequest) {
    RewardForm* form = OpenReward(250);
    ASSERT_NE(form, nullptr);
    TapAd(*form);
    ASSERT_TRUE(SDK().RewardVideoPending());
    // No claim has been made when the form closes, so neither coins nor statistics may follow, and
    // the host's late answer must find no request.
    UI().CloseUIForm(*form);
    Frames(2);
    EXPECT_FALSE(SDK().RewardVideoPending());
    VideoCompleted();
    Frames(2);
    EXPECT_EQ(Data().GetCoinCount(), 100);
    EXPECT_EQ(Closed(), 1);
    EXPECT_TRUE(Statistics().empty());
}

TEST_F(RewardFormTest, ALayoutWithoutThePlainButtonTakesThePlainRewardAtOnce) {
    WriteAsset(AssetUtility::GetUIFormAsset("RewardForm"), TestData("ui/TestForm.prefab"));
    // No pointer to the form is kept, because it is expected to close by itself within the three
    // frames below, without a tap. The plain coins are paid all the same: 100 + 25.
    ASSERT_TRUE(UIExtension::OpenUIForm(UI(), UIFormId::RewardForm, ResultPair{{}, 250}));
    Frames(3);
    EXPECT_FALSE(UIExtension::IsUIFormOpenOrLoading(UI(), UIFormId::RewardForm));
    EXPECT_EQ(Data().GetCoinCount(), 125);
    EXPECT_EQ(Closed(), 1);
}

} // namespace
} // namespace Vedevuz::UITesting
