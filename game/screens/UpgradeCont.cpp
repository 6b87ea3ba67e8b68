// The upgrades board of the main menu.
#include "game/screens/UpgradeCont.h"

#include "engine/anim/TweenSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/objects/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/base/Constant.h"
#include "game/base/events/AnimationBaseArgs.h"
#include "game/base/events/CurrencyOperateEventArgs.h"
#include "game/base/events/SDKEventArgs.h"
#include "game/base/GameEntry.h"
#include "game/data/ParamSetting.h"
#include "game/guide/PlayerGuidHelper.h"
#include "game/host/LocalizeFormatHelper.h"
#include "game/kitchen/GameBackground.h"
#include "game/progress/GameCurrencyComponent.h"
#include "game/progress/PersistentDataComponent.h"
#include "game/screens/UpgradeContData.h"
#include "game/ui/FormAnimations.h"
#include "game/ui/HBSDKManager.h"
#include "game/ui/UIExtension.h"
#include "game/ui/UIFormId.h"

#include <cerrno>
#include <cstddef>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Vedevuz {

namespace {

// Drives a board of three upgrade sheets, redrawn from the stored levels and the coin balance.
// OnShow subscribes to events, decides the advertisement offer and reads the prices before it
// plays the entry, whose end hands over to the background, the menu and the guide. Purchases by
// coins and by video meet in GotReward, which stores the level and refreshes prices and panel. A
// change of sheet, level or balance has to end in UpdateInfoPanel, which picks the buttons and red
// dots. m_Hiding turns the buy handlers away once the exit has begun, and m_Showing exposes tween
// callbacks of an earlier showing.
constexpr const char* kNotEnoughCoinsTip = "Tips_NotEnoughCoins";
// The red dot's pulse.
constexpr const char* kTipZoomTween = "Tips_Zoom";

// The array slot of a sheet (0..2).
constexpr std::size_t Slot(int sheet) { return static_cast<std::size_t>(sheet); }

// A missing object and a missing component are logged with different messages, but both come back
// as null, so whoever uses the result has to test it.
template <class T>
T* ComponentAt(const GameObject* root, const char* path) {
    GameObject* object = root != nullptr ? root->FindIncludingInactive(path) : nullptr;
    if (object == nullptr) {
        Log::Error(std::string("UpgradeCont: the board has no '") + path + "'; it is left out");
        return nullptr;
    }
    T* component = object->GetComponent<T>();
    if (component == nullptr) Log::Error(std::string("UpgradeCont: '") + path + "' lacks the component it needs; it is left out");
    return component;
}

// Accepts null, so UpdateInfoPanel can switch its buttons without testing whether the layout has
// them.
void SetShown(Button* button, bool shown) {
    if (button != nullptr) button->Owner().SetActive(shown);
}

void SetImageColor(GameObject* object, const Color& color) {
    if (object == nullptr) return;
    if (Image* image = object->GetComponent<Image>()) image->SetColor(color);
}

// format with its "{0:G}" (a whole number's general format: its plain digits) filled with value.
std::string FormatWhole(std::string format, int value) {
    constexpr std::string_view kPlace = "{0:G}";
    // Only the first placeholder is filled: "(lv.{0:G})" with 3 becomes "(lv.3)". A format without
    // one comes back unchanged.
    if (const std::size_t at = format.find(kPlace); at != std::string::npos)
        format.replace(at, kPlace.size(), std::to_string(value));
    return format;
}

// The whole text as an integer; none for an empty text, junk or a number out of range.
std::optional<long> ParseWholeInt(const std::string& text) {
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(text.c_str(), &end, 10);
    // strtol stops at the first character it cannot use, so end must have reached the end of the
    // text: "12" passes, "12a" does not. A number out of range shows only in errno, which is why
    // that is cleared before the call.
    if (errno != 0 || end != text.c_str() + text.size()) return std::nullopt;
    return value;
}

// The whole text as a finite float; none otherwise.
std::optional<float> ParseWholeFloat(const std::string& text) {
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    errno = 0;
    const float value = std::strtof(text.c_str(), &end);
    // strtof also reads words such as "inf" and "nan" without reporting an error, so the finite
    // test is needed besides the other two.
    if (errno != 0 || end != text.c_str() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

} // namespace

void UpgradeCont::OnInit(const std::any& userData) {
    Entity::OnInit(userData);
    const GameObject& root = Object();
    // The order of this array is the sheet number used everywhere else: 0 time, 1 perfect, 2
    // offline. The tip paths below follow the same order.
    m_SheetButtons = {ComponentAt<Button>(&root, kBtnTimePath), ComponentAt<Button>(&root, kBtnPerfectPath),
                      ComponentAt<Button>(&root, kBtnOfflinePath)};
    txtName = ComponentAt<UIText>(&root, kTxtNamePath);
    txtLevel = ComponentAt<UIText>(&root, kTxtLevelPath);
    txtDesc = ComponentAt<UIText>(&root, kTxtDescPath);
    btnCoin = ComponentAt<Button>(&root, kBtnCoinPath);
    btnAd = ComponentAt<Button>(&root, kBtnAdPath);
    btnNoCoin = ComponentAt<Button>(&root, kBtnNoCoinPath);
    const char* tipPaths[UpgradeSheets::kCount] = {kTimeTipPath, kPerfectTipPath, kOfflineTipPath};
    for (int i = 0; i < UpgradeSheets::kCount; ++i) {
        m_Tips[Slot(i)] = root.FindIncludingInactive(tipPaths[i]);
        if (m_Tips[Slot(i)] == nullptr)
            Log::Error(std::string("UpgradeCont: the board has no '") + tipPaths[i] + "'; it is left out");
    }
    const GameObject* canvas = root.FindIncludingInactive(kCanvasPath);
    panelMax = canvas != nullptr ? canvas->FindIncludingInactive(kPanelMaxPath) : nullptr;
    if (panelMax == nullptr)
        Log::Error(std::string("UpgradeCont: the board has no '") + kCanvasPath + "/" + kPanelMaxPath + "'; it is left out");
    // Code writes these texts; localisation must not turn them back into their keys.
    for (UIText* text : {txtName, txtLevel, txtDesc})
        if (text != nullptr) m_LocalizeHelper->AddIgnoreText(text);
}

void UpgradeCont::OnShow(const std::any& userData) {
    Entity::OnShow(userData);
    ++m_Showing;
    m_Hiding = false;
    m_EnteredIn = false;
    TweenSystem::RewindAll(Object(), true);
    MatchFormsScale();

    EventPool& events = GameEntry::Event();
    // Clearing first keeps an event from being handled twice if subscriptions of an earlier
    // showing are still held.
    m_Subscriptions.Clear();
    m_Subscriptions.Add(events, CurrencyOperateEventArgs::EventId(),
                        [this](const void*, const GameEventArgs&) { OnCurrencyOperated(); });
    m_Subscriptions.Add(events, SDKEventArgs::EventId(),
                        [this](const void* sender, const GameEventArgs&) { OnAdCompleted(sender); });

    // The offer and the prices are settled before UpdateInfoPanel runs, as it reads showAd,
    // adIndex and the cached costs.
    DecideAdOffer();
    RefreshCoin();

    const auto* data = dynamic_cast<const UpgradeContData*>(m_EntityData.get());
    if (data == nullptr)
        Log::Error("UpgradeCont: shown without an UpgradeContData record; it belongs to no kitchen background");
    // Stored before PlayEntry, because without an entry tween OnEnterCompleted runs inside that
    // call and already reads it. 0 stands for no background.
    bgEntityId = data != nullptr ? data->BgGroundEntityId : 0;

    curIndex = 0;
    ApplySheetLook();
    PlayEntry();
    BindButtons();
    if (panelMax != nullptr) panelMax->SetActive(false);
    UpdateInfoPanel();
}

void UpgradeCont::OnHide(bool isShutdown, const std::any& userData) {
    // The board can be hidden without HideUpgradePanel, so listening is stopped here as well.
    // After HideUpgradePanel this is a plain repetition.
    StopListening(isShutdown);
    m_Hiding = false;
    if (!isShutdown) TweenSystem::RewindAll(Object(), true);
    if (panelMax != nullptr) panelMax->SetActive(true);
    Entity::OnHide(isShutdown, userData);
}

void UpgradeCont::HideUpgradePanel() {
    if (m_Hiding || !IsAvailable()) return;
    m_Hiding = true;
    StopListening(false);
    // A single tween, the last one found with this id, carries the completion, so the board is
    // hidden once even if several tweens share the id.
    Tween* exit = FormAnimations::LastInSubtreeWithId(Object(), kExitTweenId);
    if (exit == nullptr) {
        Log::Error(std::string("UpgradeCont: the board has no \"") + kExitTweenId + "\"; it hides at once");
        EntityExtension::HideEntity(GameEntry::Entity(), *this);
        return;
    }
    // The callback keeps the number of the showing it was made in. If that was 3 and the board has
    // since been shown again, m_Showing is 4 and the late completion does not hide the new
    // showing.
    const int showing = m_Showing;
    exit->SetOnComplete([this, showing] {
        if (showing != m_Showing || !IsAvailable()) return;
        TweenSystem::Rewind(Object(), kEnterTweenId, true);
        TweenSystem::Rewind(Object(), kExitTweenId, true);
        EntityExtension::HideEntity(GameEntry::Entity(), *this);
    });
    TweenSystem::Play(Object(), kExitTweenId, true);
}

void UpgradeCont::SelectSheet(int sheet) {
    // Only 0 to kCount - 1 may reach curIndex, since it is passed on to UpgradeSheets without
    // another check.
    if (sheet < 0 || sheet >= UpgradeSheets::kCount) {
        Log::Error("UpgradeCont: there is no sheet " + std::to_string(sheet) + "; the selection stays");
        return;
    }
    curIndex = sheet;
    SheetButtonClicked();
}

void UpgradeCont::SheetButtonClicked() {
    PlaySound(Constant::Sound::UpgradePageTurn);
    ApplySheetLook();
    UpdateInfoPanel();
}

// Sets each button that exists in full, not just the two that change, so the look depends on
// curIndex alone. OnShow relies on this to select sheet 0 without the sound. Only the height
// changes; the width stays as it is.
void UpgradeCont::ApplySheetLook() {
    for (int i = 0; i < UpgradeSheets::kCount; ++i) {
        Button* button = m_SheetButtons[Slot(i)];
        if (button == nullptr) continue;
        const bool selected = i == curIndex;
        GameObject& object = button->Owner();
        if (RectTransform* rect = object.GetComponent<RectTransform>())
            rect->SetSizeDelta({rect->SizeDelta().x, selected ? kSelectedHeight : kUnselectedHeight});
        SetImageColor(&object, selected ? kSelectedColor : kUnselectedColor);
        SetImageColor(object.FindIncludingInactive(kSheetBgName), selected ? kSelectedBgColor : kUnselectedBgColor);
        SetImageColor(object.FindIncludingInactive(kSheetIconName), selected ? kSelectedIconColor : kUnselectedIconColor);
    }
}

// Runs at each showing, so a match value that the forms have taken on since the last one is picked
// up. If either scaler is missing, the board keeps its own value.
void UpgradeCont::MatchFormsScale() {
    GameObject* canvas = Object().FindIncludingInactive(kCanvasPath);
    CanvasScaler* own = canvas != nullptr ? canvas->GetComponent<CanvasScaler>() : nullptr;
    const CanvasScaler* forms = GameEntry::UI().InstanceRoot().GetComponent<CanvasScaler>();
    if (own != nullptr && forms != nullptr) own->MatchWidthOrHeight = forms->MatchWidthOrHeight;
}

// The price is absent both at the top level and at a gap, so this test cannot tell the two apart.
// UpdateInfoPanel compares the levels first for that reason.
bool UpgradeCont::ForSale(int sheet) { return UpgradeSheets::NextLevelCoin(sheet).has_value(); }

void UpgradeCont::UpdateInfoPanel() {
    // Hidden up front and shown again only in the branch for the greatest level, so the other
    // branches need not touch it.
    if (panelMax != nullptr) panelMax->SetActive(false);
    const int balance = GameEntry::PersistentData().GetCoinCount();
    const UpgradeSheet& sheet = UpgradeSheets::Sheet(curIndex);
    const int level = UpgradeSheets::GetLevel(curIndex);
    const int maxLevel = UpgradeSheets::GetMaxLevel(curIndex);

    // Through the localiser, so that a language switch shows the new language's strings.
    m_LocalizeHelper->SetLocalizedText(txtName, sheet.NameKey);
    if (txtLevel != nullptr) txtLevel->SetText(FormatWhole(kLevelFormat, level));
    m_LocalizeHelper->SetLocalizedText(txtDesc, sheet.DesKey);

    const int price = Cost(curIndex);
    // The order of the cases matters. At level 5 of 5 there is no next price either, so the top is
    // tested before the gap; at level 3 of 5 with no row 4, no button is shown. An advertisement
    // offer comes before coins, so its sheet shows no price even when the player could pay.
    if (level >= maxLevel) {
        SetShown(btnAd, false);
        SetShown(btnCoin, false);
        SetShown(btnNoCoin, false);
        if (panelMax != nullptr) panelMax->SetActive(true);
    } else if (!ForSale(curIndex)) {
        // A gap in the ladder: nothing is sold (RefreshCoin has logged it).
        SetShown(btnAd, false);
        SetShown(btnCoin, false);
        SetShown(btnNoCoin, false);
    } else if (showAd && curIndex == adIndex) {
        SetShown(btnCoin, false);
        SetShown(btnNoCoin, false);
        SetShown(btnAd, true);
    } else {
        SetShown(btnAd, false);
        // A balance equal to the price is enough: 100 coins against a price of 100 show the coin
        // button. BtnCoinClicked compares in the same way, and the two must agree.
        const bool shortOfCoins = balance < price;
        SetShown(btnCoin, !shortOfCoins);
        SetShown(btnNoCoin, shortOfCoins);
        ShowBuyButton(shortOfCoins ? btnNoCoin : btnCoin, price);
    }

    for (int i = 0; i < UpgradeSheets::kCount; ++i) {
        if (m_Tips[Slot(i)] == nullptr) continue;
        // Cost keeps its old value, 0 at first, for a sheet without a next level, so this can be
        // true where nothing is sold. The level and ForSale tests in the next statement then keep
        // the dot off.
        const bool offered = balance >= Cost(i) || (showAd && adIndex == i);
        GameObject& dot = *m_Tips[Slot(i)];
        dot.SetActive(offered && UpgradeSheets::GetLevel(i) < UpgradeSheets::GetMaxLevel(i) && ForSale(i));
        // This method also runs on each currency event. A pulse that is already playing is left
        // alone, or the dot would jump back to its start every time.
        if (dot.ActiveSelf() && !TweenSystem::IsPlaying(dot, kTipZoomTween)) TweenSystem::Restart(dot, kTipZoomTween);
    }
}

void UpgradeCont::ShowBuyButton(Button* shown, int price) {
    if (shown == nullptr) return;
    std::vector<UIText*> texts;
    shown->Owner().GetComponentsInChildren(texts);
    if (texts.empty()) {
        Log::Error("UpgradeCont: the buy button '" + shown->Owner().Name() + "' has no text for the price");
        return;
    }
    // The price goes into the first text the search returns, so another text that came ahead of it
    // in the button would be overwritten instead.
    texts.front()->SetText(FormatWhole("{0:G}", price));
}

void UpgradeCont::RefreshCoin() {
    // The pointers let the loop write three separate fields by sheet number. Their order has to
    // match the cases in Cost.
    int* costs[UpgradeSheets::kCount] = {&timeCost, &perfectCost, &offlineCost};
    for (int i = 0; i < UpgradeSheets::kCount; ++i) {
        if (const std::optional<int> coin = UpgradeSheets::NextLevelCoin(i)) {
            *costs[i] = *coin;
        } else if (UpgradeSheets::HasGapAboveLevel(i)) {
            // Only a gap is an error. A sheet at its top level has no price either, and passes
            // without a log line.
            Log::Error(std::string("UpgradeCont: table '") + UpgradeSheets::Sheet(i).LadderTable + "' has no row " +
                       std::to_string(UpgradeSheets::GetLevel(i) + 1) + " although higher rows exist; the " +
                       UpgradeSheets::Sheet(i).Content + " upgrade is not for sale");
        }
    }
}

// Any number other than 1 and 2 gives the price of sheet 0, including one that is out of range.
int UpgradeCont::Cost(int sheet) const {
    switch (sheet) {
    case 1: return perfectCost;
    case 2: return offlineCost;
    default: return timeCost;
    }
}

// The board is recognised by its own address, the same pointer that BtnAdClicked hands over with
// its request.
bool UpgradeCont::AdPending() const {
    return GameEntry::IsBound() && GameEntry::SDKManager().RewardVideoRequester() == static_cast<const void*>(this);
}

void UpgradeCont::DecideAdOffer() {
    Random& rng = GameEntry::Rng();
    showAd = false;
    const DRParam* active = ParamSetting::Find(kAdActiveParam);
    const DRParam* ratio = ParamSetting::Find(kAdRatioParam);
    if (active == nullptr || ratio == nullptr) {
        Log::Info(std::string("UpgradeCont: parameter \"") + (active == nullptr ? kAdActiveParam : kAdRatioParam) +
                  "\" is missing; no advertisement offer is made");
    } else if (const std::optional<long> level = ParseWholeInt(active->Value()); !level) {
        Log::Error(std::string("UpgradeCont: parameter \"") + kAdActiveParam + "\" must be an integer, not '" + active->Value() +
                   "'; no advertisement offer is made");
    } else if (const std::optional<float> share = ParseWholeFloat(ratio->Value()); !share) {
        Log::Error(std::string("UpgradeCont: parameter \"") + kAdRatioParam + "\" must be a number, not '" + ratio->Value() +
                   "'; no advertisement offer is made");
    } else if (*level >= 2) {
        // With a ratio of 0.3 a draw of 0.25 makes the offer and a draw of 0.3 does not. An active
        // value below 2 never gets here, so showAd stays false without a log line.
        showAd = rng.Value() < *share;
    }
    // The sheet is drawn even when no offer is made, so adIndex means something only together with
    // showAd. The code that uses it tests both.
    adIndex = rng.Range(0, UpgradeSheets::kCount);
}

void UpgradeCont::BindButtons() {
    for (int i = 0; i < UpgradeSheets::kCount; ++i) {
        if (m_SheetButtons[Slot(i)] == nullptr) continue;
        // Old listeners go first, so a board shown again does not handle one click twice. The
        // sheet number is captured by value below, which gives each button its own.
        m_SheetButtons[Slot(i)]->OnClick().RemoveAllListeners();
        m_SheetButtons[Slot(i)]->OnClick().AddListener([this, i] { SelectSheet(i); });
    }
    if (btnAd != nullptr) {
        btnAd->OnClick().RemoveAllListeners();
        btnAd->OnClick().AddListener([this] { BtnAdClicked(); });
    }
    if (btnCoin != nullptr) {
        btnCoin->OnClick().RemoveAllListeners();
        btnCoin->OnClick().AddListener([this] { BtnCoinClicked(); });
    }
    if (btnNoCoin != nullptr) {
        btnNoCoin->OnClick().RemoveAllListeners();
        btnNoCoin->OnClick().AddListener([this] { BtnNoCoinClicked(); });
    }
}

void UpgradeCont::UnbindButtons() {
    for (Button* button : m_SheetButtons)
        if (button != nullptr) button->OnClick().RemoveAllListeners();
    for (Button* button : {btnAd, btnCoin, btnNoCoin})
        if (button != nullptr) button->OnClick().RemoveAllListeners();
}

void UpgradeCont::StopListening(bool isShutdown) {
    UnbindButtons();
    // At shutdown the event pool and the bridge go with the framework.
    if (isShutdown) return;
    m_Subscriptions.Clear();
    // A video that is still outstanding must not reward a board that has left, so the request is
    // withdrawn under the same pointer it was made with.
    if (GameEntry::IsBound()) GameEntry::SDKManager().CancelRewardVideo(this);
}

void UpgradeCont::PlayEntry() {
    Tween* entry = FormAnimations::LastInSubtreeWithId(Object(), kEnterTweenId);
    if (entry == nullptr) {
        Log::Error(std::string("UpgradeCont: the board has no \"") + kEnterTweenId + "\"; it is in at once");
        // This call happens inside OnShow, before the buttons are bound and the panel is drawn, so
        // the hand-over must not depend on either.
        OnEnterCompleted();
        return;
    }
    const int showing = m_Showing;
    // The same guard as for the exit: a completion from an earlier showing, or one that comes when
    // the board is no longer available, hands nothing over.
    entry->SetOnComplete([this, showing] {
        if (showing == m_Showing && IsAvailable()) OnEnterCompleted();
    });
    TweenSystem::Play(Object(), kEnterTweenId, true);
}

void UpgradeCont::OnEnterCompleted() {
    if (m_EnteredIn || m_Hiding) return;
    // Set before the background, the menu and the guide are told, so a handler that leads back
    // here finds the hand-over already done.
    m_EnteredIn = true;
    if (bgEntityId != 0) {
        // The cast also gives null for an entity of another kind, which is then logged like a
        // missing one.
        auto* background = dynamic_cast<GameBackground*>(EntityExtension::GetGameEntity(GameEntry::Entity(), bgEntityId));
        if (background != nullptr)
            background->EndPreMoving();
        else
            Log::Error("UpgradeCont: kitchen background " + std::to_string(bgEntityId) +
                       " is not shown; its pre-moving is not ended");
    }
    // The menu waits for this before it takes play, so it is sent even without a background.
    auto& e = GameEntry::Event().Acquire<AnimationBaseArgs>();
    e.EventType = AnimationEventType::CurrentTargetIn;
    FireEvent(e);
    if (GameEntry::PersistentData().GetGuideStep() == kGuideStep) {
        PlayerGuidHelper& guide = PlayerGuidHelper::SharedHelper();
        // The id is stored before the guide advances, so it is in place when the next step begins.
        guide.UpgradeContId = Id();
        guide.NextStep(0);
    }
}

void UpgradeCont::BtnCoinClicked() {
    if (m_Hiding) return;
    PlaySound(Constant::Sound::ButtonTapped);
    // The panel may be older than the level and the balance: both are read again now.
    const std::optional<int> price = UpgradeSheets::NextLevelCoin(curIndex);
    // A click that no longer fits the state buys nothing and only redraws the panel. That covers a
    // sheet without a next level, a sheet that carries the advertisement offer, and a balance
    // below the price.
    if (!price || (showAd && curIndex == adIndex) || GameEntry::PersistentData().GetCoinCount() < *price) {
        UpdateInfoPanel();
        return;
    }
    // The price was read before the level rises, so the player pays for the level just given and
    // not for the one after it. If no level could be given, no coins are taken.
    if (!GotReward(curIndex, false)) return;
    GameEntry::GameCurrency().ReduceCoins(*price);
    // GotReward has drawn the panel with the balance from before the payment. With 150 coins and
    // prices of 100 now and 120 next, that drawing still offers the coin button; this one sees 50
    // coins and shows btnNoCoin.
    UpdateInfoPanel();
}

void UpgradeCont::BtnAdClicked() {
    if (m_Hiding || AdPending()) return;
    // The same conditions under which the panel shows this button are tested again, since the
    // state may have changed since it was drawn.
    if (!showAd || curIndex != adIndex || !ForSale(adIndex)) return;
    PlaySound(Constant::Sound::ButtonTapped);
    // Nothing is asked while this offer's earlier request still stands: one video at a time.
    GameEntry::SDKManager().ShowRewardVideoOrTip(this);
}

void UpgradeCont::BtnNoCoinClicked() {
    if (m_Hiding) return;
    PlaySound(Constant::Sound::ButtonTapped);
    UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::TipMessageForm, std::string(kNotEnoughCoinsTip));
}

void UpgradeCont::OnCurrencyOperated() {
    // Coins can also change outside the board, and a new balance can swap the buy buttons and
    // switch the dots of all sheets.
    if (!m_Hiding) UpdateInfoPanel();
}

void UpgradeCont::OnAdCompleted(const void* sender) {
    // The sender is compared with this board, so a video that was requested by another object
    // gives nothing here.
    if (sender != static_cast<const void*>(this) || m_Hiding || !showAd) return;
    HBSDKManager& manager = GameEntry::SDKManager();
    manager.RAdSource.from = kAdSource;
    manager.SendEvent(SDKStatisticsEventType::RewardAd);
    // The reward goes to adIndex and not curIndex, because the player may have selected another
    // sheet since asking for the video. showAd stays set, so the offer then stands for that
    // sheet's next level.
    GotReward(adIndex, true);
}

bool UpgradeCont::GotReward(int sheet, bool ad) {
    if (!ForSale(sheet)) {
        Log::Error(std::string("UpgradeCont: the ") + UpgradeSheets::Sheet(sheet).Content +
                   " upgrade has no next level in table '" + UpgradeSheets::Sheet(sheet).LadderTable + "'; nothing is given");
        return false;
    }
    const int level = UpgradeSheets::GetLevel(sheet) + 1;
    // Nothing is reported, redrawn or played unless the level was stored. BtnCoinClicked depends
    // on this result before it takes coins.
    if (!UpgradeSheets::SetLevel(sheet, level)) return false;
    HBSDKManager& manager = GameEntry::SDKManager();
    manager.UpgradeEvent.method = ad ? "ad" : "coin";
    // The event's fields are filled before SendEvent, which is given only the event type.
    manager.UpgradeEvent.content = UpgradeSheets::Sheet(sheet).Content;
    manager.UpgradeEvent.level = level;
    manager.SendEvent(SDKStatisticsEventType::Upgrade);
    // Prices come before the panel. After a rise from level 2 to 3 the cache must hold the price
    // of level 4; in the other order the panel would still show the price of level 3.
    RefreshCoin();
    UpdateInfoPanel();
    PlaySound(Constant::Sound::UpgradeLevelUp);
    return true;
}

} // namespace Vedevuz
