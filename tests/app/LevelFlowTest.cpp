// Whole levels played headless by the unattended player, read back from the trace: the result
// equals the burgers of the trace, Crazy phases last their burger count and end before the
// time-up, at most one revive, and the same seed gives the same trace byte for byte.
#include "AppTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <sstream>
#include <sys/wait.h>

namespace Vedevuz {
namespace {

using Testing::TempDir;

// What one program run left behind. ExitStatus stays -1 unless the program exited normally, so a
// run that never got that far cannot pass as success. The scripted-finger test fills only Trace,
// to be able to call Events on its own run.
struct LevelRun {
    int ExitStatus = -1;
    std::string Output;
    std::string TraceText;
    std::vector<nlohmann::json> Trace;
};

// Runs the program through the shell with a save directory of its own, so no run starts from
// another's progress. The trace and output are read into the returned LevelRun, which does not
// depend on the directory. The text in extra goes into the command unquoted, so the shell splits
// it and it may hold several options.
LevelRun PlayLevels(const std::string& style, int seed, int levels = 1, const std::string& extra = {}) {
    TempDir dir;
    const auto trace = dir.Path() / "trace.jsonl";
    const auto output = dir.Path() / "output.txt";
    const std::string command = std::string("\"") + VEDEVUZ_BINARY + "\" --headless --skip-tutorial --autoplay " + style +
                                " --levels " + std::to_string(levels) + " --seed " + std::to_string(seed) +
                                " --save-dir \"" + (dir.Path() / "save").string() + "\" --trace \"" + trace.string() +
                                "\" " + extra + " > \"" + output.string() + "\" 2>&1";
    const int status = std::system(command.c_str());
    LevelRun run;
    // std::system returns a wait status, not the exit code: on Linux an exit code of 1 arrives as
    // 256, so it has to be unpacked first.
    run.ExitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.Output = Testing::ReadFile(output);
    run.TraceText = Testing::ReadFile(trace);
    run.Trace = Testing::ReadTrace(trace);
    return run;
}

// Copies the matching lines in trace order; no match gives an empty vector, so callers check the
// size before indexing. The lines are const here and reading a key does not create it, so each
// trace line must have an "event".
std::vector<nlohmann::json> Events(const LevelRun& run, const std::string& name) {
    std::vector<nlohmann::json> found;
    for (const auto& line : run.Trace)
        if (line["event"] == name) found.push_back(line);
    return found;
}

TEST(LevelFlow, AnAutoplayedLevelEndsWithTheResultOfItsBurgers) {
    for (const std::string style : {"perfect", "good", "sloppy"}) {
        const LevelRun run = PlayLevels(style, 21);
        ASSERT_EQ(run.ExitStatus, 0) << style << "\n" << run.Output;
        std::map<std::string, int> flags;
        int total = 0;
        for (const auto& burger : Events(run, "cooking_end")) {
            // Flags are counted under the names the trace gives them. Looking up a flag that never
            // occurred yields 0, so the comparisons below also hold for kinds of burger this style
            // did not make.
            ++flags[burger["flag"].get<std::string>()];
            // Each burger reports the running total, so after the loop this holds the last one,
            // which is compared with the result's score.
            total = burger["total"];
        }
        const auto results = Events(run, "result");
        ASSERT_EQ(results.size(), 1u) << style;
        EXPECT_EQ(results[0]["perfect"], flags["Perfect"]) << style;
        EXPECT_EQ(results[0]["success"], flags["Successful"]) << style;
        EXPECT_EQ(results[0]["failed"], flags["Failure"]) << style;
        // Scene 1 and the starting conveyor add no score factor.
        EXPECT_EQ(results[0]["score"], total) << style;
        // Without this, a level that cooked nothing would pass the comparisons above as 0 equals
        // 0.
        EXPECT_GT(flags["Perfect"] + flags["Successful"], 0) << style;
        if (style != "perfect") {
            EXPECT_GT(flags["Breaking"], 0) << style;
        }
        if (style == "sloppy") {
            EXPECT_GT(flags["Failure"], 0) << style;
        }
        if (style == "perfect") {
            EXPECT_EQ(flags["Breaking"] + flags["Failure"], 0);
        }
        EXPECT_NE(run.Output.find("level 1 result: perfect " + std::to_string(flags["Perfect"])), std::string::npos)
            << run.Output;
    }
}

// Walks the trace in order as a small state machine: crazy_start opens a phase and resets its
// count, crazy_end checks and closes it.
TEST(LevelFlow, CrazyPhasesLastTheirCountAndTheTimeUpWaitsForTheirEnd) {
    const LevelRun run = PlayLevels("perfect", 4);
    ASSERT_EQ(run.ExitStatus, 0) << run.Output;
    int phases = 0;
    int crazyBurgers = 0;
    bool inCrazy = false;
    int expectedLength = 5; // scene 1: CrazyIndex 5
    bool timesUp = false;
    int revives = 0;
    for (const auto& line : run.Trace) {
        const std::string event = line["event"];
        if (event == "crazy_start") {
            EXPECT_FALSE(inCrazy);
            inCrazy = true;
            crazyBurgers = 0;
        } else if (event == "cooking_end" && line["flag"] == "CrazyPerfect") {
            // Only CrazyPerfect burgers count towards a phase; a cooking_end with another flag
            // matches no branch and is passed over.
            EXPECT_TRUE(inCrazy);
            ++crazyBurgers;
        } else if (event == "crazy_end") {
            EXPECT_TRUE(inCrazy);
            // The finished phase is checked before the length grows, and "next" after it: the
            // first phase must have 5 burgers and announce 6, the second must have 6 and announce
            // 7.
            EXPECT_EQ(crazyBurgers, expectedLength);
            ++expectedLength; // the next phase needs, and lasts, one burger more
            EXPECT_EQ(line["next"], expectedLength);
            inCrazy = false;
            ++phases;
        } else if (event == "times_up") {
            EXPECT_FALSE(inCrazy) << "time-up during a Crazy phase";
            timesUp = true;
        } else if (event == "revive_offer") {
            ++revives;
        }
    }
    // The checks in the loop run only when their events occur, so at least one whole phase is
    // required for them to mean something.
    EXPECT_GE(phases, 1);
    EXPECT_TRUE(timesUp);
    EXPECT_LE(revives, 1);
}

TEST(LevelFlow, TheSameSeedGivesTheSameTraceAndAnotherSeedAnotherOne) {
    const LevelRun first = PlayLevels("sloppy", 9);
    const LevelRun second = PlayLevels("sloppy", 9);
    const LevelRun other = PlayLevels("sloppy", 10);
    ASSERT_EQ(first.ExitStatus, 0) << first.Output;
    // Two empty traces would also be equal, so the first must hold text before the comparison.
    ASSERT_FALSE(first.TraceText.empty());
    EXPECT_EQ(first.TraceText, second.TraceText);
    EXPECT_NE(first.TraceText, other.TraceText);
}

TEST(LevelFlow, AWatchedReviveAddsTimeOnceAndTheSecondTimeUpEndsTheLevel) {
    const LevelRun run = PlayLevels("perfect", 6, 1, "--fake-ads");
    ASSERT_EQ(run.ExitStatus, 0) << run.Output;
    EXPECT_EQ(Events(run, "revive_offer").size(), 1u);
    // The first time-up leads to the single offer; the second comes without another one and ends
    // the level.
    EXPECT_EQ(Events(run, "times_up").size(), 2u);
    // After the revive the ready count-down opens again and burgers follow before the end.
    bool revived = false;
    int burgersAfter = 0;
    bool countDownAgain = false;
    for (const auto& line : run.Trace) {
        if (line["event"] == "revive_offer") revived = true;
        // The offer must be seen first: a form 9 opened or a burger finished before it does not
        // count.
        if (revived && line["event"] == "form_open" && line["id"] == 9) countDownAgain = true;
        if (revived && line["event"] == "cooking_end") ++burgersAfter;
    }
    EXPECT_TRUE(countDownAgain);
    EXPECT_GT(burgersAfter, 0);
    EXPECT_EQ(Events(run, "result").size(), 1u);
}

TEST(LevelFlow, AScriptedFingerPlaysTheLevelTheSameWayEveryTime) {
    TempDir dir;
    const auto script = dir.Path() / "moves.txt";
    // Play on the menu once its upgrades board is in, then hold over the kitchen once the
    // count-down is over, then pause.
    Testing::WriteFile(script,
                       "# menu\n2 press 540 1460\n2.1 release\n"
                       "# kitchen\n9.5 press 540 1000\n21.5 release\n"
                       "# pause button\n25.5 press 980 120\n25.6 release\n");
    // Both runs share the script but have their own save directory and trace, so the second cannot
    // pick up what the first saved. No autoplay style is given, and the frame count bounds the
    // run.
    auto run = [&](const std::string& name) {
        const auto trace = dir.Path() / (name + ".jsonl");
        const std::string command = std::string("\"") + VEDEVUZ_BINARY + "\" --headless --skip-tutorial --frames 1800 --seed 3" +
                                    " --save-dir \"" + (dir.Path() / name).string() + "\" --script \"" + script.string() +
                                    "\" --trace \"" + trace.string() + "\" > /dev/null 2>&1";
        // ASSERT_EQ returns without a value, which a lambda returning a string cannot do, so this
        // is an EXPECT. A raw status of 0 already means a normal exit with code 0.
        EXPECT_EQ(std::system(command.c_str()), 0);
        return Testing::ReadFile(trace);
    };
    const std::string first = run("first");
    EXPECT_EQ(first, run("second"));
    LevelRun parsed;
    std::istringstream lines(first);
    for (std::string line; std::getline(lines, line);) parsed.Trace.push_back(nlohmann::json::parse(line));
    // Burgers must have been cooked at some point, or finding none after the pause would prove
    // nothing.
    EXPECT_FALSE(Events(parsed, "cooking_end").empty()) << first;
    // The pause button opens the pause dialog, which really pauses: nothing is cooked after it.
    bool dialog = false;
    bool realPause = false;
    int cookedWhilePaused = 0;
    for (const auto& line : parsed.Trace) {
        if (line["event"] == "form_open" && line["id"] == 4) dialog = true;
        if (line["event"] == "state" && line["state"] == "RealPause") realPause = true;
        // Counting starts at the line that opens form 4, so burgers finished earlier in the trace
        // are left out.
        if (dialog && line["event"] == "cooking_end") ++cookedWhilePaused;
    }
    EXPECT_TRUE(dialog);
    EXPECT_TRUE(realPause);
    EXPECT_EQ(cookedWhilePaused, 0);
}

TEST(LevelFlow, SeveralLevelsAreSeveralResults) {
    // Asks for two levels in one run; the trace must hold a result for each, and the printed
    // output must number the second as level 2.
    const LevelRun run = PlayLevels("perfect", 2, 2);
    ASSERT_EQ(run.ExitStatus, 0) << run.Output;
    EXPECT_EQ(Events(run, "result").size(), 2u);
    EXPECT_NE(run.Output.find("level 2 result"), std::string::npos) << run.Output;
}

} // namespace
} // namespace Vedevuz
