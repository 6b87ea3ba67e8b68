// The burger shop: its pages filled over the frames after the opening, each entry's marks and
// buttons from the scene and item locks, purchases by coins and diamonds (refused without enough
// or without a price), the video unlock of ingredients and decorations (only the shop's own
// video, none after closing), using a bun or a decoration, items won through a target, badges.
#include "InLevelFormsFixture.h"

#include "engine/ui/ScrollRect.h"
#include "framework/ui/UIFormEvents.h"
#include "game/data/DRDecoration.h"
#include "game/data/DRMaterail.h"
#include "game/data/DRScene.h"
#include "game/data/DRTarget.h"
#include "game/host/RecordingHost.h"
#include "game/progress/PersistentDataComponent.h"
#include "game/screens/BurgerItem.h"
#include "game/screens/BurgerShopForm.h"
#include "game/screens/DecorationItem.h"

#include <algorithm>

namespace Vedevuz::UITesting {
namespace {

using ShellTesting::Row;
using Testing::RecordingHost;

std::string Ingredient(int id, int type, int level, int unLockType, const std::string& value) {
    // A bun, type 0, has two pictures in one cell, such as "Top101,Bottom101"; the other types
    // have a single one.
    const std::string image = type == 0 ? "Top" + std::to_string(id) + ",Bottom" + std::to_string(id) : "Image" + std::to_string(id);
    // The level is the scene the ingredient belongs to, and an entry of a locked scene cannot be
    // bought. The "10" after it is the score that the entry shows as "+10 points".
    return Row({std::to_string(id), std::to_string(type), "Name_" + std::to_string(id), "Func", "Desc", image, std::to_string(level),
                "10", "0", "1", std::to_string(unLockType), value});
}

std::string Decoration(int id, int type, const std::string& score, int unLockType, const std::string& value) {
    // The score is passed as text because its meaning varies with the type: belts and flags hold a
    // share such as 0.05, packages whole points such as 3.0.
    return Row({std::to_string(id), std::to_string(type), "Deco_" + std::to_string(id), "Func", "Desc", "Image", "1", score,
                std::to_string(unLockType), value, "1.0"});
}

// Opens the real shop form over small tables and drives it through its click handlers and frames.
// The recorded form openings tell which tip or unlock form followed a click.
class BurgerShopFormTest : public InLevelFormsFixture {
protected:
    void SetUp() override {
        InLevelFormsFixture::SetUp();
        // The shop and the tip are built from the shipped prefabs, so the page and button objects
        // the tests look up are those of the real layout.
        for (const char* asset : {"BurgerShopForm", "TipMessageForm"})
            WriteAsset(AssetUtility::GetUIFormAsset(asset), ShippedAsset(std::string("UI/UIForms/") + asset + ".prefab"));
        CreateTable<DRScene>(ShellTesting::SceneRow(1) + ShellTesting::SceneRow(2, "2.0", 60, 1));
        // Target 103 opens ingredient 10104 (reward type 3) and target 104 opens decoration 3002
        // (reward type 4). Those two rows name the same targets as their unlock value, so both
        // sides must agree.
        CreateTable<DRTarget>(Row({"103", "1", "Reward_Gift", "0,950", "3,10104", "1", "0"}) +
                              Row({"104", "1", "Reward_Gift", "0,990", "4,3002", "1", "0"}));
        // Three buns, five main ingredients, one auxiliary and one flavour, ten in all. 10103 is
        // the only one of scene 2, which stays locked, and 10102 is a coin item without a price.
        CreateTable<DRMaterail>(Ingredient(101, 0, 1, 0, "") + Ingredient(201, 0, 1, 1, "60") + Ingredient(301, 0, 1, 2, "30") +
                                Ingredient(10101, 1, 1, 1, "150") + Ingredient(10102, 1, 1, 1, "") +
                                Ingredient(10103, 1, 2, 1, "10") + Ingredient(10104, 1, 1, 3, "103") +
                                Ingredient(10105, 1, 1, 4, "") + Ingredient(20101, 2, 1, 0, "") + Ingredient(20301, 3, 1, 0, ""));
        // Two belts, two packages and three flags, with at least one of each unlock kind among
        // them: open, coins, diamonds, target and video.
        CreateTable<DRDecoration>(Decoration(1001, 1, "0.0", 0, "") + Decoration(1002, 1, "0.05", 1, "1000") +
                                  Decoration(2001, 2, "0.0", 0, "") + Decoration(2003, 2, "3.0", 4, "") +
                                  Decoration(3001, 3, "0.0", 0, "") + Decoration(3002, 3, "0.29", 3, "104") +
                                  Decoration(3004, 3, "0.15", 2, "120"));
        // The entries build their score line from this pattern, which is why the expected texts
        // read "+10 points".
        GameEntry::Localization().AddRawString("Func", "+{[Int]} points");
        GameEntry::Localization().AddRawString("Tips_NotEnoughCoins", "Not enough coins");
        GameEntry::Localization().AddRawString("Tips_NotEnoughDiamonds", "Not enough diamonds");
        // A bun and a belt are put in use from the start, but no package or flag, so open entries
        // of both kinds, in use and not, can be seen.
        Data().SetUsedHamburgTop(101);
        Data().SetUsedDecoration(DecorationType::Conveyor, 1001);
        Data().SetCoinCount(0);
        Data().SetDiamondCount(0);
        ActivityHelper::SetCurrentActivity(&m_Host);
        // Collects the asset name of each form when its opening succeeds, not when it is
        // requested. A count is therefore right only after some frames have passed since the
        // click.
        GameEntry::Event().Subscribe(OpenUIFormSuccessEventArgs::EventId(), [this](const void*, const GameEventArgs& e) {
            const auto& opened = static_cast<const OpenUIFormSuccessEventArgs&>(e);
            m_Opened.push_back(opened.UIFormAssetName);
        });
    }

