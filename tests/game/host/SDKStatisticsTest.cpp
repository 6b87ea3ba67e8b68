// The statistics records as the host receives them: every event name and its fields in order,
// and the purchase record read back from the host's text.
#include "game/host/SDKStatistics.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace Vedevuz {
namespace {

// Checks three pure conversions: an event number to its name, a record to JSON text, and purchase
// text back to a record. The first two compare whole tables of expected strings, so a renamed
// event, a moved field or a changed default shows up as a text difference. The parse works the
// other way round and reports a refusal twice, by an empty result and by a reason written to the
// caller's string, and both are checked.
TEST(SDKStatistics, EveryEventHasItsNameAndTheCatalogueEndsAtFourteen) {
    // The position in this list is the event number: "work_complete" is 0 and "offline", the
    // fifteenth entry, is 14. Inserting a name in the middle would shift the numbers after it.
    const std::vector<std::string> names = {"work_complete", "challenge_complete", "food_unlock", "playtime",
                                            "playday", "active_rewardvideo", "active_interstitial",
                                            "decoration_unlock", "work_start", "guide_complete", "stage_unlock",
                                            "upgrade", "shop_try", "shop_success", "offline"};
    for (int type = 0; type < static_cast<int>(names.size()); ++type) {
        // Stops before the next line on a null name, because comparing a null C string with a
        // std::string is undefined.
        ASSERT_NE(SDKStatisticsEventName(type), nullptr) << type;
        EXPECT_EQ(SDKStatisticsEventName(type), names[static_cast<std::size_t>(type)]);
    }
    // Both neighbours of the valid range 0 to 14 give null rather than an empty name.
    EXPECT_EQ(SDKStatisticsEventName(-1), nullptr);
    EXPECT_EQ(SDKStatisticsEventName(15), nullptr);
}

TEST(SDKStatistics, RecordsWriteExactlyTheirFieldsInOrder) {
    // Nine of the ten fields are set here; time_add keeps its default and must still be written,
    // as 0.
    WorkComplete work;
    work.burger_num = 12;
    work.complete_num = 10;
    work.crazy_num = 2;
    work.coin = 35;
    work.multiple_type = 1;
    work.perfect_num = 7;
    // 60.5 has an exact binary form, so widening the float to the JSON number adds no stray digits
    // and the text reads 60.5.
    work.time = 60.5f;
    work.record = "true";
    work.points = 1304;
    StageUnlockRecord stage{3, "target"};
    UpgradeRecord upgrade{"perfect", 2, "coin"};
    ShoppingSuccessRecord shop{4, 100, 25};
    OfflineEventRecord offline{360, 1};
    // ordered_json keeps the order of insertion, where the plain json type sorts its keys, so
    // comparing the dumped text also checks the order of the fields.
    const std::vector<std::pair<nlohmann::ordered_json, std::string>> cases = {
        {work.ToJson(), R"({"burger_num":12,"complete_num":10,"crazy_num":2,"time_add":0,"coin":35,"multiple_type":1,)"
                        R"("perfect_num":7,"time":60.5,"record":"true","points":1304})"},
        {TypeRecord{9}.ToJson(), R"({"type":9})"},
        {CoinRecord{250}.ToJson(), R"({"coin":250})"},
        {SourceRecord{"offline"}.ToJson(), R"({"from":"offline"})"},
        {WorkStartRecord{"return"}.ToJson(), R"({"entertype":"return"})"},
        {GuideCompleteRecord{5}.ToJson(), R"({"phase":5})"},
        {stage.ToJson(), R"({"type":3,"from":"target"})"},
        {upgrade.ToJson(), R"({"content":"perfect","level":2,"method":"coin"})"},
        {shop.ToJson(), R"({"type":4,"coin":100,"diamond":25})"},
        {offline.ToJson(), R"({"coin":360,"multiple_type":1})"},
        // An unset text is written empty.
        {WorkComplete{}.ToJson(), R"({"burger_num":0,"complete_num":0,"crazy_num":0,"time_add":0,"coin":0,)"
                                  R"("multiple_type":0,"perfect_num":0,"time":0.0,"record":"","points":0})"},
    };
    for (const auto& [json, expected] : cases) EXPECT_EQ(json.dump(), expected);
}

TEST(PurchaseDataParse, ReadsAFullRecordAndRefusesWhatCannotBeCredited) {
    std::string error;
    const auto full = PurchaseData::Parse(
        R"({"orderId":"GPA.1","packageName":"p","productId":"coins_1","purchaseTime":1766650000000,)"
        R"("purchaseState":0,"developerPayload":"","purchaseToken":"tok"})",
        error);
    ASSERT_TRUE(full) << error;
    EXPECT_EQ(full->productId, "coins_1");
    // The time is above the 32-bit range, so it would not come through a field of int size.
    EXPECT_EQ(full->purchaseTime, 1766650000000);
    EXPECT_EQ(full->purchaseToken, "tok");
    // The edges of the fields are read as they are.
    const auto edges = PurchaseData::Parse(
        R"({"productId":"c","purchaseState":-2147483648,"purchaseTime":9223372036854775807})", error);
    ASSERT_TRUE(edges) << error;
    EXPECT_EQ(edges->purchaseState, std::numeric_limits<int>::min());
    EXPECT_EQ(edges->purchaseTime, std::numeric_limits<std::int64_t>::max());
    // Only productId is required; a text left out of the JSON comes back empty.
    const auto minimal = PurchaseData::Parse(R"({"productId":"gems_2"})", error);
    ASSERT_TRUE(minimal) << error;
    EXPECT_TRUE(minimal->orderId.empty());

    // Pairs of a text and a part of the reason expected for it. The two number types have their
    // limits tried from one step outside: -2147483649 is one below the smallest int, and
    // 9223372036854775808 one above the largest 64-bit signed value.
    const std::vector<std::pair<std::string, std::string>> refused = {
        {"", "not JSON"},
        {R"({"productId": )", "not JSON"},
        {R"(["coins_1"])", "not a JSON object"},
        {R"({"orderId":"GPA.2"})", "no productId"},
        {R"({"productId":""})", "no productId"},
        {R"({"productId":7})", "'productId' is not a text"},
        {R"({"productId":"c","purchaseTime":"soon"})", "'purchaseTime' is not a whole number"},
        {R"({"productId":"c","purchaseState":1.5})", "'purchaseState' is not a whole number"},
        // Numbers the fields cannot hold are refused, not wrapped.
        {R"({"productId":"c","purchaseState":3000000000})", "'purchaseState' is out of range (3000000000)"},
        {R"({"productId":"c","purchaseState":-2147483649})", "'purchaseState' is out of range (-2147483649)"},
        {R"({"productId":"c","purchaseTime":18446744073709551615})",
         "'purchaseTime' is out of range (18446744073709551615)"},
        {R"({"productId":"c","purchaseTime":9223372036854775808})", "'purchaseTime' is out of range"},
    };
    for (const auto& [text, reason] : refused) {
        // The same string serves all cases, so a reason left by the previous one could otherwise
        // satisfy the search below.
        error.clear();
        EXPECT_FALSE(PurchaseData::Parse(text, error)) << text;
        // A substring is enough, so the parser may add detail around the reason.
        EXPECT_NE(error.find(reason), std::string::npos) << text << " -> " << error;
    }
}

} // namespace
} // namespace Vedevuz
