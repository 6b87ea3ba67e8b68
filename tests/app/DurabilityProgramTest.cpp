// The save through kills: runs of two levels that spend on upgrades and in the shop are
// killed (SIGKILL) at random moments and started again on the same save, and after every kill the
// save is whole, nothing in it has gone back, it holds no coin or diamond that the killed run did
// not earn, and a run killed inside a level kept the wallet and upgrades it started the level with.
#include "AppTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <fstream>
#include <random>
#include <regex>
#include <thread>

namespace Vedevuz {
namespace {

using Testing::TempDir;

constexpr const char* kPlay = "--seed 7 --autoplay perfect --levels 2 --skip-tutorial --autoplay-upgrades --autoplay-shop";
constexpr int kKills = 12;

// The complete lines of a trace that may end in the middle of a line.
std::vector<nlohmann::json> CompleteTraceLines(const std::filesystem::path& file) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        if (in.eof()) break; // the last line had no end yet
        lines.push_back(nlohmann::json::parse(line));
    }
    return lines;
}

struct Wallet {
    long long Coins = 0;
    long long Diamonds = 0;
    std::array<int, 3> Upgrades{}; // play time, perfect time, offline earnings
    bool operator==(const Wallet&) const = default;
};

std::string Describe(const Wallet& wallet) {
    return std::to_string(wallet.Coins) + " coins, " + std::to_string(wallet.Diamonds) + " diamonds, upgrades " +
           std::to_string(wallet.Upgrades[0]) + "/" + std::to_string(wallet.Upgrades[1]) + "/" +
           std::to_string(wallet.Upgrades[2]);
}

Wallet SavedWallet(const nlohmann::json& save) {
    const nlohmann::json& ints = save["int"];
    return {ints.value("CoinCount", 0LL), ints.value("DiamondCount", 0LL),
            {ints.value("Challenge_TimeLevel", 0), ints.value("Perfect_Level", 0), ints.value("Offline_EarningLevel", 0)}};
}

Wallet StartWallet(const nlohmann::json& levelStart) {
    return {levelStart["coins"].get<long long>(), levelStart["diamonds"].get<long long>(),
            {levelStart["upgrades"][0].get<int>(), levelStart["upgrades"][1].get<int>(), levelStart["upgrades"][2].get<int>()}};
}

// The coins and diamonds a trace shows paid: level rewards, target rewards, offline earnings.
std::pair<long long, long long> Earned(const std::vector<nlohmann::json>& trace) {
    long long coins = 0, diamonds = 0;
    for (const auto& line : trace) {
        const std::string event = line.value("event", "");
        if (event == "reward_collect") coins += line["coins"].get<long long>();
        if (event == "result_credit") (line["reward"] == "diamond" ? diamonds : coins) += line["value"].get<long long>();
        if (event == "host_call" && line["args"].size() == 2 && line["args"][0] == "offline")
            coins += nlohmann::json::parse(line["args"][1].get<std::string>()).value("coin", 0LL);
    }
    return {coins, diamonds};
}

// Values of the save that only ever grow as the game is played: best scores, targets reached,
// the kitchen played, the upgrade levels.
bool OnlyGrows(const std::string& key) {
    static const std::regex growing(R"(Level_\d+_Highest_Score|Level_\d+_Target_\d+_State|CurrentLevel|Challenge_TimeLevel|Perfect_Level|Offline_EarningLevel)");
    return std::regex_match(key, growing);
}

// Checks a save after a kill against the save before the killed run and the killed run's trace.
void CheckSave(const nlohmann::json& before, const nlohmann::json& after, const std::vector<nlohmann::json>& trace) {
    for (const auto& [key, value] : before["int"].items()) {
        ASSERT_TRUE(after["int"].contains(key)) << key << " was lost";
        if (OnlyGrows(key)) {
            EXPECT_GE(after["int"][key].get<long long>(), value.get<long long>()) << key << " went back";
        }
    }
    const Wallet was = SavedWallet(before), is = SavedWallet(after);
    const auto [coins, diamonds] = Earned(trace);
    EXPECT_LE(is.Coins - was.Coins, coins) << "more coins saved than the run earned";
    EXPECT_LE(is.Diamonds - was.Diamonds, diamonds) << "more diamonds saved than the run earned";
}

