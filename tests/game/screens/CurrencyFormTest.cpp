// The currency bar: made from its prefab at start and hidden, the count shown frame by frame,
// the balance stored before any animation, depth, and the add buttons with and without a store.
#include "engine/ui/Button.h"
#include "framework/ui/UIFormEvents.h"
#include "game/progress/GameCurrencyComponent.h"
#include "game/progress/PersistentDataComponent.h"
#include "game/screens/CurrencyForm.h"
#include "game/ui/UITestFixture.h"

#include <gtest/gtest.h>

namespace Vedevuz {
namespace {

// Drives the currency bar through the game's currency component and checks the bar's texts, the
// stored player data and the canvas order against each other. LoadedBar makes the first request
// and runs the frame that finishes the load, so a test that needs the bar calls it before Show.
// From there the balance is stored at once, while the shown number moves one step per Update. A
// derived fixture adds form table rows and a record of opened forms, which the add button tests
// read after running frames.
class CurrencyFormTest : public UITesting::UITestFixture {
protected:
    GameCurrencyComponent& Currency() { return GameEntry::GameCurrency(); }
    PersistentDataComponent& Data() { return GameEntry::PersistentData(); }
    // Asks for the bar (its first use) and completes its load.
    CurrencyForm& LoadedBar() {
        // Hide counts as a first use, so it requests the bar and leaves it hidden; the bar itself
        // arrives in the next frame.
        Currency().Hide();
        RunFrame();
        auto* bar = dynamic_cast<CurrencyForm*>(Currency().GetCurrencyForm());
        // The method returns a reference, so a bar that is missing or of another class must end
        // the test here rather than be dereferenced.
        if (bar == nullptr) throw std::runtime_error("the currency bar did not load");
        return *bar;
    }
};

// A plain frame creates nothing. UpdateDepth then makes the request but returns before the bar
// exists, so its order of 300 has to be kept until the load and applied afterwards.
TEST_F(CurrencyFormTest, TheBarIsMadeUnderTheRootCanvasAndStartsHidden) {
    RunFrame();
    EXPECT_EQ(Currency().GetCurrencyForm(), nullptr) << "asked for at its first use only";
    Currency().UpdateDepth(300);
    EXPECT_EQ(Currency().GetCurrencyForm(), nullptr) << "loaded by a later update";
    RunFrame();
    ASSERT_NE(Currency().GetCurrencyForm(), nullptr);
    CurrencyForm& bar = dynamic_cast<CurrencyForm&>(*Currency().GetCurrencyForm());
    EXPECT_EQ(bar.Owner().Parent(), &UI().InstanceRoot());
    EXPECT_FALSE(bar.IsShown());
    EXPECT_EQ(bar.GetCanvas()->SortingOrder(), 300) << "an order asked for before the bar arrived applies";
}

TEST_F(CurrencyFormTest, ShowRefreshesBothCountersFromThePlayerData) {
    CurrencyForm& bar = LoadedBar();
    // Both balances are set while the bar is hidden, so the texts checked below can come from Show
    // reading the stored data, with no counting step in between.
    Data().SetCoinCount(1234);
    Data().SetDiamondCount(56);
    Currency().Show();
    EXPECT_TRUE(bar.IsShown());
    EXPECT_EQ(bar.TextCoins()->Text(), "1234");
    EXPECT_EQ(bar.TextDiamonds()->Text(), "56");
    Currency().Hide();
    EXPECT_FALSE(bar.IsShown());
}

// The step is the change divided by 50 in whole numbers, plus 1: 1000 / 50 + 1 = 21. After 47
// frames the text stands at 987, and frame 48 moves the last 13 instead of a full step, so the
// count ends exactly on 1000.
TEST_F(CurrencyFormTest, AddingAThousandCoinsCountsUpByTwentyOnePerFrame) {
    CurrencyForm& bar = LoadedBar();
    Data().SetCoinCount(0);
    Currency().Show();
    Currency().AddCoins(1000);
    EXPECT_EQ(Data().GetCoinCount(), 1000) << "stored before any frame of the animation";
    // The default of -1 tells a key that was never written from a stored balance of 0.
    EXPECT_EQ(Store().GetInt("CoinCount", -1), 1000);
    EXPECT_EQ(bar.TextCoins()->Text(), "0");
    Currency().Update();
    EXPECT_EQ(bar.TextCoins()->Text(), "21");
    Currency().Update();
    EXPECT_EQ(bar.TextCoins()->Text(), "42");
    // Starts at 2 because two updates have already run; the limit of 100 ends the loop if the
    // count never finishes.
    int frames = 2;
    while (Currency().Balance().GetOperate() != CurrencyBalance::Operate::None && frames < 100) {
        Currency().Update();
        ++frames;
    }
    EXPECT_EQ(frames, 48);
    EXPECT_EQ(bar.TextCoins()->Text(), "1000");
    EXPECT_EQ(bar.TextDiamonds()->Text(), "0") << "only the operated counter moves";
}

TEST_F(CurrencyFormTest, TheBarsOwnOperationsRunTheSamePath) {
    CurrencyForm& bar = LoadedBar();
    Data().SetDiamondCount(10);
    Currency().Show();
    // Called on the bar and not on the component, yet the balance is stored before any Update,
    // just as with the component's own calls.
    bar.ReduceDiamonds(4);
    EXPECT_EQ(Data().GetDiamondCount(), 6);
    Currency().Update();
    EXPECT_EQ(bar.TextDiamonds()->Text(), "9") << "a step of 4 / 50 + 1 per frame";
    // The step is 1, since 4 / 50 is 0 in whole numbers, so three more frames take 9 down to 6.
    for (int i = 0; i < 3; ++i) Currency().Update();
    EXPECT_EQ(bar.TextDiamonds()->Text(), "6");
    bar.AddCoins(7);
    EXPECT_EQ(Data().GetCoinCount(), 7);
}

// The coins need 48 frames and the diamonds 3, so both counts overlap after the first coin step.
// With one count shared by both currencies, the diamond change would stop the coins at 21 or move
// the wrong text.
TEST_F(CurrencyFormTest, EachCounterRunsOnItsOwnSoAChangeOfTheOtherCurrencyLeavesNoWrongNumber) {
    CurrencyForm& bar = LoadedBar();
    Data().SetCoinCount(0);
    Data().SetDiamondCount(5);
    Currency().Show();
    Currency().AddCoins(1000);
    Currency().Update();
    EXPECT_EQ(bar.TextCoins()->Text(), "21");
    Currency().ReduceDiamonds(3); // while the coins still count
    // Counting covers both currencies, so the loop goes on after the diamonds are done until the
    // coins finish too.
    for (int frame = 0; frame < 100 && Currency().Balance().Counting(); ++frame) Currency().Update();
    EXPECT_FALSE(Currency().Balance().Counting());
    EXPECT_EQ(bar.TextCoins()->Text(), "1000") << "the coin count ends on the stored balance";
    EXPECT_EQ(bar.TextDiamonds()->Text(), "2");
    EXPECT_EQ(Data().GetCoinCount(), 1000);
    EXPECT_EQ(Data().GetDiamondCount(), 2);
}

// While the bar is hidden, an added amount starts no count that could play later. Show then reads
// the stored 100 and displays it at once.
TEST_F(CurrencyFormTest, AHiddenBarDoesNotCountButTheBalanceIsStored) {
    CurrencyForm& bar = LoadedBar();
    Currency().AddCoins(100);
    Currency().Update();
    EXPECT_EQ(Currency().Balance().GetCurrentCount(), 0);
    EXPECT_EQ(Data().GetCoinCount(), 100);
    Currency().Show();
    EXPECT_EQ(bar.TextCoins()->Text(), "100");
}

TEST_F(CurrencyFormTest, DepthIsRaisedNeverLowered) {
    CurrencyForm& bar = LoadedBar();
    // The starting order is read from the bar rather than written as a number, so the test holds
    // whatever order the prefab gives it.
    const int start = bar.GetCanvas()->SortingOrder();
    Currency().UpdateDepth(start - 50);
    EXPECT_EQ(bar.GetCanvas()->SortingOrder(), start);
    Currency().UpdateDepth(20407);
    EXPECT_EQ(bar.GetCanvas()->SortingOrder(), 20407);
    // 105 is a valid order but lies below the 20407 already reached, so it must be ignored;
    // otherwise the bar could drop behind the form it was raised for.
    Currency().UpdateDepth(105);
    EXPECT_EQ(bar.GetCanvas()->SortingOrder(), 20407);
}

// The add buttons open the store once one is built; until then they say it is coming.
class CurrencyAddButtonTest : public CurrencyFormTest {
protected:
    // Adds nothing to the base form. Its distinct type lets a dynamic_cast prove that the
    // registered factory made the opened form.
    class StoreStandIn final : public UGuiForm {};

