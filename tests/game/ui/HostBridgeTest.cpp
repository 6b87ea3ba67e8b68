// The host bridge: its calls into the host, the answers by method name, the rewarded video that
// belongs to the offer that asked for it, and the crediting of bought currency packs.
#include "game/ui/UITestFixture.h"

#include "framework/event/EventPool.h"
#include "game/base/events/ProductBoughtArgs.h"
#include "game/base/events/SDKEventArgs.h"
#include "game/base/Global.h"
#include "game/data/DRCurrency.h"
#include "game/host/RecordingHost.h"
#include "game/progress/PersistentDataComponent.h"
#include "game/ui/ActivityHelper.h"
#include "game/ui/HBSDKManager.h"
#include "game/ui/PurchaseCredit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Vedevuz::UITesting {
namespace {

// Puts a recording host in place of the real one and notes who each completion event is addressed
// to. Tests then compare what the bridge told the host with what it told the game.
class HostBridgeTest : public UITestFixture {
protected:
    void SetUp() override {
        UITestFixture::SetUp();
        ActivityHelper::SetCurrentActivity(&m_Host);
        // The sender identifies the offer that asked for the video, so only that pointer is kept.
        m_Token = GameEntry::Event().Subscribe(SDKEventArgs::EventId(), [this](const void* sender, const GameEventArgs&) {
            m_Completions.push_back(sender);
        });
    }
    // Undoes the set-up before the base fixture is torn down. The listener captures this test and
    // the activity points at its member m_Host, so neither may outlive the test.
    void TearDown() override {
        GameEntry::Event().Unsubscribe(SDKEventArgs::EventId(), m_Token);
        ActivityHelper::SetCurrentActivity(nullptr);
        UITestFixture::TearDown();
    }
    HBSDKManager& Bridge() { return GameEntry::SDKManager(); }

