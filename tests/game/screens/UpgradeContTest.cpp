// The upgrades board of the main menu, shown from its shipped asset: prices, the level cap, the
// buy buttons and the maximum panel, red dots, the advertisement offer and the videos it pays,
// the statistics and sounds, the hand-over when it has come in, and the hiding that ends it all.
#include "InLevelFormsFixture.h"

#include "engine/anim/TweenSystem.h"
#include "engine/core/Log.h"
#include "engine/ui/TextComponents.h"
#include "game/base/events/CurrencyOperateEventArgs.h"
#include "game/data/DREntity.h"
#include "game/data/DROfflineCoinUpgrade.h"
#include "game/data/DRPerfectTimeUpgrade.h"
#include "game/data/DRPlayTimeUpgrade.h"
#include "game/data/ParamSetting.h"
#include "game/guide/PlayerGuidHelper.h"
#include "game/host/LocalizeFormatHelper.h"
#include "game/host/RecordingHost.h"
#include "game/kitchen/EntityExtension.h"
#include "game/kitchen/GameBackground.h"
#include "game/kitchen/KitchenData.h"
#include "game/progress/GameCurrencyComponent.h"
#include "game/progress/PersistentDataComponent.h"
#include "game/screens/TipMessageForm.h"
#include "game/screens/UpgradeCont.h"
#include "game/screens/UpgradeContData.h"
#include "game/ui/HBSDKManager.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Vedevuz::UITesting {
namespace {

using ShellTesting::ParamRow;
using ShellTesting::Row;
using Testing::RecordingHost;

// These numbers have to match the ids of the DREntity rows created in SetUp: 18 for the board and
// 12 for the background.
constexpr int kBoardType = 18;
constexpr int kBackgroundType = 12;

// Tests set level and coins in the stored data, show the board with one of the Show helpers and
// read it back as short strings from Buttons and Dots. The recording host keeps the calls sent to
// it, from which statistics and video requests are read.
class UpgradeContTest : public InLevelFormsFixture {
protected:
    void SetUp() override {
        InLevelFormsFixture::SetUp();
        // Serial ids and the guide helper are shared state that outlives a single test, so both
        // start afresh here.
        EntityExtension::ResetSerialId();
        PlayerGuidHelper::Reset();
        // Besides the board, the rows cover the kitchen background and the CrazyStatus and Exhaust
        // entities, whose assets the hand-over test writes.
        CreateTable<DREntity>(Row({"18", "UpgradeCont", "UpgradeCont"}) + Row({"12", "GameBackground_1", "GameBackground_1"}) +
                              Row({"16", "Crazy_Status", "CrazyStatus"}) + Row({"103", "Exhaust", "Exhaust"}));
        WriteAsset(AssetUtility::GetEntityAsset("Effect/UpgradeCont"), ShippedAsset("Entities/Effect/UpgradeCont.prefab"));
        WriteAsset(AssetUtility::GetUIFormAsset("TipMessageForm"), ShippedAsset("UI/UIForms/TipMessageForm.prefab"));
        // The shipped ladders are the default. Tests that check exact prices or a top level
        // replace one of them with a small table before showing the board.
        CreateTable<DRPlayTimeUpgrade>(ShippedAsset("DataTables/PlayTimeUpgrade.txt"));
        CreateTable<DRPerfectTimeUpgrade>(ShippedAsset("DataTables/PerfectTimeUpgrade.txt"));
        CreateTable<DROfflineCoinUpgrade>(ShippedAsset("DataTables/OfflineCoinUpgrade.txt"));
        CreateTable<DRSound>(Row({"1", "ButtonTapped", "ButtonTapped", "0", "False", "1", "0", "100"}) +
                             Row({"4", "UpgradePageTurn", "UpgradePageTurn", "0", "False", "1", "0", "100"}) +
                             Row({"5", "UpgradeLevelUp", "UpgradeLevelUp", "0", "False", "1", "0", "100"}));
        for (const char* sound : {"ButtonTapped", "UpgradePageTurn", "UpgradeLevelUp"})
            WriteAsset(AssetUtility::GetSoundAsset(sound), "sound");
        SetAdParams("2", "0"); // the shipped activation, never drawn: no offer unless a test asks
        Data().SetGuideStep(0);
        Data().SetCoinCount(0);
        // The host is a member of the fixture, so it exists for the whole test and its recorded
        // calls start empty in each one.
        ActivityHelper::SetCurrentActivity(&m_Host);
        // Each text contains its own key, so an expectation such as "text of Upgrade_Perfect_Name"
        // shows which key was used.
        for (const char* key : {"Upgrade_Time_Name", "Upgrade_Time_Des", "Upgrade_Perfect_Name", "Upgrade_Perfect_Des",
                                "Upgrade_Offline_Name", "Upgrade_Offline_Des"})
            ASSERT_TRUE(GameEntry::Localization().AddRawString(key, std::string("text of ") + key));
    }