    // The base set-up comes first because the tables, assets and events used here belong to the
    // running game. The handler records successful openings, so a form that is still loading is
    // not in m_Opened yet.
    void SetUp() override {
        CurrencyFormTest::SetUp();
        using ShellTesting::Row;
        CreateTable<DRUIForm>(Row({"8", "TipMessageForm", "TipMessageForm", "Tips", "False"}) +
                              Row({"15", "StoreForm", "StoreForm", "Board", "False"}));
        WriteAsset(AssetUtility::GetUIFormAsset("TipMessageForm"), UITesting::TestData("ui/TestForm.prefab"));
        GameEntry::Event().Subscribe(OpenUIFormSuccessEventArgs::EventId(), [this](const void*, const GameEventArgs& e) {
            const auto& opened = static_cast<const OpenUIFormSuccessEventArgs&>(e);
            m_Opened.push_back({opened.UIFormAssetName, opened.UserData, opened.UIForm});
        });
    }
    void TearDown() override {
        CurrencyFormTest::TearDown();
    }

    // The name and user data are copied out of the event so they can be checked after it has been
    // handled; Form is a plain pointer that owns nothing.
    struct Opened {
        std::string Asset;
        std::any UserData;
        UIFormLogic* Form;
    };
    // Openings in the order they succeeded; a test that runs several cases clears it before each
    // one.
    std::vector<Opened> m_Opened;
};

TEST_F(CurrencyAddButtonTest, WithoutAStoreEitherButtonShowsTheComingSoonTipOnceAndStaysShown) {
    // With no class registered for the store, a tap takes the tip path, and the log must name the
    // form and its id.
    UIExtension::UnregisterUIFormLogic(UIFormId::StoreForm);
    struct Case {
        const char* Name;
        // Pointer to the getter of the button under test, so both buttons run through the same
        // steps.
        GameObject* (CurrencyForm::*Button)() const;
    };
    for (const Case& c : {Case{"coin", &CurrencyForm::AddCoinButton}, Case{"diamond", &CurrencyForm::AddDiamondButton}}) {
        SCOPED_TRACE(c.Name);
        CurrencyForm& bar = LoadedBar();
        Currency().Show();
        m_Opened.clear();
        // Taken before the taps, as the sound count carries over from the coin case to the diamond
        // case. Both taps must sound, even the one that opens no second tip.
        const int taps = ButtonTappedCount();
        const UITesting::LogCollector log;
        Button* button = (bar.*c.Button)()->GetComponent<Button>();
        ASSERT_TRUE(button->Click());
        ASSERT_TRUE(button->Click()) << "a second tap while the tip loads";
        RunFrame();
        RunFrame();
        EXPECT_TRUE(bar.AddCoinButton()->ActiveSelf());
        EXPECT_TRUE(bar.AddDiamondButton()->ActiveSelf());
        ASSERT_EQ(m_Opened.size(), 1u) << "one tip for two taps";
        EXPECT_EQ(m_Opened[0].Asset, AssetUtility::GetUIFormAsset("TipMessageForm"));
        EXPECT_EQ(std::any_cast<std::string>(m_Opened[0].UserData), "Tips_Unopen");
        EXPECT_TRUE(log.Contains("no form class is registered for StoreForm (form id 15)"));
        EXPECT_EQ(ButtonTappedCount(), taps + 2);
        // Closes the tip of this case, so the diamond case has to open its own.
        UI().CloseAllLoadedUIForms();
        RunFrame();
    }
}

// ShowAddButton is checked first by itself. Then a tap on the diamond button must hide both
// buttons before any frame runs, and the store opens in the frames after it with the tapped
// currency as its user data.
TEST_F(CurrencyAddButtonTest, WithAStoreTheButtonsHideAndOpenItWithTheirCurrency) {
    UIExtension::RegisterUIFormLogic(UIFormId::StoreForm, [] { return std::unique_ptr<UIFormLogic>(std::make_unique<StoreStandIn>()); });
    CurrencyForm& bar = LoadedBar();
    Currency().Show();
    Currency().ShowAddButton(false);
    EXPECT_FALSE(bar.AddCoinButton()->ActiveSelf());
    EXPECT_FALSE(bar.AddDiamondButton()->ActiveSelf());
    Currency().ShowAddButton(true);
    EXPECT_TRUE(bar.AddCoinButton()->ActiveSelf());

    // Created just before the tap, so messages from loading the bar are not counted against
    // opening the store.
    const UITesting::LogCollector log;
    ASSERT_TRUE(bar.AddDiamondButton()->GetComponent<Button>()->Click());
    EXPECT_FALSE(bar.AddCoinButton()->ActiveSelf());
    EXPECT_FALSE(bar.AddDiamondButton()->ActiveSelf());
    RunFrame();
    RunFrame();
    ASSERT_EQ(m_Opened.size(), 1u);
    EXPECT_EQ(m_Opened[0].Asset, AssetUtility::GetUIFormAsset("StoreForm"));
    // The any_cast throws if the user data holds another type, so this checks the type as well as
    // the value.
    EXPECT_EQ(std::any_cast<CurrencyType>(m_Opened[0].UserData), CurrencyType::Diamond);
    EXPECT_NE(dynamic_cast<StoreStandIn*>(m_Opened[0].Form), nullptr) << "opened as the registered class";
    // The streamed part is evaluated only when the check fails, so front is not called on an empty
    // list.
    EXPECT_TRUE(log.Messages().empty()) << log.Messages().front();
    EXPECT_EQ(ButtonTappedCount(), 1);
}

} // namespace
} // namespace Vedevuz
