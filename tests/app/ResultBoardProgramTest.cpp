// The result board through the program: the unattended player taps through it, a finished level
// pays each target it passed once, and a run that ends during the score roll loses no reward and
// the next run pays none twice (read back from the saved preference file and the trace).
#include "AppTestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>

namespace Vedevuz {
namespace {

using Testing::TempDir;

struct GameRun {
    int ExitStatus = -1;
    std::string Output;
    std::vector<nlohmann::json> Trace;
};

using Testing::Quote;

GameRun RunGame(const std::filesystem::path& dir, const std::filesystem::path& save, const std::string& args) {
    const auto trace = dir / "trace.jsonl";
    std::filesystem::remove(trace);
    GameRun run;
    run.ExitStatus = Testing::RunProgram(
        "--headless --skip-tutorial --seed 3 --save-dir " + Quote(save) + " --trace " + Quote(trace) + " " + args, dir / "output.txt");
    run.Output = Testing::ReadFile(dir / "output.txt");
    run.Trace = Testing::ReadTrace(trace);
    return run;
}

std::vector<nlohmann::json> Events(const GameRun& run, const std::string& name) { return Testing::EventsNamed(run.Trace, name); }

nlohmann::json Saved(const std::filesystem::path& save) {
    return nlohmann::json::parse(Testing::ReadFile(save / "preferences.json"));
}

int SavedInt(const nlohmann::json& saved, const std::string& key) {
    return saved["int"].contains(key) ? saved["int"][key].get<int>() : 0;
}

// A coin or diamond target of the shipped "Target" table.
struct PaidTarget {
    int Id = 0;
    int Scene = 0;
    int Condition = 0;
    bool Diamond = false;
    int Value = 0;
};

std::vector<PaidTarget> ShippedPaidTargets() {
    std::vector<PaidTarget> targets;
    std::istringstream lines(Testing::ReadFile(Testing::ShippedAssets() / "DataTables/Target.txt"));
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> cells;
        std::istringstream split(line);
        for (std::string cell; std::getline(split, cell, '\t');) cells.push_back(cell);
        if (cells.size() < 6) continue;
        const int conditionType = std::stoi(cells[4]);
        const int rewardType = std::stoi(cells[5]);
        if (conditionType == 1 || rewardType > 1) continue; // counted conditions are never reached; other rewards are not paid here
        targets.push_back({std::stoi(cells[1]), std::stoi(cells[2]), std::stoi(cells[4].substr(cells[4].find(',') + 1)),
                           rewardType == 1, std::stoi(cells[5].substr(cells[5].find(',') + 1))});
    }
    return targets;
}

// The coins the reward form paid in a run (each collection traced once).
int RewardPaid(const GameRun& run) {
    int coins = 0;
    for (const auto& e : Events(run, "reward_collect")) coins += e["coins"].get<int>();
    return coins;
}

// The result score of a run's only level.
int ResultScore(const GameRun& run) {
    const auto results = Events(run, "result");
    return results.size() == 1 ? results[0]["score"].get<int>() : -1;
}

TEST(ResultBoardProgram, AFinishedLevelPaysEachTargetItPassedOnceAndTheNextLevelPaysThemNoMore) {
    TempDir dir;
    const auto save = dir.Path() / "save";
    const GameRun start = RunGame(dir.Path(), save, "--frames 30");
    ASSERT_EQ(start.ExitStatus, 0) << start.Output;
    const int coins = SavedInt(Saved(save), "CoinCount");
    const int diamonds = SavedInt(Saved(save), "DiamondCount");

    const GameRun level = RunGame(dir.Path(), save, "--autoplay good");
    ASSERT_EQ(level.ExitStatus, 0) << level.Output;
    const int score = ResultScore(level);
    ASSERT_GT(score, 0);
    std::set<int> expected;
    int coinGain = 0;
    int diamondGain = 0;
    for (const PaidTarget& target : ShippedPaidTargets()) {
        if (target.Scene != 1 || target.Condition > score) continue;
        expected.insert(target.Id);
        (target.Diamond ? diamondGain : coinGain) += target.Value;
    }
    ASSERT_FALSE(expected.empty()) << "the seed's level passes a target";
    std::multiset<int> credited;
    for (const auto& e : Events(level, "result_credit")) credited.insert(e["target"].get<int>());
    EXPECT_EQ(credited, std::multiset<int>(expected.begin(), expected.end()));
    std::multiset<int> shown;
    for (const auto& e : Events(level, "result_target_shown"))
        if (e["reward"].get<int>() <= 1) shown.insert(e["target"].get<int>());
    EXPECT_EQ(shown, credited) << "the roll shows each paid target once";
    EXPECT_EQ(Events(level, "result_choice").size(), 1u) << "the player tapped through to the choice";
    ASSERT_EQ(Events(level, "reward_collect").size(), 1u) << "the level's coins were collected once";
    EXPECT_GT(RewardPaid(level), 0);
    const auto saved = Saved(save);
    EXPECT_EQ(SavedInt(saved, "CoinCount"), coins + coinGain + RewardPaid(level));
    EXPECT_EQ(SavedInt(saved, "DiamondCount"), diamonds + diamondGain);
    for (int id : expected) EXPECT_EQ(SavedInt(saved, "Level_1_Target_" + std::to_string(id) + "_State"), 1) << id;

    const GameRun again = RunGame(dir.Path(), save, "--autoplay good");
    ASSERT_EQ(again.ExitStatus, 0) << again.Output;
    for (const auto& e : Events(again, "result_credit"))
        EXPECT_EQ(expected.count(e["target"].get<int>()), 0u) << "paid twice: " << e.dump();
    if (Events(again, "result_credit").empty()) {
        EXPECT_EQ(SavedInt(Saved(save), "CoinCount"), coins + coinGain + RewardPaid(level) + RewardPaid(again));
        EXPECT_EQ(SavedInt(Saved(save), "DiamondCount"), diamonds + diamondGain);
    }
}

TEST(ResultBoardProgram, ARunEndedDuringTheRollLosesNothingAndTheNextRunPaysNothingTwice) {
    // Where the roll runs, from a complete run of the same seed. Without a host no simulated
    // video holds the game's clock, so the trace's frames are the program's frames.
    TempDir reference;
    const GameRun whole = RunGame(reference.Path(), reference.Path() / "save", "--host none --autoplay good");
    ASSERT_EQ(whole.ExitStatus, 0) << whole.Output;
    const auto rolls = Events(whole, "result_roll");
    ASSERT_EQ(rolls.size(), 2u);
    const long long rollStart = rolls[0]["frame"];
    const long long rollEnd = rolls[1]["frame"];
    ASSERT_GT(rollEnd - rollStart, 10);
    const auto complete = Saved(reference.Path() / "save");

    TempDir dir;
    const auto save = dir.Path() / "save";
    const GameRun killed = RunGame(dir.Path(), save, "--host none --autoplay good --frames " + std::to_string(rollStart + 2));
    ASSERT_EQ(killed.ExitStatus, 0) << killed.Output;
    ASSERT_EQ(Events(killed, "result_roll").size(), 1u) << "the run ends inside the roll";
    EXPECT_TRUE(Events(killed, "result_target_shown").empty()) << "before the roll showed any target";
    ASSERT_FALSE(Events(killed, "result_credit").empty());
    const auto cut = Saved(save);
    EXPECT_TRUE(Events(killed, "reward_collect").empty()) << "the run ended before the reward form";
    // The complete run also collected the level's coins on the reward form.
    EXPECT_EQ(SavedInt(cut, "CoinCount"), SavedInt(complete, "CoinCount") - RewardPaid(whole));
    EXPECT_EQ(SavedInt(cut, "DiamondCount"), SavedInt(complete, "DiamondCount"));
    for (const auto& e : Events(killed, "result_credit"))
        EXPECT_EQ(SavedInt(cut, "Level_1_Target_" + std::to_string(e["target"].get<int>()) + "_State"), 1);

    // The next run plays the level again on the same save.
    const GameRun next = RunGame(dir.Path(), save, "--host none --autoplay good");
    ASSERT_EQ(next.ExitStatus, 0) << next.Output;
    std::set<int> before;
    for (const auto& e : Events(killed, "result_credit")) before.insert(e["target"].get<int>());
    int coinGain = 0;
    int diamondGain = 0;
    for (const auto& e : Events(next, "result_credit")) {
        EXPECT_EQ(before.count(e["target"].get<int>()), 0u) << "paid twice: " << e.dump();
        (e["reward"] == "diamond" ? diamondGain : coinGain) += e["value"].get<int>();
    }
    const auto after = Saved(save);
    EXPECT_EQ(SavedInt(after, "CoinCount"), SavedInt(cut, "CoinCount") + coinGain + RewardPaid(next));
    EXPECT_EQ(SavedInt(after, "DiamondCount"), SavedInt(cut, "DiamondCount") + diamondGain);
}

TEST(ResultBoardProgram, TheUnattendedPlayerTakesTheChoiceItIsGiven) {
    // Frames from the menu after the first result to the next count-down: another go starts by
    // itself, the menu waits for the player's press.
    std::map<std::string, long long> menuWait;
    for (const std::string choice : {"main", "restart"}) {
        SCOPED_TRACE(choice);
        TempDir dir;
        const GameRun run = RunGame(dir.Path(), dir.Path() / "save", "--autoplay good --levels 2 --autoplay-after " + choice);
        ASSERT_EQ(run.ExitStatus, 0) << run.Output;
        EXPECT_EQ(Events(run, "result").size(), 2u);
        EXPECT_EQ(Events(run, "result_choice").size(), 2u) << "each board tapped through to its choice";
        std::vector<long long> menus;
        long long ready = -1; // the first count-down after the second menu
        for (const auto& e : Events(run, "form_open")) {
            if (e["id"] == 1) menus.push_back(e["frame"]);
            if (e["id"] == 9 && menus.size() == 2 && ready < 0) ready = e["frame"];
        }
        ASSERT_EQ(menus.size(), 2u);
        ASSERT_GT(ready, 0);
        menuWait[choice] = ready - menus[1];
    }
    EXPECT_LT(menuWait["restart"], menuWait["main"]);
}

} // namespace
} // namespace Vedevuz