    void TearDown() override {
        // The hand-over test changes the shared guide helper, so it is put back while the game is
        // still up.
        PlayerGuidHelper::Reset();
        InLevelFormsFixture::TearDown();
    }

    static PersistentDataComponent& Data() { return GameEntry::PersistentData(); }
    static HBSDKManager& SDK() { return GameEntry::SDKManager(); }

    // "Upgrade_Ad_Active" and "Upgrade_Ad_Ratio"; a null value leaves the row out.
    void SetAdParams(const char* active, const char* ratio) {
        // This unrelated row is there in every case, so the table has content even when both
        // advertisement rows are left out.
        std::string rows = ParamRow(1, "Reborn_Time", "5");
        if (active != nullptr) rows += ParamRow(21, "Upgrade_Ad_Active", active);
        if (ratio != nullptr) rows += ParamRow(22, "Upgrade_Ad_Ratio", ratio);
        CreateTable<DRParam>(rows);
        // Comes after the table is replaced, so that parameters read from now on are taken from
        // the new rows.
        ParamSetting::Reset();
    }

    // Shows the board for the background bgId and waits for it; null when it did not come.
    UpgradeCont* Show(int bgId = 0) {
        // The board need not be there when the show call returns, so it is followed by its id: up
        // to 60 frames are given for it to appear.
        const int id = EntityExtension::GenerateSerialId(GameEntry::Entity());
        EXPECT_TRUE(
            EntityExtension::ShowUpgradeCont(GameEntry::Entity(), std::make_shared<UpgradeContData>(id, kBoardType, bgId)));
        FramesUntil([id] { return EntityExtension::GetGameEntity(GameEntry::Entity(), id) != nullptr; }, 60);
        // The cast gives null both for an entity that never came and for one of another type.
        return dynamic_cast<UpgradeCont*>(EntityExtension::GetGameEntity(GameEntry::Entity(), id));
    }
    // Shows the board until this showing's offer (ratio 1) stands on sheet; each showing draws
    // its sheet anew.
    UpgradeCont* ShowWithOfferOn(int sheet) {
        // With a ratio of 1 every showing has an offer and only its sheet varies. If a sheet came
        // up one time in three, 60 misses in a row would have a chance of about 3 in 100 billion.
        SetAdParams("2", "1");
        for (int attempt = 0; attempt < 60; ++attempt) {
            UpgradeCont* board = Show();
            // Returns without a failure of its own; the caller's check for null reports it.
            if (board == nullptr) return nullptr;
            if (board->ShowAd() && board->AdIndex() == sheet) return board;
            // Hides the entity directly and runs a frame, so that the next attempt begins with a
            // new showing and a new draw.
            EntityExtension::HideEntity(GameEntry::Entity(), *board);
            Frame();
        }
        ADD_FAILURE() << "no showing put the offer on sheet " << sheet;
        return nullptr;
    }
    // The board in, its entry played to the end.
    UpgradeCont* ShowIn(int bgId = 0) {
        // The wait ends after 120 frames whether or not the entry is over, and the board is
        // returned either way. A test that depends on EnteredIn() has to check it.
        UpgradeCont* board = Show(bgId);
        if (board != nullptr) FramesUntil([board] { return board->EnteredIn(); }, 120);
        return board;
    }

