// The burger shop.
#include "game/screens/BurgerShopForm.h"

#include "engine/anim/TweenSystem.h"
#include "engine/core/Log.h"
#include "engine/prefab/MethodBindings.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "framework/trace/TraceRecorder.h"
#include "game/base/Constant.h"
#include "game/base/GameEntry.h"
#include "game/base/events/SDKEventArgs.h"
#include "game/data/DRDecoration.h"
#include "game/data/DRMaterail.h"
#include "game/guide/PlayerGuidHelper.h"
#include "game/progress/PersistentDataComponent.h"
#include "game/screens/BurgerItem.h"
#include "game/screens/DecorationItem.h"
#include "game/ui/FormAnimations.h"
#include "game/ui/HBSDKManager.h"

#include <algorithm>

namespace Vedevuz {

namespace {

using ClassType = ResourceClass::ClassType;

// Writes one trace event, provided the trace is open. The fields are built by the caller before
// the call, so a closed trace saves the write but not the building of them.
void Trace(std::string_view event, const nlohmann::ordered_json& fields) {
    TraceRecorder& trace = GameEntry::Trace();
    if (trace.IsOpen()) trace.Write(event, fields);
}

// A scene is open when its flag says so; only scene 1 is open without a flag.
// The guide step of the last lesson and its shop part.
constexpr int kGuideStep = 5;
constexpr int kGuide5Shop = 1;

// The flag means locked, hence the negation. With no flag stored, scene 1 is read with default
// false and counts as open, while scene 2 is read with default true and counts as closed.
bool SceneOpen(int level) { return !GameEntry::PersistentData().GetLevelLockState(level, level != 1); }

} // namespace

// Looks up the layout's parts once and keeps pointers to them. A missing page, template or tab is
// logged and left null rather than stopping the form, so code that uses these pointers has to
// check them first.
void BurgerShopForm::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    MethodBindings bindings;
    bindings.Add("BtnBackClicked", [this] { BtnBackClicked(); });
    bindings.Add("PlayToggleSound", [this] { PlayToggleSound(); });
    BindMethods(Object(), bindings, UIFormAssetName());
    // Content is found only through Scroll, so a page with Content also has a Scroll. The reverse
    // does not hold: a scroll view without content gives a page that can be shown and hidden but
    // takes no entries.
    const auto page = [this](const char* path) {
        Page found;
        GameObject* object = Object().FindIncludingInactive(path);
        found.Scroll = object != nullptr ? object->GetComponent<ScrollRect>() : nullptr;
        found.Content = found.Scroll != nullptr ? found.Scroll->Content() : nullptr;
        if (found.Content == nullptr)
            Log::Error(std::string("BurgerShopForm: the layout has no scroll view with content at '") + path +
                       "'; its page stays empty");
        return found;
    };
    m_LGEmbryo = page(kEmbryoPage);
    m_LGMain = page(kMainPage);
    m_LGAuxiliary = page(kAuxiliaryPage);
    m_LGFlavour = page(kFlavourPage);
    m_LGDecoration = page(kDecorationPage);
    const auto object = [this](const char* path, const char* what) {
        GameObject* found = Object().FindIncludingInactive(path);
        if (found == nullptr) Log::Error(std::string("BurgerShopForm: the layout has no ") + what + " at '" + path + "'");
        return found;
    };
    m_BurgerItemPrefab = object(kBurgerTemplatePath, "ingredient entry template");
    m_DecorationItemPrefab = object(kDecorationTemplatePath, "decoration entry template");
    // The templates serve only as sources for Clone and are switched off here, which is why
    // LoadClass and LoadDecorations switch their clones on.
    if (m_BurgerItemPrefab != nullptr) m_BurgerItemPrefab->SetActive(false);
    if (m_DecorationItemPrefab != nullptr) m_DecorationItemPrefab->SetActive(false);
    m_Tabs.clear();
    // The order of this list is the tab numbering that SelectedTab, PageOfTab and the badge
    // lookups below share. A missing tab is still pushed, as null, so that the later tabs keep
    // their numbers and the list has five entries.
    for (const char* path : {kEmbryoTab, kMainTab, kAuxiliaryTab, kFlavourTab, kDecorationTab}) {
        GameObject* tab = object(path, "tab");
        m_Tabs.push_back(tab);
        if (tab == nullptr) continue;
        // The new value is ignored because ShowSelectedPage reads the toggles itself, so it makes
        // no difference whether this tab was switched on or off.
        if (auto* toggle = tab->GetComponent<Toggle>()) toggle->OnValueChanged().AddListener([this](bool) { ShowSelectedPage(); });
    }
    const auto badge = [this](std::size_t tab) { return m_Tabs[tab] != nullptr ? m_Tabs[tab]->FindIncludingInactive(kBadgeName) : nullptr; };
    m_ImgEmbryoBadge = badge(0);
    m_ImgMainBadge = badge(1);
    m_ImgAuxiliaryBadge = badge(2);
    m_ImgFlavourBadge = badge(3);
    m_ImgDecorationBadge = badge(4);
}

