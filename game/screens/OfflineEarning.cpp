// The offline-earnings offer.
#include "game/screens/OfflineEarning.h"

#include "engine/anim/TweenSystem.h"
#include "engine/core/Log.h"
#include "engine/prefab/MethodBindings.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextComponents.h"
#include "game/base/AssetUtility.h"
#include "game/base/Constant.h"
#include "game/base/events/SDKEventArgs.h"
#include "game/base/GameEntry.h"
#include "game/base/Global.h"
#include "game/data/DRUIForm.h"
#include "game/host/LocalizeFormatHelper.h"
#include "game/ui/CoinClaimButton.h"
#include "game/level/GameStateHelper.h"
#include "game/progress/GameCurrencyComponent.h"
#include "game/ui/FormAnimations.h"
#include "game/ui/HBSDKManager.h"
#include "game/ui/UIExtension.h"
#include "game/ui/UIFormId.h"

#include <climits>
#include <string>
#include <vector>

namespace Vedevuz {

namespace {

// Whether the main menu form is among the loaded forms (the currency bar belongs to it then).
bool MenuFormLoaded() {
    // The menu is found through its row in the form table; without the table or the row it counts
    // as not loaded, so OnClose hides the currency bar.
    const auto* table = GameEntry::DataTable().GetDataTable<DRUIForm>();
    const DRUIForm* row = table != nullptr ? table->GetDataRow(static_cast<int>(UIFormId::MenuForm)) : nullptr;
    return row != nullptr && GameEntry::UI().HasUIForm(AssetUtility::GetUIFormAsset(row->AssetName()));
}

} // namespace

int OfflineEarning::AdCoins() const {
    // The product is taken in 64 bits because it can pass the int range: 600,000,000 coins give
    // 2,400,000,000, which is returned as INT_MAX.
    const long long amount = static_cast<long long>(coins) * kAdMultiple;
    return amount > INT_MAX ? INT_MAX : static_cast<int>(amount);
}

void OfflineEarning::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    // No methods are bound here: both buttons get their handlers in OnOpen, where the amounts they
    // show are known.
    BindMethods(Object(), MethodBindings{}, UIFormAssetName());
}

void OfflineEarning::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    GameStateHelper::RealPauseGame();
    // Both flags start clear on every opening; one left set would keep Settled() true and make
    // both buttons do nothing.
    clicked1 = false;
    clicked2 = false;
    // The pointer form of any_cast gives null for empty data or any type but int, a long included,
    // instead of throwing.
    if (const int* offered = std::any_cast<int>(&userData)) {
        coins = *offered;
    } else {
        coins = 0;
        Log::Error("OfflineEarning: opened without the offered coins (an int) as its data; 0 coins are offered");
    }
    // Set before the buttons are bound, because their handlers use it without a null check.
    manager = &GameEntry::SDKManager();

    TweenSystem::Play(Object(), "Frame_BG_Shadow_In");

    CoinClaimButton::Bind(Object(), kNormalButtonPath, coins, "OfflineEarning", [this] { ClaimNormal(); });
    CoinClaimButton::Bind(Object(), kAdButtonPath, AdCoins(), "OfflineEarning", [this] { RequestAdvertisement(); });

    // An id still held is released first; overwriting it would leave a handler that can no longer
    // be unsubscribed.
    if (m_AdSubscription) GameEntry::Event().Unsubscribe(SDKEventArgs::EventId(), *m_AdSubscription);
    m_AdSubscription = GameEntry::Event().Subscribe(
        SDKEventArgs::EventId(), [this](const void* sender, const GameEventArgs&) { OnAdCompleted(sender); });
    GameEntry::GameCurrency().Show();
    Global::SetOfflineFormShown(true);
}

void OfflineEarning::OnClose(bool isShutdown, const std::any& userData) {
    UGuiForm::OnClose(isShutdown, userData);
    TweenSystem::RewindAll(Object(), true);
    // At shutdown the event pool and the currency bar go with the framework closing the form.
    if (!isShutdown) {
        if (m_AdSubscription) GameEntry::Event().Unsubscribe(SDKEventArgs::EventId(), *m_AdSubscription);
        GameEntry::SDKManager().CancelRewardVideo(this);
        if (!MenuFormLoaded()) GameEntry::GameCurrency().Hide();
    }
    m_AdSubscription.reset();
    manager = nullptr;
    Global::SetOfflineFormShown(false);
    // Pairs with RealPauseGame in OnOpen, and runs at shutdown too.
    GameStateHelper::RealResumeGame();
}

void OfflineEarning::ClaimNormal() {
    if (Settled()) return;
    // Settled before anything is paid: the form stays up during its closing animation, and a
    // second tap or a finished video must then find the offer taken.
    clicked1 = true;
    // A video still pending can no longer pay.
    manager->CancelRewardVideo(this);
    // SendEvent is passed only the event type, so the figures are filled in first.
    manager->OfflineEvent.coin = coins;
    manager->OfflineEvent.multiple_type = 1;
    manager->SendEvent(SDKStatisticsEventType::OfflineEarn);
    GameEntry::GameCurrency().AddCoins(coins);
    AnimateClose();
}

void OfflineEarning::RequestAdvertisement() {
    // Asking settles nothing, so the normal button can still be used until the video has been
    // watched.
    if (Settled()) return;
    // Nothing is asked while this offer's earlier request still stands: one video at a time.
    manager->ShowRewardVideoOrTip(this);
}

void OfflineEarning::OnAdCompleted(const void* sender) {
    // The event reaches every listener, so the sender tells whose video it was; manager is null
    // once the form has closed.
    if (sender != this || manager == nullptr || Settled()) return;
    clicked2 = true;
    // Computed from the same coins as the button's label, so the payment matches the amount shown.
    const int reward = AdCoins();
    GameEntry::GameCurrency().AddCoins(reward);
    manager->RAdSource.from = "offline";
    manager->SendEvent(SDKStatisticsEventType::RewardAd);
    manager->OfflineEvent.coin = reward;
    manager->OfflineEvent.multiple_type = kAdMultiple;
    manager->SendEvent(SDKStatisticsEventType::OfflineEarn);
    AnimateClose();
}

void OfflineEarning::AnimateClose() { FormAnimations::PlayDialogOut(Object(), "OfflineEarning", [this] { Close(true); }); }

} // namespace Vedevuz
