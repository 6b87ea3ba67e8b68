// The balance operation: stored balance, queued currency event, sounds, the count animation
// step and its end.
#include "game/base/events/CurrencyOperateEventArgs.h"
#include "game/data/DRSound.h"
#include "game/progress/GameCurrencyComponent.h"
#include "game/progress/PersistentDataComponent.h"
#include "game/shell/GameContextFixture.h"
#include "game/shell/TableRows.h"

#include <gtest/gtest.h>

#include <limits>

namespace Vedevuz {
namespace {

using Operate = CurrencyBalance::Operate;
using ShellTesting::Row;

// A balance operation stores the new balance at once, queues a currency event and starts a count
// animation that Tick moves towards that balance. The stored value is thus ahead of the shown one
// until the animation ends. The fixture supplies the two gain sounds and records each event with
// its sender and the coins stored when it arrives. Events and sounds show up only after frames
// have run, so tests check the balance first and the recorded effects later.
class CurrencyBalanceTest : public ShellTesting::GameContextFixture {
protected:
    void SetUp() override {
        // The base set-up comes first, since the tables, assets and event subscription below
        // belong to the game context.
        GameContextFixture::SetUp();
        CreateTable<DRSound>(Row({"34", "coin got", "CoinGot", "0", "False", "1", "0", "100"}) +
                             Row({"35", "diamond got", "DiamondGot", "0", "False", "1", "0", "100"}));
        WriteAsset(AssetUtility::GetSoundAsset("CoinGot"), "coin");
        WriteAsset(AssetUtility::GetSoundAsset("DiamondGot"), "diamond");
        m_Token = GameEntry::Event().Subscribe(CurrencyOperateEventArgs::EventId(),
                                               [this](const void* sender, const GameEventArgs& e) {
                                                   const auto& args = static_cast<const CurrencyOperateEventArgs&>(e);
                                                   // The coin balance is read inside the handler, which
                                                   // lets a test prove that the balance was stored
                                                   // before listeners were told.
                                                   m_Events.push_back({sender, args.CurrencyType, Data().GetCoinCount()});
                                               });
    }

    PersistentDataComponent& Data() { return GameEntry::PersistentData(); }
    GameCurrencyComponent& Currency() { return GameEntry::GameCurrency(); }
    CurrencyBalance& Balance() { return Currency().Balance(); }

    // Delivers the queued events and completes the sound loads.
    std::vector<std::string> PlayedAfterFrames() {
        RunFrame();
        RunFrame();
        // The list is returned by value, so frames run later do not change a result a test already
        // holds.
        return *m_PlayedSounds;
    }

