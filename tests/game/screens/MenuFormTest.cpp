// The main menu over a real kitchen: its openings (menu start, restart, the guide's first
// lessons, the upgrades lesson), the upgrades board it brings and sends away, the start of a
// level with its statistics and its animation chain, the blackboards, the badges, the side
// buttons, and the fallbacks that keep a level startable when a piece is missing.
#include "InLevelFormsFixture.h"

#include "engine/anim/TweenSystem.h"
#include "engine/ui/TextComponents.h"
#include "framework/entity/EntityManager.h"
#include "game/base/events/CurrencyOperateEventArgs.h"
#include "game/base/Pair.h"
#include "game/data/DREntity.h"
#include "game/data/DRMaterail.h"
#include "game/host/RecordingHost.h"
#include "game/kitchen/EntityExtension.h"
#include "game/kitchen/EntityTypeIds.h"
#include "game/kitchen/GameBackground.h"
#include "game/kitchen/KitchenData.h"
#include "game/progress/PersistentDataComponent.h"
#include "game/screens/MenuForm.h"
#include "game/ui/FormAnimations.h"

#include <filesystem>

#include <memory>

namespace Vedevuz::UITesting {
namespace {

using ShellTesting::Row;
using Testing::RecordingHost;

// The upgrades board as the menu sees it: shown with a record, reports its entry on request.
class BoardDouble : public Entity {
public:
    // The double carries the kind of the upgrades board, so it can be shown through the same
    // ShowUpgradeCont call.
    static constexpr EntityLogicKind kLogicKind = EntityLogicKind::UpgradeCont;
    // Static because the entity system creates the instance and a test may want the value without
    // holding the entity. It outlives each test, so SetUp resets it.
    static inline int s_LastBackground = 0;
    void OnShow(const std::any& userData) override {
        Entity::OnShow(userData);
        // Without board data the value stays as it was, so after the reset in SetUp a 0 means that
        // no background was handed over.
        if (const auto data = EntityData::From(userData))
            if (auto* board = dynamic_cast<const UpgradeContData*>(data.get())) s_LastBackground = board->BgGroundEntityId;
    }
    void ReportEntryDone() {
        // Tests decide when the board is "in" by calling this. The menu hears of it only through
        // this event, which the recorder lists as "Animation 8".
        auto& e = GameEntry::Event().Acquire<AnimationBaseArgs>();
        e.EventType = AnimationEventType::CurrentTargetIn;
        FireEvent(e);
    }
};

// The menu with the board double in place of the real board.
class MenuWithBoardDouble : public MenuForm {
public:
    // Static because the form is created by the registered factory, not by the test.
    static inline int s_Hidden = 0;
    static inline int s_MovedTo = 0;

protected:
    bool ShowUpgradeBoard(EntityManager& entities, const std::shared_ptr<UpgradeContData>& data) override {
        // The menu's own data is passed on unchanged, so the entity is found under the id that the
        // menu reports as UpgradeContId().
        return EntityExtension::ShowUpgradeCont<BoardDouble>(entities, data);
    }
    // Only counts the call. The board entity stays shown, so a test can still look it up after
    // play was pressed.
    void HideUpgradeBoard(EntityLogic&) override { ++s_Hidden; }
    void MoveUpgradeBoard(EntityLogic&, int backgroundId) override { s_MovedTo = backgroundId; }
};

// A stand-in for a side form that is built: counts its openings.
class CountingForm : public UGuiForm {
public:
    static inline int s_Openings = 0;
    void OnOpen(const std::any& userData) override {
        UGuiForm::OnOpen(userData);
        ++s_Openings;
    }
};

// An empty object is enough, since the tests drive the board through the double and not through
// its layout.
constexpr const char* kBoardPrefab = R"({"name": "UpgradeCont", "components": []})";

// Puts the real menu form over a real kitchen background, with only the upgrades board replaced by
// a double. A test usually shows a kitchen, opens the menu with its id, waits for the board,
// reports the board's entry and presses play. What happened is then read from m_Fired, the host's
// recorded calls and the counters of the doubles.
class MenuFormTest : public InLevelFormsFixture {
protected:
    void SetUp() override {
        InLevelFormsFixture::SetUp();
        CreateTable<DREntity>(Row({"12", "GameBackground_1", "GameBackground_1"}) +
                              Row({"18", "UpgradeCont", "UpgradeCont"}));
        WriteAsset(AssetUtility::GetEntityAsset("Scene/GameBackground_1"), ShippedAsset("Entities/Scene/GameBackground_1.prefab"));
        WriteAsset(AssetUtility::GetEntityAsset("Effect/UpgradeCont"), kBoardPrefab);
        WriteAsset(AssetUtility::GetUIFormAsset("TipMessageForm"), ShippedAsset("UI/UIForms/TipMessageForm.prefab"));
        // The layout of this form does not matter, only whether it is opened and how often.
        WriteAsset(AssetUtility::GetUIFormAsset("SettingsForm"), TestData("ui/TestForm.prefab"));
        CreateTable<DRSound>(Row({"1", "ButtonTapped", "ButtonTapped", "0", "False", "1", "0", "100"}) +
                             Row({"7", "CurtainOpen", "CurtainOpen", "0", "False", "1", "0", "100"}));
        WriteAsset(AssetUtility::GetSoundAsset("CurtainOpen"), "sound");
        // One golden ingredient at 50 coins: the burger shop badge shows with 50 coins or more.
        CreateTable<DRMaterail>(ShellTesting::MaterailRow(2, 1, 1, "50"));
        // Has to be registered before the first menu is opened, since the factory decides which
        // class the form gets.
        UIExtension::RegisterUIFormLogic(UIFormId::MenuForm,
                                         [] { return std::unique_ptr<UIFormLogic>(std::make_unique<MenuWithBoardDouble>()); });
        ActivityHelper::SetCurrentActivity(&m_Host);
        // The plain starting point: no lesson running, level 1, and 10 coins, too few for the
        // 50-coin ingredient, so the shop badge starts hidden.
        Data().SetGuideStep(0);
        Data().SetCurrentLevel(1);
        Data().SetCoinCount(10);
        // Clears the restart mark that RestartGame() sets. It is global, so it is cleared here and
        // again in TearDown.
        Global::Restarted();
        MenuWithBoardDouble::s_Hidden = 0;
        MenuWithBoardDouble::s_MovedTo = 0;
        BoardDouble::s_LastBackground = 0;
        CountingForm::s_Openings = 0;
    }
    void TearDown() override {
        // The base TearDown does not cover this id, so a CountingForm registered by a test is
        // removed here.
        UIExtension::UnregisterUIFormLogic(UIFormId::SettingsForm);
        Global::Restarted();
        InLevelFormsFixture::TearDown();
    }

