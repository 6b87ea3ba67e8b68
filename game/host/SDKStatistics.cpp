// The statistics records in JSON, and the purchase record read from the host's text.
#include "game/host/SDKStatistics.h"

#include <array>
#include <cstdint>
#include <limits>

namespace Vedevuz {

// Maps an event number to its name, turns each statistics record into an ordered JSON object, and
// reads a purchase record back from text. The ToJson methods copy their fields into ordered_json,
// which keeps the keys in the order written, where plain json would sort them. Parse goes the
// other way: it checks that the text is a JSON object, then fills a fresh PurchaseData through
// ReadText and ReadInteger. Those two let a field be absent, stop at a wrong kind, and pass their
// message back through error.
const char* SDKStatisticsEventName(int type) {
    // The position in the table is the event number, so the order must follow
    // SDKStatisticsEventType: ShoppingTry = 12 picks "shop_try". A name put in the middle would
    // shift every later event.
    static constexpr std::array<const char*, 15> kNames = {
        "work_complete", "challenge_complete", "food_unlock",  "playtime",     "playday",
        "active_rewardvideo", "active_interstitial", "decoration_unlock", "work_start", "guide_complete",
        "stage_unlock", "upgrade", "shop_try", "shop_success", "offline"};
    if (type < 0 || type >= static_cast<int>(kNames.size())) return nullptr;
    return kNames[static_cast<std::size_t>(type)];
}

nlohmann::ordered_json WorkComplete::ToJson() const {
    return {{"burger_num", burger_num}, {"complete_num", complete_num}, {"crazy_num", crazy_num},
            {"time_add", time_add},     {"coin", coin},                 {"multiple_type", multiple_type},
            {"perfect_num", perfect_num}, {"time", time},               {"record", record},
            {"points", points}};
}

nlohmann::ordered_json TypeRecord::ToJson() const { return {{"type", type}}; }
nlohmann::ordered_json CoinRecord::ToJson() const { return {{"coin", coin}}; }
nlohmann::ordered_json SourceRecord::ToJson() const { return {{"from", from}}; }
nlohmann::ordered_json WorkStartRecord::ToJson() const { return {{"entertype", entertype}}; }
nlohmann::ordered_json GuideCompleteRecord::ToJson() const { return {{"phase", phase}}; }
nlohmann::ordered_json StageUnlockRecord::ToJson() const { return {{"type", type}, {"from", from}}; }
nlohmann::ordered_json UpgradeRecord::ToJson() const {
    return {{"content", content}, {"level", level}, {"method", method}};
}
nlohmann::ordered_json ShoppingSuccessRecord::ToJson() const {
    return {{"type", type}, {"coin", coin}, {"diamond", diamond}};
}
nlohmann::ordered_json OfflineEventRecord::ToJson() const { return {{"coin", coin}, {"multiple_type", multiple_type}}; }

nlohmann::ordered_json PurchaseData::ToJson() const {
    return {{"orderId", orderId},
            {"packageName", packageName},
            {"productId", productId},
            {"purchaseTime", purchaseTime},
            {"purchaseState", purchaseState},
            {"developerPayload", developerPayload},
            {"purchaseToken", purchaseToken}};
}

namespace {

// True means that nothing is wrong, not that the field was found: a missing or null field leaves
// out as it was. A caller that needs the field must check the value itself.
bool ReadText(const nlohmann::json& object, const char* name, std::string& out, std::string& error) {
    const auto it = object.find(name);
    if (it == object.end() || it->is_null()) return true;
    if (!it->is_string()) {
        error = std::string("the field '") + name + "' is not a text";
        return false;
    }
    out = it->get<std::string>();
    return true;
}

// Treats missing and null as ReadText does, and takes the permitted range from the type of out:
// 3000000000 is refused for the int purchaseState but fits the 64-bit purchaseTime. The parser
// keeps non-negative numbers as unsigned and negative ones as signed, so each is compared in its
// own signedness; -1 read as unsigned would look like a huge number.
template <class Integer>
bool ReadInteger(const nlohmann::json& object, const char* name, Integer& out, std::string& error) {
    const auto it = object.find(name);
    if (it == object.end() || it->is_null()) return true;
    // A number written with a fraction or exponent, such as 3.0, is held as floating point and is
    // refused here, even when its value is whole.
    if (!it->is_number_integer()) {
        error = std::string("the field '") + name + "' is not a whole number";
        return false;
    }
    // A number the field cannot hold is refused rather than wrapped.
    const bool fits = it->is_number_unsigned()
                          ? it->get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<Integer>::max())
                          : it->get<std::int64_t>() >= static_cast<std::int64_t>(std::numeric_limits<Integer>::min()) &&
                                it->get<std::int64_t>() <= static_cast<std::int64_t>(std::numeric_limits<Integer>::max());
    if (!fits) {
        error = std::string("the field '") + name + "' is out of range (" + it->dump() + ")";
        return false;
    }
    out = it->get<Integer>();
    return true;
}

} // namespace

std::optional<PurchaseData> PurchaseData::Parse(const std::string& text, std::string& error) {
    // The last argument turns exceptions off, so malformed text comes back as a discarded value,
    // which the next check turns into an error message.
    const nlohmann::json object = nlohmann::json::parse(text, nullptr, false);
    if (object.is_discarded()) {
        error = "the purchase record is not JSON";
        return std::nullopt;
    }
    if (!object.is_object()) {
        error = "the purchase record is not a JSON object";
        return std::nullopt;
    }
    PurchaseData data;
    // The chain stops at the first field that fails, so error names that field and later ones are
    // not read.
    if (!ReadText(object, "orderId", data.orderId, error) || !ReadText(object, "packageName", data.packageName, error) ||
        !ReadText(object, "productId", data.productId, error) ||
        !ReadInteger(object, "purchaseTime", data.purchaseTime, error) ||
        !ReadInteger(object, "purchaseState", data.purchaseState, error) ||
        !ReadText(object, "developerPayload", data.developerPayload, error) ||
        !ReadText(object, "purchaseToken", data.purchaseToken, error))
        return std::nullopt;
    // ReadText accepts a missing or null productId, so those two cases and an empty text all
    // arrive here as an empty string.
    if (data.productId.empty()) {
        error = "the purchase record has no productId";
        return std::nullopt;
    }
    return data;
}

} // namespace Vedevuz
