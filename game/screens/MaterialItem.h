// One entry of the burger shop: an ingredient or a decoration with its picture, name, points,
// description, the buy button of its unlock rule (coins, diamonds or a rewarded video), the
// "in use" and lock marks and, for buns and decorations, the use button. A behaviour on the
// entry object; BurgerItem and DecorationItem say what the entry shows and how it is used.
#pragma once

#include "engine/objects/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextComponents.h"
#include "engine/ui/UIEvent.h"
#include "game/base/DataEnums.h"

#include <optional>
#include <string>

namespace Vedevuz {

class IUnlockable;

class MaterialItem : public Component {
public:
    // Element paths of an entry.
    static constexpr const char* kIconPath = "Image_Icon";
    static constexpr const char* kNamePath = "Text_Name";
    static constexpr const char* kScorePath = "Text_Score";
    static constexpr const char* kDescriptionPath = "Text_Desc";
    static constexpr const char* kAdBuyPath = "Button_AdBuy";
    static constexpr const char* kCoinBuyPath = "Button_CoinBuy";
    static constexpr const char* kCoinBuyTitlePath = "Button_CoinBuy/Text_Price";
    static constexpr const char* kDiamondBuyPath = "Button_DiamondBuy";
    static constexpr const char* kDiamondBuyTitlePath = "Button_DiamondBuy/Text_Price";
    static constexpr const char* kOwnedPath = "Image_Owned";
    static constexpr const char* kLockedPath = "Image_Locked";
    // The words of the target mark; hidden while the scene lock stands in the same place.
    static constexpr const char* kLockedTextPath = "Image_Locked/Text_Locked";
    static constexpr const char* kStageLockPath = "Image_StageLock";
    static constexpr const char* kStageLockTitlePath = "Image_StageLock/Text_StageLock";
    static constexpr const char* kUsePath = "Button_Use";
    static constexpr const char* kUseTitlePath = "Button_Use/Text_Use";
    // Dictionary strings of the entry's own texts.
    static constexpr const char* kStageLockKey = "Shop_StageLock"; // {[Int]}: the scene
    static constexpr const char* kCoinPriceKey = "Shop_BuyCoin";       // {[Int]}: the price
    static constexpr const char* kDiamondPriceKey = "Shop_BuyDiamond"; // {[Int]}: the price
    // The "in use" mark's words: buns and decorations are in use, other ingredients owned.
    static constexpr const char* kOwnedTextPath = "Image_Owned/Text_Owned";
    static constexpr const char* kInUseKey = "Shop_InUse";
    static constexpr const char* kOwnedKey = "Shop_Owned";
    static constexpr const char* kNotEnoughCoinsTip = "Tips_NotEnoughCoins";
    static constexpr const char* kNotEnoughDiamondsTip = "Tips_NotEnoughDiamonds";

    // Takes the layout's elements and binds the buttons; error names the first one missing.
    bool Attach(std::string& error);

    // The buttons.
    void BtnCoinBuyClicked();
    void BtnAdBuyClicked();
    void BtnDiamondBuyClicked();
    void BtnUseClicked();
    // The entry's item is unlocked (bought or won by a video): stored and shown by the item
    // unlock dialog, then the buttons show the owned item.
    void Unlock();
    // Marks and buttons from the item's state (scene lock, item lock, in use).
    void ShowRightButton();

    // Raised after a use, a video request, a coin and a diamond purchase.
    UIEvent<MaterialItem&>& OnUse() { return m_OnUse; }
    UIEvent<MaterialItem&>& OnShowAd() { return m_OnShowAd; }
    UIEvent<MaterialItem&>& OnCoinBuy() { return m_OnCoinBuy; }
    UIEvent<MaterialItem&>& OnDiamondBuy() { return m_OnDiamondBuy; }

    // What the entry shows.
    virtual const IUnlockable& Unlockable() const = 0;
    virtual int Level() const = 0;
    // The price (coins or diamonds), or the target id of a target-won item; none when empty.
    virtual std::optional<int> UnlockValue() const = 0;
    // Whether the item's own lock flag is set (the row's rule decides a missing flag).
    virtual bool ItemLocked() const = 0;
    // Whether the entry has a use button (buns and decorations).
    virtual bool Usable() const = 0;
    virtual bool InUse() const = 0;
    bool HasData() const { return m_HasData; }

    // Whether the scene of the item is locked (scene 1 never is).
    bool SceneLocked() const;

    Image* m_Icon = nullptr;
    UIText* m_ItemName = nullptr;
    UIText* m_Score = nullptr;
    UIText* m_Description = nullptr;
    GameObject* m_BtnAdBuy = nullptr;
    GameObject* m_BtnCoinBuy = nullptr;
    UIText* m_BtnCoinBuyTitle = nullptr;
    GameObject* m_BtnDiamonBuy = nullptr;
    UIText* m_BtnDiamondBuyTitle = nullptr;
    GameObject* m_ImgOwned = nullptr;
    GameObject* m_ImgLocked = nullptr;
    GameObject* m_ImgStageLock = nullptr;
    UIText* m_StageLockTitle = nullptr;
    GameObject* m_BtnUse = nullptr;
    UIText* m_BtnUseTitle = nullptr;

protected:
    // Shows the picture, texts and buttons of the kept row (after the derived class kept it).
    void Present(const std::optional<std::string>& picture, const std::string& name, const std::string& funcDes,
                 const std::string& desc, int score);
    // Puts the item to use (the bun, the conveyor, the package or the flag).
    virtual void ApplyUse() = 0;
    // The row's name for messages: "Materail 10101".
    virtual std::string RowName() const = 0;
    bool m_HasData = false;

private:
    // The buy button of the item's rule; null for a rule without one.
    GameObject* BuyButtonOf(UnLockType type) const;
    // A coin or diamond purchase: the price checked and taken, then the unlock.
    void Buy(CurrencyType currency);
    // A target-won item whose target is reached is stored unlocked; whether it was locked.
    bool SettleTargetWin();

    UIEvent<MaterialItem&> m_OnUse;
    UIEvent<MaterialItem&> m_OnShowAd;
    UIEvent<MaterialItem&> m_OnCoinBuy;
    UIEvent<MaterialItem&> m_OnDiamondBuy;
};

} // namespace Vedevuz
