// The currency bar: made from its prefab at start and hidden, the count shown frame by frame,
// the balance stored before any animation, depth, buttons.
#include "engine/ui/Button.h"
#include "framework/ui/UIFormEvents.h"
#include "game/progress/GameCurrencyComponent.h"
#include "game/progress/PersistentDataComponent.h"
#include "game/screens/CurrencyForm.h"
#include "game/ui/UITestFixture.h"

#include <gtest/gtest.h>

namespace Vedevuz {
namespace {

class CurrencyFormTest : public UITesting::UITestFixture {
protected:
    GameCurrencyComponent& Currency() { return GameEntry::GameCurrency(); }
    PersistentDataComponent& Data() { return GameEntry::PersistentData(); }
    // Asks for the bar (its first use) and completes its load.
    CurrencyForm& LoadedBar() {
        Currency().Hide();
        RunFrame();
        auto* bar = dynamic_cast<CurrencyForm*>(Currency().GetCurrencyForm());
        if (bar == nullptr) throw std::runtime_error("the currency bar did not load");
        return *bar;
    }
};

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
    Data().SetCoinCount(1234);
    Data().SetDiamondCount(56);
    Currency().Show();
    EXPECT_TRUE(bar.IsShown());
    EXPECT_EQ(bar.TextCoins()->Text(), "1234");
    EXPECT_EQ(bar.TextDiamonds()->Text(), "56");
    Currency().Hide();
    EXPECT_FALSE(bar.IsShown());
}

TEST_F(CurrencyFormTest, AddingAThousandCoinsCountsUpByTwentyOnePerFrame) {
    CurrencyForm& bar = LoadedBar();
    Data().SetCoinCount(0);
    Currency().Show();
    Currency().AddCoins(1000);
    EXPECT_EQ(Data().GetCoinCount(), 1000) << "stored before any frame of the animation";
    EXPECT_EQ(Store().GetInt("CoinCount", -1), 1000);
    EXPECT_EQ(bar.TextCoins()->Text(), "0");
    Currency().Update();
    EXPECT_EQ(bar.TextCoins()->Text(), "21");
    Currency().Update();
    EXPECT_EQ(bar.TextCoins()->Text(), "42");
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
    bar.ReduceDiamonds(4);
    EXPECT_EQ(Data().GetDiamondCount(), 6);
    Currency().Update();
    EXPECT_EQ(bar.TextDiamonds()->Text(), "9") << "a step of 4 / 50 + 1 per frame";
    for (int i = 0; i < 3; ++i) Currency().Update();
    EXPECT_EQ(bar.TextDiamonds()->Text(), "6");
    bar.AddCoins(7);
    EXPECT_EQ(Data().GetCoinCount(), 7);
}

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
    const int start = bar.GetCanvas()->SortingOrder();
    Currency().UpdateDepth(start - 50);
    EXPECT_EQ(bar.GetCanvas()->SortingOrder(), start);
    Currency().UpdateDepth(20407);
    EXPECT_EQ(bar.GetCanvas()->SortingOrder(), 20407);
    Currency().UpdateDepth(105);
    EXPECT_EQ(bar.GetCanvas()->SortingOrder(), 20407);
}

TEST_F(CurrencyFormTest, AddButtonsHideAndOpenTheStoreWithTheirCurrency) {
    CurrencyForm& bar = LoadedBar();
    Currency().Show();
    Currency().ShowAddButton(false);
    EXPECT_FALSE(bar.AddCoinButton()->ActiveSelf());
    EXPECT_FALSE(bar.AddDiamondButton()->ActiveSelf());
    Currency().ShowAddButton(true);
    EXPECT_TRUE(bar.AddCoinButton()->ActiveSelf());

    std::vector<std::any> opened;
    GameEntry::Event().Subscribe(OpenUIFormSuccessEventArgs::EventId(), [&opened](const void*, const GameEventArgs& e) {
        opened.push_back(static_cast<const OpenUIFormSuccessEventArgs&>(e).UserData);
    });
    ASSERT_TRUE(bar.AddDiamondButton()->GetComponent<Button>()->Click());
    EXPECT_FALSE(bar.AddCoinButton()->ActiveSelf());
    EXPECT_FALSE(bar.AddDiamondButton()->ActiveSelf());
    RunFrame();
    RunFrame();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(std::any_cast<CurrencyType>(opened[0]), CurrencyType::Diamond);
    EXPECT_EQ(ButtonTappedCount(), 1);
}

} // namespace
} // namespace Vedevuz
