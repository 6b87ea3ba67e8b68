// The target board over the shipped scene and target tables: the pager's single page and fast
// drags, each scene page's buttons, bar, markers and end label, the unlocks by score and by
// diamonds, entering a scene through the level procedure, the tip line and the guide's hand-over.
#include "InLevelFormsFixture.h"

#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "framework/procedure/ProcedureManager.h"
#include "game/data/DRScene.h"
#include "game/data/DRTarget.h"
#include "game/guide/PlayerGuidHelper.h"
#include "game/host/RecordingHost.h"
#include "game/level/ISceneChanger.h"
#include "game/progress/PersistentDataComponent.h"
#include "game/progress/TargetHelper.h"
#include "game/screens/SceneUnlockForm.h"
#include "game/screens/TargetBoardForm.h"
#include "game/screens/TipMessageForm.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace Vedevuz::UITesting {
namespace {

using ShellTesting::Row;
using Testing::RecordingHost;

// ---- the pager alone ----

// A scroll view with its content and a page template, as the board's layout has them.
struct PagerTree {
    // Root owns the whole tree, while Scroll and Prototype only point into it. A pager made from
    // it holds callbacks that capture this object's address, so the tree must outlive the pager
    // and must not be copied or moved after Make.
    GameObject Root{"PageView"};
    ScrollRect* Scroll = nullptr;
    GameObject* Prototype = nullptr;
    std::vector<int> Loads;   // page index of every load, in order
    std::vector<int> Changes; // page index of every change

