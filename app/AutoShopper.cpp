/*
 * Plans the finger's purchases one move at a time. Next opens the shop from the menu or hands over
 * to InShop, which takes an entry from Wanted and returns the one tab click, drag or button click
 * that brings its purchase nearer. No route is stored: each call reads the forms and balances
 * afresh and expects the previous move to have been made. What has to outlast a call, such as the
 * move count and the entries given up, stays in the members until NewVisit clears them.
 */
#include "app/AutoShopper.h"

#include "app/AutoplayPoints.h"
#include "game/base/GameEntry.h"
#include "game/data/DRDecoration.h"
#include "game/data/DRMaterail.h"
#include "game/data/IUnlockable.h"
#include "game/progress/PersistentDataComponent.h"
#include "game/screens/BurgerItem.h"
#include "game/screens/BurgerShopForm.h"
#include "game/screens/DecorationItem.h"
#include "game/screens/MaterialItem.h"
#include "game/screens/MenuForm.h"
#include "game/screens/UnlockFormBase.h"

#include <algorithm>

namespace Vedevuz {

namespace {

// The layout's height in units: drags are planned in units and made in screen pixels.
constexpr float kLayoutHeight = 1920.0f;
// The longest drag made at once, in layout units.
constexpr float kLongestDrag = 500.0f;

bool SceneOpen(int level) { return level == 1 || !GameEntry::PersistentData().GetLevelLockState(level, true); }

// Whether a price of the unlock rule is paid by the balances.
bool Pays(UnLockType type, std::optional<int> price, int coins, int diamonds) {
    // An entry without a price is never payable, so callers may read the price of whatever passes
    // here.
    if (!price) return false;
    // A price equal to the balance still pays: 200 coins buy at 200 but not at 201.
    if (type == UnLockType::GoldenUnlock) return *price <= coins;
    if (type == UnLockType::DiamondUnlock) return *price <= diamonds;
    // Other unlock types are refused, which keeps the shopper to coin and diamond purchases.
    return false;
}

} // namespace

void AutoShopper::NewVisit() {
    m_Moves = 0;
    m_Left = false;
    m_ToUse = nullptr;
    m_Drags.clear();
    m_GaveUp.clear();
}

// Works from the tables and the saved progress alone, so it can be asked while the shop is closed.
bool AutoShopper::SomethingAffordable() {
    PersistentDataComponent& data = GameEntry::PersistentData();
    const int coins = data.GetCoinCount();
    const int diamonds = data.GetDiamondCount();
    if (const auto* table = GameEntry::DataTable().GetDataTable<DRMaterail>())
        for (const DRMaterail* row : table->GetAllDataRows())
            if (SceneOpen(row->Level()) && Pays(row->UnLockType(), row->UnlockValue(), coins, diamonds) &&
                data.GetMaterialLockState(row->Id(), true))
                return true;
    if (const auto* table = GameEntry::DataTable().GetDataTable<DRDecoration>())
        for (const DRDecoration* row : table->GetAllDataRows())
            if (SceneOpen(row->Level()) && Pays(row->UnLockType(), row->UnLockValue(), coins, diamonds) &&
                data.GetDecorationLockState(row->Id(), true))
                return true;
    return false;
}

std::optional<AutoShopper::Move> AutoShopper::Next(const MenuForm& menu, int screenWidth, int screenHeight, bool& wait) {
    wait = false;
    if (const BurgerShopForm* shop = OpenForm<BurgerShopForm>()) return InShop(*shop, screenWidth, screenHeight, wait);
    // The open shop is handled above this line, so a visit that is out of moves can still click
    // its way back.
    if (m_Left || m_Moves >= kMaxMoves || !SomethingAffordable()) return std::nullopt;
    std::optional<Move> open = Click(menu.Object().FindIncludingInactive(MenuForm::kBurgerButtonPath), screenWidth, screenHeight);
    wait = !open; // the button is not in yet
    return open;
}

std::optional<AutoShopper::Move> AutoShopper::InShop(const BurgerShopForm& shop, int screenWidth, int screenHeight, bool& wait) {
    // Stays set on every return from InShop, so an empty result there means asking again later,
    // not the end of the visit.
    wait = true;
    if (!shop.Loaded()) return std::nullopt;
    // A purchase shows its unlock dialog; the entry shows its use button once the dialog is gone.
    for (UIFormLogic* form : GameEntry::UI().GetAllLoadedUIForms())
        if (dynamic_cast<const UnlockFormBase*>(form) != nullptr && form->Available()) return std::nullopt;
    // With the moves used up there is no entry to work on, and the only click left is the back
    // button.
    const MaterialItem* entry = m_Moves < kMaxMoves ? Wanted(shop) : nullptr;
    if (entry == nullptr) {
        std::optional<Move> back = Click(shop.Object().FindIncludingInactive(BurgerShopForm::kBackButtonPath), screenWidth, screenHeight);
        // Set only when the click came about; otherwise the next call tries the button again.
        if (back) m_Left = true;
        return back;
    }
    const int tab = BurgerShopForm::TabOf(*entry);
    if (shop.SelectedTab() != tab)
        return Click(shop.Object().FindIncludingInactive(BurgerShopForm::kTabPaths[tab]), screenWidth, screenHeight);
    const std::optional<float> scroll = shop.ScrollNeededFor(*entry);
    if (!scroll) {
        m_GaveUp.insert(entry);
        return std::nullopt;
    }
    if (*scroll != 0.0f || !entry->Owner().ActiveInHierarchy()) {
        const GameObject* view = shop.PageViewport(tab);
        const std::optional<Vector2> from = view != nullptr ? ObjectPoint(*view, screenWidth, screenHeight) : std::nullopt;
        // The count rises before it is compared, so eight drags are made and the ninth attempt
        // gives the entry up.
        if (!from || ++m_Drags[entry] > kMaxDragsPerItem) {
            m_GaveUp.insert(entry);
            return std::nullopt;
        }
        // Lifting the finger raises the list: a drag up brings lower entries into view.
        const float units = std::clamp(*scroll, -kLongestDrag, kLongestDrag);
        // A scroll of 1200 units is cut to 500, which on a screen 960 pixels high is 500 * 960 /
        // 1920 = 250 pixels. The next call measures what remains.
        ++m_Moves;
        return Move{Move::Kind::Drag, *from, {from->x, from->y + units * static_cast<float>(screenHeight) / kLayoutHeight}};
    }
    if (entry == m_ToUse) {
        m_ToUse = nullptr;
        return Click(entry->m_BtnUse, screenWidth, screenHeight);
    }
    // Remembered before the purchase shows; Wanted passes over it until its use button is active.
    if (entry->Usable()) m_ToUse = entry;
    const bool byCoins = entry->Unlockable().UnLockType() == UnLockType::GoldenUnlock;
    return Click(byCoins ? entry->m_BtnCoinBuy : entry->m_BtnDiamonBuy, screenWidth, screenHeight);
}

const MaterialItem* AutoShopper::Wanted(const BurgerShopForm& shop) const {
    if (m_ToUse != nullptr && m_ToUse->m_BtnUse != nullptr && m_ToUse->m_BtnUse->ActiveSelf() && !m_GaveUp.contains(m_ToUse))
        return m_ToUse;
    PersistentDataComponent& data = GameEntry::PersistentData();
    const int coins = data.GetCoinCount();
    const int diamonds = data.GetDiamondCount();
    const MaterialItem* best = nullptr;
    const auto consider = [&](const MaterialItem* entry) -> void {
        // HasData is asked before anything that reads the entry's lock state or price.
        if (entry == nullptr || !entry->HasData() || m_GaveUp.contains(entry) || entry->SceneLocked() || !entry->ItemLocked()) return;
        const UnLockType type = entry->Unlockable().UnLockType();
        if (!Pays(type, entry->UnlockValue(), coins, diamonds)) return;
        if (best == nullptr) {
            best = entry;
            return;
        }
        // Coins before diamonds, then the lower price.
        const bool coin = type == UnLockType::GoldenUnlock;
        const bool bestCoin = best->Unlockable().UnLockType() == UnLockType::GoldenUnlock;
        // A coin item at 300 beats a diamond item at 5, and a coin item at 200 beats both. On a
        // tie the earlier entry stays.
        if (coin != bestCoin ? coin : *entry->UnlockValue() < *best->UnlockValue()) best = entry;
    };
    for (const auto& [id, entry] : shop.CachedItems()) consider(entry);
    for (const auto& [id, entry] : shop.CachedDecorationItems()) consider(entry);
    return best;
}

std::optional<AutoShopper::Move> AutoShopper::Click(const GameObject* object, int screenWidth, int screenHeight) {
    if (object == nullptr || !object->ActiveInHierarchy()) return std::nullopt;
    std::optional<Vector2> point = ObjectPoint(*object, screenWidth, screenHeight);
    if (!point) return std::nullopt;
    // Counted only once a point is found, so a missing or inactive button costs no move.
    ++m_Moves;
    return Move{Move::Kind::Click, *point, *point};
}

} // namespace Vedevuz