    struct Seen {
        const void* Sender;
        CurrencyType Type;
        int CoinsWhenHandled;
    };
    std::vector<Seen> m_Events;
    int m_Token = 0;
};

TEST_F(CurrencyBalanceTest, OneStepPerFrameIsTheCountOverFiftyPlusOne) {
    EXPECT_EQ(CurrencyBalance::FixedStepsPerSecond(), 50);
    // Integer division drops the fraction towards zero: -5 / 50 is 0 and gives step 1, -50 gives
    // -1 + 1 = 0, and -120 gives -2 + 1 = -1.
    const std::pair<int, int> cases[] = {{1000, 21}, {0, 1}, {49, 1}, {50, 2}, {-5, 1}, {-50, 0}, {-120, -1}};
    for (const auto& [count, speed] : cases) {
        // The balance adds up from case to case, but the step depends on the count of the latest
        // call only.
        Currency().AddCoins(count);
        EXPECT_EQ(Balance().GetSpeed(), speed) << count;
    }
}

TEST_F(CurrencyBalanceTest, AddingZeroStoresTheSameBalanceFiresAndIsSilent) {
    Data().SetCoinCount(30);
    Currency().AddCoins(0);
    EXPECT_EQ(Data().GetCoinCount(), 30);
    EXPECT_EQ(Store().GetInt("CoinCount", -1), 30);
    EXPECT_TRUE(m_Events.empty()) << "the event is queued, not delivered inside the call";
    // This call also runs the frames that deliver the event, so it has to come before the check on
    // m_Events.
    EXPECT_TRUE(PlayedAfterFrames().empty());
    ASSERT_EQ(m_Events.size(), 1u);
    EXPECT_EQ(m_Events[0].Type, CurrencyType::Coin);
    // Listeners see the component as the sender, not the balance object inside it.
    EXPECT_EQ(m_Events[0].Sender, &Currency());
}

TEST_F(CurrencyBalanceTest, ReducingBelowZeroIsStoredAsIs) {
    Data().SetCoinCount(30);
    Currency().ReduceCoins(50);
    // Nothing stops at zero here: 30 - 50 is kept as -20. Code that must not overspend has to
    // compare the balance beforehand.
    EXPECT_EQ(Data().GetCoinCount(), -20);
    EXPECT_EQ(Store().GetInt("CoinCount", 0), -20);
    EXPECT_TRUE(PlayedAfterFrames().empty());
}

TEST_F(CurrencyBalanceTest, ReducingDiamondsByANegativeCountAddsThemAndShowsAtOnce) {
    Data().SetDiamondCount(10);
    std::vector<int> shown;
    Balance().SetShownCountListener([&shown](CurrencyType type, int count) {
        EXPECT_EQ(type, CurrencyType::Diamond);
        shown.push_back(count);
    });
    Currency().ReduceDiamonds(-5);
    EXPECT_EQ(Data().GetDiamondCount(), 15);
    // The direction follows the method called and not the sign of the change, so this run counts
    // as reducing although its target is higher. The sound follows the actual gain.
    EXPECT_EQ(Balance().GetOperate(), Operate::Reducing);
    EXPECT_EQ(Balance().GetCurrentCount(), 10);
    EXPECT_EQ(Balance().GetFinalCount(), 15);

    // A reducing run ends once the count is no longer above its target. With 10 against 15 that
    // holds from the start, so one tick lands on 15.
    Balance().Tick();
    EXPECT_EQ(Balance().GetCurrentCount(), 15);
    EXPECT_EQ(Balance().GetOperate(), Operate::None);
    EXPECT_EQ(shown, std::vector<int>{15});

    const auto played = PlayedAfterFrames();
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0], AssetUtility::GetSoundAsset("DiamondGot"));
    ASSERT_EQ(m_Events.size(), 1u);
    EXPECT_EQ(m_Events[0].Type, CurrencyType::Diamond);
}

TEST_F(CurrencyBalanceTest, AddingAThousandCoinsCountsUpByTwentyOneAndStopsOnTheBalance) {
    Currency().AddCoins(1000);
    EXPECT_EQ(Data().GetCoinCount(), 1000) << "stored before any frame of the animation";
    std::vector<int> shown;
    Balance().SetShownCountListener([&shown](CurrencyType, int count) { shown.push_back(count); });
    // 47 steps of 21 make 987, the last value still below 1000.
    for (int frame = 1; frame <= 47; ++frame) {
        Balance().Tick();
        ASSERT_EQ(Balance().GetCurrentCount(), 21 * frame) << frame;
        ASSERT_EQ(Balance().GetOperate(), Operate::Increasing) << frame;
    }
    Balance().Tick(); // 48 x 21 = 1008 passes the balance
    EXPECT_EQ(Balance().GetCurrentCount(), 1000);
    EXPECT_EQ(Balance().GetOperate(), Operate::None);
    Balance().Tick(); // nothing more happens
    // The listener was called once for each of the 48 moving ticks and not for the idle one after
    // them.
    EXPECT_EQ(shown.size(), 48u);
    EXPECT_EQ(shown.back(), 1000);

    const auto played = PlayedAfterFrames();
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0], AssetUtility::GetSoundAsset("CoinGot"));
    ASSERT_EQ(m_Events.size(), 1u);
    EXPECT_EQ(m_Events[0].CoinsWhenHandled, 1000) << "listeners see the stored balance";
}

TEST_F(CurrencyBalanceTest, ReducingCountsDownAndStopsOnTheBalance) {
    Data().SetCoinCount(1000);
    Currency().ReduceCoins(100); // step 100 / 50 + 1 = 3
    std::vector<int> counts;
    // The bound of 100 ends the loop if the animation never stops; the size check below then fails
    // instead of the test hanging.
    while (Balance().GetOperate() != Operate::None && counts.size() < 100) {
        Balance().Tick();
        counts.push_back(Balance().GetCurrentCount());
    }
    ASSERT_EQ(counts.size(), 34u); // 33 steps of 3 reach 901, the 34th passes 900
    EXPECT_EQ(counts.front(), 997);
    EXPECT_EQ(counts[32], 901);
    // The last step would give 901 - 3 = 898, so the count is set to the balance instead of
    // passing it.
    EXPECT_EQ(counts.back(), 900);
    EXPECT_TRUE(PlayedAfterFrames().empty());
}

