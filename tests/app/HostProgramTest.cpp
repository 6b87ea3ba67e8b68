// The desktop host through the program: statistics lines with their fields in order, rewarded
// videos that complete, fail or complete twice for the revive offer, and the scripted host's
// answers, each traced as it reaches the game.
#include "AppTestSupport.h"

#include <gtest/gtest.h>

#include <map>

namespace Vedevuz {
namespace {

using Testing::TempDir;

struct HostRun {
    int ExitStatus = -1;
    std::string Output;
    std::vector<nlohmann::json> Trace;
    std::vector<nlohmann::ordered_json> Stats; // in the order of the file's keys
};

std::vector<nlohmann::ordered_json> ReadOrdered(const std::filesystem::path& file) {
    std::vector<nlohmann::ordered_json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(nlohmann::ordered_json::parse(line));
    return lines;
}

HostRun RunGame(const TempDir& dir, const std::string& arguments) {
    const auto trace = dir.Path() / "trace.jsonl";
    const auto stats = dir.Path() / "stats.jsonl";
    HostRun run;
    run.ExitStatus = Testing::RunProgram("--headless --skip-tutorial --save-dir " + Testing::Quote(dir.Path() / "save") +
                                             " --trace " + Testing::Quote(trace) + " --stats " + Testing::Quote(stats) +
                                             " " + arguments,
                                         dir.Path() / "output.txt");
    run.Output = Testing::ReadFile(dir.Path() / "output.txt");
    run.Trace = Testing::ReadTrace(trace);
    run.Stats = ReadOrdered(stats);
    return run;
}

std::vector<nlohmann::json> Events(const HostRun& run, const std::string& name) { return Testing::EventsNamed(run.Trace, name); }

int FormOpens(const HostRun& run, int id) {
    int count = 0;
    for (const auto& line : Events(run, "form_open")) count += line["id"] == id ? 1 : 0;
    return count;
}

std::vector<std::string> Keys(const nlohmann::ordered_json& object) {
    std::vector<std::string> keys;
    for (const auto& item : object.items()) keys.push_back(item.key());
    return keys;
}

TEST(HostProgram, EveryStatisticsLineCarriesItsEventsFieldsInOrder) {
    TempDir dir;
    const HostRun run = RunGame(dir, "--autoplay perfect --seed 21");
    ASSERT_EQ(run.ExitStatus, 0) << run.Output;
    ASSERT_GE(run.Stats.size(), 2u) << run.Output;
    // The first entry into a level sends the play time and then the play day, with the coins.
    EXPECT_EQ(run.Stats[0]["name"], "playtime");
    EXPECT_EQ(run.Stats[1]["name"], "playday");
    EXPECT_EQ(run.Stats[0]["fields"], run.Stats[1]["fields"]);
    const std::map<std::string, std::vector<std::string>> catalogue = {
        {"playtime", {"coin"}}, {"playday", {"coin"}}, {"active_rewardvideo", {"from"}},
        {"challenge_complete", {"type"}}, {"stage_unlock", {"type", "from"}}, {"work_start", {"entertype"}},
        {"work_complete", {"burger_num", "complete_num", "crazy_num", "time_add", "coin", "multiple_type", "perfect_num",
                           "time", "record", "points"}},
    };
    long long lastFrame = 0;
    for (const auto& line : run.Stats) {
        EXPECT_EQ(Keys(line), (std::vector<std::string>{"frame", "name", "fields"}));
        const auto known = catalogue.find(line["name"].get<std::string>());
        ASSERT_NE(known, catalogue.end()) << line.dump();
        EXPECT_EQ(Keys(line["fields"]), known->second) << line.dump();
        EXPECT_GE(line["frame"].get<long long>(), lastFrame);
        lastFrame = line["frame"];
    }
    // Each statistics event went through the host call that carries it.
    int sent = 0;
    for (const auto& call : Events(run, "host_call")) sent += call["method"] == "SendCustomEvent" ? 1 : 0;
    EXPECT_EQ(sent, static_cast<int>(run.Stats.size()));
}

// A level whose revive offer is taken: the autoplay taps the watch button.
TEST(HostProgram, TheReviveVideoRevivesOnceWhenItCompletesEvenTwiceAndNotWhenItFails) {
    struct Case {
        std::string Ads;
        int Revived; // "add_time" statistics lines
        bool Tips;   // the no-video tip was shown
    };
    for (const Case& c : {Case{"complete", 1, false}, Case{"double", 1, false}, Case{"fail", 0, true},
                          Case{"silent", 0, false}}) {
        TempDir dir;
        const HostRun run = RunGame(dir, "--autoplay sloppy --seed 21 --ad-seconds 0.5 --ads " + c.Ads);
        ASSERT_EQ(run.ExitStatus, 0) << c.Ads << "\n" << run.Output;
        ASSERT_EQ(Events(run, "revive_offer").size(), 1u) << c.Ads << ": this seed must reach the revive offer";
        int revived = 0;
        for (const auto& line : run.Stats) revived += line["fields"].value("from", "") == "add_time" ? 1 : 0;
        EXPECT_EQ(revived, c.Revived) << c.Ads;
        EXPECT_EQ(FormOpens(run, 8) > 0, c.Tips) << c.Ads;
        EXPECT_EQ(Events(run, "result").size(), 1u) << c.Ads << ": the level still ends";
    }
}

TEST(HostProgram, TheScriptedHostDeliversEveryAnswerOfTheScriptAndTracesIt) {
    TempDir dir;
    const auto script = dir.Path() / "host.txt";
    Testing::WriteFile(script,
                       "0.5 host OnVideoReady ready # not a comment\n"
                       "1.0 host OnRewardVideoCompleted\n" // nobody asked: nothing is granted
                       "1.5 host OnProductBought {\"productId\": \n"
                       "2.0 host NoSuchCallback 12\n"
                       "2.5 host BackgroundBonus junk\n");
    const HostRun run = RunGame(dir, "--host scripted --frames 240 --script \"" + script.string() + "\"");
    ASSERT_EQ(run.ExitStatus, 0) << run.Output;
    std::vector<std::string> delivered;
    for (const auto& line : Events(run, "host_callback"))
        delivered.push_back(line["method"].get<std::string>() + "|" + line["arg"].get<std::string>());
    const std::vector<std::string> expected = {"OnVideoReady|ready # not a comment", "OnRewardVideoCompleted|",
                                               "OnProductBought|{\"productId\": ", "BackgroundBonus|junk"};
    EXPECT_EQ(delivered, expected);
    // The unreadable purchase and the unknown callback are logged, naming what was wrong.
    std::string logged;
    for (const auto& line : Events(run, "log")) logged += line["message"].get<std::string>() + "\n";
    EXPECT_NE(logged.find("not JSON"), std::string::npos) << logged;
    EXPECT_NE(logged.find("'NoSuchCallback'"), std::string::npos) << logged;
    EXPECT_NE(logged.find("BackgroundBonus('junk')"), std::string::npos) << logged;
}

nlohmann::json Saved(const TempDir& dir) {
    return nlohmann::json::parse(Testing::ReadFile(dir.Path() / "save" / "preferences.json"));
}

std::string Purchase(const std::string& productId, const std::string& token) {
    return R"({"orderId":"GPA.)" + token + R"(","packageName":"vedevuz","productId":")" + productId +
           R"(","purchaseTime":1766650000000,"purchaseState":0,"developerPayload":"","purchaseToken":")" + token + R"("})";
}

