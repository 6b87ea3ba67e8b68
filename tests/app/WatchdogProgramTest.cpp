// The watchdog of unattended headless runs through the program: a run that stands still (a menu
// whose play button is gone, a kitchen that never starts) stops with exit status 4 and names
// where it stood; runs that go on, and runs nobody expects to go on by themselves, are left alone.
#include "AppTestSupport.h"
#include "app/CommandLine.h"

#include <gtest/gtest.h>

namespace Vedevuz {
namespace {

using Testing::Quote;
using Testing::TempDir;

constexpr int kNoProgress = 4;

// The shipped assets with one form's prefab changed: from replaced by to (which must be there),
// or without from the prefab removed.
std::filesystem::path EditedAssets(const std::filesystem::path& dir, const std::string& prefab, const std::string& from,
                                   const std::string& to) {
    const auto assets = Testing::CopyShippedAssets(dir);
    const auto file = assets / "UI" / "UIForms" / prefab;
    if (from.empty()) {
        EXPECT_TRUE(std::filesystem::remove(file)) << file;
        return assets;
    }
    std::string text = Testing::ReadFile(file);
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from << " in " << file;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    Testing::WriteFile(file, text);
    return assets;
}

TEST(WatchdogProgram, AStuckUnattendedRunStopsWithItsStatusNamingWhereItStood) {
    const struct {
        const char* Name;
        const char* Prefab;
        const char* From; // empty: the prefab is removed
        const char* To;
        std::vector<std::string> Where; // parts of the message
    } cases[] = {
        {"the menu never accepts play", "MenuForm.prefab", "\"name\": \"Button_Play\"", "\"name\": \"Button_Gone\"",
         {"procedure ProcedureMain", "open forms Assets/Game/UI/UIForms/MenuForm.prefab"}},
        // Without its ready form the kitchen waits for a countdown that never comes.
        {"the kitchen never starts", "GameReady.prefab", "", "", {"procedure ProcedureMain", "mode PreStart", "state InternalPause"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TempDir dir;
        const auto assets = EditedAssets(dir.Path(), c.Prefab, c.From, c.To);
        const auto run = Testing::PlayProgram(dir.Path(), "--skip-tutorial --host none --autoplay good --watchdog 10 --assets " + Quote(assets));
        EXPECT_EQ(run.ExitStatus, kNoProgress) << run.Output;
        EXPECT_NE(run.Output.find("the run made no progress for 10.00 s of game time"), std::string::npos) << run.Output;
        for (const std::string& part : c.Where) EXPECT_NE(run.Output.find(part), std::string::npos) << part << "\n" << run.Output;
        ASSERT_FALSE(run.Trace.empty());
        // Stopped soon after the limit, not at the end of some other budget.
        EXPECT_LT(run.Trace.back()["time"].get<double>(), 60.0) << run.Output;
        // The trace says it too, once, with the limit and the place.
        const auto stops = Testing::EventsNamed(run.Trace, "watchdog");
        ASSERT_EQ(stops.size(), 1u);
        EXPECT_EQ(stops[0]["limit"], 10.0);
        for (const std::string& part : c.Where)
            EXPECT_NE(stops[0]["where"].get<std::string>().find(part), std::string::npos) << part << "\n" << stops[0].dump();
    }
}

TEST(WatchdogProgram, RunsThatGoOnOrAreNotUnattendedAreLeftAlone) {
    const struct {
        const char* Name;
        std::string Arguments;
    } cases[] = {
        // Two levels of some 60-100 s each with menus between: progress comes far more often
        // than every 10 s, so a watchdog that never saw it would stop this run.
        {"two levels played", "--autoplay good --levels 2 --watchdog 10"},
        {"two levels with the default", "--autoplay good --levels 2"},
        // Nobody plays: sitting on the menu for 30 s is what was asked for.
        {"an idle menu", "--frames 1800 --watchdog 5"},
        {"the watchdog off", "--frames 1800 --watchdog 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TempDir dir;
        const auto run = Testing::PlayProgram(dir.Path(), "--skip-tutorial --host none --seed 3 " + c.Arguments);
        EXPECT_EQ(run.ExitStatus, 0) << run.Output;
        EXPECT_EQ(run.Output.find("made no progress"), std::string::npos) << run.Output;
        EXPECT_TRUE(Testing::EventsNamed(run.Trace, "watchdog").empty());
    }
}

TEST(WatchdogOption, IsReadInGameSecondsAndBadValuesAreRefused) {
    std::string error;
    EXPECT_EQ(ParseCommandLine({}, error)->WatchdogSeconds, 180.0);
    EXPECT_EQ(ParseCommandLine({"--watchdog", "0"}, error)->WatchdogSeconds, 0.0);
    EXPECT_EQ(ParseCommandLine({"--watchdog", "2.5"}, error)->WatchdogSeconds, 2.5);
    for (const std::string bad : {"-1", "soon", "nan"}) {
        EXPECT_FALSE(ParseCommandLine({"--watchdog", bad}, error)) << bad;
        EXPECT_NE(error.find("--watchdog " + bad + ": expected game seconds"), std::string::npos) << error;
    }
    EXPECT_NE(CommandLineHelp().find("--watchdog S"), std::string::npos);
    EXPECT_NE(CommandLineHelp().find("4 a headless --autoplay run"), std::string::npos);
}

} // namespace
} // namespace Vedevuz
