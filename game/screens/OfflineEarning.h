// The offline-earnings offer shown when the player comes back after time away: take the coins
// as they are, or watch a rewarded video for four times as many. The game is really paused
// while it is open; exactly one of the two rewards is ever paid per opening.
#pragma once

#include "game/ui/CoinClaimButton.h"
#include "game/ui/UGuiForm.h"

#include <optional>

namespace Vedevuz {

class HBSDKManager;

class OfflineEarning : public UGuiForm {
public:
    static constexpr const char* kNormalButtonPath = "Panel_OfflineEarning/Button_OfflineEarning";
    static constexpr const char* kAdButtonPath = "Panel_OfflineEarning/Panel_x8Button/Button_AdOfflineEarning";
    // The advertisement pays this many times the offer, and names it in its statistics.
    static constexpr int kAdMultiple = 4;
    // A whole number with group separators ("1,440").
    static constexpr const char* kCoinFormat = CoinClaimButton::kCoinFormat;

    void OnInit(const std::any& userData) override;
    // Really pauses the game, takes the offered coins (an int) from userData, plays
    // "Frame_BG_Shadow_In", shows the coins and four times the coins on the two buttons, binds
    // them, listens for watched videos, shows the currency bar and sets Global::OfflineFormShown.
    void OnOpen(const std::any& userData) override;
    // Rewinds every tween, stops listening, drops its video request, hides the currency bar
    // unless the menu is loaded, clears Global::OfflineFormShown and resumes the game.
    void OnClose(bool isShutdown, const std::any& userData) override;

    // The normal button: unless a reward is already settled, sends "offline" (coins, 1), adds
    // the coins and closes with the animation.
    void ClaimNormal();
    // The advertisement button: unless a reward is settled, asks the host for a rewarded video
    // on behalf of this offer; without a host the "no video" tip is shown.
    void RequestAdvertisement();
    // A watched video: only the one this offer asked for (sender) and only while nothing is
    // settled pays four times the coins, sends "active_rewardvideo" ("offline") and "offline"
    // (4 x coins, 4), and closes with the animation.
    void OnAdCompleted(const void* sender);
    // Plays "Frame_Out"; the form closes when "Frame_BG_Shadow_Out" completes (at once, logged,
    // when the layout has no "Frame_BG_Shadow_Out").
    void AnimateClose();

    int Coins() const { return coins; }
    // 4 x coins, kept within the integer range.
    int AdCoins() const;
    bool NormalClaimed() const { return clicked1; }
    bool AdRewarded() const { return clicked2; }
    // A reward has been paid: every later claim does nothing.
    bool Settled() const { return clicked1 || clicked2; }

private:
    int coins = 0;
    bool clicked1 = false;
    bool clicked2 = false;
    HBSDKManager* manager = nullptr;
    std::optional<int> m_AdSubscription;
};

} // namespace Vedevuz
