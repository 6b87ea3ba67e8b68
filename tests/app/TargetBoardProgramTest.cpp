// The target board through the program: from the menu's target button to the next page, scene 2
// unlocked with diamonds (the unlock dialog tapped away) and entered; the save folder then holds
// the diamonds paid, the scene open and current, and the statistics name the unlock.
#include "AppTestSupport.h"

#include <gtest/gtest.h>

namespace Vedevuz {
namespace {

using Testing::Quote;
using Testing::TempDir;

// Design-screen pixels: the menu's target button, the board's next arrow, the page's bottom
// button (diamond unlock on a locked page, enter once it is open), a tap on the unlock dialog.
constexpr const char* kScript = "2.0 press 960 1210\n2.1 release\n"
                                "3.0 press 1022 940\n3.1 release\n"
                                "4.0 press 540 1402\n4.1 release\n"
                                "6.0 press 540 700\n6.1 release\n"
                                "8.0 press 540 1402\n8.1 release\n";

int SavedInt(const nlohmann::json& saved, const std::string& key, int missing = -1) {
    return saved["int"].contains(key) ? saved["int"][key].get<int>() : missing;
}

TEST(TargetBoardProgram, TheMenuOpensTheBoardWhereDiamondsUnlockSceneTwoWhichIsThenEntered) {
    TempDir dir;
    const auto save = dir.Path() / "save";
    // The simulated host, which writes the statistics it is sent.
    const std::string common = "--headless --skip-tutorial --seed 3 --save-dir " + Quote(save);
    ASSERT_EQ(Testing::RunProgram(common + " --frames 30", dir.Path() / "first.txt"), 0) << Testing::ReadFile(dir.Path() / "first.txt");
    // Enough diamonds for scene 2 (its price is 30) and a few more.
    auto prefs = nlohmann::json::parse(Testing::ReadFile(save / "preferences.json"));
    prefs["int"]["DiamondCount"] = 45;
    Testing::WriteFile(save / "preferences.json", prefs.dump());
    ASSERT_NE(SavedInt(prefs, "Level_2", 1), 0) << "scene 2 starts locked";

    Testing::WriteFile(dir.Path() / "script.txt", kScript);
    const auto trace = dir.Path() / "trace.jsonl";
    const auto stats = dir.Path() / "stats.jsonl";
    const int status = Testing::RunProgram(common + " --script " + Quote(dir.Path() / "script.txt") + " --trace " + Quote(trace) +
                                               " --stats " + Quote(stats) + " --frames 660",
                                           dir.Path() / "output.txt");
    ASSERT_EQ(status, 0) << Testing::ReadFile(dir.Path() / "output.txt");
    const auto lines = Testing::ReadTrace(trace);
    ASSERT_EQ(Testing::EventsNamed(lines, "target_board_open").size(), 1u) << "the menu's target button opened the board";
    const auto pages = Testing::EventsNamed(lines, "target_page");
    ASSERT_FALSE(pages.empty());
    EXPECT_EQ(pages.front()["scene"], 2);
    const auto entered = Testing::EventsNamed(lines, "target_enter");
    ASSERT_EQ(entered.size(), 1u);
    EXPECT_EQ(entered.front()["scene"], 2);

    const auto saved = nlohmann::json::parse(Testing::ReadFile(save / "preferences.json"));
    EXPECT_EQ(SavedInt(saved, "DiamondCount"), 15);
    EXPECT_EQ(SavedInt(saved, "Level_2"), 0);
    EXPECT_EQ(SavedInt(saved, "CurrentLevel"), 2);
    EXPECT_NE(SavedInt(saved, "Level_3", 1), 0) << "scene 3 stays locked";

    std::vector<nlohmann::json> unlocks;
    for (const auto& line : Testing::ReadTrace(stats))
        if (line.value("name", "") == "stage_unlock") unlocks.push_back(line["fields"]);
    ASSERT_EQ(unlocks.size(), 1u) << Testing::ReadFile(stats);
    EXPECT_EQ(unlocks.front(), (nlohmann::json{{"type", 2}, {"from", "diamond"}}));
}

} // namespace
} // namespace Vedevuz
