// An entry of the burger shop: its marks, buttons and purchases.
#include "game/screens/MaterialItem.h"

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "game/base/Constant.h"
#include "game/base/GameEntry.h"
#include "game/data/DRScene.h"
#include "game/data/DRTarget.h"
#include "game/data/IUnlockable.h"
#include "game/data/SoundExtension.h"
#include "game/host/LocalizeFormatHelper.h"
#include "game/progress/GameCurrencyComponent.h"
#include "game/progress/PersistentDataComponent.h"
#include "game/ui/UIExtension.h"
#include "game/ui/UIFormId.h"

namespace Vedevuz {

namespace {

// Drives one shop entry from finding its elements to buying and using its item. Attach has to
// succeed before Present runs, because Present writes to the icon and the texts without a null
// check. Present ends in ShowRightButton, which works out the marks and buttons from the scene
// lock, the item lock and the use state; Unlock runs it again after a purchase. m_HasData, set by
// Present, gates the button handlers, so an earlier tap makes the sound and nothing more.
template <class T>
T* FindIn(GameObject& root, const char* path, std::string& error) {
    GameObject* object = root.FindIncludingInactive(path);
    T* found = object != nullptr ? object->GetComponent<T>() : nullptr;
    // A missing object and an object without the wanted component give the same message. Only the
    // first failure is written, because error is no longer empty for later ones.
    if (found == nullptr && error.empty()) error = "the shop entry '" + root.Name() + "' has no element at '" + path + "'";
    return found;
}

GameObject* ObjectIn(GameObject& root, const char* path, std::string& error) {
    GameObject* object = root.FindIncludingInactive(path);
    if (object == nullptr && error.empty()) error = "the shop entry '" + root.Name() + "' has no element '" + path + "'";
    return object;
}

// A null object is skipped; the locked text needs this, as Attach does not check for it.
void Show(GameObject* object, bool shown) {
    if (object != nullptr) object->SetActive(shown);
}

std::string Localised(const std::string& key) { return key.empty() ? std::string() : LocalizeFormatHelper::GetLocalizedString(key); }

// While a tip is open or loading a further one is dropped, so repeated taps on an item that costs
// too much do not stack tips.
void OpenTip(const char* key) {
    if (!UIExtension::IsUIFormOpenOrLoading(GameEntry::UI(), UIFormId::TipMessageForm))
        UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::TipMessageForm, std::string(key));
}

} // namespace

// The lookups go on after a failure, so some elements may be null when this returns false. The
// buttons are bound only once nothing is missing, which is why bind uses its object unchecked.
bool MaterialItem::Attach(std::string& error) {
    error.clear();
    GameObject& root = Owner();
    m_Icon = FindIn<Image>(root, kIconPath, error);
    m_ItemName = FindIn<UIText>(root, kNamePath, error);
    m_Score = FindIn<UIText>(root, kScorePath, error);
    m_Description = FindIn<UIText>(root, kDescriptionPath, error);
    m_BtnAdBuy = ObjectIn(root, kAdBuyPath, error);
    m_BtnCoinBuy = ObjectIn(root, kCoinBuyPath, error);
    m_BtnCoinBuyTitle = FindIn<UIText>(root, kCoinBuyTitlePath, error);
    m_BtnDiamonBuy = ObjectIn(root, kDiamondBuyPath, error);
    m_BtnDiamondBuyTitle = FindIn<UIText>(root, kDiamondBuyTitlePath, error);
    m_ImgOwned = ObjectIn(root, kOwnedPath, error);
    m_ImgLocked = ObjectIn(root, kLockedPath, error);
    m_ImgStageLock = ObjectIn(root, kStageLockPath, error);
    m_StageLockTitle = FindIn<UIText>(root, kStageLockTitlePath, error);
    m_BtnUse = ObjectIn(root, kUsePath, error);
    m_BtnUseTitle = FindIn<UIText>(root, kUseTitlePath, error);
    if (!error.empty()) return false;
    const auto bind = [](GameObject* object, std::function<void()> action) {
        if (auto* button = object->GetComponent<Button>()) button->OnClick().AddListener(std::move(action));
    };
    bind(m_BtnAdBuy, [this] { BtnAdBuyClicked(); });
    bind(m_BtnCoinBuy, [this] { BtnCoinBuyClicked(); });
    bind(m_BtnDiamonBuy, [this] { BtnDiamondBuyClicked(); });
    bind(m_BtnUse, [this] { BtnUseClicked(); });
    return true;
}