// Subscribes to the video event, then fills the pages over several frames, one class per frame and
// the decorations last. Entries made in an earlier opening are found in the caches and only placed
// and loaded again.
void BurgerShopForm::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    // A subscription left from an earlier opening is dropped first; with two of them, one event
    // would reach AdPlayed twice.
    if (m_AdSubscription) GameEntry::Event().Unsubscribe(SDKEventArgs::EventId(), *m_AdSubscription);
    m_AdSubscription = GameEntry::Event().Subscribe(SDKEventArgs::EventId(),
                                                    [this](const void* sender, const GameEventArgs&) { AdPlayed(sender); });
    if (Tween* first = FormAnimations::FirstOwn(Object())) FormAnimations::PlayOnOwnerOf(first, first->Id());
    m_Loaded = false;
    m_UnlockItem = nullptr;
    // The main ingredients are loaded first, and theirs is also the page SelectedTab falls back
    // to. m_Loaded turns true only in the last step, after the decorations are listed.
    StartRoutine(RoutineChain()
                     .Then([this] { LoadClass(ClassType::Main); })
                     .WaitFrame()
                     .Then([this] { LoadClass(ClassType::Auxiliary); })
                     .WaitFrame()
                     .Then([this] { LoadClass(ClassType::Flavour); })
                     .WaitFrame()
                     .Then([this] { LoadClass(ClassType::HamburgTop); })
                     .WaitFrame()
                     .Then([this] {
                         LoadDecorations();
                         m_Loaded = true;
                         Trace("burger_shop_loaded", {{"items", m_CachedItems.size()}, {"decorations", m_CachedDecorationItems.size()}});
                     })
                     .Build());
    // The badges are worked out from the tables and the player data, not from the entries, so they
    // can be set before the routine has made any entry.
    RefreshMaterialBadges();
    RefreshDecorationBadge();
    ShowSelectedPage();
    // The last lesson shows the shop once.
    if (GameEntry::PersistentData().GetGuideStep() == kGuideStep) {
        PlayerGuidHelper& guide = PlayerGuidHelper::SharedHelper();
        guide.Guide5Type = kGuide5Shop;
        guide.NextStep(0);
    }
    Trace("burger_shop_open", {{"coins", GameEntry::PersistentData().GetCoinCount()},
                               {"diamonds", GameEntry::PersistentData().GetDiamondCount()}});
}

void BurgerShopForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    UGuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
    // The scroll position is polled on each update, so entries just placed by the loading routine
    // are fitted as well as scrolled ones. Pages whose scroll view is switched off are skipped.
    for (const Page* page : {&m_LGEmbryo, &m_LGMain, &m_LGAuxiliary, &m_LGFlavour, &m_LGDecoration})
        if (page->Scroll != nullptr && page->Scroll->Owner().ActiveSelf()) FitEntries(*page);
}

void BurgerShopForm::OnClose(bool isShutdown, const std::any& userData) {
    UGuiForm::OnClose(isShutdown, userData);
    // On shutdown the event and video components are not touched; only the form's own state is
    // dropped. On a normal close the pending video request is cancelled and m_UnlockItem cleared,
    // so a late event unlocks nothing.
    if (!isShutdown) {
        if (m_AdSubscription) GameEntry::Event().Unsubscribe(SDKEventArgs::EventId(), *m_AdSubscription);
        GameEntry::SDKManager().CancelRewardVideo(this);
    }
    m_AdSubscription.reset();
    m_UnlockItem = nullptr;
    StopAllRoutines();
    TweenSystem::RewindAll(Object(), true);
}