TEST_F(CurrencyBalanceTest, AddingDiamondsPlaysTheDiamondSoundAndFiresForDiamonds) {
    Currency().AddDiamonds(3);
    EXPECT_EQ(Data().GetDiamondCount(), 3);
    EXPECT_EQ(Data().GetCoinCount(), 0);
    const auto played = PlayedAfterFrames();
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0], AssetUtility::GetSoundAsset("DiamondGot"));
    ASSERT_EQ(m_Events.size(), 1u);
    EXPECT_EQ(m_Events[0].Type, CurrencyType::Diamond);
}

TEST_F(CurrencyBalanceTest, ANewOperationReplacesTheRunningAnimation) {
    Currency().AddCoins(1000);
    Balance().Tick();
    // The coin animation is dropped at 21. Only the display is cut short, because the 1000 coins
    // were stored by the first call.
    Currency().AddDiamonds(10);
    EXPECT_EQ(Balance().GetOperateCurrencyType(), CurrencyType::Diamond);
    // The new run starts from the old diamond balance and takes nothing over from the coin count.
    EXPECT_EQ(Balance().GetCurrentCount(), 0);
    EXPECT_EQ(Balance().GetFinalCount(), 10);
    EXPECT_EQ(Data().GetCoinCount(), 1000);
    RunFrame();
    // Replacing the animation does not withdraw the event already queued for the coins.
    EXPECT_EQ(m_Events.size(), 2u);
}

TEST_F(CurrencyBalanceTest, ABalanceBeyondTheIntegerRangeSaturatesInsteadOfWrapping) {
    const int max = std::numeric_limits<int>::max();
    Data().SetCoinCount(max - 5);
    Currency().AddCoins(10);
    EXPECT_EQ(Data().GetCoinCount(), max);
    // The step is 10 / 50 + 1 = 1, so five ticks reach the maximum. The shown count must not step
    // past it either, as signed overflow is undefined.
    for (int frame = 0; frame < 10 && Balance().GetOperate() != Operate::None; ++frame) Balance().Tick();
    EXPECT_EQ(Balance().GetOperate(), Operate::None);
    EXPECT_EQ(Balance().GetCurrentCount(), max);

    Data().SetDiamondCount(std::numeric_limits<int>::min() + 1);
    Currency().ReduceDiamonds(5);
    // One above the minimum less 5 would wrap round to a large positive balance, so it stops at
    // the minimum.
    EXPECT_EQ(Data().GetDiamondCount(), std::numeric_limits<int>::min());
}

TEST_F(CurrencyBalanceTest, AQuietCreditStoresTheGainAtOnceAndItsEffectPlaysOnlyWhenAsked) {
    Data().SetCoinCount(100);
    Data().SetDiamondCount(10);
    Currency().CreditQuietly(CurrencyType::Coin, 60);
    Currency().CreditQuietly(CurrencyType::Diamond, 5);
    EXPECT_EQ(Data().GetCoinCount(), 160) << "stored in the same frame";
    EXPECT_EQ(Data().GetDiamondCount(), 15);
    EXPECT_TRUE(PlayedAfterFrames().empty()) << "no sound with the credit";
    EXPECT_EQ(m_Events.size(), 2u) << "the currency event still goes out";
    // Unlike AddCoins, which accepts a negative count, a quiet credit ignores one and leaves the
    // balance alone.
    Currency().CreditQuietly(CurrencyType::Coin, -5);
    EXPECT_EQ(Data().GetCoinCount(), 160) << "a negative credit is refused";
    Currency().PlayGainEffect(CurrencyType::Diamond);
    // Exactly one sound in the list also proves that neither credit played one late.
    EXPECT_EQ(PlayedAfterFrames(), std::vector<std::string>{AssetUtility::GetSoundAsset("DiamondGot")});
}

} // namespace
} // namespace Vedevuz