    // Looks through inactive objects too, because the buttons and panels that are hidden at the
    // moment still have to be found.
    static GameObject* At(const UpgradeCont& board, const std::string& path) {
        return board.Object().FindIncludingInactive(path);
    }
    static bool Shown(const UpgradeCont& board, const std::string& path) {
        const GameObject* object = At(board, path);
        // An object below a hidden parent counts as hidden, and so does a path that leads nowhere,
        // so a mistyped path reads as "not shown".
        return object != nullptr && object->ActiveInHierarchy();
    }
    // The path must name an existing object with a Button on it; neither is checked here. TextAt
    // asks the same for a UIText.
    static Button& ButtonOf(const UpgradeCont& board, const char* path) { return *At(board, path)->GetComponent<Button>(); }
    static std::string PriceOn(const UpgradeCont& board, const char* path) {
        std::vector<UIText*> texts;
        At(board, path)->GetComponentsInChildren(texts);
        // The price is the first text found under the button; a button without one gives a
        // readable marker instead of an index out of range.
        return texts.empty() ? std::string("(no text)") : texts.front()->Text();
    }
    static std::string TextAt(const UpgradeCont& board, const char* path) {
        return At(board, path)->GetComponent<UIText>()->Text();
    }
    // The panel's path is given relative to the canvas, so it is joined to the canvas path before
    // it can be looked up from the board.
    static std::string MaxPanelPath() { return std::string(UpgradeCont::kCanvasPath) + "/" + UpgradeCont::kPanelMaxPath; }
    // Which of coin, no-coin, advertisement button and the maximum panel are shown, as "CNAM"
    // with "-" for a hidden one.
    static std::string Buttons(const UpgradeCont& board) {
        // For example "C---" means the coin button alone, "-N--" too few coins, "--A-" the offer,
        // "---M" the top of the ladder, and "----" that nothing is for sale.
        std::string shown;
        shown += Shown(board, UpgradeCont::kBtnCoinPath) ? 'C' : '-';
        shown += Shown(board, UpgradeCont::kBtnNoCoinPath) ? 'N' : '-';
        shown += Shown(board, UpgradeCont::kBtnAdPath) ? 'A' : '-';
        shown += Shown(board, MaxPanelPath()) ? 'M' : '-';
        return shown;
    }
    // The red dots of the three sheets, as "012" with "-" for a hidden one.
    static std::string Dots(const UpgradeCont& board) {
        std::string dots;
        // The order is the sheet index used by CurIndex, SelectSheet and AdIndex: 0 is time, 1
        // perfect, 2 offline.
        const char* paths[] = {UpgradeCont::kTimeTipPath, UpgradeCont::kPerfectTipPath, UpgradeCont::kOfflineTipPath};
        for (int i = 0; i < 3; ++i) dots += Shown(board, paths[i]) ? static_cast<char>('0' + i) : '-';
        return dots;
    }

    void VideoCompleted() {
        // Reports the end of a video the way the host does, then runs a frame so that what follows
        // from it is done before the test looks.
        SDK().ReceiveHostMessage("OnRewardVideoCompleted", "");
        Frame();
    }
    std::vector<std::string> Statistics() const {
        std::vector<std::string> sent;
        // "SendCustomEvent" has 15 characters and one separator follows, so cutting 16 leaves the
        // event's name and its data. A shorter entry would make substr throw.
        for (const std::string& call : m_Host.CallsOf("SendCustomEvent")) sent.push_back(call.substr(16));
        return sent;
    }
    std::size_t VideoRequests() const { return m_Host.CallsOf("ShowRewardVideo").size(); }
    static std::string UpgradeStat(const char* content, int level, const char* method) {
        // Builds the expected entry by hand: ("time", 1, "coin") gives upgrade
        // {"content":"time","level":1,"method":"coin"}. The order of the fields counts, as whole
        // strings are compared.
        return std::string("upgrade {\"content\":\"") + content + "\",\"level\":" + std::to_string(level) + ",\"method\":\"" +
               method + "\"}";
    }
    bool TipShown(const std::string& key) const {
        for (UIFormLogic* form : GameEntry::UI().GetAllLoadedUIForms())
            if (auto* tip = dynamic_cast<TipMessageForm*>(form)) {
                GameObject* text = tip->Object().FindIncludingInactive("Panel_Tip/Text_Tip");
                // The expected text comes from the localisation helper rather than a literal, so
                // the check follows whatever the key resolves to.
                if (text != nullptr && text->GetComponent<UIText>()->Text() == LocalizeFormatHelper::GetLocalizedString(key))
                    return true;
            }
        return false;
    }