    static PersistentDataComponent& Data() { return GameEntry::PersistentData(); }

    int ShowKitchen() {
        // The serial id is fixed before loading starts, so it can be returned and used for lookups
        // once the entity is there.
        auto data = std::make_shared<GameBackgroundData>(EntityExtension::GenerateSerialId(GameEntry::Entity()),
                                                         Constant::EntityData::GameBackground_1, 2.5f);
        EXPECT_TRUE(EntityExtension::ShowGameBackground(GameEntry::Entity(), data));
        const int id = data->Id();
        // FramesUntil gives 11 when ten frames were not enough. EXPECT is used because ASSERT
        // cannot stand in a function that returns a value.
        EXPECT_LT(FramesUntil([id] { return GameEntry::Entity().GetEntity(id) != nullptr; }, 10), 11);
        return id;
    }
    static GameBackground* Kitchen(int id) { return dynamic_cast<GameBackground*>(GameEntry::Entity().GetEntity(id)); }
    static std::string Blackboard(int kitchen, const char* path) {
        // Looks up inactive objects too, so a blackboard can be read while it is hidden. The
        // kitchen must be shown and the path must exist, as nothing here checks for null.
        return Kitchen(kitchen)->Object().FindIncludingInactive(path)->GetComponent<TextMesh>()->Text();
    }

