// The currency store: the packs of one currency in table order, a row's texts (price, amount,
// bonus and its share, best-seller mark), a list of 200 packs that builds only the rows in view
// however far it scrolls, and a purchase: asked of the host with its statistic, credited once by
// the process-wide handler (also after the store closed), a tip without a host.
#include "InLevelFormsFixture.h"

#include "engine/ui/ScrollRect.h"
#include "engine/ui/TextComponents.h"
#include "game/data/DRCurrency.h"
#include "game/host/RecordingHost.h"
#include "game/progress/GameCurrencyComponent.h"
#include "game/progress/PersistentDataComponent.h"
#include "game/screens/CurrencyForm.h"
#include "game/screens/CurrencyItem.h"
#include "game/screens/StoreForm.h"

namespace Vedevuz::UITesting {
namespace {

using ShellTesting::Row;
using Testing::RecordingHost;

// Fills a small currency table, opens the store for one currency and compares the rows it builds
// with the packs behind them. Purchases start as a tap on a row and reach the recording host. The
// answer comes back as a host message to the SDK manager, which ends in the stored coin count
// whether or not the store is open. The fixture's host is the current activity unless a test takes
// it away, and the store's currency is fixed by the argument it is opened with.
std::string Pack(int id, int type, const std::string& price, int base, int extra, bool best = false) {
    // The product id is derived from the row id, so pack 151 is bought as "pack.151"; the purchase
    // tests rely on this. The sprite, icon and tag names are the same for each pack.
    return Row({std::to_string(id), "pack." + std::to_string(id), std::to_string(type), "Store_Coins_1", price,
                std::to_string(base), std::to_string(extra), "Icon_Coin", "Tag_Bonus", best ? "True" : "False"});
}

class StoreFormTest : public InLevelFormsFixture {
protected:
    // The base fixture is set up first, then the form assets, table and texts are added, all
    // before a test opens the store.
    void SetUp() override {
        InLevelFormsFixture::SetUp();
        for (const char* asset : {"StoreForm", "TipMessageForm"})
            WriteAsset(AssetUtility::GetUIFormAsset(asset), ShippedAsset(std::string("UI/UIForms/") + asset + ".prefab"));
        // The two currencies alternate on purpose: packs 1 and 3 are coins (type 0), packs 2 and 4
        // diamonds (type 1). A store that skipped the filter or changed the order would show other
        // ids. Pack 4 has a base amount of 0, which would be the divisor of its bonus share.
        CreateTable<DRCurrency>(Pack(1, 0, "1.99", 2000, 100) + Pack(2, 1, "4.99", 280, 28, true) +
                                Pack(3, 0, "1234.5", 6000, 600, true) + Pack(4, 1, "0.99", 0, 5));
        // The bracketed part is the slot for the number and the rest is literal, so 4.99 becomes
        // "$4.99".
        GameEntry::Localization().AddRawString("Store_Price", "${[Decimal]}");
        GameEntry::Localization().AddRawString("Store_BaseCount", "{[Int]}");
        GameEntry::Localization().AddRawString("Store_ExtraCount", "+{[Int]} bonus");
        GameEntry::Localization().AddRawString("Store_Tag", "+{[Decimal]}%");
        GameEntry::Localization().AddRawString("Title_Currency_Coin", "Coin Shop");
        GameEntry::Localization().AddRawString("Title_Currency_Diamond", "Diamond Shop");
        GameEntry::Localization().AddRawString("Tips_StoreUnavailable", "The store is closed");
        // The activity is handed over as a pointer to a member of this fixture, so it is valid
        // only as long as the running test.
        ActivityHelper::SetCurrentActivity(&m_Host);
    }

    StoreForm* OpenStore(CurrencyType type) { return Open<StoreForm>(UIFormId::StoreForm, type); }
    // Gives null both when the list has no row built for the index and when the row lacks the
    // component. The index counts the packs of the opened currency, not the rows of the table.
    static CurrencyItem* RowItem(StoreForm& store, int index) {
        GameObject* row = store.ScrollView().RowForIndex(index);
        return row != nullptr ? row->GetComponent<CurrencyItem>() : nullptr;
    }
    static std::string Text(const UIText* text) { return text != nullptr ? text->Text() : "(none)"; }
    static PersistentDataComponent& Data() { return GameEntry::PersistentData(); }
    static HBSDKManager& SDK() { return GameEntry::SDKManager(); }
    // Clicks the real button instead of calling a handler, so the wiring of the row is tested too.
    // The item and its button must exist, as nothing here checks for null.
    void Tap(CurrencyItem& item) {
        item.Owner().FindIncludingInactive(CurrencyItem::kBuyButtonPath)->GetComponent<Button>()->Click();
    }