    RecordingHost m_Host;
    std::vector<std::string> m_Logs;
    // Declared after m_Logs on purpose: members are built in order and destroyed in reverse, so
    // the list exists as long as the sink can write to it. Being a member, the sink also hears
    // what is logged during SetUp.
    ScopedLogSink m_Sink{[this](LogLevel level, const std::string& message) {
        if (level >= LogLevel::Info) m_Logs.push_back(message);
    }};
    bool Logged(const std::string& part) const {
        for (const std::string& line : m_Logs)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }
};

TEST_F(UpgradeContTest, TheTopOfTheLadderShowsTheMaxPanelAndNoDotAlsoForALevelStoredAboveIt) {
    // Five rows make level 5 the top. The balance below is far above any price here, so a missing
    // buy button cannot be blamed on coins.
    CreateTable<DRPlayTimeUpgrade>(Row({"1", "2", "100"}) + Row({"2", "4", "140"}) + Row({"3", "6", "200"}) +
                                   Row({"4", "8", "280"}) + Row({"5", "10", "390"}));
    Data().SetCoinCount(100000);
    // 5 is the top itself and 9 lies above it. Both show "(lv.5)": the level is capped for display
    // only, and the stored 9 must not be written back as 5.
    for (const int stored : {5, 9}) {
        SCOPED_TRACE(stored);
        Data().SetChallengeTimeLevel(stored);
        UpgradeCont* board = ShowIn();
        ASSERT_NE(board, nullptr);
        EXPECT_EQ(board->CurIndex(), 0);
        EXPECT_EQ(Buttons(*board), "---M");
        EXPECT_EQ(Dots(*board), "-12") << "the other two sheets are affordable";
        EXPECT_EQ(TextAt(*board, UpgradeCont::kTxtLevelPath), "(lv.5)");
        EXPECT_EQ(Data().GetChallengeTimeLevel(), stored) << "a stored level is kept as it is";
        EntityExtension::HideEntity(GameEntry::Entity(), *board);
        Frame();
    }
}

TEST_F(UpgradeContTest, OneCoinShortShowsTheNoCoinButtonWithThePriceUntilTheCoinArrives) {
    CreateTable<DRPlayTimeUpgrade>(Row({"1", "2", "200"}) + Row({"2", "4", "300"}));
    // The price is 200, so this is the largest balance that is not enough.
    Data().SetCoinCount(199);
    UpgradeCont* board = ShowIn();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(Buttons(*board), "-N--");
    EXPECT_EQ(PriceOn(*board, UpgradeCont::kBtnNoCoinPath), "200");
    EXPECT_EQ(Dots(*board)[0], '-');

    // This button never buys: the level stays at 0 and a tip opens instead, which gets three
    // frames to load.
    ButtonOf(*board, UpgradeCont::kBtnNoCoinPath).Click();
    EXPECT_EQ(Data().GetChallengeTimeLevel(), 0);
    Frames(3);
    EXPECT_TRUE(TipShown("Tips_NotEnoughCoins"));

    // Goes through the currency component so that the board is told of the change. 199 + 1 = 200
    // equals the price exactly, and that is enough to buy.
    GameEntry::GameCurrency().AddCoins(1);
    Frame();
    EXPECT_EQ(Buttons(*board), "C---");
    EXPECT_EQ(PriceOn(*board, UpgradeCont::kBtnCoinPath), "200");
    EXPECT_EQ(Dots(*board)[0], '0');
}

// The finger reaches the board's canvas through the game frame, as it reaches a form.
TEST_F(UpgradeContTest, AFingerOnASheetTabSelectsIt) {
    UpgradeCont* board = ShowIn();
    ASSERT_NE(board, nullptr);
    Input& input = GameEntry::GetEngine().GetInput();
    // The tab lies 840 below the top edge of a 1920 high screen, which is 1080 measured from the
    // bottom.
    const Vector2 perfectTab{540.0f, 1920.0f - 840.0f}; // origin bottom left
    input.BeginFrame();
    input.PressPointer(perfectTab);
    // Press and release each get a frame of their own, so the board sees a complete tap.
    Frame();
    input.BeginFrame();
    input.ReleasePointer();
    Frame();
    EXPECT_EQ(board->CurIndex(), 1);
    EXPECT_EQ(TextAt(*board, UpgradeCont::kTxtNamePath), "text of Upgrade_Perfect_Name");
}

TEST_F(UpgradeContTest, TheOfferOnSheetOneShowsItsDotWithNoCoinsAndOnlyTheAdButtonThere) {
    UpgradeCont* board = ShowWithOfferOn(1);
    ASSERT_NE(board, nullptr);
    // ShowWithOfferOn does not wait for the entry, so a second's worth of frames lets it play out
    // first.
    Frames(60);
    // The balance is zero, so this dot can only come from the offer; a dot for coins needs an
    // affordable price.
    EXPECT_EQ(Dots(*board), "-1-");
    EXPECT_EQ(Buttons(*board), "-N--") << "sheet 0 is sold for coins only";
    ButtonOf(*board, UpgradeCont::kBtnPerfectPath).Click();
    EXPECT_EQ(board->CurIndex(), 1);
    // On the offer's sheet the advertisement button takes the place of both coin buttons, even
    // though there are no coins.
    EXPECT_EQ(Buttons(*board), "--A-");
    Frames(2);
    EXPECT_EQ(SoundCount("UpgradePageTurn"), 1);
}

TEST_F(UpgradeContTest, ACoinPurchaseStoresTheLevelThenTakesThePriceReadBeforeIt) {
    CreateTable<DRPlayTimeUpgrade>(Row({"1", "2", "200"}) + Row({"2", "4", "300"}));
    Data().SetCoinCount(500);
    UpgradeCont* board = ShowIn();
    ASSERT_NE(board, nullptr);
    // -1 stands for "no event yet". The handler fills it once, so later currency events cannot
    // overwrite what the first one saw.
    int levelWhenCoinsWent = -1;
    GameEntry::Event().Subscribe(CurrencyOperateEventArgs::EventId(), [&](const void*, const GameEventArgs&) {
        if (levelWhenCoinsWent < 0) levelWhenCoinsWent = Data().GetChallengeTimeLevel();
    });
    ButtonOf(*board, UpgradeCont::kBtnCoinPath).Click();
    EXPECT_EQ(Data().GetChallengeTimeLevel(), 1);
    // 500 - 200 = 300. Had the price been read again after the level was stored, it would have
    // been that of level 2 and left 500 - 300 = 200.
    EXPECT_EQ(Data().GetCoinCount(), 300) << "the price of level 1, not of level 2";
    Frame();
    EXPECT_EQ(levelWhenCoinsWent, 1) << "the level is stored before the balance goes down";
    EXPECT_EQ(Statistics(), std::vector<std::string>{UpgradeStat("time", 1, "coin")});
    EXPECT_EQ(SoundCount("ButtonTapped"), 1);
    EXPECT_EQ(SoundCount("UpgradeLevelUp"), 1);
    EXPECT_EQ(TextAt(*board, UpgradeCont::kTxtLevelPath), "(lv.1)");
    EXPECT_EQ(Buttons(*board), "C---");
    // The remaining 300 coins just match the next price, which is why the coin button above is
    // still the one shown.
    EXPECT_EQ(PriceOn(*board, UpgradeCont::kBtnCoinPath), "300");
}

TEST_F(UpgradeContTest, TheCoinButtonReadsLevelAndBalanceAgainWhenPressed) {
    CreateTable<DRPlayTimeUpgrade>(Row({"1", "2", "200"}) + Row({"2", "4", "300"}));
    Data().SetCoinCount(300);
    UpgradeCont* board = ShowIn();
    ASSERT_NE(board, nullptr);
    ASSERT_EQ(Buttons(*board), "C---");
    // Written straight into the stored data, so the board still shows the coin button although 150
    // no longer covers the price of 200.
    Data().SetCoinCount(150); // spent elsewhere, no event the board saw
    ButtonOf(*board, UpgradeCont::kBtnCoinPath).Click();
    EXPECT_EQ(Data().GetChallengeTimeLevel(), 0);
    EXPECT_EQ(Data().GetCoinCount(), 150);
    // The refused press also refreshes the panel, so the player now sees the right button.
    EXPECT_EQ(Buttons(*board), "-N--");

    Data().SetCoinCount(1000);
    // Called by hand because SetCoinCount does not announce the new balance.
    board->UpdateInfoPanel();
    ASSERT_EQ(Buttons(*board), "C---");
    // The ladder has two rows, so nothing is left to sell; the press must take no coins although
    // the visible button still offers a purchase.
    Data().SetChallengeTimeLevel(2); // the top, reached elsewhere
    ButtonOf(*board, UpgradeCont::kBtnCoinPath).Click();
    EXPECT_EQ(Data().GetChallengeTimeLevel(), 2);
    EXPECT_EQ(Data().GetCoinCount(), 1000);
    EXPECT_TRUE(Statistics().empty());
}

TEST_F(UpgradeContTest, TwoWatchedVideosGiveTwoLevelsOnTheOfferSheetEvenAfterSwitchingSheets) {
    UpgradeCont* board = ShowWithOfferOn(2);
    ASSERT_NE(board, nullptr);
    board->SelectSheet(2);
    ButtonOf(*board, UpgradeCont::kBtnAdPath).Click();
    ButtonOf(*board, UpgradeCont::kBtnAdPath).Click(); // pending: ignored
    EXPECT_EQ(VideoRequests(), 1u);
    EXPECT_TRUE(board->AdPending());
    // The reward belongs to the sheet the offer stood on, not to the one in view: offline must
    // rise to 1 while time stays at 0.
    board->SelectSheet(0); // the player looks elsewhere while the video plays
    VideoCompleted();
    EXPECT_EQ(Data().GetOfflineLevel(), 1);
    EXPECT_EQ(Data().GetChallengeTimeLevel(), 0);
    EXPECT_FALSE(board->AdPending());

    board->SelectSheet(2);
    EXPECT_EQ(Buttons(*board), "--A-") << "the offer stays for the rest of the showing";
    // Allowed because the first request has been completed; the pending state blocks a second
    // press only until then.
    ButtonOf(*board, UpgradeCont::kBtnAdPath).Click();
    VideoCompleted();
    EXPECT_EQ(Data().GetOfflineLevel(), 2);
    EXPECT_EQ(VideoRequests(), 2u);
    const std::string watched = R"(active_rewardvideo {"from":"upgrade"})";
    // The order is checked too: for each video the watched event comes first and the upgrade it
    // paid for second.
    EXPECT_EQ(Statistics(),
              (std::vector<std::string>{watched, UpgradeStat("offline", 1, "ad"), watched, UpgradeStat("offline", 2, "ad")}));
    Frames(2);
    EXPECT_EQ(SoundCount("UpgradeLevelUp"), 2);
}

TEST_F(UpgradeContTest, OnlyTheVideoThisBoardAskedForPaysAndHidingDropsItsRequest) {
    UpgradeCont* board = ShowWithOfferOn(1);
    ASSERT_NE(board, nullptr);
    // Only the address matters: it tells the bridge that somebody other than the board is asking.
    const int otherOffer = 0;
    ASSERT_TRUE(SDK().ShowRewardVideo(&otherOffer)); // another offer's video
    board->SelectSheet(1);
    ButtonOf(*board, UpgradeCont::kBtnAdPath).Click();
    // The one request counted is the other offer's. The board's press gets none of its own while
    // that one is pending, so the completed video below must not raise the level.
    EXPECT_EQ(VideoRequests(), 1u) << "the bridge holds one request at a time";
    VideoCompleted();
    EXPECT_EQ(Data().GetPerfectLevel(), 0);

    // The bridge is free again, so the same button now gets its request through.
    ButtonOf(*board, UpgradeCont::kBtnAdPath).Click();
    ASSERT_TRUE(board->AdPending());
    board->HideUpgradePanel();
    EXPECT_FALSE(SDK().RewardVideoPending()) << "the request ends as the hiding starts";
    // A completion that arrives after the request was dropped pays nothing: neither a level nor a
    // statistics entry follows.
    VideoCompleted();
    EXPECT_EQ(Data().GetPerfectLevel(), 0);
    EXPECT_TRUE(Statistics().empty());
}

TEST_F(UpgradeContTest, TheBoardStopsListeningAsSoonAsItsHidingStartsAndThenHides) {
    CreateTable<DRPlayTimeUpgrade>(Row({"1", "2", "200"}));
    Data().SetCoinCount(100);
    UpgradeCont* board = ShowIn();
    ASSERT_NE(board, nullptr);
    // Taken while the board is still there. Once it has hidden, the test asks for the id and no
    // longer touches the pointer.
    const int id = board->Id();
    ASSERT_EQ(Buttons(*board), "-N--");
    board->HideUpgradePanel();
    board->HideUpgradePanel(); // a second call does nothing
    EXPECT_TRUE(board->Hiding());
    // Raises the balance from 100 to 600, well over the price of 200, so a board that still
    // listened would switch to the coin button.
    GameEntry::GameCurrency().AddCoins(500);
    Frame();
    EXPECT_EQ(Buttons(*board), "-N--") << "no refresh while leaving";
    // Both presses must be ignored while leaving: no tap sound, no tip button reaction and no
    // change of sheet.
    ButtonOf(*board, UpgradeCont::kBtnNoCoinPath).Click();
    ButtonOf(*board, UpgradeCont::kBtnPerfectPath).Click();
    EXPECT_EQ(board->CurIndex(), 0);
    EXPECT_EQ(SoundCount("ButtonTapped"), 0);
    EXPECT_TRUE(FramesUntil([id] { return EntityExtension::GetGameEntity(GameEntry::Entity(), id) == nullptr; }, 120) <= 120);
    EXPECT_EQ(Data().GetChallengeTimeLevel(), 0);
}

TEST_F(UpgradeContTest, AGapInALadderMeansNotForSaleAndIsLoggedWithTheTable) {
    // Row 2 is missing, and with a stored level of 1 it is exactly the row the next purchase would
    // need. The 10000 coins rule out the price as the reason.
    CreateTable<DRPerfectTimeUpgrade>(Row({"1", "1", "2", "100"}) + Row({"3", "1", "2", "300"}));
    Data().SetPerfectLevel(1);
    Data().SetCoinCount(10000);
    UpgradeCont* board = ShowIn();
    ASSERT_NE(board, nullptr);
    EXPECT_TRUE(Logged("PerfectTimeUpgrade")) << "the gap names its table";
    EXPECT_EQ(Dots(*board), "0-2");
    board->SelectSheet(1);
    // Not even the maximum panel shows: level 1 is not the top, since row 3 exists, yet the next
    // step cannot be sold.
    EXPECT_EQ(Buttons(*board), "----");
    EXPECT_EQ(TextAt(*board, UpgradeCont::kTxtLevelPath), "(lv.1)");
}

TEST_F(UpgradeContTest, AdvertisementParametersThatDoNotParseOrAreTooLowMakeNoOffer) {
    struct Case {
        const char* Active;
        const char* Ratio;
        const char* Logged; // the parameter named in the log, or null
    };
    // Covers text, a fraction, an empty value and a missing row. "1" parses but is too low, so it
    // makes no offer and has no log entry to look for; the value 2 used by ShowWithOfferOn is
    // enough.
    const Case cases[] = {{"two", "1", "Upgrade_Ad_Active"}, {"2.5", "1", "Upgrade_Ad_Active"},
                          {"2", "all", "Upgrade_Ad_Ratio"},  {"2", "", "Upgrade_Ad_Ratio"},
                          {"1", "1", nullptr},               {nullptr, "1", "Upgrade_Ad_Active"},
                          {"2", nullptr, "Upgrade_Ad_Ratio"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Active ? c.Active : "(missing)") + " / " + (c.Ratio ? c.Ratio : "(missing)"));
        SetAdParams(c.Active, c.Ratio);
        // Cleared after the parameters are set, so a name found in the log was written while this
        // case's boards were shown.
        m_Logs.clear();
        // The offer is drawn anew for each showing, so a single board without one would prove
        // little.
        for (int showing = 0; showing < 6; ++showing) {
            UpgradeCont* board = Show();
            ASSERT_NE(board, nullptr);
            EXPECT_FALSE(board->ShowAd());
            EntityExtension::HideEntity(GameEntry::Entity(), *board);
            Frame();
        }
        if (c.Logged != nullptr) {
            EXPECT_TRUE(Logged(c.Logged));
        }
    }
    // The counter-check: with good values the same steps do lead to an offer, so the cases above
    // did not pass merely because none could appear.
    SetAdParams("3", "1");
    UpgradeCont* board = Show();
    ASSERT_NE(board, nullptr);
    EXPECT_TRUE(board->ShowAd()) << "a ratio of 1 always offers";
}