void BurgerShopForm::AndroidBackButtonClicked() { BtnBackClicked(); }

void BurgerShopForm::BtnBackClicked() {
    PlayButtonTappedSound();
    Close(true);
}

void BurgerShopForm::PlayToggleSound() {
    PlaySound(Constant::Sound::SceneAndMaterialPageTurn);
    ShowSelectedPage();
}

// Ignores a number out of range and a tab the layout lacks. The page is refreshed here as well, so
// the result does not depend on the toggle reporting a change.
void BurgerShopForm::SelectTab(int tab) {
    if (tab < 0 || tab >= static_cast<int>(m_Tabs.size()) || m_Tabs[static_cast<std::size_t>(tab)] == nullptr) return;
    if (auto* toggle = m_Tabs[static_cast<std::size_t>(tab)]->GetComponent<Toggle>()) toggle->SetIsOn(true);
    ShowSelectedPage();
}

// Switches the selected page on and the others off, working from the toggles' present state.
// Repeated calls give the same result, which matters because both PlayToggleSound and the toggle
// listeners call it.
void BurgerShopForm::ShowSelectedPage() {
    const int selected = SelectedTab();
    for (int i = 0; i < 5; ++i)
        if (const Page* page = PageOfTab(i); page->Scroll != nullptr) page->Scroll->Owner().SetActive(i == selected);
}

// Gives nullptr for a value outside the four ingredient classes; LoadClass checks for that.
// Decorations have no class here and use m_LGDecoration directly.
const BurgerShopForm::Page* BurgerShopForm::PageOf(ClassType type) const {
    switch (type) {
    case ClassType::HamburgTop: return &m_LGEmbryo;
    case ClassType::Main: return &m_LGMain;
    case ClassType::Auxiliary: return &m_LGAuxiliary;
    case ClassType::Flavour: return &m_LGFlavour;
    }
    return nullptr;
}

// Puts the entry in slot index of a column of count slots and sizes the content to match. The page
// must have Content. Calling it again with the same numbers changes nothing, so reused entries can
// go through it too.
void BurgerShopForm::Place(const Page& page, GameObject& entry, int index, int count) const {
    if (auto* rect = entry.GetComponent<RectTransform>()) {
        // Anchors and pivot sit at the top centre, so y is 0 for the first entry and falls by
        // kEntryHeight per slot. FitEntries and ScrollNeededFor negate y to get the distance from
        // the top and rely on this layout.
        rect->SetAnchorMin({0.5f, 1.0f});
        rect->SetAnchorMax({0.5f, 1.0f});
        rect->SetPivot({0.5f, 1.0f});
        rect->SetAnchoredPosition({0.0f, -static_cast<float>(index) * kEntryHeight});
    }
    if (auto* content = page.Content->GetComponent<RectTransform>()) {
        // At least as tall as the view: a short list stands at the top of its page.
        const GameObject* viewport = page.Scroll->Viewport();
        const RectTransform* view = viewport != nullptr ? viewport->GetComponent<RectTransform>() : nullptr;
        const float least = view != nullptr ? view->SizeDelta().y : 0.0f;
        const Vector2 size = content->SizeDelta();
        // The width is kept. If entries were 200 high in a view of 1000, 3 rows would give a
        // height of 1000 and 8 rows 1600.
        content->SetSizeDelta({size.x, std::max(static_cast<float>(count) * kEntryHeight, least)});
    }
}

// Turns the scroll position, 1 at the top and 0 at the bottom, into a distance from the top of the
// content. With content 1600 high, a view of 1000 and position 0.25, the overhang is 600 and
// Scrolled is 0.75 * 600 = 450. Content no taller than the view gives 0.
std::optional<BurgerShopForm::Window> BurgerShopForm::WindowOf(const Page& page) const {
    if (page.Content == nullptr) return std::nullopt;
    const GameObject* viewport = page.Scroll->Viewport();
    const RectTransform* view = viewport != nullptr ? viewport->GetComponent<RectTransform>() : nullptr;
    const RectTransform* content = page.Content->GetComponent<RectTransform>();
    if (view == nullptr || content == nullptr) return std::nullopt;
    const float viewHeight = view->SizeDelta().y;
    const float overhang = std::max(0.0f, content->SizeDelta().y - viewHeight);
    return Window{(1.0f - page.Scroll->VerticalNormalizedPosition()) * overhang, viewHeight};
}