bool MaterialItem::SceneLocked() const {
    const int level = Level();
    if (level == 1) return false;
    const auto* scenes = GameEntry::DataTable().GetDataTable<DRScene>();
    const DRScene* scene = scenes != nullptr ? scenes->GetDataRow(level) : nullptr;
    if (scene == nullptr) {
        Log::Error(RowName() + ": its scene " + std::to_string(level) + " has no row in the table 'Scene'; it counts as locked");
        return true;
    }
    // The second argument is false only for a scene whose rule is UnNecessary; a scene with
    // another rule passes true.
    return GameEntry::PersistentData().GetLevelLockState(level, scene->UnLockType() != UnLockType::UnNecessary);
}

// For a TargetUnlock item UnlockValue is a target id, not a price. ItemLocked is asked first, so
// an item that is already open is not stored again at each refresh.
bool MaterialItem::SettleTargetWin() {
    const IUnlockable& item = Unlockable();
    if (item.UnLockType() != UnLockType::TargetUnlock || !UnlockValue() || !ItemLocked()) return false;
    const int targetId = *UnlockValue();
    const auto* targets = GameEntry::DataTable().GetDataTable<DRTarget>();
    const DRTarget* target = targets != nullptr ? targets->GetDataRow(targetId) : nullptr;
    // A target without a row falls back to the item's own scene, so its state can still be looked
    // up.
    const int scene = target != nullptr ? target->SceneId() : Level();
    if (GameEntry::PersistentData().GetTargetState(scene, targetId) == 0) return false;
    // Reached before this entry looked: the item is won and stored unlocked (false = open).
    item.UpdateLockState(false);
    return true;
}

GameObject* MaterialItem::BuyButtonOf(UnLockType type) const {
    switch (type) {
    case UnLockType::AdUnlock: return m_BtnAdBuy;
    case UnLockType::GoldenUnlock: return m_BtnCoinBuy;
    case UnLockType::DiamondUnlock: return m_BtnDiamonBuy;
    default: return nullptr;
    }
}

void MaterialItem::ShowRightButton() {
    if (!m_HasData) return;
    // Has to come before ItemLocked is read below, so that an item won by its target shows as open
    // in this same pass.
    SettleTargetWin();
    const IUnlockable& item = Unlockable();
    const bool sceneLocked = SceneLocked();
    const bool locked = ItemLocked();
    Show(m_ImgStageLock, sceneLocked);
    Show(m_ImgLocked, item.UnLockType() == UnLockType::TargetUnlock && locked);
    Show(Owner().FindIncludingInactive(kLockedTextPath), !sceneLocked);
    // Without a use button the owned mark means unlocked. With one it means in use, and the use
    // button covers the item that is open but not in use.
    if (!Usable()) {
        Show(m_BtnUse, false);
        Show(m_ImgOwned, !sceneLocked && !locked);
    } else {
        const bool inUse = InUse();
        Show(m_ImgOwned, inUse);
        Show(m_BtnUse, !inUse && !sceneLocked && !locked);
    }
    // A coin or diamond price that is missing cannot be paid: no buy button.
    const bool priced = item.UnLockType() == UnLockType::AdUnlock || UnlockValue().has_value();
    GameObject* buy = BuyButtonOf(item.UnLockType());
    // A rule without a buy button gives a null buy, which matches none of the three, so all are
    // hidden. A locked coin item priced 50 in an open scene shows the coin button alone; once
    // unlocked it shows none.
    for (GameObject* button : {m_BtnAdBuy, m_BtnCoinBuy, m_BtnDiamonBuy})
        Show(button, button == buy && locked && !sceneLocked && priced);
}