TEST_F(UpgradeContTest, ComingInEndsTheKitchensPreMovingTellsTheMenuAndHandsItselfToTheGuideAtStepFour) {
    // SetUp writes only the board's own prefab; this test also needs a real background, with the
    // entities and the material that go with it.
    WriteAsset(AssetUtility::GetEntityAsset("Scene/GameBackground_1"), ShippedAsset("Entities/Scene/GameBackground_1.prefab"));
    WriteAsset(AssetUtility::GetEntityAsset("Exhaust"), ShippedAsset("Entities/Exhaust.prefab"));
    WriteAsset(AssetUtility::GetEntityAsset("Effect/CrazyStatus"), ShippedAsset("Entities/Effect/CrazyStatus.prefab"));
    WriteAsset("Assets/Game/Materials/BurgerBorder.mat", R"({"name": "BurgerBorder", "shader": "Glow"})");
    const int bgId = EntityExtension::GenerateSerialId(GameEntry::Entity());
    ASSERT_TRUE(EntityExtension::ShowGameBackground(GameEntry::Entity(),
                                                    std::make_shared<GameBackgroundData>(bgId, kBackgroundType, 2.5f)));
    FramesUntil([bgId] { return EntityExtension::GetGameEntity(GameEntry::Entity(), bgId) != nullptr; }, 60);
    auto* background = dynamic_cast<GameBackground*>(EntityExtension::GetGameEntity(GameEntry::Entity(), bgId));
    ASSERT_NE(background, nullptr);
    // Puts the kitchen into the state that the board's arrival has to end.
    background->StartPreMovingWithTarget();
    Data().SetGuideStep(4);
    // Any value other than 0 would do: it makes the reset to 0 at the end visible.
    PlayerGuidHelper::SharedHelper().InnerStep = 7;

    // Show instead of ShowIn, because the next checks have to run before the entry has ended.
    UpgradeCont* board = Show(bgId);
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->BgEntityId(), bgId);
    EXPECT_TRUE(background->PreMoving()) << "not before the entry has ended";
    EXPECT_EQ(Count(AnimationEvent(AnimationEventType::CurrentTargetIn)), 0);
    ASSERT_TRUE(FramesUntil([board] { return board->EnteredIn(); }, 120) <= 120);
    // One more frame, so that the event fired at the end of the entry has been delivered when it
    // is counted.
    Frame();
    EXPECT_FALSE(background->PreMoving());
    EXPECT_EQ(Count(AnimationEvent(AnimationEventType::CurrentTargetIn)), 1);
    EXPECT_EQ(PlayerGuidHelper::SharedHelper().UpgradeContId, board->Id());
    EXPECT_EQ(PlayerGuidHelper::SharedHelper().InnerStep, 0);
}