    MenuForm* OpenMenu(int kitchen) {
        // The menu receives the form id together with the kitchen's entity id. A kitchen id of 0
        // opens it without a kitchen.
        return Open<MenuForm>(UIFormId::MenuForm, Pair<UIFormId, int>{UIFormId::MenuForm, kitchen});
    }
    static BoardDouble* Board(const MenuForm& menu) {
        // Null as long as the board is not shown, which makes it usable as a wait condition.
        return dynamic_cast<BoardDouble*>(GameEntry::Entity().GetEntity(menu.UpgradeContId()));
    }
    // Opens the menu over the kitchen and waits for the board to be shown.
    MenuForm* OpenMenuWithBoard(int kitchen) {
        MenuForm* menu = OpenMenu(kitchen);
        if (menu == nullptr) return nullptr;
        EXPECT_LT(FramesUntil([&] { return Board(*menu) != nullptr; }, 120), 121) << "the logo entry brings the board";
        return menu;
    }
    void BoardIn(MenuForm& menu) {
        // A failed ASSERT leaves only this helper, not the calling test.
        ASSERT_NE(Board(menu), nullptr);
        Board(menu)->ReportEntryDone();
        // The entry event has to be delivered before the menu accepts play, hence the frame.
        Frame();
    }
    void PressPlay(MenuForm& menu) {
        ButtonAt(menu, MenuForm::kPlayButtonPath)->Click();
        // The frame delivers what the click fired, so counts can be checked right after this call.
        Frame();
    }
    int UntilLevelStarts() {
        // Looks at everything recorded so far. After an earlier level start the list must be
        // cleared first, or this returns 1 at once.
        return FramesUntil([&] { return Count("StartAnimationCompleted") > 0; }, 600);
    }
    int WorkStarts(const std::string& enterType) const {
        int n = 0;
        // Searches the raw JSON text, so the match depends on there being no space after the
        // colon.
        for (const std::string& call : m_Host.CallsOf("SendCustomEvent"))
            n += call.find("\"entertype\":\"" + enterType + "\"") != std::string::npos;
        return n;
    }
    static bool Shown(const MenuForm& menu, const char* path) {
        const GameObject* object = menu.Object().FindIncludingInactive(path);
        // Reads the object's own active flag, not that of its parents. A missing object counts as
        // not shown.
        return object != nullptr && object->ActiveSelf();
    }
    static bool TipPulsing(const MenuForm& menu, const char* path) {
        return TweenSystem::IsPlaying(*menu.Object().FindIncludingInactive(path), MenuForm::kTipZoomTween);
    }
    int TipForms() { return static_cast<int>(UI().GetUIForms(AssetUtility::GetUIFormAsset("TipMessageForm")).size()); }

