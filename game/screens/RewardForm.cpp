// The level reward form.
#include "game/screens/RewardForm.h"

#include "engine/anim/TweenSystem.h"
#include "engine/core/Log.h"
#include "engine/prefab/MethodBindings.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextComponents.h"
#include "game/base/Constant.h"
#include "game/base/GameEntry.h"
#include "game/base/TraceEvent.h"
#include "game/base/Global.h"
#include "game/base/Pair.h"
#include "game/base/events/AnimationBaseArgs.h"
#include "game/base/events/SDKEventArgs.h"
#include "game/host/LocalizeFormatHelper.h"
#include "game/ui/CoinClaimButton.h"
#include "game/progress/BurgerUtility.h"
#include "game/progress/GameCurrencyComponent.h"
#include "game/screens/RewardFormParams.h"
#include "game/ui/FormAnimations.h"
#include "game/ui/HBSDKManager.h"
#include "game/ui/UIExtension.h"
#include "game/ui/UIFormId.h"

#include <string>
#include <vector>

namespace Vedevuz {

// Pays a finished level's coins at most once per opening, either plain or multiplied after a
// rewarded video. OnOpen works out both amounts and binds the buttons. ClaimNormal pays on the
// spot, while RequestAdvertisement only asks for a video and the payment waits until an
// SDKEventArgs event reaches OnAdCompleted. Each payment sets a clicked flag that Settled() reads,
// which shuts the other path, and then goes through AnimateClose and FinishClosing to Close. The
// manager pointer is set in OnOpen and cleared in OnClose, so the claim and closing steps test it
// first.
class DRTarget;

namespace {

using ResultPair = Pair<std::vector<const DRTarget*>, int>;

} // namespace

void RewardForm::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    // The bindings are empty because both buttons get their handlers in OnOpen, together with the
    // amounts of that opening.
    BindMethods(Object(), MethodBindings{}, UIFormAssetName());
}

void RewardForm::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    // A clicked flag left over from an earlier opening would make Settled() true and block both
    // payments.
    clicked1 = false;
    clicked2 = false;
    m_Closing = false;
    m_InterstitialDue = false;
    m_ClosedFired = false;
    manager = &GameEntry::SDKManager();
    // The pointer form of any_cast yields null instead of throwing, and it matches only this exact
    // pair type.
    if (const auto* result = std::any_cast<ResultPair>(&userData)) {
        totalScore = result->Second;
    } else {
        totalScore = 0;
        Log::Error("RewardForm: opened without the level's result (a pair of targets and score) as its data; "
                   "the score counts as 0");
    }
    normalCoins = BurgerUtility::GetLevelCoins(totalScore);
    m_Multiple = RewardFormParams::RewardExtra();
    // Depends on the two lines above: 480 plain coins with a multiple of 3 give 1440 for the
    // video.
    rewardCoins = RewardFormParams::Multiply(normalCoins, m_Multiple);
    manager->WorkCompleteObj.coin = normalCoins;

    if (Tween* first = FormAnimations::FirstOwn(Object())) FormAnimations::PlayOnOwnerOf(first, "Frame_BG_Shadow_In");

    Button* normal = CoinClaimButton::Bind(Object(), kNormalButtonPath, normalCoins, "RewardForm", [this] { ClaimNormal(); });
    // The claim waits for the first OnUpdate, since claiming here could close the form before the
    // subscription below is made.
    m_ClaimAtOnce = normal == nullptr;
    if (m_ClaimAtOnce) Log::Error("RewardForm: without the plain button the plain reward is taken at once");
    CoinClaimButton::Bind(Object(), kAdButtonPath, rewardCoins, "RewardForm", [this] { RequestAdvertisement(); });
    if (GameObject* multiple = Object().FindIncludingInactive(kMultipleTextPath))
        if (auto* text = multiple->GetComponent<UIText>()) text->SetText("x" + std::to_string(m_Multiple));

    // Dropping a subscription still held keeps one handler per form, so a single video is not
    // handled twice.
    if (m_AdSubscription) GameEntry::Event().Unsubscribe(SDKEventArgs::EventId(), *m_AdSubscription);
    m_AdSubscription = GameEntry::Event().Subscribe(
        SDKEventArgs::EventId(), [this](const void* sender, const GameEventArgs&) { OnAdCompleted(sender); });
    GameEntry::GameCurrency().Show();
    TraceEvent("reward_open", {{"score", totalScore}, {"coins", normalCoins}, {"ad_coins", rewardCoins}});
}

void RewardForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    UGuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
    if (!m_ClaimAtOnce) return;
    // Cleared before the claim, so later updates do not claim again.
    m_ClaimAtOnce = false;
    ClaimNormal();
}

void RewardForm::OnClose(bool isShutdown, const std::any& userData) {
    UGuiForm::OnClose(isShutdown, userData);
    TweenSystem::RewindAll(Object(), true);
    // At shutdown the event pool and the currency bar go with the framework closing the form.
    if (!isShutdown) {
        if (m_AdSubscription) GameEntry::Event().Unsubscribe(SDKEventArgs::EventId(), *m_AdSubscription);
        GameEntry::SDKManager().CancelRewardVideo(this);
        GameEntry::GameCurrency().Hide();
    }
    m_AdSubscription.reset();
    manager = nullptr;
    // OnOpen resets m_ClosedFired, so a second OnClose within the same opening stops here.
    if (isShutdown || m_ClosedFired) return;
    // Closed by any path (its own animation, or the level closing it): the result board goes on.
    m_ClosedFired = true;
    auto& e = GameEntry::Event().Acquire<AnimationBaseArgs>();
    e.EventType = AnimationEventType::RewardFormClosed;
    GameEntry::Event().Fire(this, e);
}

void RewardForm::ClaimNormal() {
    if (Settled() || manager == nullptr) return;
    // Set before the calls below, so a video completion arriving during them finds the form
    // settled and pays nothing.
    clicked1 = true;
    // A video still pending can no longer pay.
    manager->CancelRewardVideo(this);
    GameEntry::GameCurrency().AddCoins(normalCoins);
    manager->WorkCompleteObj.coin = normalCoins;
    manager->WorkCompleteObj.multiple_type = 1;
    manager->SendEvent(SDKStatisticsEventType::WorkComplete);
    TraceEvent("reward_collect", {{"coins", normalCoins}, {"multiple", 1}});
    AnimateClose(false);
}

void RewardForm::RequestAdvertisement() {
    // Asking settles nothing: the plain button still works while the video is pending.
    if (Settled() || manager == nullptr) return;
    // Nothing is asked while this offer's earlier request still stands: one video at a time.
    manager->ShowRewardVideoOrTip(this);
}

void RewardForm::OnAdCompleted(const void* sender) {
    if (sender != this || manager == nullptr || Settled()) return;
    clicked2 = true;
    GameEntry::GameCurrency().AddCoins(rewardCoins);
    // The statistics keep the plain amount and the multiple apart (480 and 3), while the trace
    // below carries the product, 1440.
    manager->WorkCompleteObj.coin = normalCoins;
    manager->WorkCompleteObj.multiple_type = m_Multiple;
    manager->SendEvent(SDKStatisticsEventType::WorkComplete);
    manager->RAdSource.from = "multiple";
    manager->SendEvent(SDKStatisticsEventType::RewardAd);
    TraceEvent("reward_collect", {{"coins", rewardCoins}, {"multiple", m_Multiple}});
    AnimateClose(true);
}

void RewardForm::AnimateClose(bool adShown) {
    if (m_Closing || !Available()) return;
    m_Closing = true;
    if (!adShown) {
        const int cooldown = RewardFormParams::InterstitialCooldown();
        // With a cooldown of 2 and the counter at 0, two plain claims raise it to 1 and 2; the
        // third finds 2 < 2 false, resets it and makes the advertisement due. With 0, every plain
        // claim does.
        if (Global::RewardCDTimes() < cooldown) {
            Global::SetRewardCDTimes(Global::RewardCDTimes() + 1);
        } else {
            Global::SetRewardCDTimes(0);
            m_InterstitialDue = true;
        }
    }
    FormAnimations::PlayDialogOut(Object(), "RewardForm", [this] { FinishClosing(); });
}

void RewardForm::FinishClosing() {
    // The level may have closed the form while the animation ran, which leaves manager null.
    if (!Available() || manager == nullptr) return;
    if (m_InterstitialDue) {
        manager->ShowIntAd();
        manager->IAdSouarce.from = "collect";
        manager->SendEvent(SDKStatisticsEventType::InterstAd);
        TraceEvent("reward_interstitial", {});
    }
    // Comes last because OnClose clears manager, which the advertisement calls above still need.
    Close(true);
}

} // namespace Vedevuz