TEST_F(UpgradeContTest, WithoutItsEntryTweenTheBoardComesInAtOnceAndSaysWhatWasMissing) {
    // Starts from the shipped prefab and takes out only the entry tween, so the rest of the board
    // stays as it is in the game.
    nlohmann::json prefab = nlohmann::json::parse(ShippedAsset("Entities/Effect/UpgradeCont.prefab"));
    // Drops every tween with the entry's id.
    std::function<void(nlohmann::json&)> strip = [&](nlohmann::json& object) {
        if (object.contains("components")) {
            auto& components = object["components"];
            // The loop has no step of its own: erase returns the element after the removed one, so
            // two matching tweens in a row are both dropped. A component without an id reads as ""
            // and stays.
            for (auto it = components.begin(); it != components.end();)
                it = it->value("id", "") == UpgradeCont::kEnterTweenId ? components.erase(it) : it + 1;
        }
        // Goes down through all levels of children, as the tween may sit on any object of the
        // prefab.
        if (object.contains("children"))
            for (auto& child : object["children"]) strip(child);
    };
    strip(prefab);
    WriteAsset(AssetUtility::GetEntityAsset("Effect/UpgradeCont"), prefab.dump());
    // Show rather than ShowIn: the board has to count as entered without any waiting for it.
    UpgradeCont* board = Show(0);
    ASSERT_NE(board, nullptr);
    EXPECT_TRUE(board->EnteredIn());
    EXPECT_TRUE(Logged(UpgradeCont::kEnterTweenId));
    Frame();
    EXPECT_EQ(Count(AnimationEvent(AnimationEventType::CurrentTargetIn)), 1) << "the menu can take play";
}

} // namespace
} // namespace Vedevuz::UITesting