void BurgerShopForm::FitEntries(const Page& page) const {
    const std::optional<Window> window = WindowOf(page);
    if (!window) return;
    // Nothing clips a page, so an entry that would stick out of the view is hidden until it is
    // scrolled wholly into it.
    for (std::size_t i = 0; i < page.Content->ChildCount(); ++i) {
        GameObject& entry = page.Content->Child(i);
        const auto* rect = entry.GetComponent<RectTransform>();
        // Children that are not shop entries keep whatever active state they have.
        if (rect == nullptr || entry.GetComponent<MaterialItem>() == nullptr) continue;
        const float top = -rect->AnchoredPosition().y;
        // The half unit on both sides absorbs rounding, so an entry flush with an edge does not
        // vanish. With Scrolled 450, a view of 1000 and entries 200 high, the window runs from 450
        // to 1450: the entry at 400 is hidden, those at 600 to 1200 are shown, and the one at 1400
        // is hidden because it ends at 1600.
        entry.SetActive(top >= window->Scrolled - 0.5f && top + kEntryHeight <= window->Scrolled + window->Height + 0.5f);
    }
}

// The distance to scroll until the entry is wholly in view: negative towards the top, positive
// towards the bottom, 0 when it already fits. For a window from 450 to 1450 and entries 200 high,
// an entry at 400 gives -50 and one at 1400 gives 1600 - 1450 = 150. None when the page cannot be
// measured or the entry is not a child of its content.
std::optional<float> BurgerShopForm::ScrollNeededFor(const MaterialItem& entry) const {
    const Page* page = PageOfTab(TabOf(entry));
    const auto* rect = entry.Owner().GetComponent<RectTransform>();
    const std::optional<Window> window = page != nullptr ? WindowOf(*page) : std::nullopt;
    if (!window || rect == nullptr || entry.Owner().Parent() != page->Content) return std::nullopt;
    const float top = -rect->AnchoredPosition().y;
    if (top < window->Scrolled - 0.5f) return top - window->Scrolled;
    const float bottom = top + kEntryHeight - (window->Scrolled + window->Height);
    return bottom > 0.5f ? bottom : 0.0f;
}

// The first tab that is on wins. With none on, the result is 1, the main ingredients.
int BurgerShopForm::SelectedTab() const {
    for (std::size_t i = 0; i < m_Tabs.size(); ++i) {
        const Toggle* toggle = m_Tabs[i] != nullptr ? m_Tabs[i]->GetComponent<Toggle>() : nullptr;
        if (toggle != nullptr && toggle->IsOn()) return static_cast<int>(i);
    }
    return 1;
}

// Uses the number of the ingredient's class as the tab number, so ClassType must be numbered in
// the order of PageOfTab. Anything else gives 4, the decorations, including a BurgerItem whose row
// has not been loaded yet.
int BurgerShopForm::TabOf(const MaterialItem& entry) {
    if (const auto* ingredient = dynamic_cast<const BurgerItem*>(&entry); ingredient != nullptr && ingredient->Item() != nullptr)
        return static_cast<int>(ingredient->Item()->Type());
    return 4;
}

GameObject* BurgerShopForm::PageViewport(int tab) const {
    const Page* page = PageOfTab(tab);
    return page != nullptr && page->Scroll != nullptr ? page->Scroll->Viewport() : nullptr;
}

// This order must stay the same as that of m_Tabs in OnInit, since one number indexes both.
const BurgerShopForm::Page* BurgerShopForm::PageOfTab(int tab) const {
    const Page* pages[] = {&m_LGEmbryo, &m_LGMain, &m_LGAuxiliary, &m_LGFlavour, &m_LGDecoration};
    return tab >= 0 && tab < static_cast<int>(std::size(pages)) ? pages[tab] : nullptr;
}

// The request is made in this form's name, and AdPlayed compares the event's sender with the form
// to recognise its own video.
void BurgerShopForm::RequestAd(MaterialItem& item) {
    // Only an accepted request waits: a tap while another video is pending keeps the first entry.
    if (GameEntry::SDKManager().ShowRewardVideoOrTip(this)) m_UnlockItem = &item;
}