    // The content is named by its path, which lets the scroll view be configured before the child
    // of that name is added.
    PagerTree() {
        Scroll = &Root.AddComponent<ScrollRect>();
        Scroll->SetContentPath("Content");
        Root.AddChild("Content").AddComponent<RectTransform>();
        Prototype = &Root.AddChild("Page");
        Prototype->AddComponent<RectTransform>();
    }
    // The callbacks are set before Init so that no load or change caused by it can be missed. The
    // caller owns the pager and must drop it before the tree.
    std::unique_ptr<PageView> Make(int count) {
        auto pager = std::make_unique<PageView>(*Scroll, *Prototype);
        pager->OnPageLoad = [this](int index, GameObject&) { Loads.push_back(index); };
        pager->OnPageChanged = [this](int index, GameObject&) { Changes.push_back(index); };
        pager->Init(count, 1080.0f, 1200.0f);
        return pager;
    }
};

TEST(TargetBoardPager, OneSceneIsOnePageThatNoDragOrButtonMovesOff) {
    PagerTree tree;
    auto pager = tree.Make(1);
    // A single page still has two scroll positions, 0 and 1. A drag to 0.9 is therefore nearest to
    // position index 1, which has no page behind it, and the pager has to stay at index 0.
    EXPECT_EQ(pager->PosList(), (std::vector<float>{0.0f, 1.0f}));
    EXPECT_FALSE(pager->Next()->ActiveSelf());
    EXPECT_FALSE(pager->Previous()->ActiveSelf());
    pager->Update(0.016f);
    EXPECT_EQ(tree.Loads, std::vector<int>{0}) << "only the one page loads, one frame after Init";

    // Dragging to the far end points at the second position of the single page.
    pager->BeginDrag();
    tree.Scroll->SetHorizontalNormalizedPosition(0.9f);
    pager->Drag();
    pager->EndDrag();
    // The button path is tried as well as the drag, since both could step past the only page.
    pager->GoNextPage();
    EXPECT_EQ(pager->CurrentPageIndex(), 0);
    EXPECT_TRUE(tree.Changes.empty());
    EXPECT_EQ(pager->PageOf(*pager->Current()), 0);
}

TEST(TargetBoardPager, AFastDragShowsThePageItPointsAtAndEveryObjectLoadsItsOwnPage) {
    PagerTree tree;
    auto pager = tree.Make(5);
    pager->Update(0.016f);
    // Five pages lie at 0, 0.25, 0.5, 0.75 and 1. At page 0 there is no previous page, so only the
    // current and the next object load.
    ASSERT_EQ(tree.Loads, (std::vector<int>{0, 1}));
    tree.Loads.clear();

    pager->sensitivity = 1.0f;
    // The drag begins at position 0, so a sensitivity of 1 adds the shift of 0.4 once more and
    // gives 0.8. The nearest page position is 0.75, which is page 3.
    pager->BeginDrag();
    tree.Scroll->SetHorizontalNormalizedPosition(0.4f); // amplified to 0.8: page 3 in one step
    pager->Drag();
    EXPECT_EQ(pager->CurrentPageIndex(), 3) << "the index follows the drag, not only its end";
    EXPECT_EQ(pager->PageOf(*pager->Current()), 3);
    EXPECT_EQ(pager->PageOf(*pager->Previous()), 2);
    EXPECT_EQ(pager->PageOf(*pager->Next()), 4);
    pager->EndDrag();
    // Page 3 of 5 lies at 3 / 4. Releasing the drag aims at the page's exact position, not at the
    // amplified 0.8.
    EXPECT_FLOAT_EQ(pager->TargetHorizontal(), 0.75f);
    pager->Update(0.016f);
    // Sorted because the order in which the three objects load is not part of the rule; only the
    // set of pages is.
    std::sort(tree.Loads.begin(), tree.Loads.end());
    EXPECT_EQ(tree.Loads, (std::vector<int>{2, 3, 4})) << "each object loads the page it now stands for";

    // Two pages on within one frame: the page that became current loads its own page.
    tree.Loads.clear();
    // Two steps without an Update between them take the index from 3 to 1, so page 2 is passed
    // before any load could run for it.
    pager->GoPreviousPage();
    pager->GoPreviousPage();
    pager->Update(0.016f);
    EXPECT_EQ(pager->CurrentPageIndex(), 1);
    EXPECT_EQ(pager->PageOf(*pager->Current()), 1);
    EXPECT_NE(std::find(tree.Loads.begin(), tree.Loads.end(), 1), tree.Loads.end()) << "the current page loaded";
    // The limit of 60 steps makes a pager that never settles fail at the next check instead of
    // looping forever.
    for (int i = 0; i < 60 && !pager->StopMove(); ++i) pager->Update(0.016f);
    EXPECT_TRUE(pager->StopMove());
    EXPECT_FLOAT_EQ(tree.Scroll->HorizontalNormalizedPosition(), 0.25f) << "settled on page 1";
}

// ---- the board ----

// The level procedure as the board reaches it: records the scenes it is asked to change to.
class LevelDouble final : public FsmProcedure, public ISceneChanger {
public:
    // Start in SetUp finds the procedure by this name, so the two strings must stay equal.
    std::string_view Name() const override { return "LevelDouble"; }
    // Only the id is noted and the stored current level stays as it is. A test that needs the new
    // scene to be current has to set it itself.
    void ChangeGameScene(const DRScene& scene) override { Changed.push_back(scene.Id()); }
    // Holds the ids in the order asked, repeats included, so a second request for the same scene
    // shows as {2, 2}.
    std::vector<int> Changed;
};

class TargetBoardTest : public InLevelFormsFixture {
protected:
    // Tables, pictures, form factories and sounds must all be in place before a board opens, and
    // the level procedure must be running before a page asks for a scene. The progress values at
    // the end are the common start that tests then change.
    void SetUp() override {
        InLevelFormsFixture::SetUp();
        PlayerGuidHelper::Reset();
        // The shipped tables are the source of the scores and prices that the tests expect, such
        // as 1300 to open scene 2. A change to those tables can require new numbers here.
        CreateTable<DRScene>(ShippedAsset("DataTables/Scene.txt"));
        CreateTable<DRTarget>(ShippedAsset("DataTables/Target.txt"));
        for (const char* asset : {"TargetBoardForm", "TipMessageForm", "SceneUnlockForm"})
            WriteAsset(AssetUtility::GetUIFormAsset(asset), ShippedAsset(std::string("UI/UIForms/") + asset + ".prefab"));
        // The pictures the pages load: the scenes' and the rewards'.
        for (int id = 1; id <= 8; ++id) WriteGeneralPicture("Scene_" + std::to_string(id));
        for (const char* reward : {"Reward_Coin", "Reward_Diamond", "Reward_Gift"}) WriteGeneralPicture(reward);
        RegisterForm<TargetBoardForm>(UIFormId::TargetBoradForm);
        RegisterForm<TipMessageForm>(UIFormId::TipMessageForm);
        RegisterForm<SceneUnlockForm>(UIFormId::LevelUnlockForm);
        // Holds just the sounds these tests need. Each also needs its asset, written from the list
        // of names below, so a new sound has to be added in both places.
        CreateTable<DRSound>(Row({"1", "ButtonTapped", "ButtonTapped", "0", "False", "1", "0", "100"}) +
                             Row({"32", "PageTurn", "PageTurn", "0", "False", "1", "0", "100"}) +
                             Row({"36", "Uncle", "Uncle", "0", "False", "1", "0", "100"}));
        for (const char* sound : {"ButtonTapped", "PageTurn", "Uncle"}) WriteAsset(AssetUtility::GetSoundAsset(sound), "sound");
        auto level = std::make_unique<LevelDouble>();
        // The plain pointer is taken before the move, because the unique_ptr is empty afterwards.
        // The procedure manager owns the object from then on.
        m_Level = level.get();
        GameEntry::Procedure().Add(std::move(level));
        GameEntry::Procedure().Start("LevelDouble");
        ActivityHelper::SetCurrentActivity(&m_Host);
        Data().SetGuideStep(0);
        Data().SetCurrentLevel(1);
        Data().SetDiamondCount(0);
    }
    void TearDown() override {
        // The factories are registered through static calls and do not go away with the fixture,
        // so the three added in SetUp are removed here. The shared guide helper is reset for the
        // same reason: the guide test changes its fields.
        for (UIFormId id : {UIFormId::TargetBoradForm, UIFormId::TipMessageForm, UIFormId::LevelUnlockForm})
            UIExtension::UnregisterUIFormLogic(id);
        PlayerGuidHelper::Reset();
        InLevelFormsFixture::TearDown();
    }
    template <class Form>
    static void RegisterForm(UIFormId id) {
        // The factory makes a new form object at each call and hands it over as its base type, so
        // no form state is carried from one created object to the next.
        UIExtension::RegisterUIFormLogic(id, [] { return std::unique_ptr<UIFormLogic>(std::make_unique<Form>()); });
    }

