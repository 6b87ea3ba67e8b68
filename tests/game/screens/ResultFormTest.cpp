// The result board: what it stores at opening (targets, rewards, best score), what its roll shows
// and when, the parade, the next-goal line, its tap and the fallbacks for the forms that are not
// built, and its choice panel.
#include "InLevelFormsFixture.h"

#include "engine/anim/TweenSystem.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/base/Pair.h"
#include "game/data/DRScene.h"
#include "game/data/DRTarget.h"
#include "game/host/RecordingHost.h"
#include "game/level/ResultData.h"
#include "game/progress/PersistentDataComponent.h"
#include "game/progress/TargetHelper.h"
#include "game/screens/ResultForm.h"
#include "game/ui/FormAnimations.h"
#include "game/ui/HBSDKManager.h"

#include <map>
#include <memory>

namespace Vedevuz::UITesting {
namespace {

using ShellTesting::Row;
using Testing::RecordingHost;

// Every line written to the log while it lives, information included.
class InfoLog {
public:
    // The sink's callback captures this and appends to m_Lines, so an InfoLog must stay where it
    // was built; the level is dropped, which lets information lines be searched like warnings.
    InfoLog() : m_Sink([this](LogLevel, const std::string& message) { m_Lines.push_back(message); }) {}
    bool Contains(const std::string& part) const {
        for (const auto& line : m_Lines)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

private:
    // Declared before m_Sink on purpose: members are built in order and destroyed in reverse, so
    // the list exists before the first callback and outlives the sink.
    std::vector<std::string> m_Lines;
    ScopedLogSink m_Sink;
};

// A stand-in for a form that is not built yet: records the user data it was opened with.
class RecordingForm : public UGuiForm {
public:
    // Static because the form is built by a registered factory and the tests hold no pointer to
    // it. The any is a copy, so it can still be read later in the test.
    static inline std::any s_LastUserData;
    // Counts across instances and keeps its value from test to test, which is why SetUp sets it
    // back to zero.
    static inline int s_Openings = 0;
    void OnOpen(const std::any& userData) override {
        UGuiForm::OnOpen(userData);
        s_LastUserData = userData;
        ++s_Openings;
    }
};

// Scene 1: two coin targets that one roll step passes together (300 and 302), a diamond and the unlock of scene 2 at 1000.
// Scene 2 starts its bar at 1000 (scene 1's unlock). Scene 3 is the last one.
std::string Targets() {
    // The fourth cell ends in the score to reach and the fifth holds the reward as kind and
    // amount: "0,60" pays 60 coins, "1,5" pays 5 diamonds. A score of 320 in scene 1 therefore
    // pays 60 + 70 = 130 coins and leaves the diamonds at 650 alone.
    return Row({"101", "1", "Reward_Coin", "0,300", "0,60", "1", "0"}) +
           Row({"102", "1", "Reward_Coin", "0,302", "0,70", "1", "0"}) +
           Row({"103", "1", "Reward_Diamond", "2,650", "1,5", "1", "0"}) +
           Row({"104", "1", "Scene_2", "2,1000", "2,2", "1", "0"}) +
           Row({"201", "2", "Reward_Coin", "0,1100", "0,80", "1", "0"}) +
           Row({"202", "2", "Scene_3", "2,1200", "2,3", "1", "0"}) +
           Row({"301", "3", "Reward_Coin", "0,1300", "0,10", "1", "0"});
}

// Steps a real board frame by frame over small tables. Balances, best scores, target states and
// lock states live in the persistent data and outlast a closed board, so tests that open several
// boards put back the values they depend on before the next opening.
class ResultFormTest : public InLevelFormsFixture {
protected:
    void SetUp() override {
        InLevelFormsFixture::SetUp();
        CreateTable<DRScene>(ShellTesting::SceneRow(1) + ShellTesting::SceneRow(2, "2.0", 60, 3) +
                             ShellTesting::SceneRow(3, "2.0", 60, 3));
        CreateTable<DRTarget>(Targets());
        // The sounds the board can start need a row here as well as an asset file, because the
        // tests count sounds that really begin to play.
        CreateTable<DRSound>(Row({"1", "ButtonTapped", "ButtonTapped", "0", "False", "1", "0", "100"}) +
                             Row({"28", "NumberRolling", "NumberRolling", "0", "False", "1", "0", "100"}) +
                             Row({"30", "RecordBreaking", "RecordBreaking", "0", "False", "1", "0", "100"}) +
                             Row({"34", "CoinGot", "CoinGot", "0", "False", "1", "0", "100"}) +
                             Row({"35", "DiamondGot", "DiamondGot", "0", "False", "1", "0", "100"}));
        // Placeholder content is enough, since these sounds are counted and not heard; the
        // pictures below are copied from the shipped assets instead.
        for (const char* sound : {"NumberRolling", "RecordBreaking", "CoinGot", "DiamondGot"})
            WriteAsset(AssetUtility::GetSoundAsset(sound), "sound");
        for (const char* picture : {"Reward_Coin", "Reward_Diamond"})
            WriteAsset(AssetUtility::GetGeneralUIAsset(picture),
                       ShippedAsset(std::string("UI/UIResource/GeneralUI/") + picture + ".png"));
        // The next-goal line joins this text and Result_LevelNum, so the trailing space matters:
        // 1000 and scene 2 give "Reach 1000 to open scene 2".
        GameEntry::Localization().AddRawString("Result_NextLevel", "Reach {[Int]} to open ");
        GameEntry::Localization().AddRawString("Result_LevelNum", "scene {[Int]}");
        GameEntry::Localization().AddRawString("Result_FinishLevel", "Reach {[Int]} to master it");
        // Routes the statistics events into m_Host, where Sent counts them.
        ActivityHelper::SetCurrentActivity(&m_Host);
        // Step 0 stands for play outside the guide, where the tap leads to the choice; with step 2
        // the same tap closes the board.
        Data().SetGuideStep(0);
        // The starting balances that the expected totals build on, such as 100 + 60 = 160 coins.
        Data().SetCoinCount(100);
        Data().SetDiamondCount(10);
        RecordingForm::s_Openings = 0;
        RecordingForm::s_LastUserData.reset();
        // The board alone: the tests that want a reward or unlock form register a stand-in.
        for (UIFormId id : {UIFormId::RewardForm, UIFormId::LevelUnlockForm}) UIExtension::UnregisterUIFormLogic(id);
    }

