// The menu and its upgrades board through the program: the unattended player goes from the menu
// into each level and back; it buys upgrades between levels with coins or by the board's video
// offer, the save, the statistics and the coin balance agree on every purchase, no level goes above
// its ladder, and the next level plays with the bought time and perfect-burger bonus; and it moves
// on to each kitchen it opens.
#include "AppTestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>

namespace Vedevuz {
namespace {

using Testing::Quote;
using Testing::TempDir;

using GameRun = Testing::ProgramRun;

GameRun RunGame(const std::filesystem::path& dir, const std::string& args) {
    return Testing::PlayProgram(dir, "--skip-tutorial --seed 5 " + args);
}

std::vector<nlohmann::json> Events(const GameRun& run, const std::string& name) { return Testing::EventsNamed(run.Trace, name); }

std::vector<nlohmann::json> StatFields(const GameRun& run, const std::string& name) {
    std::vector<nlohmann::json> found;
    for (const auto& line : run.Stats)
        if (line["name"] == name) found.push_back(line["fields"]);
    return found;
}

nlohmann::json Saved(const std::filesystem::path& dir) { return Testing::SavedPreferences(dir); }

int SavedInt(const nlohmann::json& saved, const std::string& key) {
    return saved["int"].contains(key) ? saved["int"][key].get<int>() : 0;
}

// One row of an upgrade ladder as shipped: the level's first value (seconds, or the least perfect
// bonus), the second (the most perfect bonus; 0 elsewhere) and its price.
struct Rung {
    double First = 0.0;
    double Second = 0.0;
    int Coin = 0;
};

std::map<int, Rung> Ladder(const std::string& table) {
    std::map<int, Rung> rows;
    std::istringstream lines(Testing::ReadFile(Testing::ShippedAssets() / "DataTables" / (table + ".txt")));
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::vector<std::string> cells;
        for (std::string cell; std::getline(fields, cell, '\t');) cells.push_back(cell);
        // cells[0] is the empty first column; then Id and the values, the price last.
        if (cells.size() < 4) continue;
        Rung rung;
        rung.First = std::stod(cells[2]);
        rung.Second = cells.size() > 4 ? std::stod(cells[3]) : 0.0;
        rung.Coin = std::stoi(cells.back());
        rows[std::stoi(cells[1])] = rung;
    }
    return rows;
}

// A copy of the shipped assets in dir whose upgrades board makes its video offer with the given
// chance ("0": never, "1": on every showing).
std::filesystem::path AssetsWithOfferChance(const std::filesystem::path& dir, const std::string& chance) {
    const auto assets = Testing::CopyShippedAssets(dir);
    const auto param = assets / "DataTables" / "Param.txt";
    std::string table = Testing::ReadFile(param);
    const std::string key = "\tUpgrade_Ad_Ratio\t";
    const std::size_t row = table.find(key);
    EXPECT_NE(row, std::string::npos) << "the shipped parameters have no Upgrade_Ad_Ratio";
    if (row == std::string::npos) return assets;
    const std::size_t value = row + key.size();
    table.replace(value, table.find('\n', value) - value, chance);
    Testing::WriteFile(param, table);
    return assets;
}

// The statistics content of each upgrade, its saved level and its ladder.
struct Upgrade {
    const char* Content;
    const char* Key;
    const char* Table;
};
constexpr Upgrade kUpgrades[] = {{"time", "Challenge_TimeLevel", "PlayTimeUpgrade"},
                                 {"perfect", "Perfect_Level", "PerfectTimeUpgrade"},
                                 {"offline", "Offline_EarningLevel", "OfflineCoinUpgrade"}};

// Coins a run added: target rewards credited on the result board and the reward form's claims.
int CoinsEarned(const GameRun& run) {
    int coins = 0;
    for (const auto& credit : Events(run, "result_credit"))
        if (credit["reward"] == "coin") coins += credit["value"].get<int>();
    for (const auto& claim : Events(run, "reward_collect")) coins += claim["coins"].get<int>();
    return coins;
}

TEST(MenuUpgradesProgram, EachLevelStartsFromTheMenuAndItsStartStatisticSaysHowItWasEntered) {
    struct Case {
        const char* After;
        std::vector<std::string> EnterTypes;
    };
    for (const Case& c : {Case{"main", {"main", "main", "main"}}, Case{"restart", {"main", "return", "return"}}}) {
        SCOPED_TRACE(c.After);
        TempDir dir;
        const GameRun run = RunGame(dir.Path(), std::string("--autoplay good --levels 3 --autoplay-after ") + c.After);
        ASSERT_EQ(run.ExitStatus, 0) << run.Output;
        std::vector<std::string> enterTypes;
        for (const auto& fields : StatFields(run, "work_start")) enterTypes.push_back(fields["entertype"]);
        EXPECT_EQ(enterTypes, c.EnterTypes) << "one start statistic per level, sent by the press that started it";
        const auto results = Events(run, "result");
        ASSERT_EQ(results.size(), 3u);
        // Every level was entered through a menu opening, and the best score is the best result.
        int menus = 0;
        for (const auto& open : Events(run, "form_open")) menus += open["id"] == 1 ? 1 : 0;
        EXPECT_GE(menus, 3);
        int best = 0;
        for (const auto& result : results) best = std::max(best, result["score"].get<int>());
        EXPECT_EQ(SavedInt(Saved(dir.Path()), "Level_1_Highest_Score"), best);
    }
}

TEST(MenuUpgradesProgram, BoughtUpgradesAreSavedCountedAndPaidForAndTheNextLevelPlaysWithThem) {
    TempDir plainDir;
    const GameRun plain = RunGame(plainDir.Path(), "--autoplay perfect");
    ASSERT_EQ(plain.ExitStatus, 0) << plain.Output;
    const auto plainInfo = Events(plain, "level_start");
    ASSERT_FALSE(plainInfo.empty());
    const double baseTime = plainInfo[0]["play_time"].get<double>();

    // Without the board's video offer every sheet sells for coins.
    TempDir dir;
    const auto assets = AssetsWithOfferChance(dir.Path(), "0");
    const GameRun run = RunGame(dir.Path(), "--autoplay perfect --levels 2 --autoplay-upgrades --assets " + Quote(assets));
    ASSERT_EQ(run.ExitStatus, 0) << run.Output;
    const nlohmann::json saved = Saved(dir.Path());
    const auto upgrades = StatFields(run, "upgrade");
    ASSERT_GE(upgrades.size(), 3u) << "300 coins buy the first level of each upgrade";

    int spent = 0;
    for (const Upgrade& upgrade : kUpgrades) {
        SCOPED_TRACE(upgrade.Content);
        const std::map<int, Rung> ladder = Ladder(upgrade.Table);
        int level = 0;
        for (const auto& fields : upgrades) {
            if (fields["content"] != upgrade.Content) continue;
            EXPECT_EQ(fields["method"], "coin");
            EXPECT_EQ(fields["level"].get<int>(), level + 1) << "levels are bought one at a time";
            level = fields["level"].get<int>();
            ASSERT_EQ(ladder.count(level), 1u) << "a level outside the ladder was bought";
            spent += ladder.at(level).Coin;
        }
        EXPECT_EQ(SavedInt(saved, upgrade.Key), level);
    }
    EXPECT_EQ(SavedInt(saved, "CoinCount"), 300 + CoinsEarned(run) - spent) << "each level is paid once, at its price";

    // The first level was played with the levels bought before it: two more seconds, and each
    // perfect burger's bonus from the first perfect-time rung.
    const auto info = Events(run, "level_start");
    ASSERT_FALSE(info.empty());
    const Rung time = Ladder("PlayTimeUpgrade").at(1);
    const Rung perfect = Ladder("PerfectTimeUpgrade").at(1);
    EXPECT_NEAR(info[0]["play_time"].get<double>(), baseTime + time.First, 1e-4);
    ASSERT_TRUE(info[0].contains("perfect_add"));
    EXPECT_NEAR(info[0]["perfect_add"][0].get<double>(), perfect.First, 1e-4);
    EXPECT_NEAR(info[0]["perfect_add"][1].get<double>(), perfect.Second, 1e-4);
    const double firstResult = Events(run, "result").at(0)["time"].get<double>();
    int bonuses = 0;
    for (const auto& change : Events(run, "time_change")) {
        const double delta = change["delta"].get<double>();
        if (delta <= 0.0 || change["time"].get<double>() >= firstResult) continue;
        ++bonuses;
        EXPECT_GE(delta, perfect.First - 1e-4);
        EXPECT_LE(delta, perfect.Second + 1e-4);
    }
    EXPECT_GT(bonuses, 0) << "a perfect player earns time";
}

TEST(MenuUpgradesProgram, AStoredLevelAboveTheLadderReadsAsItsTopAndNothingIsBoughtAboveIt) {
    TempDir dir;
    ASSERT_EQ(RunGame(dir.Path(), "--frames 30").ExitStatus, 0);
    nlohmann::json saved = Saved(dir.Path());
    saved["int"]["Challenge_TimeLevel"] = 99;
    saved["int"]["CoinCount"] = 100000000;
    Testing::WriteFile(dir.Path() / "save" / "preferences.json", saved.dump());

    const auto assets = AssetsWithOfferChance(dir.Path(), "0");
    const GameRun run = RunGame(dir.Path(), "--autoplay perfect --autoplay-upgrades --assets " + Quote(assets));
    ASSERT_EQ(run.ExitStatus, 0) << run.Output;
    const nlohmann::json after = Saved(dir.Path());
    EXPECT_EQ(SavedInt(after, "Challenge_TimeLevel"), 99) << "the stored level is read as the top, not rewritten";
    for (const auto& fields : StatFields(run, "upgrade")) EXPECT_NE(fields["content"], "time") << fields.dump();
    // Rich enough, the player climbs the other two ladders to their tops and no further.
    for (const Upgrade& upgrade : {kUpgrades[1], kUpgrades[2]}) {
        SCOPED_TRACE(upgrade.Content);
        EXPECT_EQ(SavedInt(after, upgrade.Key), Ladder(upgrade.Table).rbegin()->first);
    }
    const auto info = Events(run, "level_start");
    ASSERT_FALSE(info.empty());
    TempDir plainDir;
    const GameRun plain = RunGame(plainDir.Path(), "--frames 600 --autoplay perfect");
    ASSERT_FALSE(Events(plain, "level_start").empty());
    EXPECT_NEAR(info[0]["play_time"].get<double>(),
                Events(plain, "level_start")[0]["play_time"].get<double>() + Ladder("PlayTimeUpgrade").rbegin()->second.First, 1e-4);
}

TEST(MenuUpgradesProgram, TheBoardsVideoOfferGivesOneLevelPerWatchedVideoAndNoneWhenItFails) {
    struct Case {
        const char* Ads;
        std::size_t AdLevels;
    };
    for (const Case& c : {Case{"complete", 1}, Case{"double", 1}, Case{"fail", 0}}) {
        SCOPED_TRACE(c.Ads);
        TempDir dir;
        const auto assets = AssetsWithOfferChance(dir.Path(), "1");

        const GameRun run = RunGame(dir.Path(), std::string("--autoplay perfect --autoplay-upgrades --autoplay-reward video --ad-seconds 0.2 --ads ") +
                                                    c.Ads + " --assets " + Quote(assets));
        ASSERT_EQ(run.ExitStatus, 0) << run.Output;
        std::vector<nlohmann::json> byVideo;
        for (const auto& fields : StatFields(run, "upgrade"))
            if (fields["method"] == "ad") byVideo.push_back(fields);
        EXPECT_EQ(byVideo.size(), c.AdLevels);
        std::size_t upgradeVideos = 0;
        for (const auto& fields : StatFields(run, "active_rewardvideo")) upgradeVideos += fields["from"] == "upgrade" ? 1u : 0u;
        EXPECT_EQ(upgradeVideos, c.AdLevels);
        if (!byVideo.empty()) {
            // The level went to the offer's sheet and was stored.
            for (const Upgrade& upgrade : kUpgrades) {
                if (byVideo[0]["content"] != upgrade.Content) continue;
                EXPECT_GE(SavedInt(Saved(dir.Path()), upgrade.Key), byVideo[0]["level"].get<int>());
            }
        }
    }
}

TEST(MenuUpgradesProgram, TheUnattendedPlayerMovesOnToEachKitchenItOpens) {
    TempDir dir;
    const GameRun run = RunGame(dir.Path(), "--autoplay perfect --levels 3 --autoplay-shop");
    ASSERT_EQ(run.ExitStatus, 0) << run.Output;
    std::vector<int> scenes;
    for (const auto& start : Events(run, "level_start")) scenes.push_back(start["scene"].get<int>());
    // A perfect level passes the score that opens the next kitchen; the next visit of the menu
    // goes there through the target board.
    EXPECT_EQ(scenes, (std::vector<int>{1, 2, 3}));
    int boards = 0;
    for (const auto& open : Events(run, "form_open")) boards += open["id"] == 7 ? 1 : 0;
    EXPECT_EQ(boards, 2);
    EXPECT_EQ(SavedInt(Saved(dir.Path()), "CurrentLevel"), 3);
}

TEST(MenuUpgradesProgram, TheUnattendedPlayerOpensTheNextKitchenWithDiamondsWhenTheyPay) {
    struct Case {
        int Diamonds;
        int FirstScene;
        const char* UnlockedFrom; // the first scene unlock's way
    };
    // Scene 2 costs 30 diamonds; with fewer the player stays in the first kitchen until a
    // target opens the next.
    for (const Case& c : {Case{45, 2, "diamond"}, Case{29, 1, "target"}}) {
        SCOPED_TRACE(c.Diamonds);
        TempDir dir;
        ASSERT_EQ(RunGame(dir.Path(), "--frames 30").ExitStatus, 0);
        nlohmann::json saved = Saved(dir.Path());
        saved["int"]["DiamondCount"] = c.Diamonds;
        Testing::WriteFile(dir.Path() / "save" / "preferences.json", saved.dump());
        const GameRun run = RunGame(dir.Path(), "--autoplay perfect --levels 1 --autoplay-shop");
        ASSERT_EQ(run.ExitStatus, 0) << run.Output;
        const auto starts = Events(run, "level_start");
        ASSERT_EQ(starts.size(), 1u);
        EXPECT_EQ(starts[0]["scene"], c.FirstScene);
        const auto unlocks = StatFields(run, "stage_unlock");
        ASSERT_FALSE(unlocks.empty());
        EXPECT_EQ(unlocks[0]["type"], 2);
        EXPECT_EQ(unlocks[0]["from"], c.UnlockedFrom);
    }
}

} // namespace
} // namespace Vedevuz