    RecordingHost m_Host;
};

TEST_F(StoreFormTest, ListsThePacksOfItsCurrencyInTableOrderWithTheirTexts) {
    StoreForm* store = OpenStore(CurrencyType::Diamond);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(Text(store->Title()), "Diamond Shop");
    ASSERT_EQ(store->Currencies().size(), 2u);
    // List index 0 is pack 2, the first diamond pack, and index 1 is pack 4; the coin packs
    // between them are left out.
    EXPECT_EQ(store->Currencies()[0]->Id(), 2);
    EXPECT_EQ(store->Currencies()[1]->Id(), 4);
    CurrencyItem* first = RowItem(*store, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Text(first->TxtPrice), "$4.99");
    EXPECT_EQ(Text(first->TxtBaseCount), "280");
    EXPECT_EQ(Text(first->TxtExtraCount), "+28 bonus");
    // 28 extra on a base of 280 is a share of 0.1, shown as 10%.
    EXPECT_EQ(Text(first->TxtTag), "+10%");
    EXPECT_TRUE(first->ImgBestSell->Owner().ActiveSelf());
    EXPECT_EQ(first->ImgItem->SpriteName(), AssetUtility::GetGeneralUIAsset("Store_Coins_1"));
    CurrencyItem* second = RowItem(*store, 1);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(Text(second->TxtTag), "+0%") << "a pack without an amount has no bonus share";
    EXPECT_FALSE(second->ImgBestSell->Owner().ActiveSelf());
    // The decimal format drops a leading zero, so 0.99 reads ".99" after the dollar sign.
    EXPECT_EQ(Text(second->TxtPrice), "$.99");

    // The currency is chosen at opening, so the store is closed and a frame run before it is
    // opened again for coins.
    store->Close(true);
    RunFrame();
    store = OpenStore(CurrencyType::Coin);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(Text(store->Title()), "Coin Shop");
    ASSERT_NE(RowItem(*store, 1), nullptr);
    // Pack 3 is the second coin pack and therefore index 1. Its price of 1234.5 gets a thousands
    // separator and no padding zero.
    EXPECT_EQ(Text(RowItem(*store, 1)->TxtPrice), "$1,234.5");
}

TEST(CurrencyItemBonus, TheShareIsRoundedToTwoDecimalsAndZeroWithoutAnAmount) {
    struct Case {
        int Base, Extra, Percent;
    };
    // The share is rounded as a fraction and then shown in percent: 1 of 8 is 0.125, rounded to
    // 0.13, so 13; 1 of 200 is 0.005, rounded to 0.01, so 1. Halves go up. A base of 0 gives 0
    // whatever the extra is.
    for (const Case& c : {Case{2000, 100, 5}, Case{13000, 2600, 20}, Case{3, 1, 33}, Case{8, 1, 13}, Case{200, 1, 1},
                          Case{0, 5, 0}, Case{0, 0, 0}, Case{100, 0, 0}})
        EXPECT_EQ(CurrencyItem::BonusPercent(c.Base, c.Extra), c.Percent) << c.Base << " + " << c.Extra;
}

TEST_F(StoreFormTest, TwoHundredPacksBuildOnlyTheRowsInViewWhereverTheListScrolls) {
    std::string rows;
    // The base amount is ten times the id, so a row's text alone tells which pack it was filled
    // from.
    for (int id = 1; id <= 200; ++id) rows += Pack(id, 0, "1.99", id * 10, id);
    CreateTable<DRCurrency>(rows);
    StoreForm* store = OpenStore(CurrencyType::Coin);
    ASSERT_NE(store, nullptr);
    RecycledList& list = store->ScrollView();
    ASSERT_EQ(list.Count(), 200);
    // Three rows of 490 units fill the view of 1470 exactly; the limit of 5 leaves room for two
    // more at the edges. The size is kept to compare with after each scroll.
    const int pool = list.PoolSize();
    EXPECT_LE(pool, 5) << "a 1470-unit view of 490-unit rows";
    EXPECT_EQ(list.RowsBuilt(), pool);
    ASSERT_NE(RowItem(*store, 0), nullptr);
    EXPECT_EQ(RowItem(*store, 0)->TxtBaseCount->Text(), "10");

    // The jumps go forward and back and are longer than the pool, so the rows must be filled anew.
    // 197 is the last index that can stand at the top, as rows 197, 198 and 199 then fill the
    // view.
    for (int index : {57, 120, 197, 3}) {
        SCOPED_TRACE(index);
        list.ScrollToIndex(index);
        EXPECT_EQ(list.FirstShown(), index);
        CurrencyItem* item = RowItem(*store, index);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->Currency()->Id(), index + 1) << "the pooled row shows the pack of its index";
        EXPECT_EQ(item->TxtBaseCount->Text(), std::to_string((index + 1) * 10));
        EXPECT_EQ(list.RowsBuilt(), pool) << "no row is made by scrolling";
    }
    // A tap on a recycled row buys the pack it shows now.
    list.ScrollToIndex(150);
    Tap(*RowItem(*store, 150));
    // Ids start at 1 and indices at 0, so index 150 is pack 151.
    EXPECT_EQ(m_Host.CallsOf("BuyProduct"), std::vector<std::string>{"BuyProduct pack.151"});
}

TEST_F(StoreFormTest, ABuyAsksTheHostAndTheProcessWideHandlerCreditsItOnceEvenAfterTheStoreClosed) {
    // Starting from zero makes the final count equal to what was credited.
    Data().SetCoinCount(0);
    StoreForm* store = OpenStore(CurrencyType::Coin);
    ASSERT_NE(store, nullptr);
    const int taps = ButtonTappedCount();
    Tap(*RowItem(*store, 0));
    Frames(1);
    EXPECT_EQ(ButtonTappedCount(), taps + 1);
    EXPECT_EQ(m_Host.CallsOf("BuyProduct"), std::vector<std::string>{"BuyProduct pack.1"});
    const auto tries = m_Host.CallsOf("SendCustomEvent");
    ASSERT_FALSE(tries.empty());
    // Only the latest event is compared, so others sent earlier do not matter. The statistic gives
    // coins the type 1, while the table column for them holds 0.
    EXPECT_EQ(tries.back(), "SendCustomEvent shop_try {\"type\":1}");

    // The answer comes after the store closed: nothing is lost, nothing is credited twice.
    store->Close(true);
    RunFrame();
    const std::string purchase = R"({"orderId":"o-1","productId":"pack.1","purchaseToken":"t-1"})";
    SDK().ReceiveHostMessage("OnProductBought", purchase);
    Frames(3);
    // Pack 1 credits its base and its extra together: 2000 + 100.
    EXPECT_EQ(Data().GetCoinCount(), 2100);
    EXPECT_EQ(m_Host.CallsOf("ConsumePurchase").size(), 1u);

    // While the store is open a purchase is credited once too (the store does not add its own).
    store = OpenStore(CurrencyType::Coin);
    ASSERT_NE(store, nullptr);
    SDK().ReceiveHostMessage("OnProductBought", R"({"orderId":"o-2","productId":"pack.3","purchaseToken":"t-2"})");
    Frames(3);
    // Pack 3 adds 6000 + 600 to the earlier 2100. A second credit by the open store would give
    // 15300 instead of 8700.
    EXPECT_EQ(Data().GetCoinCount(), 2100 + 6600);
}

TEST_F(StoreFormTest, WithoutAHostABuyShowsATipAndAsksNothing) {
    // Takes back the activity set in SetUp, before the store opens.
    ActivityHelper::SetCurrentActivity(nullptr);
    StoreForm* store = OpenStore(CurrencyType::Diamond);
    ASSERT_NE(store, nullptr);
    // The collector has to exist before the tap to catch the line that the tap logs.
    const LogCollector log;
    Tap(*RowItem(*store, 0));
    Frames(2);
    EXPECT_TRUE(UIExtension::IsUIFormOpenOrLoading(UI(), UIFormId::TipMessageForm));
    EXPECT_TRUE(log.Contains("no host activity sells products"));
    // The host object still exists and would record a call, so an empty list shows that nothing
    // reached it.
    EXPECT_TRUE(m_Host.Calls.empty());
}

TEST_F(StoreFormTest, ClosingShowsTheBarsBuyButtonsAgainAndEmptiesTheList) {
    // Hides the buttons first; otherwise the last check would pass even if closing did nothing.
    GameEntry::GameCurrency().ShowAddButton(false);
    StoreForm* store = OpenStore(CurrencyType::Coin);
    ASSERT_NE(store, nullptr);
    // Proves that the list had a row, so the count of 0 after closing is a real change.
    ASSERT_NE(store->ScrollView().RowForIndex(0), nullptr);
    ButtonAt(*store, "Panel_Store/Button_Back")->Click();
    Frames(2);
    EXPECT_FALSE(store->Available());
    EXPECT_EQ(store->ScrollView().Count(), 0);
    Frames(2);
    // The cast gives null both for a missing bar and for a form of another type, and the assertion
    // stops the test in either case.
    auto* bar = dynamic_cast<CurrencyForm*>(GameEntry::GameCurrency().GetCurrencyForm());
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->AddCoinButton()->ActiveSelf());
}

} // namespace
} // namespace Vedevuz::UITesting