// Lists the ingredients of one class in table order, making an entry only for ids not yet in
// m_CachedItems.
void BurgerShopForm::LoadClass(ClassType type) {
    const Page* page = PageOf(type);
    const auto* table = GameEntry::DataTable().GetDataTable<DRMaterail>();
    if (table == nullptr) {
        Log::Error("BurgerShopForm: the data table 'Materail' is not loaded; no ingredient is listed");
        return;
    }
    // Returns without a message because OnInit has already logged a missing page or template.
    if (page == nullptr || page->Content == nullptr || m_BurgerItemPrefab == nullptr) return;
    std::vector<const DRMaterail*> rows;
    for (const DRMaterail* row : table->GetAllDataRows())
        if (row->Type() == type) rows.push_back(row);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const DRMaterail& row = *rows[i];
        BurgerItem* item = ItemOf(row.Id());
        if (item == nullptr) {
            GameObject& entry = page->Content->AdoptChild(m_BurgerItemPrefab->Clone());
            entry.SetName("Item_" + std::to_string(row.Id()));
            entry.SetActive(true);
            item = &entry.AddComponent<BurgerItem>();
            std::string error;
            // An entry that cannot be attached is destroyed and not cached, so the next opening
            // tries it again. Its slot stays blank, because positions follow the row index and not
            // the number of entries made.
            if (!item->Attach(error)) {
                Log::Error("BurgerShopForm: " + error + "; Materail " + std::to_string(row.Id()) + " is not listed");
                page->Content->DestroyChild(entry);
                continue;
            }
            // Caching and adding listeners happen only when the entry is made. Adding them at each
            // opening would run the handlers once more per opening.
            m_CachedItems[row.Id()] = item;
            item->OnShowAd().AddListener([this](MaterialItem& which) { RequestAd(which); });
            item->OnCoinBuy().AddListener([this](MaterialItem&) { RefreshMaterialBadges(); });
            if (type == ClassType::HamburgTop)
                item->OnUse().AddListener([this](MaterialItem&) {
                    // Using one bun takes another out of use, so the buttons of the cached entries
                    // are refreshed, not just that of the tapped one.
                    for (auto& [id, cached] : m_CachedItems) cached->ShowRightButton();
                });
        }
        // Runs for reused entries too, so that a lock or use state changed since the last opening
        // is shown.
        Place(*page, item->Owner(), static_cast<int>(i), static_cast<int>(rows.size()));
        item->LoadData(row);
    }
}

// Works like LoadClass, except that the decorations of the various types share one page and so one
// run of slots.
void BurgerShopForm::LoadDecorations() {
    const auto* table = GameEntry::DataTable().GetDataTable<DRDecoration>();
    if (table == nullptr) {
        Log::Error("BurgerShopForm: the data table 'Decoration' is not loaded; no decoration is listed");
        return;
    }
    if (m_LGDecoration.Content == nullptr || m_DecorationItemPrefab == nullptr) return;
    const std::vector<const DRDecoration*> rows = table->GetAllDataRows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const DRDecoration& row = *rows[i];
        DecorationItem* item = DecorationOf(row.Id());
        if (item == nullptr) {
            GameObject& entry = m_LGDecoration.Content->AdoptChild(m_DecorationItemPrefab->Clone());
            entry.SetName("Item_" + std::to_string(row.Id()));
            entry.SetActive(true);
            item = &entry.AddComponent<DecorationItem>();
            std::string error;
            if (!item->Attach(error)) {
                Log::Error("BurgerShopForm: " + error + "; Decoration " + std::to_string(row.Id()) + " is not listed");
                m_LGDecoration.Content->DestroyChild(entry);
                continue;
            }
            m_CachedDecorationItems[row.Id()] = item;
            item->OnUse().AddListener([this](MaterialItem&) {
                for (auto& [id, cached] : m_CachedDecorationItems) cached->ShowRightButton();
            });
            item->OnCoinBuy().AddListener([this](MaterialItem&) { RefreshDecorationBadge(); });
            // Decorations sold for a video take the same way as ingredients.
            item->OnShowAd().AddListener([this](MaterialItem& which) { RequestAd(which); });
        }
        Place(m_LGDecoration, item->Owner(), static_cast<int>(i), static_cast<int>(rows.size()));
        item->LoadData(row);
    }
}