    Testing::RecordingHost m_Host;
    // Addresses of offers in order of delivery; they are compared and never dereferenced.
    std::vector<const void*> m_Completions;
    int m_Token = 0;
};

// The bridge keeps a record per event kind. The caller fills its fields first, and SendEvent turns
// the current content into the JSON sent to the host.
TEST_F(HostBridgeTest, TheHostHearsOfTheBridgeOncePerProcessAndEventsCarryTheirRecords) {
    HBSDKManager& bridge = Bridge();
    bridge.WorkStart.entertype = "main";
    bridge.SendEvent(SDKStatisticsEventType::WorkStart);
    bridge.ChallengeCompleteObj.type = 4;
    bridge.SendEvent(SDKStatisticsEventType::ChallengeComplete);
    bridge.SendEvent(15); // outside the catalogue: logged, nothing sent
    bridge.SendEvent(-1);
    // The whole call list is compared, so it also proves that the two event numbers outside the
    // catalogue sent nothing. The first entry has no arguments, hence its trailing space.
    const std::vector<std::string> expected = {"OnSDKManagerCreated ",
                                               R"(SendCustomEvent work_start {"entertype":"main"})",
                                               R"(SendCustomEvent challenge_complete {"type":4})"};
    EXPECT_EQ(m_Host.Calls, expected);
    EXPECT_TRUE(Global::SDKOfflineNotified());

    // A new bridge of the same process does not announce itself again.
    HBSDKManager second;
    // The announcement is remembered in Global and not in the bridge object, so a fresh bridge
    // finds it already made.
    second.Init();
    EXPECT_EQ(m_Host.CallsOf("OnSDKManagerCreated").size(), 1u);
}

// One request can stand at a time, and it is bound to the address of the offer that made it. A
// completion, a failure or that offer's own cancellation ends it; whatever the host answers
// afterwards finds no request and fires no event.
TEST_F(HostBridgeTest, AWatchedVideoReachesOnlyTheOfferThatAskedForItAndOnlyOnce) {
    // Only the addresses of these two variables matter; they stand for two offers.
    int offerA = 0;
    int offerB = 0;
    EXPECT_TRUE(Bridge().ShowRewardVideo(&offerA));
    EXPECT_FALSE(Bridge().ShowRewardVideo(&offerB)) << "a second request while one stands is ignored";
    EXPECT_EQ(m_Host.CallsOf("ShowRewardVideo").size(), 1u);
    Bridge().ReceiveHostMessage("OnRewardVideoCompleted", "");
    Bridge().ReceiveHostMessage("OnRewardVideoCompleted", ""); // a doubled answer
    // Both answers arrive before this frame delivers the event. The single entry therefore shows
    // that the first answer already ended the request, not the later delivery of its event.
    RunFrame();
    EXPECT_EQ(m_Completions, std::vector<const void*>{&offerA});

    // A failure ends the request: a late completion grants nothing.
    EXPECT_TRUE(Bridge().ShowRewardVideo(&offerB));
    Bridge().ReceiveHostMessage("OnVideoFailed", "no fill");
    Bridge().ReceiveHostMessage("OnRewardVideoCompleted", "");
    // So does the offer's closing; another offer's closing does not.
    EXPECT_TRUE(Bridge().ShowRewardVideo(&offerA));
    Bridge().CancelRewardVideo(&offerB);
    EXPECT_TRUE(Bridge().RewardVideoPending());
    Bridge().CancelRewardVideo(&offerA);
    EXPECT_FALSE(Bridge().RewardVideoPending());
    Bridge().ReceiveHostMessage("OnRewardVideoCompleted", "");
    RunFrame();
    // Still the one completion from the start: neither the late answer after the failure nor the
    // one after the cancellation added an entry.
    EXPECT_EQ(m_Completions.size(), 1u);

    ActivityHelper::SetCurrentActivity(nullptr);
    EXPECT_FALSE(HBSDKManager::CanShowRewardVideo());
    EXPECT_FALSE(Bridge().ShowRewardVideo(&offerA)) << "no host, no video";
    EXPECT_FALSE(Bridge().RewardVideoPending());
}

// The return value tells whether the name is known. Names must match in full and in case: a known
// name with letters added and a known name in lower case are both refused.
TEST_F(HostBridgeTest, AnswersAreTakenByNameAndAnUnknownNameIsRefused) {
    EXPECT_TRUE(Bridge().ReceiveHostMessage("OnVideoReady", "x"));
    EXPECT_FALSE(Bridge().ReceiveHostMessage("OnVideoReadyNow", ""));
    EXPECT_FALSE(Bridge().ReceiveHostMessage("onrewardvideocompleted", ""));
}

// A successful purchase yields a game event and a sale record for the host; a failed one yields
// only the game event, with its text passed on.
TEST_F(HostBridgeTest, ABoughtProductIsFiredAndTheSaleCountedWithTheBalancesBeforeItIsCredited) {
    std::vector<std::string> bought;
    // The cast holds because the subscription is for the event id of ProductBoughtArgs.
    const int token = GameEntry::Event().Subscribe(ProductBoughtArgs::EventId(), [&](const void*, const GameEventArgs& e) {
        const auto& args = static_cast<const ProductBoughtArgs&>(e);
        bought.push_back((args.Success ? "ok " : "failed ") + args.EventData);
    });
    // Two different balances, so a record that mixed up coins and diamonds would not match.
    GameEntry::PersistentData().SetCoinCount(40);
    GameEntry::PersistentData().SetDiamondCount(3);
    // Set once for two sales: the type stays in its record and is used again by the second one.
    Bridge().ShoppingTry.type = 2;
    Bridge().ReceiveHostMessage("OnProductBought", R"({"productId":"p"})");
    Bridge().ReceiveHostMessage("OnProductBought", R"({"productId":"p"})"); // no shop_try between: same type
    Bridge().ReceiveHostMessage("OnBoughtFailed", "cancelled");
    // The events are delivered during the frame, so it must run before the listener is removed.
    RunFrame();
    GameEntry::Event().Unsubscribe(ProductBoughtArgs::EventId(), token);
    EXPECT_EQ(bought, (std::vector<std::string>{R"(ok {"productId":"p"})", R"(ok {"productId":"p"})", "failed cancelled"}));
    const std::string sale = R"(SendCustomEvent shop_success {"type":2,"coin":40,"diamond":3})";
    // Three answers but two records, which shows that the failure was not counted as a sale.
    EXPECT_EQ(m_Host.CallsOf("SendCustomEvent"), (std::vector<std::string>{sale, sale}));
}

// Another set of texts for the same parser, with std::string input. 99999999999999 does not fit an
// int and comes back as the largest one, 2147483647.
TEST(HostBridgeInterval, WholeSecondsAreReadTolerantly) {
    const std::vector<std::pair<std::string, std::optional<int>>> cases = {
        {"10800", 10800}, {"12.9", 12}, {" 7 ", 7}, {"3.", 3}, {"0", std::nullopt}, {"0.9", std::nullopt},
        {"-5", std::nullopt}, {"", std::nullopt}, {"abc", std::nullopt}, {"12s", std::nullopt}, {".5", std::nullopt},
        {"1.2.3", std::nullopt}, {"99999999999999", 2147483647},
    };
    for (const auto& [text, seconds] : cases) EXPECT_EQ(HBSDKManager::ParseInterval(text), seconds) << "'" << text << "'";
}

class PurchaseCreditTest : public HostBridgeTest {
protected:
    // Type 0 pays coins and type 1 diamonds. The credited amount is BaseCount plus ExtraCount: 100
    // + 20 = 120 coins for coins_small, 10 + 0 = 10 diamonds for gems_small.
    void SetUp() override {
        HostBridgeTest::SetUp();
        using ShellTesting::Row;
        // Id, ProductId, Type, IconName, Price, BaseCount, ExtraCount, TypeIconName, TagImageName, IsBestSell
        CreateTable<DRCurrency>(Row({"1", "coins_small", "0", "Coin1", "0.99", "100", "20", "Coin", "Tag", "False"}) +
                                Row({"2", "gems_small", "1", "Gem1", "1.99", "10", "0", "Diamond", "Tag", "False"}));
    }
    // The token is also built into the order id: "t1" gives order "order-t1". Calling it twice
    // with the same arguments gives the very same text, as a repeated delivery would.
    static std::string Purchase(const std::string& productId, const std::string& token) {
        return R"({"orderId":"order-)" + token + R"(","productId":")" + productId + R"(","purchaseToken":")" + token +
               R"("})";
    }
    // Runs a frame after the answer so that the balances can be checked straight away.
    void Deliver(const std::string& json) {
        Bridge().ReceiveHostMessage("OnProductBought", json);
        RunFrame();
    }
    int Coins() { return GameEntry::PersistentData().GetCoinCount(); }
    int Diamonds() { return GameEntry::PersistentData().GetDiamondCount(); }
};