    void TearDown() override {
        for (UIFormId id : {UIFormId::RewardForm, UIFormId::LevelUnlockForm}) UIExtension::UnregisterUIFormLogic(id);
        InLevelFormsFixture::TearDown();
    }

    static PersistentDataComponent& Data() { return GameEntry::PersistentData(); }

    // The level goes into the persistent data first, because the opening already works out
    // targets, rewards and best score for the current scene. Of the result data only the score
    // differs from zero. Crediting is finished when this returns, so callers check balances
    // without running a frame.
    ResultForm* OpenBoard(int level, int score) {
        Data().SetCurrentLevel(level);
        return Open<ResultForm>(UIFormId::GameOverForm, ResultData{0, 0, 0, score});
    }


    // Returns the number of frames used. Callers require less than 600, so reaching the limit
    // counts as a board that got stuck.
    int UntilWaitingForTap(const ResultForm& board) {
        return FramesUntil([&] { return board.WaitingForTap(); }, 600);
    }
    // The panel is inactive until it is offered, so an ordinary search could miss it. A missing
    // panel counts as not shown, which means a wrong path would fail the positive checks and not
    // the negative ones.
    static bool ChoiceShown(const ResultForm& board) {
        const GameObject* choice = board.Object().FindIncludingInactive(ResultForm::kChoicePath);
        return choice != nullptr && choice->ActiveSelf();
    }
    // The path must lead to an object that carries a UIText, as both lookups are dereferenced
    // directly; inactive objects are found too.
    static std::string Text(const ResultForm& board, const char* path) {
        return board.Object().FindIncludingInactive(path)->GetComponent<UIText>()->Text();
    }
    // Counts the custom events sent since the test began, not since the last board. The spaces
    // around the name make it match as a whole word, so an event whose name merely starts the same
    // is not counted.
    int Sent(const std::string& event) const {
        int n = 0;
        for (const std::string& call : m_Host.CallsOf("SendCustomEvent")) n += call.find(" " + event + " ") != std::string::npos;
        return n;
    }

