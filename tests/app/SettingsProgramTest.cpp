// The settings dialog's language and reset through the program. A switch to Chinese from the
// dialog leaves the menu looking exactly as a run started in Chinese does (every text of the
// forms, the upgrades board and the kitchen changed, fonts included), and the next start without
// a --language comes up in Chinese; the reset wipes coins, levels and scores, keeps the settings
// and brings the menu of a fresh start back without a restart.
#include "AppTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace Vedevuz {
namespace {

using Testing::Quote;
using Testing::TempDir;

using GameRun = Testing::ProgramRun;

GameRun Play(const std::filesystem::path& dir, const std::string& script, const std::string& args) {
    Testing::WriteFile(dir / "script.txt", script);
    return Testing::PlayProgram(dir, "--skip-tutorial --host none --script " + Quote(dir / "script.txt") + " " + args);
}

nlohmann::json Saved(const std::filesystem::path& dir) { return Testing::SavedPreferences(dir); }

// Design-screen presses: the menu's settings button, then one language button, then Close.
std::string PickLanguage(int buttonX) {
    return "2.0 press 995 256\n2.1 release\n3.0 press " + std::to_string(buttonX) +
           " 1125\n3.1 release\n3.6 press 540 1550\n3.7 release\n";
}
constexpr int kEnglishButton = 296;
constexpr int kSimplifiedButton = 540;
constexpr const char* kShot = " --screenshot-at 6 --screenshot ";

TEST(SettingsProgram, ASwitchedLanguageShowsTheMenuAsAStartInThatLanguageAndSurvivesARestart) {
    TempDir reference;
    const GameRun chinese = Play(reference.Path(), PickLanguage(kSimplifiedButton),
                             "--language ChineseSimplified" + std::string(kShot) + Quote(reference.Path() / "menu.png"));
    ASSERT_EQ(chinese.ExitStatus, 0) << chinese.Output;
    const std::string expected = Testing::ReadFile(reference.Path() / "menu.png");
    ASSERT_FALSE(expected.empty());

    TempDir english;
    const GameRun stay = Play(english.Path(), PickLanguage(kEnglishButton), std::string(kShot) + Quote(english.Path() / "menu.png"));
    ASSERT_EQ(stay.ExitStatus, 0) << stay.Output;
    ASSERT_NE(Testing::ReadFile(english.Path() / "menu.png"), expected) << "the comparison sees the language";

    TempDir dir;
    const GameRun switched = Play(dir.Path(), PickLanguage(kSimplifiedButton), std::string(kShot) + Quote(dir.Path() / "menu.png"));
    ASSERT_EQ(switched.ExitStatus, 0) << switched.Output;
    const auto opened = Testing::EventsNamed(switched.Trace, "settings_open");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0]["language"], "English");
    ASSERT_EQ(Testing::EventsNamed(switched.Trace, "language_switch").size(), 1u);
    EXPECT_TRUE(Testing::ReadFile(dir.Path() / "menu.png") == expected) << "a text on screen did not change language";
    EXPECT_EQ(Saved(dir.Path())["string"]["Setting.Language"], "ChineseSimplified");

    const GameRun again = Play(dir.Path(), PickLanguage(kSimplifiedButton), std::string(kShot) + Quote(dir.Path() / "again.png"));
    ASSERT_EQ(again.ExitStatus, 0) << again.Output;
    const auto reopened = Testing::EventsNamed(again.Trace, "settings_open");
    ASSERT_EQ(reopened.size(), 1u);
    EXPECT_EQ(reopened[0]["language"], "ChineseSimplified");
    EXPECT_TRUE(Testing::EventsNamed(again.Trace, "language_switch").empty()) << "the stored language's button does nothing";
    EXPECT_TRUE(Testing::ReadFile(dir.Path() / "again.png") == expected);

    // A --language on the command line wins for its run and leaves the stored choice alone.
    const GameRun forced = Play(dir.Path(), "2.0 press 995 256\n2.1 release\n", "--language ChineseTraditional --frames 200");
    ASSERT_EQ(forced.ExitStatus, 0) << forced.Output;
    ASSERT_EQ(Testing::EventsNamed(forced.Trace, "settings_open").size(), 1u);
    EXPECT_EQ(Testing::EventsNamed(forced.Trace, "settings_open")[0]["language"], "ChineseTraditional");
    EXPECT_EQ(Saved(dir.Path())["string"]["Setting.Language"], "ChineseSimplified");
}

TEST(SettingsProgram, TheResetWipesCoinsLevelsAndScoresKeepsTheSettingsAndOpensTheMenuOfAFreshStart) {
    TempDir dir;
    // A level played and won: coins, scores, targets and an unlocked scene in the save.
    ASSERT_EQ(Testing::RunProgram("--headless --skip-tutorial --host none --seed 3 --autoplay good --save-dir " +
                                      Quote(dir.Path() / "save"),
                                  dir.Path() / "level.txt"),
              0)
        << Testing::ReadFile(dir.Path() / "level.txt");
    const nlohmann::json before = Saved(dir.Path());
    ASSERT_GT(before["int"].value("CoinCount", 0), 300);
    ASSERT_TRUE(before["int"].contains("Level_1_Highest_Score"));

    // Sound off, then Reset progress and the question's Reset.
    const std::string script = "2.0 press 995 256\n2.1 release\n2.6 press 770 490\n2.7 release\n"
                               "3.0 press 540 1330\n3.1 release\n4.0 press 725 1150\n4.1 release\n";
    const GameRun run = Play(dir.Path(), script, "--frames 480");
    ASSERT_EQ(run.ExitStatus, 0) << run.Output;
    ASSERT_EQ(Testing::EventsNamed(run.Trace, "progress_reset").size(), 1u);
    EXPECT_EQ(Testing::EventsNamed(run.Trace, "progress_reset")[0]["saved"], true);
    // Back through the scene change to a menu opened anew.
    const auto walk = Testing::ProcedureWalk(run.Trace);
    ASSERT_GE(walk.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(walk.end() - 3, walk.end()),
              (std::vector<std::string>{"MainMenu", "ProcedureChangeScene", "ProcedureMain"}));
    int menus = 0;
    for (const auto& open : Testing::EventsNamed(run.Trace, "form_open")) menus += open["id"] == 1 ? 1 : 0;
    EXPECT_EQ(menus, 2);

    const nlohmann::json after = Saved(dir.Path());
    EXPECT_EQ(after["int"].value("CoinCount", -1), 300);
    EXPECT_EQ(after["int"].value("DiamondCount", -1), 20);
    for (const auto& [key, value] : after["int"].items()) {
        EXPECT_EQ(key.rfind("Level_", 0), std::string::npos) << key << " survived the reset";
        EXPECT_NE(key, "CurrentLevel");
    }
    EXPECT_EQ(after["int"].value("Setting.SoundMuted", -1), 1) << "the settings are kept";
    EXPECT_EQ(after["float"], before["float"]) << "volumes are kept";
}

} // namespace
} // namespace Vedevuz