// A purchase is recognised by its token or by its order id, and either match is enough to withhold
// the credit. Balances are compared with their values at the start, so the test does not depend on
// what a new save contains.
TEST_F(PurchaseCreditTest, APackIsCreditedOnceAndConsumedAfterItIsCredited) {
    const int coins = Coins();
    const int diamonds = Diamonds();
    Deliver(Purchase("coins_small", "t1"));
    EXPECT_EQ(Coins(), coins + 120);
    Deliver(Purchase("gems_small", "t2"));
    EXPECT_EQ(Diamonds(), diamonds + 10);
    // The same purchase again (the host delivered it twice, or again at the next start).
    Deliver(Purchase("coins_small", "t1"));
    EXPECT_EQ(Coins(), coins + 120);
    // Same order under another token counts as the same purchase too.
    Deliver(R"({"orderId":"order-t2","productId":"gems_small","purchaseToken":"other"})");
    EXPECT_EQ(Diamonds(), diamonds + 10);
    const std::vector<std::string> consumed = m_Host.CallsOf("ConsumePurchase");
    // Four deliveries, four consume calls: a repeat is not credited again, but the host is still
    // told to consume it.
    ASSERT_EQ(consumed.size(), 4u);
    // The host gets back the purchase text exactly as it sent it.
    EXPECT_EQ(consumed[0], "ConsumePurchase " + Purchase("coins_small", "t1"));
    // A missing entry becomes an empty text here, in which "t1" is not found, so it fails the
    // check instead of throwing.
    EXPECT_NE(GameEntry::PersistentData().GetStringValue(PurchaseCredit::kCreditedKey).value_or("").find("t1"),
              std::string::npos)
        << "the credited purchases are kept in the save";
}

// The four inputs fail at different stages: cut-off JSON, JSON that is not an object, an object
// without a product id, and a well-formed purchase of a product that has no row in the table.
TEST_F(PurchaseCreditTest, AnUnreadableOrUnknownPurchaseCreditsAndConsumesNothing) {
    const int coins = Coins();
    const int diamonds = Diamonds();
    for (const std::string& json : {std::string(R"({"productId": )"), std::string("[]"), std::string(R"({"orderId":"x"})"),
                                    Purchase("coins_huge", "t9")})
        Deliver(json);
    EXPECT_EQ(Coins(), coins);
    EXPECT_EQ(Diamonds(), diamonds);
    EXPECT_TRUE(m_Host.CallsOf("ConsumePurchase").empty());
    // Nothing is noted as credited either, so these deliveries leave no trace that could block a
    // later credit.
    EXPECT_FALSE(GameEntry::PersistentData().GetStringValue(PurchaseCredit::kCreditedKey).has_value());
}

} // namespace
} // namespace Vedevuz::UITesting
