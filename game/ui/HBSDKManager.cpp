// The host bridge: calls into the host activity and the host's answers.
#include "game/ui/HBSDKManager.h"

#include "engine/core/Log.h"
#include "framework/trace/TraceRecorder.h"
#include "game/base/events/ProductBoughtArgs.h"
#include "game/base/events/SDKEventArgs.h"
#include "game/base/GameEntry.h"
#include "game/base/Global.h"
#include "game/progress/BurgerUtility.h"
#include "game/progress/PersistentDataComponent.h"
#include "game/ui/ActivityHelper.h"
#include "game/ui/UIExtension.h"
#include "game/ui/UIFormId.h"

#include <cctype>
#include <charconv>
#include <climits>

namespace Vedevuz {

// Carries game requests out to the host activity by method name and routes the host's named
// answers back to handlers. Requests pass through EnsureInit and CallHost; answers enter at
// ReceiveHostMessage, which picks the handler. Purchase and video results go on as pooled events,
// while time away opens a form directly. The statistics records and the one pending video
// requester are the shared state, so a record must be filled before its SendEvent.
void HBSDKManager::Init() {
    // Set before the host is called, so an answer that came back during the call would not start
    // Init again through EnsureInit.
    m_Initialised = true;
    // The flag lives in Global rather than in this object, so a second manager in the same process
    // becomes initialised without announcing itself again.
    if (Global::SDKOfflineNotified()) return;
    CallHost("OnSDKManagerCreated", {std::string()});
    Global::SetSDKOfflineNotified(true);
}

void HBSDKManager::EnsureInit() {
    if (!m_Initialised) Init();
}

bool HBSDKManager::CallHost(const std::string& method, std::vector<HostArgument> arguments) {
    return ActivityHelper::CallHost(method, arguments);
}

// The switch has no default: a number outside the enumeration matches no case and falls through to
// the empty text. Each record is serialised as it stands now, including fields left from an
// earlier sending.
std::string HBSDKManager::EventJson(int type) const {
    switch (static_cast<SDKStatisticsEventType>(type)) {
    case SDKStatisticsEventType::WorkComplete: return WorkCompleteObj.ToJson().dump();
    case SDKStatisticsEventType::ChallengeComplete: return ChallengeCompleteObj.ToJson().dump();
    case SDKStatisticsEventType::FoodUnlock: return FoodUnlockObj.ToJson().dump();
    case SDKStatisticsEventType::PlayTime: return PlayTimeObj.ToJson().dump();
    case SDKStatisticsEventType::PlayDay: return PlayDayObj.ToJson().dump();
    case SDKStatisticsEventType::RewardAd: return RAdSource.ToJson().dump();
    case SDKStatisticsEventType::InterstAd: return IAdSouarce.ToJson().dump();
    case SDKStatisticsEventType::DecorationUnlock: return DecorationUnlock.ToJson().dump();
    case SDKStatisticsEventType::WorkStart: return WorkStart.ToJson().dump();
    case SDKStatisticsEventType::GuideComplete: return GuideComplete.ToJson().dump();
    case SDKStatisticsEventType::StageUnlock: return StageUnlock.ToJson().dump();
    case SDKStatisticsEventType::Upgrade: return UpgradeEvent.ToJson().dump();
    case SDKStatisticsEventType::ShoppingTry: return ShoppingTry.ToJson().dump();
    case SDKStatisticsEventType::ShoppingSuccess: return ShoppingSuccess.ToJson().dump();
    case SDKStatisticsEventType::OfflineEarn: return OfflineEvent.ToJson().dump();
    }
    return {};
}

void HBSDKManager::SendEvent(SDKStatisticsEventType type) { SendEvent(static_cast<int>(type)); }

void HBSDKManager::SendEvent(int type) {
    EnsureInit();
    // The name lookup doubles as the range check, so it comes before anything is serialised or
    // sent.
    const char* name = SDKStatisticsEventName(type);
    // A host given two null texts could only drop the event or fail on it; nothing is sent.
    if (name == nullptr) {
        Log::Error("HBSDKManager: statistics event type " + std::to_string(type) +
                   " is not in the catalogue (0 to 14); nothing is sent");
        return;
    }
    if (type == static_cast<int>(SDKStatisticsEventType::ChallengeComplete))
        Log::Info("challenge_complete:" + std::to_string(ChallengeCompleteObj.type));
    CallHost("SendCustomEvent", {std::string(name), EventJson(type)});
}

bool HBSDKManager::CanShowRewardVideo() { return ActivityHelper::GetCurrentActivity() != nullptr; }

// The requester serves purely as an identity and is not dereferenced here. It must not be null,
// because a null m_VideoRequester means that no request stands.
bool HBSDKManager::ShowRewardVideo(const void* requester) {
    EnsureInit();
    if (m_VideoRequester != nullptr) {
        Log::Info("HBSDKManager: a rewarded video is already asked for; the new request is ignored");
        return false;
    }
    if (!CanShowRewardVideo()) {
        Log::Warning("HBSDKManager: no host activity, so no rewarded video can be shown");
        return false;
    }
    // Recorded before the host is called, so that even an answer arriving during the call finds
    // the request it belongs to.
    m_VideoRequester = requester;
    CallHost("ShowRewardVideo", {std::string()});
    return true;
}

// The tip covers only a missing host. With a host present and a video already pending, the result
// is false and no tip opens.
bool HBSDKManager::ShowRewardVideoOrTip(const void* requester) {
    if (CanShowRewardVideo()) return ShowRewardVideo(requester);
    OpenNoVideoTip();
    return false;
}

// The comparison keeps one closing offer from ending a request that another offer made. After a
// cancel, a late completion finds no requester and grants nothing.
void HBSDKManager::CancelRewardVideo(const void* requester) {
    if (requester != nullptr && m_VideoRequester == requester) m_VideoRequester = nullptr;
}

void HBSDKManager::ShowIntAd() {
    EnsureInit();
    CallHost("ShowInterstitialAD", {});
}

// Nothing is returned here: the outcome comes later through OnProductBought or OnBoughtFailed.
void HBSDKManager::BuyProduct(const std::string& productId) {
    EnsureInit();
    CallHost("BuyProduct", {productId});
}

void HBSDKManager::ConsumePurchase(const std::string& puchaseData) {
    EnsureInit();
    CallHost("ConsumePurchase", {puchaseData});
}

bool HBSDKManager::ReceiveHostMessage(const std::string& method, const std::string& argument) {
    using Handler = void (HBSDKManager::*)(const std::string&);
    // A new host callback needs a row here as well as its method; a name without a row is logged
    // and refused. Names must match exactly, including case.
    static const std::pair<const char*, Handler> kCallbacks[] = {
        {"OnVideoReady", &HBSDKManager::OnVideoReady},
        {"OnRewardVideoCompleted", &HBSDKManager::OnRewardVideoCompleted},
        {"OnVideoFailed", &HBSDKManager::OnVideoFailed},
        {"OnProductBought", &HBSDKManager::OnProductBought},
        {"OnBoughtFailed", &HBSDKManager::OnBoughtFailed},
        {"BackgroundBonus", &HBSDKManager::BackgroundBonus},
    };
    for (const auto& [name, handler] : kCallbacks) {
        if (method != name) continue;
        // The trace belongs to GameEntry, so it is asked for only once GameEntry is bound. Writing
        // it before the handler runs puts the answer ahead of whatever the handler itself traces.
        if (GameEntry::IsBound() && GameEntry::Trace().IsOpen())
            GameEntry::Trace().Write("host_callback", {{"method", method}, {"arg", argument}});
        // An answer may be the first use of the bridge, before the game has sent anything.
        EnsureInit();
        (this->*handler)(argument);
        return true;
    }
    Log::Error("HBSDKManager: the host called '" + method + "', which is not a callback of " + kObjectName);
    return false;
}

void HBSDKManager::OnVideoReady(const std::string&) { Log::Info("reward video loaded"); }

void HBSDKManager::OnRewardVideoCompleted(const std::string&) {
    if (m_VideoRequester == nullptr) {
        Log::Warning("HBSDKManager: a rewarded video completed that no open offer asked for; nothing is granted");
        return;
    }
    // The request is cleared before the event is fired, so a repeated completion finds none. The
    // copy is still needed as the sender, by which an offer can recognise its own reward.
    const void* requester = m_VideoRequester;
    m_VideoRequester = nullptr;
    auto& e = GameEntry::Event().Acquire<SDKEventArgs>();
    e.EventType = SDKEventType::AdCompleted;
    GameEntry::Event().Fire(requester, e);
}

void HBSDKManager::OnVideoFailed(const std::string&) {
    // The answer does not say which offer it concerns, and at most one request stands, so that one
    // is ended. Until it is cleared, ShowRewardVideo refuses every new request.
    m_VideoRequester = nullptr;
    OpenNoVideoTip();
}

void HBSDKManager::OpenNoVideoTip() {
    // Taps that fail again while the tip is up do not stack tips.
    if (UIExtension::IsUIFormOpenOrLoading(GameEntry::UI(), UIFormId::TipMessageForm)) return;
    UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::TipMessageForm, std::string(kUnAdvertisementTip));
}