    // Registered by address in SetUp. It records every call made to the host, from which
    // WorkStarts() counts the statistics.
    RecordingHost m_Host;
};

TEST_F(MenuFormTest, PlayWaitsForTheBoardThenStartsOnceAndTheChainEndsInTheLevelStart) {
    const int kitchen = ShowKitchen();
    MenuForm* menu = OpenMenuWithBoard(kitchen);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(BoardDouble::s_LastBackground, kitchen) << "the board belongs to the kitchen of the opening";
    EXPECT_TRUE(Kitchen(kitchen)->PreMoving()) << "the desk belt runs while the board comes in";

    // The board is shown but has not reported its entry, so this press must start nothing.
    PressPlay(*menu);
    EXPECT_EQ(Count("GameStart"), 0) << "refused until the board is in";
    EXPECT_EQ(ButtonTappedCount(), 1);
    EXPECT_EQ(WorkStarts("main"), 1) << "a refused press still sends its statistic";

    BoardIn(*menu);
    EXPECT_TRUE(menu->AcceptsPlay());
    PressPlay(*menu);
    PressPlay(*menu); // during the exit
    // The settings form must not open once play was accepted, but the press is still heard.
    ButtonAt(*menu, MenuForm::kSettingButtonPath)->Click();
    Frames(2);
    EXPECT_EQ(Count("GameStart"), 1) << "one start for two presses";
    EXPECT_EQ(MenuWithBoardDouble::s_Hidden, 1) << "the board is sent away once";
    // One refused press, two play presses and one on settings make 4. Only the three play presses
    // send a statistic.
    EXPECT_EQ(ButtonTappedCount(), 4) << "every press sounds";
    EXPECT_EQ(WorkStarts("main"), 3);
    EXPECT_EQ(TipForms(), 0) << "a side button after play only sounds";
    EXPECT_TRUE(menu->Available());

    EXPECT_LT(UntilLevelStarts(), 600);
    // The full list proves the order as well as the counts: board in, game start, then the end of
    // the animation chain, each exactly once.
    EXPECT_EQ(m_Fired, (std::vector<std::string>{"Animation 8", "GameStart", "StartAnimationCompleted"}));
    EXPECT_FALSE(menu->Available()) << "the menu makes way for the kitchen";
    EXPECT_EQ(SoundCount("CurtainOpen"), 1) << "the curtain opens with the rise";
}

TEST_F(MenuFormTest, ARestartOpeningSkipsTheLogoShowsTheBestAndStartsWithReturn) {
    const int kitchen = ShowKitchen();
    Data().SetLevelHighestScore(1, 777);
    Global::SetLevelPrevScore(1, 321);
    // Has to come before the opening, because the menu decides then whether it runs as a restart.
    Global::RestartGame();
    MenuForm* menu = OpenMenu(kitchen);
    ASSERT_NE(menu, nullptr);
    // Nobody pressed play: a restart opening counts as started by itself, which is why the level
    // start is awaited without a click.
    EXPECT_TRUE(menu->StartClicked());
    EXPECT_FALSE(Shown(*menu, MenuForm::kLogoPath));
    EXPECT_EQ(Blackboard(kitchen, MenuForm::kBestTextPath), "777");
    // The previous score of 321 is already stored but not shown on a restart. The plain opening
    // further down does show it.
    EXPECT_EQ(Blackboard(kitchen, MenuForm::kScoreTextPath), "0");
    EXPECT_LT(UntilLevelStarts(), 600);
    EXPECT_EQ(m_Fired, (std::vector<std::string>{"GameStart", "StartAnimationCompleted"}));
    EXPECT_EQ(WorkStarts("return"), 1);
    EXPECT_EQ(WorkStarts("main"), 0);
    EXPECT_EQ(menu->UpgradeContId(), 0) << "no board on a restart";

    // The next plain opening shows the logo again and starts with "main".
    Global::Restarted();
    Frames(2);
    menu = OpenMenuWithBoard(kitchen);
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(Shown(*menu, MenuForm::kLogoPath));
    EXPECT_EQ(Blackboard(kitchen, MenuForm::kScoreTextPath), "321") << "the last score of the scene";
    BoardIn(*menu);
    PressPlay(*menu);
    // The host's calls are not cleared in between, so 1 means that the restart added no "main" of
    // its own.
    EXPECT_EQ(WorkStarts("main"), 1);
}

TEST_F(MenuFormTest, TheFirstLessonsShowOnlyPlayAcceptItAtOnceAndRiseThroughTheGuideAnimations) {
    for (int step : {1, 2, 3}) {
        SCOPED_TRACE(step);
        // Without this the level start of the previous step would end UntilLevelStarts() after one
        // frame.
        m_Fired.clear();
        Data().SetGuideStep(step);
        const int kitchen = ShowKitchen();
        MenuForm* menu = OpenMenu(kitchen);
        ASSERT_NE(menu, nullptr);
        for (const char* side : {MenuForm::kBurgerButtonPath, MenuForm::kTargetButtonPath, MenuForm::kSettingButtonPath,
                                 MenuForm::kUpgradeButtonPath, MenuForm::kStageButtonPath})
            EXPECT_FALSE(Shown(*menu, side)) << side;
        PressPlay(*menu);
        EXPECT_EQ(Count("GameStart"), 1) << "accepted without a board";
        // An id of 0 means the menu never asked for a board, so there is no entry to wait for.
        EXPECT_EQ(menu->UpgradeContId(), 0);
        ASSERT_LT(UntilLevelStarts(), 600);
        GameObject* decoration = Kitchen(kitchen)->Object().FindIncludingInactive(MenuForm::kDecorationPath);
        const Tween* guideRise = FormAnimations::FirstInSubtreeWithId(*decoration, MenuForm::kDecorationUpGuideTween);
        const Tween* plainRise = FormAnimations::FirstInSubtreeWithId(*decoration, MenuForm::kDecorationUpTween);
        // Exactly one of the two rises may have run. For step 2 the guide's is complete and the
        // plain one is not; for step 3 it is the other way round.
        EXPECT_EQ(guideRise->IsComplete(), step <= 2) << "steps 1 and 2 rise through the guide's animation";
        EXPECT_EQ(plainRise->IsComplete(), step == 3);
        // Each step shows a kitchen of its own, so the old one is hidden and given two frames to
        // go.
        GameEntry::Entity().HideEntity(kitchen);
        Frames(2);
    }
}

TEST_F(MenuFormTest, DuringTheUpgradesLessonPlayWaitsUntilTheLessonHasEnded) {
    Data().SetGuideStep(MenuForm::kUpgradeGuideStep);
    MenuForm* menu = OpenMenuWithBoard(ShowKitchen());
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(Shown(*menu, MenuForm::kBurgerButtonPath));
    BoardIn(*menu);
    // The board is in, so the guide step alone holds play back here.
    EXPECT_FALSE(menu->AcceptsPlay());
    PressPlay(*menu);
    EXPECT_EQ(Count("GameStart"), 0) << "a level inside the lesson would give no score and no time";
    EXPECT_EQ(WorkStarts("main"), 1);
    Data().SetGuideStep(MenuForm::kUpgradeGuideStep + 1);
    // The new step counts at once, without an event or a frame, so the menu reads it when asked.
    EXPECT_TRUE(menu->AcceptsPlay());
    PressPlay(*menu);
    EXPECT_EQ(Count("GameStart"), 1);
}

TEST_F(MenuFormTest, TheBestBlackboardRollsUpByAtLeastOnePerFrame) {
    struct Case {
        int Best;
        int Delta;
    };
    for (const Case& c : {Case{30, 1}, Case{1000, 20}}) {
        SCOPED_TRACE(c.Best);
        Data().SetLevelHighestScore(1, c.Best);
        const int kitchen = ShowKitchen();
        MenuForm* menu = OpenMenu(kitchen);
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->HighScoreDelta(), c.Delta);
        Frames(5);
        // One step was already taken when OpenMenu returned, so five more frames make six: 6 for a
        // best of 30, and 120 for a best of 1000. The minimum keeps the expectation from passing
        // the best itself.
        EXPECT_EQ(menu->RolledBest(), std::min(c.Best, 5 * c.Delta + c.Delta)) << "one step per frame";
        // Steps of 1 need 30 frames for 30 and steps of 20 need 50 for 1000, so both finish within
        // the 60.
        EXPECT_LT(FramesUntil([&] { return Blackboard(kitchen, MenuForm::kBestTextPath) == std::to_string(c.Best); }, 200), 60);
        UI().CloseUIForm(*menu);
        GameEntry::Entity().HideEntity(kitchen);
        Frames(2);
    }
}

TEST_F(MenuFormTest, TheBadgesFollowCoinChangesAndEveryOpening) {
    MenuForm* menu = OpenMenu(ShowKitchen());
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(Shown(*menu, MenuForm::kBurgerTipPath)) << "10 coins do not buy the 50-coin ingredient";
    EXPECT_FALSE(Shown(*menu, MenuForm::kTargetTipPath));

    Data().SetCoinCount(60);
    // Fires the event without changing any money, so the stored coins and the news of a change can
    // be tested apart.
    auto fire = [](CurrencyType type) {
        auto& e = GameEntry::Event().Acquire<CurrencyOperateEventArgs>();
        e.CurrencyType = type;
        GameEntry::Event().Fire(nullptr, e);
    };
    // The 60 coins are already stored, yet the badge must stay hidden until a coin event makes the
    // menu look again.
    fire(CurrencyType::Diamond);
    Frame();
    EXPECT_FALSE(Shown(*menu, MenuForm::kBurgerTipPath)) << "a diamond change is not the shop's business";
    fire(CurrencyType::Coin);
    Frame();
    EXPECT_TRUE(Shown(*menu, MenuForm::kBurgerTipPath));
    EXPECT_TRUE(TipPulsing(*menu, MenuForm::kBurgerTipPath));

    // Changes made while the menu was away show at the next opening of the same instance.
    UI().CloseUIForm(*menu);
    Frames(2);
    Data().SetCoinCount(10);
    Data().SetShouldShowTargetTip(true);
    // The id is read from the closed menu, whose instance is kept for reuse. The kitchen is still
    // shown, so the id remains valid. Both changes were made without an event, so only the opening
    // can bring them in.
    menu = OpenMenu(menu->BgEntityId());
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(Shown(*menu, MenuForm::kBurgerTipPath));
    EXPECT_TRUE(Shown(*menu, MenuForm::kTargetTipPath));
    EXPECT_TRUE(TipPulsing(*menu, MenuForm::kTargetTipPath));
}

TEST_F(MenuFormTest, SideButtonsOpenOneFormForTwoTapsAndTheTipForFormsNotBuilt) {
    // Replaces the logic for this id before the first click, so each opening of the settings form
    // is counted.
    UIExtension::RegisterUIFormLogic(UIFormId::SettingsForm,
                                     [] { return std::unique_ptr<UIFormLogic>(std::make_unique<CountingForm>()); });
    // The shop and the target board as forms that are not built here.
    for (UIFormId id : {UIFormId::BurgerShopForm, UIFormId::TargetBoradForm}) UIExtension::UnregisterUIFormLogic(id);
    MenuForm* menu = OpenMenu(ShowKitchen());
    ASSERT_NE(menu, nullptr);
    ButtonAt(*menu, MenuForm::kSettingButtonPath)->Click();
    // No frame has passed since the first click, so the form is not open yet and the menu has to
    // notice the pending opening.
    ButtonAt(*menu, MenuForm::kSettingButtonPath)->Click(); // while it loads
    Frames(3);
    EXPECT_EQ(CountingForm::s_Openings, 1);

    struct Case {
        const char* Path;
        const char* Logged; // the form named as missing; none for the features that are not open
    };
    for (const Case& c : {Case{MenuForm::kBurgerButtonPath, "BurgerShopForm"}, Case{MenuForm::kTargetButtonPath, "TargetBoradForm"},
                          Case{MenuForm::kUpgradeButtonPath, nullptr}, Case{MenuForm::kStageButtonPath, nullptr}}) {
        SCOPED_TRACE(c.Path);
        // A new collector for each case, so a message from an earlier button cannot satisfy the
        // check.
        LogCollector log;
        ButtonAt(*menu, c.Path)->Click();
        ButtonAt(*menu, c.Path)->Click();
        Frames(3);
        ASSERT_EQ(TipForms(), 1) << "one tip for two taps";
        if (c.Logged != nullptr) {
            EXPECT_TRUE(log.Contains(c.Logged));
        }
        // Closed before the next case, which again expects exactly one tip.
        UI().CloseUIForm(*UI().GetUIForms(AssetUtility::GetUIFormAsset("TipMessageForm")).front());
        Frames(2);
    }
    // Two clicks on settings and two on each of the four other buttons: 2 + 4 * 2 = 10.
    EXPECT_EQ(ButtonTappedCount(), 10);
}

TEST_F(MenuFormTest, AfterASceneChangeTheMenuUsesTheNewKitchen) {
    Data().SetLevelHighestScore(1, 40);
    Data().SetLevelHighestScore(2, 90);
    Global::SetLevelPrevScore(2, 55);
    const int first = ShowKitchen();
    MenuForm* menu = OpenMenuWithBoard(first);
    ASSERT_NE(menu, nullptr);

    // While open: the kitchen is replaced and the level changes.
    GameEntry::Entity().HideEntity(first);
    // The level changes before the new kitchen appears, so the blackboards filled for that kitchen
    // must show level 2's scores, 90 and 55.
    Data().SetCurrentLevel(2);
    const int second = ShowKitchen();
    // Waits for the rolled value to arrive at 90, which also proves that the roll runs on the new
    // kitchen's blackboard.
    EXPECT_LT(FramesUntil([&] { return Blackboard(second, MenuForm::kBestTextPath) == "90"; }, 200), 120);
    EXPECT_EQ(menu->BgEntityId(), second);
    EXPECT_EQ(MenuWithBoardDouble::s_MovedTo, second) << "the board follows the kitchen";
    EXPECT_EQ(Blackboard(second, MenuForm::kScoreTextPath), "55");

    // The rise is the new kitchen's.
    BoardIn(*menu);
    PressPlay(*menu);
    ASSERT_LT(UntilLevelStarts(), 600);
    // Looked up in the second kitchen, since a menu still holding the first one's objects would
    // leave this tween unplayed.
    GameObject* decoration = Kitchen(second)->Object().FindIncludingInactive(MenuForm::kDecorationPath);
    EXPECT_TRUE(FormAnimations::FirstInSubtreeWithId(*decoration, MenuForm::kDecorationUpTween)->IsComplete());
}

// Each missing or failing piece is logged by name and the level still starts.
TEST_F(MenuFormTest, AMissingPieceNeverBlocksPlayForGood) {
    // Break removes one piece after the intact assets were written again, and Logged is the text
    // the log must then contain.
    struct Case {
        const char* Name;
        std::function<void()> Break;
        const char* Logged;
    };
    auto menuWithout = [this](const std::string& id) {
        return [this, id] {
            std::string prefab = ShippedAsset("UI/UIForms/MenuForm.prefab");
            // The quotes are part of the search, so only the whole id is replaced and not a longer
            // id that contains it. The replacement never matches the search, so the loop ends.
            const std::string quoted = "\"" + id + "\"";
            for (std::size_t at = prefab.find(quoted); at != std::string::npos; at = prefab.find(quoted))
                prefab.replace(at, quoted.size(), "\"Gone\"");
            WriteAsset(AssetUtility::GetUIFormAsset("MenuForm"), prefab);
        };
    };
    // The two cases with an empty Break are handled by name in the loop below: one needs a kitchen
    // that is already shown, the other needs none at all.
    const std::vector<Case> cases = {
        {"board asset",
         [] { std::filesystem::remove(GameEntry::Resource().ResolvePath(AssetUtility::GetEntityAsset("Effect/UpgradeCont"))); },
         "the upgrades board failed to load"},
        {"logo entry", menuWithout(MenuForm::kLogoInTween), MenuForm::kLogoInTween},
        {"Target_In", menuWithout(MenuForm::kTargetInTween), MenuForm::kTargetInTween},
        {"logo exit", menuWithout(MenuForm::kLogoOutTween), MenuForm::kLogoOutTween},
        {"play exit", menuWithout(MenuForm::kPlayOutTween), MenuForm::kPlayOutTween},
        {"decoration rise", [] {}, MenuForm::kDecorationUpTween},
        {"kitchen", [] {}, "no kitchen background is shown"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        m_Fired.clear();
        // Entities and forms left from the previous case would be reused with their old layout, so
        // they are released before the assets are written and broken again.
        GameEntry::Entity().HideAllLoadedEntities();
        GameEntry::Entity().ReleaseUnusedInstances();
        UI().ReleaseUnusedInstances();
        WriteAsset(AssetUtility::GetUIFormAsset("MenuForm"), ShippedAsset("UI/UIForms/MenuForm.prefab"));
        WriteAsset(AssetUtility::GetEntityAsset("Effect/UpgradeCont"), kBoardPrefab);
        c.Break();
        LogCollector log;
        // An id of 0 stands for no kitchen, so the menu opens with no background to animate.
        const int kitchen = std::string(c.Name) == "kitchen" ? 0 : ShowKitchen();
        if (std::string(c.Name) == "decoration rise") {
            GameObject* decoration = Kitchen(kitchen)->Object().FindIncludingInactive(MenuForm::kDecorationPath);
            // Renames the tween on the shown kitchen, not in its asset, so the menu no longer
            // finds it under its id.
            FormAnimations::FirstInSubtreeWithId(*decoration, MenuForm::kDecorationUpTween)->SetId("Gone");
        }
        MenuForm* menu = OpenMenu(kitchen);
        ASSERT_NE(menu, nullptr);
        // Either outcome ends the wait: the board appears and its entry is reported next, or the
        // board failed and the menu accepts play without it.
        EXPECT_LT(FramesUntil([&] { return menu->AcceptsPlay() || Board(*menu) != nullptr; }, 120), 121);
        if (Board(*menu) != nullptr) BoardIn(*menu);
        ASSERT_TRUE(menu->AcceptsPlay());
        PressPlay(*menu);
        EXPECT_LT(UntilLevelStarts(), 600);
        EXPECT_EQ(Count("StartAnimationCompleted"), 1);
        // The collector was created before the menu opened, so it covers pieces missed at the
        // opening as well as those missed only during the exit.
        EXPECT_TRUE(log.Contains(c.Logged)) << "the log names " << c.Logged;
        Frames(2);
    }
}

} // namespace
} // namespace Vedevuz::UITesting
