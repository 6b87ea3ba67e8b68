// The level's reward: take the coins the level earned, or watch a rewarded video for a multiple
// of them. Exactly one of the two rewards is paid per opening: the first claim settles the form
// and the other then pays nothing. After every (C + 1)th plain collection (C =
// "Interstitial_Cdtime") an interstitial advertisement is asked for as the form closes. Closing
// fires AnimationBaseArgs RewardFormClosed, once per opening, whichever way the form closes.
#pragma once

#include "game/ui/CoinClaimButton.h"
#include "game/ui/UGuiForm.h"

#include <optional>

namespace Vedevuz {

class HBSDKManager;

class RewardForm : public UGuiForm {
public:
    static constexpr const char* kNormalButtonPath = "Panel_Reward/Button_Reward";
    static constexpr const char* kAdButtonPath = "Panel_Reward/Panel_x8Button/Button_AdReward";
    static constexpr const char* kMultipleTextPath = "Panel_Reward/Panel_x8Button/Image_Multiple/Text_Multiple";
    // A whole number with group separators ("1,440").
    static constexpr const char* kCoinFormat = CoinClaimButton::kCoinFormat;

    void OnInit(const std::any& userData) override;
    // Takes the level's total score (the Second of a Pair<std::vector<const DRTarget*>, int>;
    // anything else is logged and counts as 0), works out the plain and the advertisement
    // reward, plays "Frame_BG_Shadow_In", shows both amounts on their buttons, binds them,
    // listens for watched videos and shows the currency bar.
    void OnOpen(const std::any& userData) override;
    // A layout without the plain button cannot be passed by the player: its first update then
    // takes the plain reward, so the level's coins are paid and the result board goes on.
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    // Rewinds every tween, stops listening, drops its video request, hides the currency bar and
    // fires RewardFormClosed (not at shutdown).
    void OnClose(bool isShutdown, const std::any& userData) override;

    // The plain button: unless settled, adds the plain coins, sends "work_complete" (multiple 1)
    // and closes as plain.
    void ClaimNormal();
    // The advertisement button: unless settled, asks the host for a rewarded video on behalf of
    // this form; without a host the "no video" tip is shown.
    void RequestAdvertisement();
    // A watched video: only the one this form asked for (sender), only while nothing is settled,
    // pays the advertisement reward, sends "work_complete" (the multiple) and
    // "active_rewardvideo" ("multiple") and closes as watched.
    void OnAdCompleted(const void* sender);
    // Plays "Frame_Out"; when "Frame_BG_Shadow_Out" completes the form asks for a due
    // interstitial and closes. A plain closing counts towards the interstitial. Runs once per
    // opening; a layout without those animations closes at once (logged).
    void AnimateClose(bool adShown);

    int TotalScore() const { return totalScore; }
    int NormalCoins() const { return normalCoins; }
    int RewardCoins() const { return rewardCoins; }
    int Multiple() const { return m_Multiple; }
    bool NormalClaimed() const { return clicked1; }
    bool AdRewarded() const { return clicked2; }
    bool Settled() const { return clicked1 || clicked2; }
    bool InterstitialDue() const { return m_InterstitialDue; }

private:
    void FinishClosing();

    int totalScore = 0;
    int normalCoins = 0;
    int rewardCoins = 0;
    int m_Multiple = 1;
    HBSDKManager* manager = nullptr;
    bool clicked1 = false;
    bool clicked2 = false;
    bool m_Closing = false;
    bool m_InterstitialDue = false;
    bool m_ClosedFired = false;
    bool m_ClaimAtOnce = false;
    std::optional<int> m_AdSubscription;
};

} // namespace Vedevuz