    // Opens the shop and runs the frames of its loading routine.
    BurgerShopForm* OpenShop() {
        BurgerShopForm* shop = Open<BurgerShopForm>(UIFormId::BurgerShopForm);
        if (shop == nullptr) return nullptr;
        FramesUntil([shop] { return shop->Loaded(); }, 10);
        return shop->Loaded() ? shop : nullptr;
    }
    // A missing object counts as hidden, so a mark that an entry does not have reads as 0.
    static bool Shown(const GameObject* object) { return object != nullptr && object->ActiveSelf(); }
    static PersistentDataComponent& Data() { return GameEntry::PersistentData(); }
    static HBSDKManager& SDK() { return GameEntry::SDKManager(); }
    // Counts openings since the start of the test. A tip that has closed again still counts, so a
    // second refusal brings the number to 2.
    int TipsOpened() const {
        return static_cast<int>(std::count(m_Opened.begin(), m_Opened.end(), AssetUtility::GetUIFormAsset("TipMessageForm")));
    }
    int UnlockFormsOpened() const {
        return static_cast<int>(std::count(m_Opened.begin(), m_Opened.end(), AssetUtility::GetUIFormAsset("ItemUnlockForm")));
    }
    // "stage lock, target mark, owned, use, ad, coin, diamond" as 0/1.
    static std::string Marks(const MaterialItem& item) {
        // The order of the objects is the order of the digits: "0000010" is an entry with nothing
        // but its coin button, "0010000" one that is only marked as owned.
        std::string marks;
        for (const GameObject* o : {item.m_ImgStageLock, item.m_ImgLocked, item.m_ImgOwned, item.m_BtnUse, item.m_BtnAdBuy,
                                    item.m_BtnCoinBuy, item.m_BtnDiamonBuy})
            marks += Shown(o) ? '1' : '0';
        return marks;
    }