// Packs of the shipped "Currency" table: 2000 + 100 coins, and the first diamond pack.
TEST(HostProgram, DeliveredPurchasesAreCreditedOnceAndUnreadableOnesCreditNothing) {
    TempDir dir;
    const auto script = dir.Path() / "buy.txt";
    Testing::WriteFile(script, "0.5 host OnProductBought " + Purchase("vedevuz.coins.small", "a1") + "\n" +
                                   "0.6 host OnProductBought " + Purchase("vedevuz.coins.small", "a1") + "\n" +
                                   "0.7 host OnProductBought {\"productId\": \n" +
                                   "0.8 host OnProductBought " + Purchase("vedevuz.nothing", "a3") + "\n" +
                                   "0.9 host OnBoughtFailed The card was declined.\n");
    const HostRun before = RunGame(dir, "--host scripted --frames 60");
    ASSERT_EQ(before.ExitStatus, 0) << before.Output;
    const int coins = Saved(dir)["int"].value("CoinCount", 0);
    const HostRun run = RunGame(dir, "--host scripted --frames 120 --script \"" + script.string() + "\"");
    ASSERT_EQ(run.ExitStatus, 0) << run.Output;
    EXPECT_EQ(Saved(dir)["int"].value("CoinCount", 0), coins + 2100) << "one pack, credited once";
    int consumed = 0;
    for (const auto& call : Events(run, "host_call")) consumed += call["method"] == "ConsumePurchase" ? 1 : 0;
    EXPECT_EQ(consumed, 2) << "the credited purchase and its duplicate; nothing unreadable or unknown";
    EXPECT_GE(FormOpens(run, 8), 1) << "the player is told";
    // Two sales were counted, each with the balances before its credit.
    int sales = 0;
    for (const auto& line : run.Stats) sales += line["name"] == "shop_success" ? 1 : 0;
    EXPECT_EQ(sales, 4);
}