    // The same relative path is used for the shipped file and for the asset written under
    // "Assets/Game/", so a picture must exist in the shipped data under its name.
    void WriteGeneralPicture(const std::string& name) {
        const std::string path = "UI/UIResource/GeneralUI/" + name + ".png";
        WriteAsset("Assets/Game/" + path, ShippedAsset(path));
    }
    static PersistentDataComponent& Data() { return GameEntry::PersistentData(); }
    // The row is looked up at each call, so it comes from whichever table was created last. The id
    // must exist in that table, since the result is dereferenced without a check.
    static const DRScene& Scene(int id) { return *GameEntry::DataTable().GetDataTable<DRScene>()->GetDataRow(id); }

    // The board open with its pages loaded.
    TargetBoardForm* OpenBoard() {
        // Pages load one frame after the pager's Init, so the board is given two frames. A failed
        // opening is returned as null for the test to assert on.
        auto* board = Open<TargetBoardForm>(UIFormId::TargetBoradForm);
        Frames(2);
        return board;
    }
    // The board's current page showing scene id.
    static LevelItem& PageShowing(TargetBoardForm& board, int id) {
        // Loads the scene straight into the current page object and leaves the pager where it is.
        // After PageShowing(board, 3) on a fresh board the pager still stands on page 0, so the
        // next button leads to scene 2 and not to scene 4.
        LevelItem& item = *board.ItemOf(*board.GetPageView()->Current());
        item.LoadData(Scene(id));
        return item;
    }
    // Reads only the object's own flag, so a button under a hidden parent still counts as shown. A
    // missing object counts as hidden.
    static bool Shown(const GameObject* object) { return object != nullptr && object->ActiveSelf(); }
    // Which of enter, selected, unlock by score and by diamonds a page shows: "ESUD", "-" for hidden.
    static std::string Buttons(const LevelItem& item) {
        // Each button has its fixed place, so "--UD" means that both unlocks are offered and
        // neither enter nor selected is.
        std::string shown;
        shown += Shown(item.BtnEnter) ? 'E' : '-';
        shown += Shown(item.BtnSelected) ? 'S' : '-';
        shown += Shown(item.BtnUnlock) ? 'U' : '-';
        shown += Shown(item.BtnDiamondUnlock) ? 'D' : '-';
        return shown;
    }
    // The claim each shown marker shows, in table order: '1' claimed, '0' open.
    static std::string Markers(const LevelItem& item) {
        // Cached markers that are inactive are skipped, so the length of the string is the number
        // of markers in view and not the size of the cache.
        std::string states;
        for (const auto& marker : item.CachedProgressItems())
            if (marker->Object().ActiveSelf()) states += Shown(marker->ImageClaimed) ? '1' : '0';
        return states;
    }
    // Counts over all calls recorded since the test began. Tests with several rounds have to
    // compare with a count taken before the action.
    int Statistics(const std::string& part) const {
        int n = 0;
        for (const std::string& call : m_Host.CallsOf("SendCustomEvent")) n += call.find(part) != std::string::npos ? 1 : 0;
        return n;
    }