void HBSDKManager::OnProductBought(const std::string& purchaseData) {
    auto& e = GameEntry::Event().Acquire<ProductBoughtArgs>();
    e.Success = true;
    e.EventData = purchaseData;
    GameEntry::Event().Fire(this, e);
    // The counts are those before the purchase is credited: the event above is delivered later.
    PersistentDataComponent& data = GameEntry::PersistentData();
    // The host's answer is not read for the type; it is carried over from the last attempt
    // recorded in ShoppingTry.
    ShoppingSuccess.type = ShoppingTry.type;
    ShoppingSuccess.coin = data.GetCoinCount();
    ShoppingSuccess.diamond = data.GetDiamondCount();
    SendEvent(SDKStatisticsEventType::ShoppingSuccess);
}

void HBSDKManager::OnBoughtFailed(const std::string& msg) {
    auto& e = GameEntry::Event().Acquire<ProductBoughtArgs>();
    e.Success = false;
    e.EventData = msg;
    GameEntry::Event().Fire(this, e);
}

// Trims white space, splits at the first point and checks both sides by hand. " 12.9 " becomes
// "12.9", then the whole part "12" and the result 12. "12." also gives 12, while ".5" has no whole
// part and is refused.
std::optional<int> HBSDKManager::ParseInterval(const std::string& text) {
    std::size_t begin = 0;
    while (begin < text.size() && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
    std::size_t end = text.size();
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
    const std::string_view body(text.data() + begin, end - begin);
    // Digits, then at most one decimal part that is dropped.
    const std::size_t dot = body.find('.');
    // Without a point, dot is npos and substr takes the whole body.
    const std::string_view whole = body.substr(0, dot);
    if (whole.empty()) return std::nullopt;
    if (dot != std::string_view::npos) {
        const std::string_view decimals = body.substr(dot + 1);
        // A second point is caught here: "1.2.3" leaves the decimals "2.3", whose point is not a
        // digit.
        for (const char c : decimals)
            if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    }
    // from_chars would accept a leading minus sign, so signs are refused before it runs.
    for (const char c : whole)
        if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    long long value = 0;
    const auto [ptr, ec] = std::from_chars(whole.data(), whole.data() + whole.size(), value);
    // A run of digits too long for long long is still a valid, very long time, so it is capped
    // instead of refused.
    if (ec == std::errc::result_out_of_range) value = INT_MAX;
    else if (ec != std::errc() || ptr != whole.data() + whole.size()) return std::nullopt;
    // Tested after the decimals are dropped, so "0.9" counts as 0 and is refused.
    if (value <= 0) return std::nullopt;
    // Values that fit long long but not int are capped too: 3000000000 gives INT_MAX.
    return value > INT_MAX ? INT_MAX : static_cast<int>(value);
}

void HBSDKManager::BackgroundBonus(const std::string& interval) {
    // Checked before the text is parsed, so during those phases even a malformed interval is
    // logged only as not rewarded.
    if (!GameEntry::PersistentData().GuideAllowsExtraBonus()) {
        Log::Info("HBSDKManager: time away is not rewarded during the first guide phases");
        return;
    }
    const std::optional<int> seconds = ParseInterval(interval);
    if (!seconds) {
        Log::Warning("HBSDKManager: BackgroundBonus('" + interval + "') is not a positive number of seconds; ignored");
        return;
    }
    CheckOfflineReward(*seconds);
}

bool HBSDKManager::CheckOfflineReward(int interval) {
    // The form sets the flag when it really opens; until then its loading blocks a second offer.
    if (Global::OfflineFormShown() || UIExtension::IsUIFormOpenOrLoading(GameEntry::UI(), UIFormId::OfflineEarning))
        return false;
    // The reward is worked out before the form is opened, and the form receives the coin count,
    // not the seconds.
    const int coins = BurgerUtility::GetDeactiveRewardCoinCount(interval);
    if (coins <= 0) return false;
    if (!UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::OfflineEarning, coins)) {
        Log::Error("HBSDKManager: the offline earnings form could not be opened");
        return false;
    }
    return true;
}

} // namespace Vedevuz