TEST(HostProgram, APurchaseLeftUnconsumedIsDeliveredAgainAtTheNextStartAndThenConsumed) {
    TempDir dir;
    ASSERT_EQ(RunGame(dir, "--frames 60").ExitStatus, 0);
    const int coins = Saved(dir)["int"].value("CoinCount", 0);
    const auto pending = dir.Path() / "save" / "purchases.json";
    Testing::WriteFile(pending, nlohmann::json::array({Purchase("vedevuz.coins.small", "left-over")}).dump());
    const HostRun run = RunGame(dir, "--frames 60");
    ASSERT_EQ(run.ExitStatus, 0) << run.Output;
    EXPECT_EQ(Saved(dir)["int"].value("CoinCount", 0), coins + 2100);
    EXPECT_FALSE(std::filesystem::exists(pending)) << "consumed once credited";
    // Delivered again (the same purchase the store still holds): credited once only.
    Testing::WriteFile(pending, nlohmann::json::array({Purchase("vedevuz.coins.small", "left-over")}).dump());
    ASSERT_EQ(RunGame(dir, "--frames 60").ExitStatus, 0);
    EXPECT_EQ(Saved(dir)["int"].value("CoinCount", 0), coins + 2100);
    EXPECT_FALSE(std::filesystem::exists(pending));
}

// Offline earnings through the program: a first run makes the save, the offline upgrade level is
// set in it, and the next run comes back from an absence and takes the coins. Design-screen points
// of the offer's buttons: the video (x4) at 540 1070, the plain claim at 540 1330.
struct OfflineClaim {
    int Coins = 0;                   // the change of the saved balance
    std::vector<nlohmann::ordered_json> Offline; // the "offline" statistics lines
    int Offers = 0;                  // offline forms opened
};