    LevelDouble* m_Level = nullptr;
    RecordingHost m_Host;
};

TEST_F(TargetBoardTest, EachPageShowsItsSceneStateAndWritesNoTargetState) {
    // The bar runs from the largest target of the scene before to this scene's own largest: for
    // scene 2 a best of 1500 gives (1500 - 1300) / (1600 - 1300) = 2/3. Claims need a best above
    // the target, so 650 against 650 is still '0'.
    struct Case {
        const char* what;
        int scene;
        int best;           // the scene's best score
        int previousBest;   // the best of the scene before it
        bool open;
        const char* buttons;
        const char* markers;
        float bar;
        const char* endLabel;
        bool endLit;
    };
    // Scene 1: best-score targets 650 and 1300 from 0. Scene 2: 1450 and 1600 from scene 1's
    // largest target (1300). Scene 8 is the last: 3850 and 4200 from 3500.
    const Case cases[] = {
        {"the current scene", 1, 700, 0, true, "-S--", "10", 700.0f / 1300.0f, "2", false},
        {"a best equal to a target leaves it open", 1, 650, 0, true, "-S--", "00", 650.0f / 1300.0f, "2", false},
        {"an open scene that is not current can be entered", 2, 1500, 1300, true, "E---", "10", 200.0f / 300.0f, "3", false},
        {"a locked scene offers diamonds, never enter", 2, 0, 1300, false, "---D", "00", 0.0f, "3", false},
        {"a locked scene whose previous best passed it offers the score unlock", 2, 0, 1600, false, "--UD", "00", 0.0f, "3",
         false},
        {"the last scene names no next scene and lights only at its last target", 8, 4000, 0, true, "E---", "10",
         500.0f / 700.0f, "?", false},
        {"the last scene at its last target (equal: still open)", 8, 4200, 0, true, "E---", "10", 1.0f, "?", true},
    };
    TargetBoardForm* board = OpenBoard();
    ASSERT_NE(board, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from empty progress, so the current level has to be set again after the
        // clearing.
        Data().Clear();
        Data().SetCurrentLevel(1);
        Data().SetLevelHighestScore(c.scene, c.best);
        // Scene 1 has no scene before it and is open without a stored state, so both lines leave
        // it out.
        if (c.scene > 1) Data().SetLevelHighestScore(c.scene - 1, c.previousBest);
        if (c.scene > 1) Data().SetLevelLockState(c.scene, !c.open);
        // Counted after the case has stored its own values and before the page is shown, so any
        // key added by showing the page makes the numbers differ.
        const std::size_t storedBefore = Store().Keys().size();
        LevelItem& item = PageShowing(*board, c.scene);
        EXPECT_EQ(Buttons(item), c.buttons);
        EXPECT_EQ(Shown(item.PanelScore), c.open);
        EXPECT_EQ(Shown(item.ImageLevelLock), !c.open);
        // A locked scene hides its score panel, so the marker and bar values in the locked cases
        // are not compared.
        if (c.open) {
            EXPECT_EQ(Markers(item), c.markers);
            EXPECT_NEAR(item.BarValue(), c.bar, 1e-5f);
        }
        EXPECT_EQ(item.TxtEndState->Text(), c.endLabel);
        // The end label lights when the last target is reached, while a marker needs more than its
        // target. At 4200 in scene 8 the label is therefore lit although the last marker still
        // reads '0'.
        EXPECT_EQ(Shown(item.ImgEndStateActive), c.endLit);
        EXPECT_EQ(item.TxtStageNum->Text(), std::to_string(c.scene));
        // The markers work from the best score alone. With a best of 700 the 650 marker looks
        // claimed, yet the stored state of that target must still be 0.
        for (const DRTarget* target : TargetHelper::GetTargets(c.scene))
            EXPECT_EQ(Data().GetTargetState(c.scene, target->Id()), 0) << "target " << target->Id() << " was written";
        EXPECT_EQ(Store().Keys().size(), storedBefore) << "showing a page stored something";
    }
}

TEST_F(TargetBoardTest, ABarWithoutSpanNeitherDividesByZeroNorMisplacesItsMarker) {
    // Scene 2's only best-score target equals scene 1's largest target: the bar spans nothing.
    CreateTable<DRTarget>(Row({"101", "1", "Reward_Coin", "2,500", "0,10", "1", "6"}) +
                          Row({"201", "2", "Reward_Coin", "2,500", "0,10", "1", "6"}));
    // An open scene is needed here, as a locked one hides the panel that holds the bar.
    Data().SetLevelLockState(2, false);
    TargetBoardForm* board = OpenBoard();
    ASSERT_NE(board, nullptr);
    // The bar would start and end at 500, so its length is 0 and the usual division has no result.
    // The expected value is a plain step: 0 at 499 and 1 at 500.
    for (const int best : {499, 500}) {
        Data().SetLevelHighestScore(2, best);
        LevelItem& item = PageShowing(*board, 2);
        EXPECT_FLOAT_EQ(item.BarValue(), best >= 500 ? 1.0f : 0.0f) << best;
        ASSERT_EQ(item.CachedProgressItems().size(), 1u);
        const Vector2 at = item.CachedProgressItems().front()->Object().GetComponent<RectTransform>()->AnchoredPosition();
        // A division by zero would give an infinite or undefined position, which isfinite catches;
        // the limit of 300 catches a finite one that is far off the bar.
        EXPECT_TRUE(std::isfinite(at.x) && std::fabs(at.x) <= 300.0f) << at.x;
    }
}

TEST_F(TargetBoardTest, DiamondsUnlockAStillLockedSceneOnceAndTheShortfallOnlyShowsTheTip) {
    // Part of the statistic's JSON text, used to tell unlocks paid with diamonds from other
    // events.
    static constexpr const char* kFromDiamond = "\"from\":\"diamond\"";
    struct Case {
        const char* what;
        int diamonds;
        bool openedMeanwhile; // the scene was opened after its page was shown
        int diamondsLeft;
        bool unlocked;
        bool tip;
    };
    const Case cases[] = {
        {"the price exactly", 30, false, 0, true, false},
        {"one diamond short", 29, false, 29, false, true},
        {"opened meanwhile: nothing is taken", 30, true, 30, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TargetBoardForm* board = OpenBoard();
        ASSERT_NE(board, nullptr);
        Data().SetDiamondCount(c.diamonds);
        // Locked again in each round, because an earlier round leaves scene 2 open.
        Data().SetLevelLockState(2, true);
        LevelItem& item = PageShowing(*board, 2);
        ASSERT_EQ(Buttons(item), "---D");
        EXPECT_EQ(item.BtnDiamondUnlockTitle->Text(), "30");
        // Changed after the page was filled, so its diamond button is still there to click. The
        // unlock must look at the stored state at the click and not trust what the page shows.
        if (c.openedMeanwhile) Data().SetLevelLockState(2, false);
        // The host keeps its calls across the rounds, so only the difference from this count
        // belongs to the current click.
        const int unlockStats = Statistics(kFromDiamond);
        ASSERT_TRUE(item.BtnDiamondUnlock->GetComponent<Button>()->Click());
        Frame();
        EXPECT_EQ(Data().GetDiamondCount(), c.diamondsLeft);
        // Compares the stored value as well as the one in memory. The default of -1 keeps a
        // missing key apart from a stored 0.
        EXPECT_EQ(Store().GetInt("DiamondCount", -1), c.diamondsLeft);
        EXPECT_EQ(!TargetHelper::IsLevelLocked(2), c.unlocked);
        // An open scene alone does not mean a payment: in the third case it was opened by other
        // means, so neither the unlock dialog nor the statistic may appear.
        const bool paid = c.unlocked && !c.openedMeanwhile;
        EXPECT_EQ(UIExtension::IsUIFormOpenOrLoading(UI(), UIFormId::LevelUnlockForm), paid);
        EXPECT_EQ(Statistics(kFromDiamond) - unlockStats, paid ? 1 : 0);
        EXPECT_EQ(UIExtension::IsUIFormOpenOrLoading(UI(), UIFormId::TipMessageForm), c.tip);
        if (c.unlocked) {
            // Scene 1 is still the current one, so the opened scene 2 offers enter and not
            // selected.
            EXPECT_EQ(Buttons(item), "E---") << "the page shows the scene open";
        }
        UI().CloseAllLoadedUIForms();
        Frame();
    }
}

TEST_F(TargetBoardTest, TheScoreUnlockNeedsAScoreSceneWithAValueAndThePreviousBestAtIt) {
    // Scene 2 opens by 1300 points in scene 1; scene 3 by score without a value; scene 4 by diamonds.
    const auto scene = [](int id, const char* type, const char* value) {
        // Only the id, type and value differ between the scenes. Any difference in the outcome
        // therefore comes from the unlock rule and not from another column.
        return Row({std::to_string(id), type, value, "2.5", "60", "5", "0.0", "1.5", "5,3,2", "12", "2,5", "1,2", "0,2", "0,1",
                    "Scene_1_Name", "30", "Scene_1", "DeskConveyor", "DeskConveyor", "2"});
    };
    CreateTable<DRScene>(scene(1, "0", "") + scene(2, "3", "1300") + scene(3, "3", "") + scene(4, "2", "1300"));
    struct Case {
        const char* what;
        int scene;
        int previousBest;
        bool unlocked;
    };
    const Case cases[] = {
        {"the previous best at the value", 2, 1300, true},
        {"the previous best below the value", 2, 1299, false},
        {"a score scene without a value", 3, 100000, false},
        {"a diamond scene", 4, 100000, false},
    };
    TargetBoardForm* board = OpenBoard();
    ASSERT_NE(board, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // With no progress stored, the scenes from 2 on count as locked, so no case has to lock
        // its scene.
        Data().Clear();
        Data().SetLevelHighestScore(c.scene - 1, c.previousBest);
        LevelItem& item = PageShowing(*board, c.scene);
        // The handler is called directly because the page need not offer the score button in the
        // refused cases. The rule has to hold in the handler itself and not only through a hidden
        // button.
        item.BtnUnlockClicked();
        Frame();
        EXPECT_EQ(!TargetHelper::IsLevelLocked(c.scene), c.unlocked);
        EXPECT_EQ(UIExtension::IsUIFormOpenOrLoading(UI(), UIFormId::LevelUnlockForm), c.unlocked);
        // Exactly one of the two dialogs is expected: the unlock form on success, the tip on
        // refusal.
        EXPECT_EQ(UIExtension::IsUIFormOpenOrLoading(UI(), UIFormId::TipMessageForm), !c.unlocked);
        // The dialogs are closed one by one, because closing all forms would take away the board
        // that the next case still uses.
        for (const char* dialog : {"SceneUnlockForm", "TipMessageForm"})
            if (UIFormLogic* form = UI().GetUIForm(AssetUtility::GetUIFormAsset(dialog))) UI().CloseUIForm(*form);
        Frame();
    }
}

TEST_F(TargetBoardTest, EnteringAsksTheLevelProcedureThenClosesAndALockedSceneIsRefused) {
    Data().SetLevelLockState(2, false);
    TargetBoardForm* board = OpenBoard();
    ASSERT_NE(board, nullptr);

    // A locked scene: refused with a log line, the board stays.
    {
        LogCollector log;
        LevelItem& locked = PageShowing(*board, 3);
        EXPECT_FALSE(Shown(locked.BtnEnter));
        // Enter is hidden on a locked scene, so the handler is called directly to show that it
        // refuses by itself.
        locked.BtnEnterClicked();
        Frames(3);
        EXPECT_TRUE(m_Level->Changed.empty());
        EXPECT_TRUE(board->Available());
        EXPECT_TRUE(log.Contains("scene 3 is locked"));
    }

    // The next page is scene 2: its enter asks for the change, and the board closes.
    board->BtnNextClicked();
    Frames(2);
    EXPECT_EQ(board->CurrentLevel(), 2);
    LevelItem& open = *board->ItemOf(*board->GetPageView()->Current());
    // Compares addresses: the page must point at the table's own row for scene 2.
    ASSERT_EQ(open.Level(), &Scene(2));
    ASSERT_TRUE(Shown(open.BtnEnter));
    ASSERT_TRUE(open.BtnEnter->GetComponent<Button>()->Click());
    // Checked before any frame runs, so the request must be made within the click; the closing is
    // given frames afterwards.
    EXPECT_EQ(m_Level->Changed, std::vector<int>{2});
    Frames(3);
    EXPECT_FALSE(board->Available());
    // Only the one step to the next page makes the page-turn sound. Opening the board and entering
    // a scene do not.
    EXPECT_EQ(SoundCount("PageTurn"), 1);

    // The current scene through the board's own enter: the procedure is asked (it ignores it)
    // and the board still closes.
    Data().SetCurrentLevel(2);
    board = OpenBoard();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->CurrentLevel(), 2) << "the board kept its page";
    EXPECT_TRUE(Shown(board->ItemOf(*board->GetPageView()->Current())->BtnSelected));
    // Page index 1 is scene 2. The comparison with index 0 below makes sure that the two texts
    // differ, as the first check would otherwise prove nothing.
    EXPECT_EQ(board->txtTip->Text(), TargetBoardForm::TipText(TargetBoardForm::TipFor(board->Scenes(), 1)))
        << "the tip is the shown page's, not the first page's";
    EXPECT_NE(board->txtTip->Text(), TargetBoardForm::TipText(TargetBoardForm::TipFor(board->Scenes(), 0)));
    board->BtnEnterClicked();
    Frames(3);
    // The board passes on the request even for the current scene and leaves it to the procedure to
    // ignore it, so the double notes scene 2 twice.
    EXPECT_EQ(m_Level->Changed, (std::vector<int>{2, 2}));
    EXPECT_FALSE(board->Available());
}

TEST_F(TargetBoardTest, TheTipLineNamesWhatTheShownSceneNeeds) {
    // The page is an index from 0, so page 1 is scene 2, while the ids in the open list start at
    // 1. The value is a score in some lines and a scene number in others, and nullopt stands for a
    // text without a number.
    struct Case {
        const char* what;
        std::size_t page;
        std::vector<int> open; // scenes stored open (scene 1 always is)
        int best;              // the shown scene's best
        const char* key;
        std::optional<int> value;
    };
    // For scene 2, 1600 is the score that opens scene 3 and 1300 the score that opened scene 2
    // itself. While scene 3 is locked, a best of 1300 already switches the line to the unlocked
    // text; once scene 3 is open, a best of 100 gets the line that names 1300.
    const Case cases[] = {
        {"the first scene names the score that opens the next", 0, {}, 0, "Target_UnlockScene", 1300},
        {"the first scene with the next open", 0, {2}, 0, "Target_UnlockedScene", std::nullopt},
        {"a locked scene names the scene before it", 1, {}, 0, "Target_LockedScene", 1},
        {"an open scene with the next locked", 1, {2}, 0, "Target_UnlockScene", 1600},
        {"an open scene whose best reached its own unlock score", 1, {2}, 1300, "Target_UnlockedScene", std::nullopt},
        {"an open scene with the next open", 1, {2, 3}, 100, "Target_Scene", 1300},
        {"the last scene", 7, {2, 3, 4, 5, 6, 7, 8}, 0, "Target_Scene", 3500},
    };
    std::vector<const DRScene*> rows;
    // The rows are added in id order, which makes the page index equal to the scene id minus 1.
    for (int id = 1; id <= 8; ++id) rows.push_back(&Scene(id));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Data().Clear();
        for (int id : c.open) Data().SetLevelLockState(id, false);
        Data().SetLevelHighestScore(rows[c.page]->Id(), c.best);
        // The tip is worked out from the rows and the stored progress alone, so no board has to be
        // open.
        const TargetBoardForm::TipLine line = TargetBoardForm::TipFor(rows, c.page);
        EXPECT_EQ(line.Key, c.key);
        EXPECT_EQ(line.Value, c.value);
    }
    // The number goes in by plain replacement: other braces in the text stay as they are.
    ASSERT_TRUE(GameEntry::Localization().AddRawString("Tip_Braces", "Score {[Int]} {0} {x}!"));
    EXPECT_EQ(TargetBoardForm::TipText({"Tip_Braces", 1300}), "Score 1300 {0} {x}!");
}