// The wallet the run's last level started with, when the trace shows the run inside that level
// (its time not yet up): nothing is paid or spent there, so the save must hold just that.
std::optional<Wallet> WalletInsideLevel(const std::vector<nlohmann::json>& trace) {
    std::optional<Wallet> wallet;
    for (const auto& line : trace) {
        const std::string event = line.value("event", "");
        if (event == "level_start") wallet = StartWallet(line);
        if (event == "times_up") wallet.reset();
    }
    return wallet;
}

TEST(DurabilityProgram, RunsKilledAtRandomMomentsOnlyMoveTheSaveAsPlayMovesIt) {
    TempDir dir;
    const auto save = dir.Path() / "save";
    const auto trace = dir.Path() / "trace.jsonl";
    const std::string arguments = "--headless --save-dir " + Testing::Quote(save) + " --trace " + Testing::Quote(trace) + " " + kPlay;

    // An uninterrupted first run makes the save and shows how long a run lasts here; the kills
    // fall inside that length.
    const auto started = std::chrono::steady_clock::now();
    const Testing::ProgramRun first = Testing::PlayProgram(dir.Path(), kPlay);
    const auto length = std::chrono::steady_clock::now() - started;
    ASSERT_EQ(first.ExitStatus, 0) << first.Output;
    ASSERT_EQ(Testing::EventsNamed(first.Trace, "level_start").size(), 2u);
    nlohmann::json before = Testing::SavedPreferences(dir.Path());
    ASSERT_GT(SavedWallet(before).Coins, 0);

    std::mt19937 random(20270104);
    std::uniform_real_distribution<double> moment(0.05, 0.95);
    int killed = 0, insideLevel = 0;
    for (int round = 0; round < kKills; ++round) {
        const double at = moment(random);
        SCOPED_TRACE("kill " + std::to_string(round) + " at " + std::to_string(at) + " of a run");
        std::filesystem::remove(trace);
        const pid_t pid = Testing::StartProgram(arguments, dir.Path() / "output.txt");
        ASSERT_GT(pid, 0);
        std::this_thread::sleep_for(std::chrono::duration_cast<std::chrono::microseconds>(length * at));
        const bool wasRunning = Testing::KillProgram(pid);
        killed += wasRunning ? 1 : 0;

        // The start of every run read the save the last one left without a word about it.
        const std::string output = Testing::ReadFile(dir.Path() / "output.txt");
        EXPECT_EQ(output.find("preferences.json"), std::string::npos) << output;
        const std::vector<nlohmann::json> lines = CompleteTraceLines(trace);
        ASSERT_TRUE(std::filesystem::exists(save / "preferences.json")) << "a save once written is never gone";
        const nlohmann::json after = Testing::SavedPreferences(dir.Path());
        ASSERT_TRUE(after.is_object() && after["int"].is_object());
        const auto lastGood = save / "preferences.json.last-good";
        if (std::filesystem::exists(lastGood)) {
            EXPECT_FALSE(nlohmann::json::parse(Testing::ReadFile(lastGood), nullptr, false).is_discarded());
        }
        CheckSave(before, after, lines);
        if (const std::optional<Wallet> inside = WalletInsideLevel(lines); inside && wasRunning) {
            ++insideLevel;
            EXPECT_EQ(SavedWallet(after), *inside)
                << "saved " << Describe(SavedWallet(after)) << ", the level started with " << Describe(*inside);
        }
        before = after;
    }
    EXPECT_GE(killed, kKills / 4) << "kills fall while the game runs";
    EXPECT_GE(insideLevel, 1) << "some kill falls inside a level";

    // A last run on the same save plays a level to the end, from where the kills left it.
    const Testing::ProgramRun last = Testing::PlayProgram(dir.Path(), std::string(kPlay) + " --levels 1");
    ASSERT_EQ(last.ExitStatus, 0) << last.Output;
    EXPECT_EQ(last.Output.find("preferences.json"), std::string::npos) << last.Output;
    const auto starts = Testing::EventsNamed(last.Trace, "level_start");
    ASSERT_FALSE(starts.empty());
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_GE(StartWallet(starts.front()).Upgrades[i], SavedWallet(before).Upgrades[i]) << "upgrade " << i;
    CheckSave(before, Testing::SavedPreferences(dir.Path()), last.Trace);
    for (const auto& entry : std::filesystem::directory_iterator(save))
        EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();
}

} // namespace
} // namespace Vedevuz