    RecordingHost m_Host;
    std::vector<std::string> m_Opened;
};

TEST_F(BurgerShopFormTest, ThePagesFillOneClassPerFrameAndKeepTheirEntriesBetweenOpenings) {
    // Opened without OpenShop(), which would run the frames of the filling and hide the state in
    // between.
    BurgerShopForm* shop = Open<BurgerShopForm>(UIFormId::BurgerShopForm);
    ASSERT_NE(shop, nullptr);
    EXPECT_FALSE(shop->Loaded());
    EXPECT_NE(shop->ItemOf(10101), nullptr) << "the main class comes first";
    EXPECT_EQ(shop->ItemOf(101), nullptr) << "the buns come later";
    EXPECT_TRUE(shop->CachedDecorationItems().empty()) << "the decorations come last";
    // Gives the number of frames that were needed, which is then held between one class per frame
    // and a small allowance.
    const int frames = FramesUntil([shop] { return shop->Loaded(); }, 10);
    EXPECT_GE(frames, 3) << "one class per frame";
    EXPECT_LE(frames, 5);
    EXPECT_EQ(shop->CachedItems().size(), 10u);
    EXPECT_EQ(shop->CachedDecorationItems().size(), 7u);
    // The pages that are not in front are inactive, so an ordinary search would miss them.
    const auto contentOf = [shop](const char* page) {
        return shop->Object().FindIncludingInactive(page)->GetComponent<ScrollRect>()->Content();
    };
    EXPECT_EQ(shop->ItemOf(101)->Owner().Parent(), contentOf(BurgerShopForm::kEmbryoPage));
    EXPECT_EQ(shop->ItemOf(10101)->Owner().Parent(), contentOf(BurgerShopForm::kMainPage));
    EXPECT_EQ(shop->ItemOf(20101)->Owner().Parent(), contentOf(BurgerShopForm::kAuxiliaryPage));
    EXPECT_EQ(shop->ItemOf(20301)->Owner().Parent(), contentOf(BurgerShopForm::kFlavourPage));
    EXPECT_EQ(shop->DecorationOf(3004)->Owner().Parent(), contentOf(BurgerShopForm::kDecorationPage));
    EXPECT_EQ(shop->ItemOf(10101)->m_Score->Text(), "+10 points");
    EXPECT_EQ(shop->DecorationOf(1002)->m_Score->Text(), "+5 points") << "a belt's share in whole per cent";
    // As a float 0.29 lies slightly below its decimal value, so cutting off the hundredfold could
    // give 28; the share has to be rounded.
    EXPECT_EQ(shop->DecorationOf(3002)->m_Score->Text(), "+29 points") << "a float share of 0.29 is 29, not 28";
    EXPECT_EQ(shop->DecorationOf(2003)->m_Score->Text(), "+3 points") << "a package's whole points";

    // The address is kept to compare after reopening: the same entry object must come back, not an
    // equal new one.
    BurgerItem* kept = shop->ItemOf(10101);
    shop->Close(true);
    Frames(2);
    shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->ItemOf(10101), kept) << "entries are made once";
    // The five main ingredients, 10101 to 10105. Filling the page a second time would leave ten
    // children.
    EXPECT_EQ(contentOf(BurgerShopForm::kMainPage)->ChildCount(), 5u);
}

TEST_F(BurgerShopFormTest, EachEntryShowsTheMarksAndTheOneBuyButtonOfItsState) {
    BurgerShopForm* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    struct Case {
        int Id;
        bool Decoration;
        const char* Marks; // stage lock, target mark, owned, use, ad, coin, diamond
        const char* Why;
    };
    // No entry has more than one of the last three digits set. The scene lock wins over the price:
    // 10103 costs 10 coins but shows no coin button as long as scene 2 is locked.
    for (const Case& c : {Case{101, false, "0010000", "the bun in use: in use, no use button"},
                          Case{201, false, "0000010", "a locked bun sold for coins"},
                          Case{301, false, "0000001", "a locked bun sold for diamonds"},
                          Case{10101, false, "0000010", "a locked ingredient sold for coins"},
                          Case{10102, false, "0000000", "no price: nothing to buy"},
                          Case{10103, false, "1000000", "its scene is locked: the scene lock, no buy button"},
                          Case{10104, false, "0100000", "won through a target not reached yet"},
                          Case{10105, false, "0000100", "sold for a video"},
                          Case{20101, false, "0010000", "an open ingredient is owned"},
                          Case{1001, true, "0010000", "the belt in use"},
                          Case{2001, true, "0001000", "an open package not in use"},
                          Case{2003, true, "0000100", "a package sold for a video"},
                          Case{3004, true, "0000001", "a flag sold for diamonds"}}) {
        SCOPED_TRACE(c.Why);
        // Ingredient and decoration entries are different classes, and both branches need one
        // type, so each is cast to the common base that holds the marks.
        const MaterialItem* item = c.Decoration ? static_cast<const MaterialItem*>(shop->DecorationOf(c.Id))
                                                : static_cast<const MaterialItem*>(shop->ItemOf(c.Id));
        ASSERT_NE(item, nullptr) << c.Id;
        EXPECT_EQ(Marks(*item), c.Marks) << c.Id;
    }
}

TEST_F(BurgerShopFormTest, CoinAndDiamondPurchasesAreRefusedWithoutEnoughAndTakeThePriceOtherwise) {
    BurgerShopForm* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    BurgerItem* egg = shop->ItemOf(10101);
    // The price is 150, so 149 is the closest amount that must still be refused.
    Data().SetCoinCount(149);
    egg->BtnCoinBuyClicked();
    // The tip opens over the following frames; counted at once it would be missing.
    Frames(2);
    EXPECT_EQ(TipsOpened(), 1);
    EXPECT_EQ(Data().GetCoinCount(), 149) << "nothing taken";
    EXPECT_TRUE(Data().GetMaterialLockState(10101, true));

    Data().SetCoinCount(200);
    egg->BtnCoinBuyClicked();
    Frames(2);
    // 200 less the price of 150.
    EXPECT_EQ(Data().GetCoinCount(), 50);
    EXPECT_FALSE(Data().GetMaterialLockState(10101, true));
    EXPECT_EQ(UnlockFormsOpened(), 1);
    // An ingredient goes straight to owned. Only buns and decorations have something to put in
    // use, as the bun below shows.
    EXPECT_EQ(Marks(*egg), "0010000");

    BurgerItem* bun = shop->ItemOf(301);
    // Waits until the first tip has gone, for at most 600 frames, so that the next refusal opens a
    // tip of its own and the count can reach 2.
    FramesUntil([this] { return !UIExtension::IsUIFormOpenOrLoading(UI(), UIFormId::TipMessageForm); }, 600);
    Data().SetDiamondCount(29);
    bun->BtnDiamondBuyClicked();
    Frames(2);
    EXPECT_EQ(Data().GetDiamondCount(), 29);
    EXPECT_EQ(TipsOpened(), 2);
    Data().SetDiamondCount(45);
    bun->BtnDiamondBuyClicked();
    Frames(2);
    // 45 less the price of 30; the 29 before it was one short and stayed as it was.
    EXPECT_EQ(Data().GetDiamondCount(), 15);
    EXPECT_EQ(Marks(*bun), "0001000") << "a bought bun can be put to use";

    // A row without a price cannot be bought, even by a direct call.
    const LogCollector log;
    // With this many coins a lack of money cannot be the reason, so the refusal comes from the
    // missing price alone.
    Data().SetCoinCount(100000);
    shop->ItemOf(10102)->BtnCoinBuyClicked();
    EXPECT_EQ(Data().GetCoinCount(), 100000);
    EXPECT_TRUE(Data().GetMaterialLockState(10102, true));
    EXPECT_TRUE(log.Contains("Materail 10102: a purchase without a price is refused"));
}

TEST_F(BurgerShopFormTest, UsingABunOrADecorationMovesTheInUseMarkAcrossTheEntries) {
    // Both are opened in the data before the shop is, so their entries start out with a use button
    // and no purchase is needed.
    Data().SetMaterialLockState(201, false);
    Data().SetDecorationLockState(1002, false);
    BurgerShopForm* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    shop->ItemOf(201)->BtnUseClicked();
    EXPECT_EQ(Data().GetUsedHamburgTop(), 201);
    EXPECT_EQ(Marks(*shop->ItemOf(201)), "0010000");
    // Only 201 was clicked. The entry that lost the mark has to be refreshed too, or two buns
    // would show as in use.
    EXPECT_EQ(Marks(*shop->ItemOf(101)), "0001000") << "the other bun was re-evaluated";

    shop->DecorationOf(1002)->BtnUseClicked();
    // The decoration in use is kept for each type, so choosing a belt is read back under Conveyor.
    EXPECT_EQ(Data().GetUsedDecoration(DecorationType::Conveyor), 1002);
    EXPECT_EQ(Marks(*shop->DecorationOf(1002)), "0010000");
    EXPECT_EQ(Marks(*shop->DecorationOf(1001)), "0001000");
}

TEST_F(BurgerShopFormTest, IngredientsAndDecorationsSoldForAVideoUnlockOnTheShopsOwnVideoOnly) {
    BurgerShopForm* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    // One ingredient and one decoration go through the same steps by way of their common base. The
    // second pass also shows that the first left no request behind.
    for (MaterialItem* item : {static_cast<MaterialItem*>(shop->ItemOf(10105)), static_cast<MaterialItem*>(shop->DecorationOf(2003))}) {
        SCOPED_TRACE(item->Unlockable().GetItemId());
        item->BtnAdBuyClicked();
        // The click alone opens nothing: the shop remembers which entry is waiting, and the SDK
        // remembers the shop as the one that asked.
        EXPECT_EQ(shop->WaitingForAd(), item);
        EXPECT_EQ(SDK().RewardVideoRequester(), shop);
        // Another offer's video does not pay the shop's entry.
        auto& other = GameEntry::Event().Acquire<SDKEventArgs>();
        // Fired with the host as sender and not the shop. The sender is what tells the shop's own
        // video from another offer's, so the entry must remain locked.
        GameEntry::Event().Fire(&m_Host, other);
        Frames(1);
        EXPECT_TRUE(item->ItemLocked());
        // The host's message goes through the SDK manager, which holds the shop as the requester,
        // so this time the waiting entry is opened.
        SDK().ReceiveHostMessage("OnRewardVideoCompleted", "");
        Frames(2);
        EXPECT_FALSE(item->ItemLocked());
        EXPECT_EQ(shop->WaitingForAd(), nullptr);
        // Only the three buy buttons are compared, because the marks before them differ: the
        // ingredient becomes owned, while the package gets a use button.
        EXPECT_EQ(Marks(*item).substr(4), "000") << "no buy button is left";
    }
    EXPECT_EQ(UnlockFormsOpened(), 2);
}

TEST_F(BurgerShopFormTest, ClosingTheShopEndsItsVideoRequest) {
    BurgerShopForm* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    shop->ItemOf(10105)->BtnAdBuyClicked();
    // Confirms that a request is really running; without one, the checks after closing would pass
    // for no reason.
    ASSERT_TRUE(SDK().RewardVideoPending());
    shop->Close(true);
    Frames(1);
    EXPECT_FALSE(SDK().RewardVideoPending());
    // The video may finish after the shop is gone. With the request ended, the late message has no
    // one to reward and the ingredient stays locked.
    SDK().ReceiveHostMessage("OnRewardVideoCompleted", "");
    Frames(2);
    EXPECT_TRUE(Data().GetMaterialLockState(10105, true));
}

TEST_F(BurgerShopFormTest, ItemsWonThroughATargetAreUsableOnceTheTargetIsReached) {
    // Reached now: the target's reward opens the item at once (also for the kitchen's draws).
    Data().SetTargetState(1, 103, 1);
    EXPECT_FALSE(Data().GetMaterialLockState(10104, true));
    // Reached in an older save that left the flag set: the shop settles it.
    Data().SetIntValue("Level_1_Target_104_State", 1); // not through SetTargetState: no reward runs
    // The flag says locked although the target counts as reached. Opening the shop must notice the
    // difference and write the flag anew.
    Data().SetDecorationLockState(3002, true);
    BurgerShopForm* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(Marks(*shop->ItemOf(10104)), "0010000") << "owned, no target mark";
    EXPECT_FALSE(Data().GetDecorationLockState(3002, true)) << "stored with false = unlocked";
    // An open flag that is not in use, so it offers the use button and no target mark.
    EXPECT_EQ(Marks(*shop->DecorationOf(3002)), "0001000");
}

TEST_F(BurgerShopFormTest, BadgesLightForAffordableCoinItemsOfOpenScenes) {
    struct Case {
        int Coins;
        bool Buns, Main, Decoration;
    };
    // The limits are the cheapest locked coin items: bun 201 at 60, ingredient 10101 at 150 and
    // belt 1002 at 1000. At 60 coins 10103 would be affordable at 10, so a lit main badge would
    // mean that its locked scene was overlooked.
    for (const Case& c : {Case{0, false, false, false}, Case{60, true, false, false}, Case{150, true, true, false},
                          Case{1000, true, true, true}}) {
        SCOPED_TRACE(c.Coins);
        // Set before the opening, so the badges are worked out from this amount.
        Data().SetCoinCount(c.Coins);
        BurgerShopForm* shop = OpenShop();
        ASSERT_NE(shop, nullptr);
        EXPECT_EQ(Shown(shop->Badge(ResourceClass::ClassType::HamburgTop)), c.Buns);
        EXPECT_EQ(Shown(shop->Badge(ResourceClass::ClassType::Main)), c.Main) << "10103 (scene 2, locked) never counts";
        // The only auxiliary ingredient is open from the start, so there is nothing to buy at any
        // amount.
        EXPECT_FALSE(Shown(shop->Badge(ResourceClass::ClassType::Auxiliary)));
        EXPECT_EQ(Shown(shop->DecorationBadge()), c.Decoration);
        // Closed in each pass so that the next one opens the shop anew with its own amount.
        shop->Close(true);
        Frames(2);
    }
}

} // namespace
} // namespace Vedevuz::UITesting
