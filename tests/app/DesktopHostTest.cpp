// The desktop host: answers always on a later frame, the advertisement and purchase modes, the
// statistics file, and the purchases kept until they are consumed.
#include "AppTestSupport.h"

#include "app/host/DesktopHost.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

namespace Vedevuz {
namespace {

// Steps a DesktopHost by hand and records every callback as "frame method argument", so one string
// comparison checks when, what and with which data it answered. Tests make requests between runs
// of frames, and the answers arrive while a later run calls Update. The frame counter and the
// answer list belong to the fixture, not to the host, so a test that starts another host on a
// fresh timeline must reset both. Purchases and statistics are checked through files in a
// temporary folder as well.
class DesktopHostTest : public testing::Test {
protected:
    std::unique_ptr<DesktopHost> Make(DesktopHostOptions options) {
        // The callback captures the fixture, so a host must not outlive it. m_Frame is raised only
        // after Update returns, so an answer is stamped with the frame being run.
        return std::make_unique<DesktopHost>(std::move(options), [this](const std::string& method, const std::string& arg) {
            m_Answers.push_back(std::to_string(m_Frame) + " " + method + (arg.empty() ? "" : " " + arg));
        });
    }
    // Runs frames of 1/60 s from the current one up to and including last.
    void RunTo(DesktopHost& host, long long last) {
        // Afterwards m_Frame is last + 1, the next frame to run. A later call continues from
        // there, and one with a smaller last runs nothing.
        for (; m_Frame <= last; ++m_Frame) host.Update(m_Frame, static_cast<double>(m_Frame) / 60.0);
    }
    std::vector<std::string> m_Answers;
    long long m_Frame = 1;
    Testing::TempDir m_Dir;
};

TEST_F(DesktopHostTest, RewardedVideosAnswerAsTheirModeSaysAndNeverInsideTheCall) {
    using Ads = DesktopHostOptions::Ads;
    struct Case {
        Ads Mode;
        std::vector<std::string> Expected;
    };
    // The video is requested after frame 11 and lasts one second, 60 frames, so it completes on 11
    // + 60 = 71. A failure needs no playing time and comes on the very next frame, 12. Double
    // sends both answers in the same frame.
    const std::vector<Case> cases = {
        {Ads::Complete, {"71 OnRewardVideoCompleted"}},
        {Ads::Double, {"71 OnRewardVideoCompleted", "71 OnRewardVideoCompleted"}},
        {Ads::Fail, {"12 OnVideoFailed no video available"}},
        {Ads::Silent, {}},
    };
    for (const Case& c : cases) {
        m_Answers.clear();
        m_Frame = 1;
        DesktopHostOptions options;
        options.AdsMode = c.Mode;
        options.AdSeconds = 1.0;
        auto host = Make(options);
        RunTo(*host, 11);
        host->CallMethod("ShowRewardVideo", {std::string()});
        EXPECT_TRUE(m_Answers.empty());
        // Only the modes that play a video have time left to show; a failed or silent one never
        // puts up the overlay.
        EXPECT_EQ(host->AdvertisementLeft().has_value(), c.Mode == Ads::Complete || c.Mode == Ads::Double);
        // Runs far past frame 71 so that a surplus answer, or any answer in silent mode, would be
        // recorded.
        RunTo(*host, 200);
        EXPECT_EQ(m_Answers, c.Expected) << static_cast<int>(c.Mode);
        EXPECT_FALSE(host->AdvertisementLeft()) << "the overlay is gone once the video is over";
    }
}

TEST_F(DesktopHostTest, PurchasesAnswerAsTheirModeSaysAndAreKeptUntilConsumed) {
    using Purchases = DesktopHostOptions::Purchases;
    const std::filesystem::path pending = m_Dir.Path() / "purchases.json";
    DesktopHostOptions options;
    options.PendingPurchasesFile = pending;
    options.PurchasesMode = Purchases::Duplicate;
    auto host = Make(options);
    RunTo(*host, 3);
    host->CallMethod("BuyProduct", {std::string("vedevuz.coins.small")});
    host->CallMethod("BuyProduct", {std::string("vedevuz.coins.small")});
    RunTo(*host, 4);
    // Two purchases delivered twice each make four answers, yet only two records are kept: the
    // repeat is a second delivery, not a second purchase.
    ASSERT_EQ(m_Answers.size(), 4u);
    ASSERT_EQ(host->PendingPurchases().size(), 2u);
    const std::string first = host->PendingPurchases()[0];
    EXPECT_EQ(m_Answers[0], "4 OnProductBought " + first);
    EXPECT_EQ(m_Answers[1], m_Answers[0]) << "delivered twice";
    const auto record = nlohmann::json::parse(first);
    EXPECT_EQ(record["productId"], "vedevuz.coins.small");
    EXPECT_NE(record["purchaseToken"], nlohmann::json::parse(host->PendingPurchases()[1])["purchaseToken"])
        << "every purchase has its own token";
    for (const char* field : {"orderId", "packageName", "productId", "purchaseTime", "purchaseState", "developerPayload",
                              "purchaseToken"})
        EXPECT_TRUE(record.contains(field)) << field;

    // The purchase is named by its full record, as delivered. The other purchase of the same
    // product must survive.
    host->CallMethod("ConsumePurchase", {first});
    EXPECT_EQ(host->PendingPurchases().size(), 1u);

    // The next start: the store hands the unconsumed purchase over again once the bridge is there.
    m_Answers.clear();
    m_Frame = 1;
    // The first host is still alive, so the file must already be up to date after ConsumePurchase
    // and cannot be left for the destructor to write.
    auto next = Make(options);
    ASSERT_EQ(next->PendingPurchases().size(), 1u);
    RunTo(*next, 5);
    // Five frames pass in silence: an answer sent before the game side exists would be lost, so
    // delivery waits for OnSDKManagerCreated.
    EXPECT_TRUE(m_Answers.empty());
    next->CallMethod("OnSDKManagerCreated", {std::string()});
    RunTo(*next, 6);
    // The handed-over purchase arrives once, although this host also runs in Duplicate mode.
    EXPECT_EQ(m_Answers, std::vector<std::string>{"6 OnProductBought " + host->PendingPurchases()[0]});
    next->CallMethod("ConsumePurchase", {host->PendingPurchases()[0]});
    EXPECT_FALSE(std::filesystem::exists(pending)) << "nothing left to keep";

    struct Case {
        Purchases Mode;
        std::string Answer; // the start of the one answer
        long long Frame;
    };
    // Bought after frame 6, so a prompt answer comes on 7. Late comes on 306, 300 frames or five
    // seconds after the request.
    for (const Case& c : {Case{Purchases::Fail, "OnBoughtFailed", 7}, Case{Purchases::Malformed, "OnProductBought {", 7},
                          Case{Purchases::Late, "OnProductBought {", 306}, Case{Purchases::Success, "OnProductBought {", 7}}) {
        m_Answers.clear();
        m_Frame = 1;
        DesktopHostOptions modeOptions;
        modeOptions.PurchasesMode = c.Mode;
        auto modeHost = Make(modeOptions);
        RunTo(*modeHost, 6);
        modeHost->CallMethod("BuyProduct", {std::string("p")});
        // Frame 400 lies beyond the late answer, so the count of one below also rules out a second
        // delivery.
        RunTo(*modeHost, 400);
        ASSERT_EQ(m_Answers.size(), 1u) << static_cast<int>(c.Mode);
        EXPECT_EQ(m_Answers[0].rfind(std::to_string(c.Frame) + " " + c.Answer, 0), 0u) << m_Answers[0];
    }
}

TEST_F(DesktopHostTest, TheScriptedHostNeverAnswersByItselfButPostsTheScriptsLines) {
    DesktopHostOptions options;
    options.Mode = DesktopHostOptions::Kind::Scripted;
    auto host = Make(options);
    host->CallMethod("ShowRewardVideo", {std::string()});
    host->CallMethod("BuyProduct", {std::string("p")});
    // A hundred frames give both requests ample time to be answered, which must not happen in this
    // mode.
    RunTo(*host, 100);
    EXPECT_TRUE(m_Answers.empty());
    // Post queues the text and the next Update delivers it, in posting order and unchanged, even
    // when it is not valid JSON.
    host->Post("OnProductBought", "{not json");
    host->Post("BackgroundBonus", "-5");
    RunTo(*host, 101);
    EXPECT_EQ(m_Answers, (std::vector<std::string>{"101 OnProductBought {not json", "101 BackgroundBonus -5"}));
}

TEST_F(DesktopHostTest, StatisticsAreWrittenOneJsonLinePerEventWithTheirFieldsInOrder) {
    DesktopHostOptions options;
    options.StatsFile = m_Dir.Path() / "stats.jsonl";
    auto host = Make(options);
    std::string error;
    ASSERT_TRUE(host->OpenStats(error)) << error;
    RunTo(*host, 42);
    host->CallMethod("SendCustomEvent", {std::string("offline"), std::string(R"({"coin":360,"multiple_type":1})")});
    // A call that is not a statistics event must leave no line in the file.
    host->CallMethod("vibrate", {20});
    // The file is read while the host still has it open, so each line has to reach the disk as it
    // is sent. The stamp is 42, the last frame run, although m_Frame already stands at 43.
    EXPECT_EQ(Testing::ReadFile(options.StatsFile),
              "{\"frame\":42,\"name\":\"offline\",\"fields\":{\"coin\":360,\"multiple_type\":1}}\n");

    DesktopHostOptions bad;
    bad.StatsFile = m_Dir.Path() / "missing" / "stats.jsonl";
    // The parent folder is not created on demand; opening fails and the message carries the path.
    EXPECT_FALSE(Make(bad)->OpenStats(error));
    EXPECT_NE(error.find("missing/stats.jsonl"), std::string::npos) << error;
}

// A file that takes no bytes (/dev/full) opens; the lost lines are reported once, at the first
// failed write, and closing says the file is incomplete.
TEST_F(DesktopHostTest, AStatisticsFileThatCannotBeWrittenIsReportedOnceAndFailsTheClose) {
    std::vector<std::string> errors;
    // The sink refers to errors, which is declared first and therefore destroyed after it.
    ScopedLogSink sink([&errors](LogLevel level, const std::string& message) {
        if (level == LogLevel::Error) errors.push_back(message);
    });
    DesktopHostOptions options;
    // On Linux every write to this device fails with ENOSPC, which is where the reason in the
    // expected message comes from.
    options.StatsFile = "/dev/full";
    auto host = Make(options);
    std::string error;
    ASSERT_TRUE(host->OpenStats(error)) << error;
    host->CallMethod("SendCustomEvent", {std::string("playtime"), std::string(R"({"coin":1})")});
    host->CallMethod("SendCustomEvent", {std::string("playday"), std::string(R"({"coin":1})")});
    EXPECT_FALSE(host->CloseStats());
    // Two lost events and a failed close together log a single error.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], std::string("Statistics file '/dev/full' cannot be written (") + std::strerror(ENOSPC) + ")");

    DesktopHostOptions good;
    good.StatsFile = m_Dir.Path() / "stats.jsonl";
    auto written = Make(good);
    ASSERT_TRUE(written->OpenStats(error)) << error;
    written->CallMethod("SendCustomEvent", {std::string("playtime"), std::string(R"({"coin":1})")});
    EXPECT_TRUE(written->CloseStats());
    EXPECT_EQ(errors.size(), 1u);
}

} // namespace
} // namespace Vedevuz
