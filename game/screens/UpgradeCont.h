// The upgrades board of the main menu: three sheets (play time, perfect-burger time, offline
// earnings) whose next level the player buys with coins, or, on the one sheet that carries this
// showing's advertisement offer, for a watched rewarded video. Shown with an UpgradeContData;
// HideUpgradePanel sends it away when a level starts.
#pragma once

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextComponents.h"
#include "framework/event/EventSubscriptions.h"
#include "game/kitchen/Entity.h"
#include "game/kitchen/EntityExtension.h"
#include "game/screens/UpgradeSheets.h"

#include <array>

namespace Vedevuz {

class UpgradeCont : public Entity {
public:
    static constexpr EntityLogicKind kLogicKind = EntityLogicKind::UpgradeCont;

    static constexpr const char* kCanvasPath = "Canvas";
    static constexpr const char* kBtnTimePath = "Canvas/Toggle_Panel/Button_Time";
    static constexpr const char* kBtnPerfectPath = "Canvas/Toggle_Panel/Button_Perfect";
    static constexpr const char* kBtnOfflinePath = "Canvas/Toggle_Panel/Button_OfflineEarning";
    static constexpr const char* kTxtNamePath = "Canvas/Upgrade_Info_Panel/Text_Name";
    static constexpr const char* kTxtLevelPath = "Canvas/Upgrade_Info_Panel/Text_Name/Text_Level";
    static constexpr const char* kTxtDescPath = "Canvas/Upgrade_Info_Panel/Text_Des";
    static constexpr const char* kBtnCoinPath = "Canvas/Upgrade_Info_Panel/Button_Coin";
    static constexpr const char* kBtnAdPath = "Canvas/Upgrade_Info_Panel/Button_Advertisment";
    static constexpr const char* kBtnNoCoinPath = "Canvas/Upgrade_Info_Panel/Button_NoCoin";
    static constexpr const char* kTimeTipPath = "Canvas/Toggle_Panel/Button_Time/Image_Tips";
    static constexpr const char* kPerfectTipPath = "Canvas/Toggle_Panel/Button_Perfect/Image_Tips";
    static constexpr const char* kOfflineTipPath = "Canvas/Toggle_Panel/Button_OfflineEarning/Image_Tips";
    // Under the canvas.
    static constexpr const char* kPanelMaxPath = "Upgrade_Info_Panel/Panel_Max";
    // Children of each sheet button.
    static constexpr const char* kSheetBgName = "Image_BG";
    static constexpr const char* kSheetIconName = "Image_Icon";

    static constexpr const char* kEnterTweenId = "EnterMain_Target_In";
    static constexpr const char* kExitTweenId = "GameStart_Target_Out";
    static constexpr const char* kAdActiveParam = "Upgrade_Ad_Active";
    static constexpr const char* kAdRatioParam = "Upgrade_Ad_Ratio";
    static constexpr const char* kLevelFormat = "(lv.{0:G})";
    static constexpr const char* kAdSource = "upgrade";
    // The guide step at which the board hands itself to the tutorial.
    static constexpr int kGuideStep = 4;