TEST_F(TargetBoardTest, TheGuidesBoardLessonIsHandedOverAndThePanelsStillShowWithoutItsForm) {
    // The hand-over needs the guide to stand at the board's step with its lesson unfinished.
    // InnerStep is set to 7 so that the expected 0 can only come from a reset.
    Data().SetGuideStep(TargetBoardForm::kGuideStep);
    Data().SetGuide5FinishedType(1);
    PlayerGuidHelper::SharedHelper().InnerStep = 7;
    TargetBoardForm* board = OpenBoard();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(PlayerGuidHelper::SharedHelper().Guide5Type, TargetBoardForm::kGuide5Board);
    EXPECT_EQ(PlayerGuidHelper::SharedHelper().InnerStep, 0);
    ASSERT_NE(board->txtTip, nullptr);
    // The lesson must not hold up the board's own content: the tip line is filled as in a normal
    // opening of the first page.
    EXPECT_EQ(board->txtTip->Text(), TargetBoardForm::TipText(TargetBoardForm::TipFor(board->Scenes(), 0)));
    UI().CloseAllLoadedUIForms();
    Frame();

    // Both parts done: no hand-over.
    PlayerGuidHelper::Reset();
    // Here 1 as the finished type still led to a hand-over, while 3 must not. The helper was reset
    // just before, so a type of 0 after opening means that the board left it alone.
    Data().SetGuide5FinishedType(3);
    ASSERT_NE(OpenBoard(), nullptr);
    EXPECT_EQ(PlayerGuidHelper::SharedHelper().Guide5Type, 0);
}

} // namespace
} // namespace Vedevuz::UITesting