// Unlocks the entry whose video was played. Events for other senders, or arriving while no entry
// waits, are ignored.
void BurgerShopForm::AdPlayed(const void* sender) {
    if (sender != this || m_UnlockItem == nullptr) return;
    MaterialItem* item = m_UnlockItem;
    // Cleared before Unlock, so a second event cannot unlock the same entry again.
    m_UnlockItem = nullptr;
    item->Unlock();
    Trace("burger_shop_ad_unlock", {{"id", item->Unlockable().GetItemId()}});
}

// Whether the ingredient could be bought now: sold for coins, its scene open, still locked and
// affordable. A price of 300 counts with 300 coins but not with 299; a row without a price does
// not count. With no lock flag stored, the ingredient is taken as locked.
bool BurgerShopForm::MaterialBadgeCounts(const DRMaterail& row, int coins) {
    return row.UnLockType() == UnLockType::GoldenUnlock && SceneOpen(row.Level()) &&
           GameEntry::PersistentData().GetMaterialLockState(row.Id(), true) && row.UnlockValue() && *row.UnlockValue() <= coins;
}

// The same rule as for ingredients, but without a scene condition.
bool BurgerShopForm::DecorationBadgeCounts(const DRDecoration& row, int coins) {
    return row.UnLockType() == UnLockType::GoldenUnlock && GameEntry::PersistentData().GetDecorationLockState(row.Id(), true) &&
           row.UnLockValue() && *row.UnLockValue() <= coins;
}

// The badge is switched on before its zoom is looked up and played. A badge without that animation
// is simply shown.
void BurgerShopForm::ShowBadge(GameObject* badge, bool shown) const {
    if (badge == nullptr) return;
    badge->SetActive(shown);
    if (shown)
        if (Tween* zoom = FormAnimations::FirstOwnWithId(*badge, "Tips_Zoom")) FormAnimations::PlayOnOwnerOf(zoom, "Tips_Zoom");
}

void BurgerShopForm::RefreshMaterialBadges() {
    const int coins = GameEntry::PersistentData().GetCoinCount();
    std::map<ClassType, int> counts;
    if (const auto* table = GameEntry::DataTable().GetDataTable<DRMaterail>())
        for (const DRMaterail* row : table->GetAllDataRows())
            if (MaterialBadgeCounts(*row, coins)) ++counts[row->Type()];
    // Indexing the map gives 0 for a class with nothing to buy, so its badge is hidden; a table
    // that is not loaded hides the four badges the same way.
    ShowBadge(m_ImgEmbryoBadge, counts[ClassType::HamburgTop] > 0);
    ShowBadge(m_ImgMainBadge, counts[ClassType::Main] > 0);
    ShowBadge(m_ImgAuxiliaryBadge, counts[ClassType::Auxiliary] > 0);
    ShowBadge(m_ImgFlavourBadge, counts[ClassType::Flavour] > 0);
}

void BurgerShopForm::RefreshDecorationBadge() {
    const int coins = GameEntry::PersistentData().GetCoinCount();
    bool any = false;
    if (const auto* table = GameEntry::DataTable().GetDataTable<DRDecoration>())
        for (const DRDecoration* row : table->GetAllDataRows()) any = any || DecorationBadgeCounts(*row, coins);
    ShowBadge(m_ImgDecorationBadge, any);
}

// Gives nullptr for an id with no entry, which includes rows the loading routine has not reached
// yet.
BurgerItem* BurgerShopForm::ItemOf(int id) const {
    const auto found = m_CachedItems.find(id);
    return found != m_CachedItems.end() ? found->second : nullptr;
}

DecorationItem* BurgerShopForm::DecorationOf(int id) const {
    const auto found = m_CachedDecorationItems.find(id);
    return found != m_CachedDecorationItems.end() ? found->second : nullptr;
}

// Can be nullptr for a valid class too, when the layout lacks the tab or its badge.
GameObject* BurgerShopForm::Badge(ClassType type) const {
    switch (type) {
    case ClassType::HamburgTop: return m_ImgEmbryoBadge;
    case ClassType::Main: return m_ImgMainBadge;
    case ClassType::Auxiliary: return m_ImgAuxiliaryBadge;
    case ClassType::Flavour: return m_ImgFlavourBadge;
    }
    return nullptr;
}

} // namespace Vedevuz