void MaterialItem::Present(const std::optional<std::string>& picture, const std::string& name, const std::string& funcDes,
                           const std::string& desc, int score) {
    // Set before the call at the end, since ShowRightButton returns at once without it.
    m_HasData = true;
    if (picture) m_Icon->SetSprite(*picture);
    m_ItemName->SetText(Localised(name));
    m_Description->SetText(Localised(desc));
    m_Score->SetText(LocalizeFormatHelper::FormatValue(Localised(funcDes), score));
    m_StageLockTitle->SetText(LocalizeFormatHelper::FormatValue(Localised(kStageLockKey), Level()));
    // Both price labels are filled whatever the rule, with "-" for a missing value. For a
    // target-won item the number is the target id, but its buy buttons stay hidden.
    const auto price = [this](const char* key) {
        return UnlockValue() ? LocalizeFormatHelper::FormatValue(Localised(key), *UnlockValue()) : std::string("-");
    };
    m_BtnCoinBuyTitle->SetText(price(kCoinPriceKey));
    m_BtnDiamondBuyTitle->SetText(price(kDiamondPriceKey));
    if (GameObject* owned = Owner().FindIncludingInactive(kOwnedTextPath))
        if (auto* words = owned->GetComponent<UIText>()) words->SetText(Localised(Usable() ? kInUseKey : kOwnedKey));
    // A missing price is only logged and the entry is still shown; ShowRightButton hides the buy
    // button and Buy refuses the purchase.
    const UnLockType type = Unlockable().UnLockType();
    if ((type == UnLockType::GoldenUnlock || type == UnLockType::DiamondUnlock) && !UnlockValue())
        Log::Error(RowName() + ": it is sold for " + (type == UnLockType::GoldenUnlock ? "coins" : "diamonds") +
                   " but has no price; it cannot be bought");
    ShowRightButton();
}

// A balance equal to the price is enough: with a price of 100, 100 coins buy and 99 open the tip.
// The price is taken first, then the item unlocked, and the event comes last, so listeners run
// after both.
void MaterialItem::Buy(CurrencyType currency) {
    SoundExtension::PlaySound(Constant::Sound::ButtonTapped);
    if (!m_HasData) return;
    const std::optional<int> price = UnlockValue();
    if (!price) {
        Log::Error(RowName() + ": a purchase without a price is refused");
        return;
    }
    PersistentDataComponent& data = GameEntry::PersistentData();
    GameCurrencyComponent& wallet = GameEntry::GameCurrency();
    if (currency == CurrencyType::Coin) {
        if (data.GetCoinCount() < *price) {
            OpenTip(kNotEnoughCoinsTip);
            return;
        }
        wallet.ReduceCoins(*price);
        Unlock();
        m_OnCoinBuy.Invoke(*this);
    } else {
        if (data.GetDiamondCount() < *price) {
            OpenTip(kNotEnoughDiamondsTip);
            return;
        }
        wallet.ReduceDiamonds(*price);
        Unlock();
        m_OnDiamondBuy.Invoke(*this);
    }
}

void MaterialItem::BtnCoinBuyClicked() { Buy(CurrencyType::Coin); }

void MaterialItem::BtnDiamondBuyClicked() { Buy(CurrencyType::Diamond); }

// Nothing is unlocked here. A listener of OnShowAd has to get the video shown and call Unlock
// afterwards.
void MaterialItem::BtnAdBuyClicked() {
    SoundExtension::PlaySound(Constant::Sound::ButtonTapped);
    if (m_HasData) m_OnShowAd.Invoke(*this);
}

void MaterialItem::BtnUseClicked() {
    SoundExtension::PlaySound(Constant::Sound::ButtonTapped);
    // The locks are checked again here instead of relying on the button being hidden.
    if (!m_HasData || !Usable() || ItemLocked() || SceneLocked()) return;
    ApplyUse();
    // Only this entry's marks change; the entry that was in use before has to be refreshed by a
    // listener of OnUse.
    Show(m_BtnUse, false);
    Show(m_ImgOwned, true);
    m_OnUse.Invoke(*this);
}

void MaterialItem::Unlock() {
    if (!m_HasData) return;
    UIExtension::OpenItemUnlockForm(GameEntry::UI(), Unlockable());
    // Has to follow the dialog call, which is left to store the unlock; this method writes no lock
    // state itself, and the refresh reads it anew.
    ShowRightButton();
}

} // namespace Vedevuz