OfflineClaim ClaimAfter(int seconds, int upgradeLevel, bool byVideo) {
    TempDir dir;
    EXPECT_EQ(RunGame(dir, "--frames 60").ExitStatus, 0);
    nlohmann::json saved = Saved(dir);
    saved["int"]["Offline_EarningLevel"] = upgradeLevel;
    Testing::WriteFile(dir.Path() / "save" / "preferences.json", saved.dump());
    const auto script = dir.Path() / "away.txt";
    Testing::WriteFile(script, "2.0 background " + std::to_string(seconds) + "\n" +
                                   (byVideo ? "3.5 press 540 1070\n3.6 release\n" : "3.5 press 540 1330\n3.6 release\n") +
                                   "5.5 press 540 1330\n5.6 release\n"); // a second claim, if the form were still there
    const HostRun run = RunGame(dir, "--frames 480 --ad-seconds 0.5 --script \"" + script.string() + "\"");
    EXPECT_EQ(run.ExitStatus, 0) << run.Output;
    OfflineClaim claim;
    claim.Coins = Saved(dir)["int"].value("CoinCount", 0) - saved["int"].value("CoinCount", 0);
    for (const auto& line : run.Stats)
        if (line["name"] == "offline") claim.Offline.push_back(line["fields"]);
    claim.Offers = FormOpens(run, 13);
    return claim;
}

TEST(HostProgram, TimeAwayEarnsMoreWithLongerAbsencesAndHigherUpgradesAndFourTimesByVideo) {
    const OfflineClaim tenMinutes = ClaimAfter(600, 0, false);
    const OfflineClaim oneHour = ClaimAfter(3600, 0, false);
    const OfflineClaim threeHours = ClaimAfter(10800, 0, false);
    const OfflineClaim upgraded = ClaimAfter(10800, 2, false);
    const OfflineClaim watched = ClaimAfter(10800, 0, true);
    for (const OfflineClaim* claim : {&tenMinutes, &oneHour, &threeHours, &upgraded, &watched}) {
        EXPECT_EQ(claim->Offers, 1);
        ASSERT_EQ(claim->Offline.size(), 1u) << "one claim, paid once";
        EXPECT_EQ(claim->Offline[0]["coin"], claim->Coins);
    }
    EXPECT_GT(tenMinutes.Coins, 0);
    EXPECT_LT(tenMinutes.Coins, oneHour.Coins);
    EXPECT_LE(oneHour.Coins, threeHours.Coins);
    EXPECT_GT(upgraded.Coins, threeHours.Coins);
    EXPECT_EQ(watched.Coins, 4 * threeHours.Coins);
    EXPECT_EQ(threeHours.Offline[0]["multiple_type"], 1);
    EXPECT_EQ(watched.Offline[0]["multiple_type"], 4);
}

TEST(HostProgram, AnOfferOverThePauseDialogLeavesTheLevelPausedUntilResumeAndThenItRuns) {
    TempDir dir;
    const auto script = dir.Path() / "pause.txt";
    Testing::WriteFile(script,
                       "2.0 press 540 1460\n2.1 release\n"  // play
                       "12.0 press 980 120\n12.1 release\n" // pause
                       "13.0 background 10800\n"
                       "14.5 press 540 1330\n14.6 release\n" // the plain claim
                       "17.0 press 540 995\n17.1 release\n"  // resume
                       "18.0 press 540 1000\n22.0 release\n"); // hold the kitchen
    const HostRun run = RunGame(dir, "--host scripted --frames 1800 --script \"" + script.string() + "\"");
    ASSERT_EQ(run.ExitStatus, 0) << run.Output;
    EXPECT_EQ(FormOpens(run, 13), 1);
    // Both dialogs closed: the level is back where it was before the first (idle, "Pause"), and a
    // held finger runs the kitchen again.
    std::vector<std::string> after;
    for (const auto& line : Events(run, "state"))
        if (line["time"].get<double>() > 15.0 && line["state"] != "Exiting") after.push_back(line["state"]);
    EXPECT_EQ(after, (std::vector<std::string>{"Pause", "Running", "Pause"}));
}

TEST(HostProgram, WithoutAHostNothingIsCalledAndNoStatisticsAreWritten) {
    TempDir dir;
    const HostRun run = RunGame(dir, "--host none --autoplay perfect --seed 21");
    ASSERT_EQ(run.ExitStatus, 0) << run.Output;
    EXPECT_TRUE(run.Stats.empty());
    EXPECT_EQ(Events(run, "result").size(), 1u);
}

} // namespace
} // namespace Vedevuz
