// The host bridge: the one component through which the game calls the host activity (rewarded
// and interstitial advertisements, purchases, statistics events) and through which the host
// answers. Host answers arrive by method name (ReceiveHostMessage) on the main thread; the events
// they fire reach the game at the next event-pool update.
//
// A rewarded video belongs to the offer that asked for it: the completion is fired with that
// offer as the sender, once, and only while the request stands. A failure or the offer's closing
// ends the request, and a second completion finds none and is ignored.
#pragma once

#include "game/host/IHostActivity.h"
#include "game/host/SDKStatistics.h"

#include <optional>
#include <string>
#include <vector>

namespace Vedevuz {

class HBSDKManager {
public:
    static constexpr const char* kObjectName = "SDKManager";
    static constexpr const char* kUnAdvertisementTip = "Tips_UnAdvertisement";

    HBSDKManager() = default;
    HBSDKManager(const HBSDKManager&) = delete;
    HBSDKManager& operator=(const HBSDKManager&) = delete;

    // The statistics records, one of each kind, reused for every sending; a field keeps its
    // last written value.
    Vedevuz::WorkComplete WorkCompleteObj;
    Vedevuz::ChallengeComplete ChallengeCompleteObj;
    Vedevuz::FoodUnlock FoodUnlockObj;
    Vedevuz::PlayTime PlayTimeObj;
    Vedevuz::PlayDay PlayDayObj;
    RewardAdSource RAdSource;
    InterstAdSource IAdSouarce;
    DecorationUnlockRecord DecorationUnlock;
    WorkStartRecord WorkStart;
    GuideCompleteRecord GuideComplete;
    StageUnlockRecord StageUnlock;
    UpgradeRecord UpgradeEvent;
    ShoppingTryRecord ShoppingTry;
    ShoppingSuccessRecord ShoppingSuccess;
    OfflineEventRecord OfflineEvent;

    // First use: tells the host of the bridge ("OnSDKManagerCreated") once per process.
    void Init();
    bool Initialised() const { return m_Initialised; }

    // "SendCustomEvent" with the event name and the record's JSON text. A type outside the
    // catalogue is logged and calls nothing.
    void SendEvent(SDKStatisticsEventType type);
    void SendEvent(int type);
    // The JSON text of the record of type (empty for a type outside the catalogue).
    std::string EventJson(int type) const;

    // Asks the host for a rewarded video on behalf of requester. False (nothing asked) without
    // a host activity or while another request stands: a tap while a video is pending is ignored.
    bool ShowRewardVideo(const void* requester);
    // The watch button of an offer: without a host activity the player sees the "no video" tip
    // (not stacked) and nothing is asked; otherwise as ShowRewardVideo.
    bool ShowRewardVideoOrTip(const void* requester);
    // The offer that asked is closing: its request, if it stands, ends.
    void CancelRewardVideo(const void* requester);
    bool RewardVideoPending() const { return m_VideoRequester != nullptr; }
    const void* RewardVideoRequester() const { return m_VideoRequester; }
    // Whether a rewarded video can be asked for at all (a host activity is there).
    static bool CanShowRewardVideo();

    void ShowIntAd();
    void BuyProduct(const std::string& productId);
    void ConsumePurchase(const std::string& puchaseData);

    // A host answer by method name; false (logged) for a name that is not a callback. Each
    // delivered answer is written to the trace as "host_callback" with "method" and "arg".
    bool ReceiveHostMessage(const std::string& method, const std::string& argument);

    void OnVideoReady(const std::string& msg);
    void OnRewardVideoCompleted(const std::string& msg);
    void OnVideoFailed(const std::string& msg);
    void OnProductBought(const std::string& purchaseData);
    void OnBoughtFailed(const std::string& msg);
    void BackgroundBonus(const std::string& interval);

    // Whole seconds of a BackgroundBonus text: decimals are truncated ("12.9" is 12); empty,
    // junk, negative or zero texts give nullopt.
    static std::optional<int> ParseInterval(const std::string& text);

    // Turns seconds away into an offline-earnings offer and opens its form: nothing while the
    // form is open or loading, or when the seconds earn no coin. True when the form was asked
    // for; the form itself sets Global::OfflineFormShown when it opens and clears it at closing.
    static bool CheckOfflineReward(int interval);

private:
    void EnsureInit();
    void OpenNoVideoTip();
    bool CallHost(const std::string& method, std::vector<HostArgument> arguments);

    bool m_Initialised = false;
    const void* m_VideoRequester = nullptr;
};

} // namespace Vedevuz