    RecordingHost m_Host;
};

// With nothing to roll the choice appears without a tap, unlike the boards with a score above
// zero.
TEST_F(ResultFormTest, AScoreOfZeroRollsNothingPaysNothingAndShowsTheChoiceOnceTheBarIsIn) {
    ResultForm* board = OpenBoard(1, 0);
    ASSERT_NE(board, nullptr);
    EXPECT_FALSE(ChoiceShown(*board));
    EXPECT_LT(FramesUntil([&] { return ChoiceShown(*board); }, 120), 120);
    // Runs on well past the choice, so that a late roll, sound or payment would show up in the
    // checks below.
    Frames(90);
    EXPECT_EQ(Text(*board, ResultForm::kScoreTextPath), "0");
    EXPECT_EQ(SoundCount("NumberRolling"), 0);
    EXPECT_EQ(Data().GetCoinCount(), 100);
    EXPECT_EQ(Data().GetDiamondCount(), 10);
    EXPECT_EQ(Sent("challenge_complete"), 0);
    // Targets() holds what this result newly reached, not the rows of the scene, so it is empty
    // although scene 1 has four targets.
    EXPECT_TRUE(board->Targets().empty());
}

// The scores 1040 to 1060 lie past the start of scene 2's bar at 1000 but below its first target
// at 1100, so no reward mixes into the checks.
TEST_F(ResultFormTest, ANewBestAndATieShowTheRecordMarkButOnlyANewBestIsStoredAndReported) {
    struct Case {
        int Best;
        int Score;
        const char* Record; // the statistics field
        int StoredBest;
        bool Mark;
    };
    for (const Case& c : {Case{1050, 1060, "true", 1060, true}, Case{1050, 1050, "false", 1050, true},
                          Case{1050, 1040, "false", 1050, false}}) {
        SCOPED_TRACE(c.Score);
        // Put back for each case, because the first one stores 1060 and the tie at 1050 would then
        // fall below the best.
        Data().SetLevelHighestScore(2, c.Best);
        ResultForm* board = OpenBoard(2, c.Score);
        ASSERT_NE(board, nullptr);
        EXPECT_EQ(GameEntry::SDKManager().WorkCompleteObj.record, c.Record);
        EXPECT_EQ(GameEntry::SDKManager().WorkCompleteObj.points, c.Score);
        EXPECT_EQ(Data().GetLevelHighestScore(2), c.StoredBest) << "stored at opening";
        ASSERT_LT(UntilWaitingForTap(*board), 600);
        EXPECT_EQ(Text(*board, ResultForm::kScoreTextPath), std::to_string(c.Score));
        GameObject* record = board->Object().FindIncludingInactive(ResultForm::kRecordPath);
        // The mark is hidden by a scale of zero and not by deactivating it, hence the look at its
        // scale.
        EXPECT_EQ(record->LocalTransform().LocalScale.x > 0.0f, c.Mark);
        UI().CloseUIForm(*board);
        Frames(2);
    }
    // Counted over the whole loop: the new best and the tie play it once each, the lower score
    // does not.
    EXPECT_EQ(SoundCount("RecordBreaking"), 2) << "bound to the mark's animation";
}

TEST_F(ResultFormTest, AScoreBelowTheBarsStartRollsTheNumberButLeavesTheBarEmpty) {
    ResultForm* board = OpenBoard(2, 900);
    ASSERT_NE(board, nullptr);
    // The bar of scene 2 runs from scene 1's unlock at 1000 to its own unlock target at 1200. A
    // score of 900 would be a share of -100 / 200, below the empty end.
    EXPECT_EQ(board->StartScore(), 1000);
    EXPECT_EQ(board->MaxScore(), 1200);
    std::vector<std::string> shown;
    // Samples after each frame, so the last text belongs to the frame in which the board began to
    // wait for its tap.
    for (int i = 0; i < 200 && !board->WaitingForTap(); ++i) {
        Frame();
        shown.push_back(Text(*board, ResultForm::kScoreTextPath));
    }
    ASSERT_TRUE(board->WaitingForTap());
    EXPECT_EQ(shown.back(), "900");
    // More than 30 samples strictly between the first and last text rule out a number that jumps
    // straight to 900.
    EXPECT_GT(std::count_if(shown.begin(), shown.end(), [](const std::string& s) { return s != "0" && s != "900"; }), 30)
        << "the number rolls";
    const auto* now = board->Object().FindIncludingInactive(ResultForm::kSliderNowPath)->GetComponent<Slider>();
    EXPECT_EQ(now->Value(), 0.0f);
    EXPECT_EQ(Data().GetCoinCount(), 100);
    EXPECT_EQ(Sent("challenge_complete"), 0);
}

TEST_F(ResultFormTest, TargetsAreCreditedOnceAtOpeningAndShownOneAFrameDuringTheRoll) {
    struct Case {
        int Score;
        std::vector<int> Credited; // target ids, coins first
        int Coins;
    };
    // 300 is exactly the first threshold: it counts.
    for (const Case& c : {Case{300, {101}, 60}, Case{320, {101, 102}, 130}}) {
        SCOPED_TRACE(c.Score);
        Data().SetCoinCount(100);
        // Clears the reached marks left by the previous case; without this 101 would already be
        // credited and the second case would pay 70 instead of 130.
        for (int id : {101, 102, 103, 104}) Data().SetTargetState(1, id, 0);
        Data().SetLevelHighestScore(1, 0);
        // Sounds add up over the loop, so each case compares against the count it started with.
        const int coinSounds = SoundCount("CoinGot");
        ResultForm* board = OpenBoard(1, c.Score);
        ASSERT_NE(board, nullptr);
        // Credited and stored in the opening frame, before any roll.
        EXPECT_EQ(Data().GetCoinCount(), 100 + c.Coins);
        for (int id : c.Credited) EXPECT_TRUE(TargetHelper::IsTargetReached(1, id)) << id;
        EXPECT_EQ(SoundCount("CoinGot"), coinSounds) << "the roll plays the gain, not the opening";
        std::map<int, int> shownAt; // target id -> frame
        // Notes the first frame in which a marker is done; later frames leave the noted value
        // alone. A frame number is needed because the order within the roll is what the test
        // checks.
        for (int frame = 1; frame <= 400 && !board->WaitingForTap(); ++frame) {
            Frame();
            for (const auto& entry : board->ProgressItems())
                if (entry.Done && !shownAt.count(entry.TargetId)) shownAt[entry.TargetId] = frame;
        }
        ASSERT_TRUE(board->WaitingForTap());
        // Equal sizes also prove that no marker beyond the reach of the score, such as the
        // diamonds at 650, was shown as done.
        ASSERT_EQ(shownAt.size(), c.Credited.size());
        if (c.Credited.size() == 2) {
            EXPECT_EQ(shownAt[102], shownAt[101] + 1) << "passed together, shown on successive frames";
        }
        Frames(2); // the sounds load
        EXPECT_EQ(SoundCount("CoinGot"), coinSounds + static_cast<int>(c.Credited.size()));
        EXPECT_EQ(Data().GetCoinCount(), 100 + c.Coins) << "the roll pays nothing more";
        UI().CloseUIForm(*board);
        Frames(2);
        // The same score again: nothing is new.
        board = OpenBoard(1, c.Score);
        ASSERT_NE(board, nullptr);
        EXPECT_TRUE(board->Targets().empty());
        ASSERT_LT(UntilWaitingForTap(*board), 600);
        EXPECT_EQ(Data().GetCoinCount(), 100 + c.Coins);
        UI().CloseUIForm(*board);
        Frames(2);
    }
    // One event for the score of 300 and two for 320; the repeated openings with the same scores
    // add none.
    EXPECT_EQ(Sent("challenge_complete"), 3);
}

// Markers looked up by score alone would merge the two rows at 300 and lose one of them. The score
// of 400 passes both but not the unlock at 600, so two markers end up done.
TEST_F(ResultFormTest, MarkersAreKeyedByTargetSoTwoTargetsAtOneThresholdBothShow) {
    CreateTable<DRTarget>(Row({"501", "1", "Reward_Coin", "0,300", "0,60", "1", "0"}) +
                          Row({"502", "1", "Reward_Diamond", "0,300", "1,4", "1", "0"}) +
                          Row({"503", "1", "Scene_2", "2,600", "2,2", "1", "0"}));
    ResultForm* board = OpenBoard(1, 400);
    ASSERT_NE(board, nullptr);
    // Both rows pay at opening: 100 + 60 coins and 10 + 4 diamonds.
    EXPECT_EQ(Data().GetCoinCount(), 160);
    EXPECT_EQ(Data().GetDiamondCount(), 14);
    ASSERT_LT(UntilWaitingForTap(*board), 600);
    int done = 0;
    for (const auto& entry : board->ProgressItems()) done += entry.Done;
    EXPECT_EQ(done, 2);
    EXPECT_EQ(Sent("challenge_complete"), 2);
}

TEST_F(ResultFormTest, ASceneWithoutTargetsStillRollsAndReachesItsChoice) {
    // The single row belongs to scene 1, so scene 2, opened below, has none of its own.
    CreateTable<DRTarget>(Row({"104", "1", "Scene_2", "2,1000", "2,2", "1", "0"}));
    // Must exist before the board opens, since the message about the absent rows is written during
    // the opening.
    LogCollector log;
    ResultForm* board = OpenBoard(2, 700);
    ASSERT_NE(board, nullptr);
    EXPECT_TRUE(log.Contains("has no row of table 'Target'"));
    // Start and maximum coincide, so the range is zero; reaching the tap afterwards shows that the
    // roll ends even then.
    EXPECT_EQ(board->MaxScore(), board->StartScore()) << "an empty bar";
    ASSERT_LT(UntilWaitingForTap(*board), 600);
    Tap();
    EXPECT_TRUE(ChoiceShown(*board));
}

TEST_F(ResultFormTest, TheParadeSpeedFollowsTheNumberOfBurgers) {
    struct Case {
        int Burgers;
        int Speed;
        float TimeScale;
    };
    // Four times the speed goes with four times the time scale: 350 / 0.65 and 1400 / 2.6 are both
    // about 538, so the cupboard's animation keeps pace with the burgers.
    for (const Case& c : {Case{3, 350, 0.65f}, Case{30, 1400, 2.6f}}) {
        SCOPED_TRACE(c.Burgers);
        Global::InitUIBurgers();
        // The pictures start under a holder of their own; opening the board moves them into its
        // container, as the child count below confirms.
        GameObject& holder = UI().InstanceRoot().AddChild("UIBurgers");
        for (int i = 0; i < c.Burgers; ++i) {
            GameObject& burger = holder.AddChild("UIBurger " + std::to_string(i));
            burger.AddComponent<RectTransform>().SetSizeDelta({200.0f, 150.0f});
            burger.AddComponent<Image>();
            ASSERT_TRUE(Global::AddUIBurger(&burger));
        }
        ResultForm* board = OpenBoard(1, 0);
        ASSERT_NE(board, nullptr);
        EXPECT_EQ(board->BurgerSpeed(), c.Speed);
        GameObject* cupboard = board->Object().FindIncludingInactive(ResultForm::kCupboardPath);
        Tween* move = FormAnimations::FirstOwnWithId(*cupboard, "Cupboard_Move");
        ASSERT_NE(move, nullptr);
        EXPECT_FLOAT_EQ(move->TimeScale(), c.TimeScale);
        // The burgers enter from the left, and the parade stops with the last one mid-way.
        const float start = Global::UIBurgers().back()->LocalTransform().LocalPosition.x;
        EXPECT_LT(start, 0.0f);
        // A time scale of zero is the sign that the parade has stopped. The last burger is read
        // afresh from the list afterwards, because the list shrinks while burgers leave on the
        // right.
        EXPECT_LT(FramesUntil([&] { return move->TimeScale() == 0.0f; }, 1200), 1200);
        EXPECT_GE(Global::UIBurgers().back()->LocalTransform().LocalPosition.x, 540.0f);
        GameObject* cont = board->Object().FindIncludingInactive(ResultForm::kBurgerContPath);
        EXPECT_EQ(cont->ChildCount(), Global::UIBurgers().size()) << "a burger past the right end is destroyed";
        if (c.Burgers == 30) {
            EXPECT_LT(Global::UIBurgers().size(), 30u);
        }
        UI().CloseUIForm(*board);
        EXPECT_TRUE(Global::UIBurgers().empty()) << "closing destroys the pictures";
        // The board object can still be read right after closing, before another frame has run.
        EXPECT_EQ(board->Object().FindIncludingInactive(ResultForm::kBurgerContPath)->ChildCount(), 0u);
        // Removes the emptied holder so that the next case starts with one of its own.
        UI().InstanceRoot().DestroyChild(holder);
        Frames(2);
    }
}

TEST_F(ResultFormTest, TheBarEndsAndTheNextGoalLineNameTheNextSceneOrTheLastOne) {
    struct Case {
        int Level;
        const char* End;
        std::string Line;
    };
    // The line names the unlock at 1000, not the nearer coin target at 300. Scene 3 has no unlock
    // row, so its bar ends in "?" and the line takes its last target, 1300.
    for (const Case& c : {Case{1, "2", "Reach 1000 to open scene 2"}, Case{3, "?", "Reach 1300 to master it"}}) {
        SCOPED_TRACE(c.Level);
        ResultForm* board = OpenBoard(c.Level, 0);
        ASSERT_NE(board, nullptr);
        EXPECT_EQ(Text(*board, ResultForm::kStageStartTextPath), std::to_string(c.Level));
        EXPECT_EQ(Text(*board, ResultForm::kStageEndTextPath), c.End);
        EXPECT_EQ(Text(*board, ResultForm::kNextPointPath), c.Line);
        if (c.Level == 3) {
            EXPECT_EQ(board->UnlockState(), ResultForm::TargetUnlockState::LastScene);
        }
        UI().CloseUIForm(*board);
        Frames(2);
    }
}

TEST_F(ResultFormTest, WithoutARewardFormTheTapGoesStraightToTheChoiceAndInTheGuideClosesTheBoard) {
    {
        InfoLog log;
        // A score of 200 reaches no target, as the first lies at 300, yet the tap still tries the
        // reward form, which the logged line proves.
        ResultForm* board = OpenBoard(1, 200);
        ASSERT_NE(board, nullptr);
        ASSERT_LT(UntilWaitingForTap(*board), 600);
        EXPECT_FALSE(ChoiceShown(*board));
        Tap();
        EXPECT_TRUE(ChoiceShown(*board));
        EXPECT_TRUE(board->Available());
        EXPECT_TRUE(log.Contains("no reward form is registered"));
        UI().CloseUIForm(*board);
        Frames(2);
    }
    // Drops the events of the first board, because the check at the end compares the complete
    // list.
    m_Fired.clear();
    Data().SetGuideStep(2);
    ResultForm* board = OpenBoard(1, 200);
    ASSERT_NE(board, nullptr);
    ASSERT_LT(UntilWaitingForTap(*board), 600);
    Tap();
    EXPECT_FALSE(board->Available()) << "the guide goes on without the choice";
    // The board closes within the tap, but its event is delivered by a later frame.
    Frames(2);
    EXPECT_EQ(m_Fired, std::vector<std::string>{AnimationEvent(AnimationEventType::ResultFormClosedRestartGame)});
}

TEST_F(ResultFormTest, ARegisteredRewardFormOpensWithTheTargetsAndTheChoiceWaitsForItsClosing) {
    // The lambda converts to the base pointer explicitly, so that its deduced return type is the
    // one named there and not a pointer to RecordingForm.
    UIExtension::RegisterUIFormLogic(UIFormId::RewardForm, [] { return std::unique_ptr<UIFormLogic>(std::make_unique<RecordingForm>()); });
    ResultForm* board = OpenBoard(1, 320);
    ASSERT_NE(board, nullptr);
    ASSERT_LT(UntilWaitingForTap(*board), 600);
    Tap();
    Frames(2);
    ASSERT_EQ(RecordingForm::s_Openings, 1);
    // The cast succeeds only for exactly this type, const and int included, and gives null
    // otherwise; changing what the board hands over must change this line too.
    const auto* pair = std::any_cast<Pair<std::vector<const DRTarget*>, int>>(&RecordingForm::s_LastUserData);
    ASSERT_NE(pair, nullptr);
    // A score of 320 passes the targets at 300 and 302.
    EXPECT_EQ(pair->First.size(), 2u);
    EXPECT_EQ(pair->Second, 320);
    EXPECT_FALSE(ChoiceShown(*board));
    Tap();
    EXPECT_EQ(RecordingForm::s_Openings, 1) << "the reward opens once";
    auto& closed = GameEntry::Event().Acquire<AnimationBaseArgs>();
    closed.EventType = AnimationEventType::RewardFormClosed;
    GameEntry::Event().Fire(this, closed);
    Frames(2);
    EXPECT_TRUE(ChoiceShown(*board));
}

TEST_F(ResultFormTest, AChildFormWhoseAssetDoesNotLoadIsTakenAsClosed) {
    // Both forms are registered, but their layouts are missing: the loads fail a frame later.
    UIExtension::RegisterUIFormLogic(UIFormId::RewardForm, [] { return std::unique_ptr<UIFormLogic>(std::make_unique<RecordingForm>()); });
    UIExtension::RegisterUIFormLogic(UIFormId::LevelUnlockForm,
                                     [] { return std::unique_ptr<UIFormLogic>(std::make_unique<RecordingForm>()); });
    // Deleting the layouts makes the loads fail while the registrations stay, a different path
    // from having no form registered at all.
    for (const char* asset : {"RewardForm", "SceneUnlockForm"}) std::filesystem::remove(GameEntry::Resource().ResolvePath(AssetUtility::GetUIFormAsset(asset)));
    // Scene 2 has to be locked beforehand, or reaching 1000 would have nothing to unlock and no
    // unlock form to ask for.
    Data().SetLevelLockState(2, true);
    ResultForm* board = OpenBoard(1, 1000);
    ASSERT_NE(board, nullptr);
    ASSERT_LT(UntilWaitingForTap(*board), 600) << "the unlock form that did not load does not hold the tap";
    Tap();
    Frames(3);
    EXPECT_EQ(RecordingForm::s_Openings, 0);
    EXPECT_TRUE(ChoiceShown(*board)) << "the reward form that did not load does not hold the choice";
}

TEST_F(ResultFormTest, TheRollUnlocksTheNextSceneAndWithoutItsFormGoesOnAsIfItHadClosed) {
    // The unregistered case must come first, as the registration made in the second pass lasts
    // until TearDown.
    for (const bool registered : {false, true}) {
        SCOPED_TRACE(registered);
        Data().SetLevelLockState(2, true);
        // The second pass reaches the same score, so the marks of the first have to be cleared for
        // the unlock to happen again.
        for (int id : {101, 102, 103, 104}) Data().SetTargetState(1, id, 0);
        if (registered)
            UIExtension::RegisterUIFormLogic(UIFormId::LevelUnlockForm,
                                             [] { return std::unique_ptr<UIFormLogic>(std::make_unique<RecordingForm>()); });
        InfoLog log;
        ResultForm* board = OpenBoard(1, 1000);
        ASSERT_NE(board, nullptr);
        // Coins are paid at opening, but the scene is still locked at this point; its state
        // changes with the roll.
        EXPECT_EQ(board->UnlockState(), ResultForm::TargetUnlockState::Locked);
        // The frame count is not checked here because the state check below fails if the limit was
        // reached.
        FramesUntil([&] { return !board->Rolling() && board->UnlockState() != ResultForm::TargetUnlockState::Locked; }, 600);
        // Leaves time for the unlock form to load or for the board to go on without it.
        Frames(3);
        EXPECT_EQ(board->UnlockState(), ResultForm::TargetUnlockState::LockSateChanged);
        EXPECT_FALSE(Data().GetLevelLockState(2, true));
        EXPECT_EQ(GameEntry::SDKManager().StageUnlock.type, 2);
        EXPECT_EQ(GameEntry::SDKManager().StageUnlock.from, "target");
        EXPECT_EQ(log.Contains("no scene unlock form is registered"), !registered);
        EXPECT_EQ(board->WaitingForTap(), !registered) << "the unlock form holds the tap until it closes";
        if (registered) {
            EXPECT_EQ(RecordingForm::s_Openings, 1);
            // Closing is simulated by its event; until it arrives the board does not accept its
            // tap.
            auto& closed = GameEntry::Event().Acquire<AnimationBaseArgs>();
            closed.EventType = AnimationEventType::TargetUnlockFormClosed;
            GameEntry::Event().Fire(this, closed);
            Frames(2);
            EXPECT_TRUE(board->WaitingForTap());
        }
        UI().CloseUIForm(*board);
        Frames(2);
    }
    EXPECT_EQ(Sent("stage_unlock"), 2);
}

TEST_F(ResultFormTest, OnlyAPressThatBeganOnTheBoardCountsAsItsTap) {
    // The finger is down from the kitchen when the board opens and stays down.
    InputFrame([] { Pointer().PressPointer({540.0f, 960.0f}); });
    ResultForm* board = OpenBoard(1, 200);
    ASSERT_NE(board, nullptr);
    // Waits until the board accepts clicks, as otherwise the held finger would be ignored merely
    // for being too early.
    ASSERT_LT(FramesUntil([&] { return board->AllowClick() && !board->Rolling(); }, 600), 600);
    for (int i = 0; i < 30; ++i) InputFrame();
    EXPECT_FALSE(ChoiceShown(*board)) << "a held finger is no tap";
    // Lifts the press that began before the board existed; a tap needs a press of its own, which
    // the call to Tap below supplies.
    InputFrame([] { Pointer().ReleasePointer(); });
    EXPECT_FALSE(ChoiceShown(*board)) << "nor is its lift";
    Tap();
    EXPECT_TRUE(ChoiceShown(*board));
}

TEST_F(ResultFormTest, EachChoiceFiresItsEventOneFrameLaterAndClosesTheBoard) {
    struct Case {
        const char* Button;
        AnimationEventType Fired;
    };
    for (const Case& c : {Case{ResultForm::kMainButtonPath, AnimationEventType::ResultFormClosed},
                          Case{ResultForm::kRestartButtonPath, AnimationEventType::ResultFormClosedRestartGame}}) {
        SCOPED_TRACE(c.Button);
        m_Fired.clear();
        // A score of zero brings up the choice without a tap, so the buttons can be reached
        // directly.
        ResultForm* board = OpenBoard(1, 0);
        ASSERT_NE(board, nullptr);
        ASSERT_LT(FramesUntil([&] { return ChoiceShown(*board); }, 120), 120);
        Frames(20);
        const int taps = ButtonTappedCount();
        Button* button = ButtonAt(*board, c.Button);
        ASSERT_NE(button, nullptr);
        button->Click();
        // A second click in the same frame, while the first is still waiting to take effect, must
        // be ignored: the checks below expect a single event and a single tap sound.
        button->Click();
        EXPECT_TRUE(board->Available()) << "the leave waits one frame";
        Frames(3);
        EXPECT_FALSE(board->Available());
        EXPECT_EQ(m_Fired, std::vector<std::string>{AnimationEvent(c.Fired)});
        EXPECT_EQ(ButtonTappedCount(), taps + 1);
    }
}

} // namespace
} // namespace Vedevuz::UITesting
