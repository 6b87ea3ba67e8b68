// The burger shop: every ingredient by class (buns, main, auxiliary, flavour) and every
// decoration on five tabbed pages, each entry bought with coins, diamonds or a rewarded video,
// or won through a target, and buns and decorations put to use. The pages are filled one class
// per frame after the opening; the entries are kept between openings and loaded again at each.
// A badge on a tab tells that one of its coin items is affordable now.
#pragma once

#include "game/data/ResourceClass.h"
#include "game/ui/UGuiForm.h"

#include <map>
#include <optional>
#include <vector>

namespace Vedevuz {

class BurgerItem;
class DecorationItem;
class DRDecoration;
class DRMaterail;
class MaterialItem;
class ScrollRect;

class BurgerShopForm : public UGuiForm {
public:
    static constexpr float kEntryHeight = 250.0f;
    static constexpr const char* kPanelPath = "Panel_Shop";
    static constexpr const char* kBurgerTemplatePath = "Panel_Shop/Templates/Item_Burger";
    static constexpr const char* kDecorationTemplatePath = "Panel_Shop/Templates/Item_Decoration";
    // The pages (scroll views; their content holds the entries) and the tabs, in tab order.
    static constexpr const char* kEmbryoPage = "Panel_Shop/Page_Embryo";
    static constexpr const char* kMainPage = "Panel_Shop/Page_Main";
    static constexpr const char* kAuxiliaryPage = "Panel_Shop/Page_Auxiliary";
    static constexpr const char* kFlavourPage = "Panel_Shop/Page_Flavour";
    static constexpr const char* kDecorationPage = "Panel_Shop/Page_Decoration";
    static constexpr const char* kEmbryoTab = "Panel_Shop/Tabs/Toggle_Embryo";
    static constexpr const char* kMainTab = "Panel_Shop/Tabs/Toggle_Main";
    static constexpr const char* kAuxiliaryTab = "Panel_Shop/Tabs/Toggle_Auxiliary";
    static constexpr const char* kFlavourTab = "Panel_Shop/Tabs/Toggle_Flavour";
    static constexpr const char* kDecorationTab = "Panel_Shop/Tabs/Toggle_Decoration";
    static constexpr const char* kBadgeName = "Image_Badge";
    static constexpr const char* kBackButtonPath = "Panel_Shop/Button_Back";
    // The tab paths by tab index (0 buns, 1 main, 2 auxiliary, 3 flavour, 4 decorations).
    static constexpr const char* kTabPaths[] = {kEmbryoTab, kMainTab, kAuxiliaryTab, kFlavourTab, kDecorationTab};

    // Binds the back button and the tabs, takes the pages, templates and badges.
    void OnInit(const std::any& userData) override;
    // Listens for watched videos, plays the first own animation, starts the loading routine and
    // shows the badges.
    void OnOpen(const std::any& userData) override;
    // Shows only the entries that lie wholly inside their page's view.
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    // Stops listening, drops its video request, rewinds every tween.
    void OnClose(bool isShutdown, const std::any& userData) override;
    void AndroidBackButtonClicked() override;
    void BtnBackClicked();
    // The tabs' sound; also shows the page of the tab that is on.
    void PlayToggleSound();

    // A watched video (the one this shop asked for): the waiting entry is unlocked.
    void AdPlayed(const void* sender);

    // Badges: a tab shows its badge while one of its coin items of an open scene is locked,
    // priced and affordable.
    void RefreshMaterialBadges();
    void RefreshDecorationBadge();
    // Whether the row counts for its tab's badge with the given coins.
    static bool MaterialBadgeCounts(const DRMaterail& row, int coins);
    static bool DecorationBadgeCounts(const DRDecoration& row, int coins);

    // Entries made so far, by row Id.
    const std::map<int, BurgerItem*>& CachedItems() const { return m_CachedItems; }
    const std::map<int, DecorationItem*>& CachedDecorationItems() const { return m_CachedDecorationItems; }
    BurgerItem* ItemOf(int id) const;
    DecorationItem* DecorationOf(int id) const;
    MaterialItem* WaitingForAd() const { return m_UnlockItem; }
    // Whether the loading routine has filled every page.
    bool Loaded() const { return m_Loaded; }
    GameObject* Badge(ResourceClass::ClassType type) const;
    GameObject* DecorationBadge() const { return m_ImgDecorationBadge; }
    // Turns a tab on (0 buns, 1 main, 2 auxiliary, 3 flavour, 4 decorations).
    void SelectTab(int tab);
    // The tab whose page is shown, and the tab of an entry's page.
    int SelectedTab() const;
    static int TabOf(const MaterialItem& entry);
    // The page's view of a tab (where a drag scrolls it); null when the layout has none.
    GameObject* PageViewport(int tab) const;
    // How far (in layout units, down the list) the entry's page must scroll for the entry to lie
    // wholly in its view: 0 when it does, negative towards the top; none when it is on no page.
    std::optional<float> ScrollNeededFor(const MaterialItem& entry) const;

private:
    struct Page {
        ScrollRect* Scroll = nullptr;
        GameObject* Content = nullptr;
    };
    void LoadClass(ResourceClass::ClassType type);
    void LoadDecorations();
    void Place(const Page& page, GameObject& entry, int index, int count) const;
    void RequestAd(MaterialItem& item);
    void ShowBadge(GameObject* badge, bool shown) const;
    void ShowSelectedPage();
    const Page* PageOf(ResourceClass::ClassType type) const;
    void FitEntries(const Page& page) const;
    // The page's scrolled distance from the top and its view's height; none without a layout.
    struct Window {
        float Scrolled = 0.0f;
        float Height = 0.0f;
    };
    std::optional<Window> WindowOf(const Page& page) const;
    const Page* PageOfTab(int tab) const;

    Page m_LGEmbryo, m_LGMain, m_LGAuxiliary, m_LGFlavour, m_LGDecoration;
    GameObject* m_BurgerItemPrefab = nullptr;
    GameObject* m_DecorationItemPrefab = nullptr;
    std::vector<GameObject*> m_Tabs;
    GameObject* m_ImgMainBadge = nullptr;
    GameObject* m_ImgAuxiliaryBadge = nullptr;
    GameObject* m_ImgFlavourBadge = nullptr;
    GameObject* m_ImgEmbryoBadge = nullptr;
    GameObject* m_ImgDecorationBadge = nullptr;
    std::map<int, BurgerItem*> m_CachedItems;
    std::map<int, DecorationItem*> m_CachedDecorationItems;
    MaterialItem* m_UnlockItem = nullptr;
    std::optional<int> m_AdSubscription;
    bool m_Loaded = false;
};

} // namespace Vedevuz
