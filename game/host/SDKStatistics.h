// The statistics records that travel to the host as JSON text, one record kind per event, with
// the event names and the purchase record the host delivers after a successful purchase.
// Field names are the JSON names; ToJson writes exactly those fields, in this order.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace Vedevuz {

enum class SDKStatisticsEventType : int {
    WorkComplete = 0,
    ChallengeComplete = 1,
    FoodUnlock = 2,
    PlayTime = 3,
    PlayDay = 4,
    RewardAd = 5,
    InterstAd = 6,
    DecorationUnlock = 7,
    WorkStart = 8,
    GuideComplete = 9,
    StageUnlock = 10,
    Upgrade = 11,
    ShoppingTry = 12,
    ShoppingSuccess = 13,
    OfflineEarn = 14,
};

// "work_complete" ... "offline"; null for a value outside the catalogue.
const char* SDKStatisticsEventName(int type);

struct WorkComplete {
    int burger_num = 0;
    int complete_num = 0;
    int crazy_num = 0;
    int time_add = 0;
    int coin = 0;
    int multiple_type = 0;
    int perfect_num = 0;
    float time = 0.0f;
    std::string record;
    int points = 0;
    nlohmann::ordered_json ToJson() const;
};

// The records with one integer "type": challenge_complete, food_unlock, decoration_unlock, shop_try.
struct TypeRecord {
    int type = 0;
    nlohmann::ordered_json ToJson() const;
};
using ChallengeComplete = TypeRecord;
using FoodUnlock = TypeRecord;
using DecorationUnlockRecord = TypeRecord;
using ShoppingTryRecord = TypeRecord;

// The records with one integer "coin": playtime, playday.
struct CoinRecord {
    int coin = 0;
    nlohmann::ordered_json ToJson() const;
};
using PlayTime = CoinRecord;
using PlayDay = CoinRecord;

// The records with one text "from": active_rewardvideo, active_interstitial.
struct SourceRecord {
    std::string from;
    nlohmann::ordered_json ToJson() const;
};
using RewardAdSource = SourceRecord;
using InterstAdSource = SourceRecord;

struct WorkStartRecord {
    std::string entertype;
    nlohmann::ordered_json ToJson() const;
};

struct GuideCompleteRecord {
    int phase = 0;
    nlohmann::ordered_json ToJson() const;
};

struct StageUnlockRecord {
    int type = 0;
    std::string from;
    nlohmann::ordered_json ToJson() const;
};

struct UpgradeRecord {
    std::string content;
    int level = 0;
    std::string method;
    nlohmann::ordered_json ToJson() const;
};

struct ShoppingSuccessRecord {
    int type = 0;
    int coin = 0;
    int diamond = 0;
    nlohmann::ordered_json ToJson() const;
};

struct OfflineEventRecord {
    int coin = 0;
    int multiple_type = 0;
    nlohmann::ordered_json ToJson() const;
};

// The purchase record of a successful purchase. Only productId is used by the game; the whole
// text goes back to the host unchanged to consume the purchase.
struct PurchaseData {
    std::string orderId;
    std::string packageName;
    std::string productId;
    std::int64_t purchaseTime = 0;
    int purchaseState = 0;
    std::string developerPayload;
    std::string purchaseToken;

    nlohmann::ordered_json ToJson() const;
    // The record in text, or nullopt with error naming what is wrong: not JSON, not an object,
    // a field of the wrong kind, or no productId. Missing fields other than productId stay empty.
    static std::optional<PurchaseData> Parse(const std::string& text, std::string& error);
};

} // namespace Vedevuz