    // Sheet button heights (reference pixels) and colours.
    static constexpr float kSelectedHeight = 132.0f;
    static constexpr float kUnselectedHeight = 102.0f;
    static constexpr Color kSelectedColor{1.0f, 0.7176471f, 0.105882354f, 1.0f};
    static constexpr Color kSelectedBgColor{1.0f, 0.84313726f, 0.105882354f, 1.0f};
    static constexpr Color kSelectedIconColor{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr Color kUnselectedColor{1.0f, 0.4509804f, 0.20392157f, 1.0f};
    static constexpr Color kUnselectedBgColor{0.8f, 0.38431373f, 0.14509805f, 1.0f};
    static constexpr Color kUnselectedIconColor{0.6431373f, 0.27450982f, 0.06666667f, 1.0f};

    // Finds the elements (a missing one is logged once and left out).
    void OnInit(const std::any& userData) override;
    // Listens for coin changes and watched videos, draws this showing's advertisement offer,
    // reads the prices, selects sheet 0 (without the page-turn sound), plays the entry (whose
    // end hands over to the kitchen, the menu and the guide) and binds the buttons.
    void OnShow(const std::any& userData) override;
    // Stops listening, drops its video request, rewinds its tweens and shows the max panel.
    void OnHide(bool isShutdown, const std::any& userData) override;

    // Stops listening (events, buttons, its video request) at once, plays the exit; when it
    // completes both tweens are rewound and the board hides. Without the exit it hides at once.
    // A second call does nothing.
    void HideUpgradePanel();
    // The kitchen background the board belongs to from now on.
    void UpdateBackground(int backgroundId) { bgEntityId = backgroundId; }

    // Selects sheet (0 time, 1 perfect, 2 offline): page-turn sound, sheet buttons' heights and
    // colours, then the panel. Any other sheet is logged and changes nothing.
    void SelectSheet(int sheet);
    // The page-turn sound and the look of the three sheet buttons for curIndex; then the panel.
    void SheetButtonClicked();
    // Name, level, description, the one buy button (or the max panel) of the selected sheet,
    // and the red dots of all three.
    void UpdateInfoPanel();
    // The price of each upgrade's next level; a price stays as it was where there is none.
    void RefreshCoin();

    // The greatest level of each ladder; 0 for an empty one.
    static int GetMaxTimeLevel() { return UpgradeSheets::GetMaxLevel(0); }
    static int GetMaxPerfectLevel() { return UpgradeSheets::GetMaxLevel(1); }
    static int GetMaxOfflineLevel() { return UpgradeSheets::GetMaxLevel(2); }

    int CurIndex() const { return curIndex; }
    bool ShowAd() const { return showAd; }
    int AdIndex() const { return adIndex; }
    int BgEntityId() const { return bgEntityId; }
    // The cached price of the sheet's next level.
    int Cost(int sheet) const;
    bool Hiding() const { return m_Hiding; }
    // A rewarded video this board asked for is still standing with the host bridge.
    bool AdPending() const;
    // The entry has ended and the hand-over (kitchen, menu event, guide) has run.
    bool EnteredIn() const { return m_EnteredIn; }

private:
    void DecideAdOffer();
    // Heights and colours of the three sheet buttons for curIndex.
    void ApplySheetLook();
    // The board's canvas scales like the forms' (same width-or-height match for the screen).
    void MatchFormsScale();
    // Plays the entry; its end (or at once, logged, without it) runs OnEnterCompleted.
    void PlayEntry();
    // Whether the sheet's next level can be had: below the top and no gap in the ladder there.
    static bool ForSale(int sheet);
    void BindButtons();
    void UnbindButtons();
    void StopListening(bool isShutdown);
    // Once per showing, not while hiding: the kitchen background (when there is one) ends its
    // pre-moving; CurrentTargetIn is fired (always, the menu takes play only after it); at guide
    // step 4 the guide gets this board's id and advances.
    void OnEnterCompleted();
    void BtnCoinClicked();
    void BtnAdClicked();
    void BtnNoCoinClicked();
    void OnCurrencyOperated();
    void OnAdCompleted(const void* sender);
    // Stores the sheet's next level (when there is one) and sends its statistics, plays the
    // level-up sound and refreshes prices and panel; false when the sheet had no level to give.
    bool GotReward(int sheet, bool ad);
    void ShowBuyButton(Button* shown, int price);

    int curIndex = 0;
    bool showAd = false;
    int adIndex = 0;
    int timeCost = 0;
    int perfectCost = 0;
    int offlineCost = 0;
    int bgEntityId = 0;
    std::array<Button*, UpgradeSheets::kCount> m_SheetButtons{};
    UIText* txtName = nullptr;
    UIText* txtLevel = nullptr;
    UIText* txtDesc = nullptr;
    Button* btnCoin = nullptr;
    Button* btnAd = nullptr;
    Button* btnNoCoin = nullptr;
    std::array<GameObject*, UpgradeSheets::kCount> m_Tips{};
    GameObject* panelMax = nullptr;

    EventSubscriptions m_Subscriptions;
    bool m_Hiding = false;
    bool m_EnteredIn = false;
    // Counts the showings, so that a late tween completion of an earlier showing does nothing.
    int m_Showing = 0;
};

} // namespace Vedevuz
