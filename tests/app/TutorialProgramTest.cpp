// The tutorial through the program: a fresh save played by the unattended player learns every
// lesson in order (the saved phase, the shop and board parts, one statistic per finished phase);
// a run killed in the middle of a lesson starts that lesson again cleanly; and an overlay or
// kitchen missing the pieces a lesson points at still lets every lesson finish.
#include "AppTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <sys/wait.h>
#include <thread>

namespace Vedevuz {
namespace {

using Testing::TempDir;

constexpr const char* kTutorialRun = "--seed 5 --autoplay perfect --levels 4";

std::vector<int> GuidePhases(const Testing::ProgramRun& run) {
    std::vector<int> phases;
    for (const auto& line : run.Stats)
        if (line["name"] == "guide_complete") phases.push_back(line["fields"]["phase"].get<int>());
    return phases;
}

// The steps the step machine took, phase by phase.
std::map<int, std::vector<int>> StepsByPhase(const std::vector<nlohmann::json>& trace) {
    std::map<int, std::vector<int>> steps;
    for (const auto& line : Testing::EventsNamed(trace, "guide_step")) steps[line["phase"].get<int>()].push_back(line["step"].get<int>());
    return steps;
}

int SavedInt(const std::filesystem::path& dir, const std::string& key) {
    return Testing::SavedPreferences(dir)["int"].value(key, -99);
}

TEST(TutorialProgram, AFreshSaveLearnsEveryLessonInOrder) {
    TempDir dir;
    const Testing::ProgramRun run = Testing::PlayProgram(dir.Path(), kTutorialRun);
    ASSERT_EQ(run.ExitStatus, 0) << run.Output;
    EXPECT_EQ(GuidePhases(run), (std::vector<int>{1, 2, 3, 4, 5, 6})) << "the shop part is 5, the board part 6";
    const std::map<int, std::vector<int>> expected = {
        {1, {0, 1, 2, 3, 4, 5, 6}}, {2, {0, 1, 2, 3}}, {3, {0, 1, 2, 3, 4}}, {4, {0, 1}}, {5, {0, 1, 0, 1}}};
    EXPECT_EQ(StepsByPhase(run.Trace), expected);
    // Each finished lesson stored the next phase and left the inner step negative.
    for (const auto& line : Testing::EventsNamed(run.Trace, "guide_step")) {
        const int phase = line["phase"], step = line["step"];
        if ((phase == 1 && step == 6) || (phase == 2 && step == 3) || (phase == 3 && step == 4)) {
            EXPECT_EQ(line["saved"], phase + 1);
            EXPECT_EQ(line["inner"], -phase);
        }
    }
    EXPECT_EQ(SavedInt(dir.Path(), "Guide_Step"), 0);
    EXPECT_EQ(SavedInt(dir.Path(), "Guide5_Type"), 3);
    // The lessons are played on the first scene; the fourth level is the first free one.
    const auto starts = Testing::EventsNamed(run.Trace, "level_start");
    ASSERT_EQ(starts.size(), 4u);
    // The overlay opened once per lesson level, once over the menu and once per part of the last.
    int overlays = 0;
    for (const auto& open : Testing::EventsNamed(run.Trace, "form_open")) overlays += open["id"] == 14 ? 1 : 0;
    EXPECT_EQ(overlays, 6);
}

// Starts the program in the background and kills it (SIGKILL) once its trace shows a line
// holding text; false when the line never came. The trace is read on from where the last look
// ended, so a long trace costs no more to watch than a short one.
bool KillWhenTraced(const std::filesystem::path& dir, const std::string& arguments, const std::string& text) {
    const auto trace = dir / "trace.jsonl";
    std::filesystem::remove(trace);
    const pid_t pid = Testing::StartProgram("--headless --save-dir " + Testing::Quote(dir / "save") + " --trace " +
                                                Testing::Quote(trace) + " " + arguments,
                                            dir / "killed.txt");
    if (pid < 0) return false;
    bool seen = false;
    std::streamoff readUpTo = 0; // the end of the last whole line looked at
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (!seen && std::chrono::steady_clock::now() < deadline) {
        std::ifstream in(trace);
        in.seekg(readUpTo);
        for (std::string line; !seen && std::getline(in, line) && !in.eof();) {
            readUpTo = in.tellg();
            seen = line.find(text) != std::string::npos;
        }
        int status = 0;
        if (!seen && waitpid(pid, &status, WNOHANG) == pid) return false; // ended by itself
        if (!seen) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    Testing::KillProgram(pid);
    return seen;
}

// The save of a short first run, with the guide's phase (and the last lesson's parts) set.
void MakeSave(const std::filesystem::path& dir, int guideStep, int guide5) {
    ASSERT_EQ(Testing::RunProgram("--headless --frames 30 --save-dir " + Testing::Quote(dir / "save"), dir / "first.txt"), 0);
    nlohmann::json saved = Testing::SavedPreferences(dir);
    saved["int"]["Guide_Step"] = guideStep;
    saved["int"]["Guide5_Type"] = guide5;
    Testing::WriteFile(dir / "save" / "preferences.json", saved.dump());
}

// The lessons' boards lead on by themselves (to the next level, or to the menu after the third):
// a run asked for N levels still plays N, each one its lesson.
TEST(TutorialProgram, AnUnattendedRunPlaysTheLevelsAskedForInsideTheTutorial) {
    for (int levels : {1, 2, 3}) {
        SCOPED_TRACE(levels);
        TempDir dir;
        const Testing::ProgramRun run = Testing::PlayProgram(dir.Path(), "--seed 5 --autoplay perfect --levels " + std::to_string(levels));
        ASSERT_EQ(run.ExitStatus, 0) << run.Output;
        EXPECT_EQ(Testing::EventsNamed(run.Trace, "level_start").size(), static_cast<std::size_t>(levels));
        EXPECT_EQ(Testing::EventsNamed(run.Trace, "result").size(), static_cast<std::size_t>(levels));
        EXPECT_EQ(SavedInt(dir.Path(), "Guide_Step"), levels + 1) << "the next lesson waits";
    }
}

// With spending on, the menu answers only the lessons' buttons until the tutorial is over: the
// unattended player leaves its wallet alone until then and spends it afterwards.
TEST(TutorialProgram, SpendingWaitsForTheEndOfTheTutorial) {
    TempDir dir;
    const Testing::ProgramRun run = Testing::PlayProgram(dir.Path(), "--seed 5 --autoplay perfect --levels 6 --autoplay-upgrades --autoplay-shop");
    ASSERT_EQ(run.ExitStatus, 0) << run.Output;
    EXPECT_EQ(GuidePhases(run), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    const auto starts = Testing::EventsNamed(run.Trace, "level_start");
    ASSERT_EQ(starts.size(), 6u);
    const auto spent = [](const nlohmann::json& start) {
        const auto& upgrades = start["upgrades"];
        return start["scene"].get<int>() > 1 || upgrades[0].get<int>() + upgrades[1].get<int>() + upgrades[2].get<int>() > 0;
    };
    EXPECT_FALSE(spent(starts[0]) || spent(starts[1]) || spent(starts[2])) << "nothing is bought inside the lessons";
    EXPECT_TRUE(spent(starts.back())) << "upgrades or a new kitchen once they are over";
}

TEST(TutorialProgram, ARunKilledInsideALessonStartsThatLessonAgainAndFinishesTheTutorial) {
    // Each run is killed where its lesson waits for the player (nobody plays it), once the
    // trace shows the lesson under way; the next run is played to the end by the autoplay.
    struct Case {
        const char* Name;
        int GuideStep, Guide5;
        const char* Script; // design-screen presses: the menu's play button, or the target board's
        const char* Line;   // the trace line after which the run is killed
    };
    constexpr const char* kPlay = "2.0 press 540 1460\n2.1 release\n";
    const Case cases[] = {
        {"the first lesson, its finger shown", 1, 0, kPlay, R"("guide_step","phase":1,"step":0)"},
        {"the second lesson, its finger shown", 2, 0, kPlay, R"("guide_step","phase":2,"step":0)"},
        {"the third lesson, at the status board", 3, 0, kPlay, R"("guide_step","phase":3,"step":0)"},
        {"the upgrades board's lesson", 4, 0, nullptr, R"("guide_step","phase":4,"step":0)"},
        {"the target board's part, the shop's done", 5, 1, "2.0 press 960 1210\n2.1 release\n", R"("guide_step","phase":5,"step":0)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TempDir dir;
        MakeSave(dir.Path(), c.GuideStep, c.Guide5);
        std::string arguments = "--seed 5";
        if (c.Script != nullptr) {
            Testing::WriteFile(dir.Path() / "script.txt", c.Script);
            arguments += " --script " + Testing::Quote(dir.Path() / "script.txt");
        }
        ASSERT_TRUE(KillWhenTraced(dir.Path(), arguments, c.Line)) << "the run never reached the line";
        EXPECT_EQ(SavedInt(dir.Path(), "Guide_Step"), c.GuideStep) << "the lesson was not over when killed";
        const Testing::ProgramRun rerun = Testing::PlayProgram(dir.Path(), kTutorialRun);
        ASSERT_EQ(rerun.ExitStatus, 0) << rerun.Output;
        const auto steps = Testing::EventsNamed(rerun.Trace, "guide_step");
        ASSERT_FALSE(steps.empty());
        EXPECT_EQ(steps.front()["phase"], c.GuideStep) << "the same lesson again";
        EXPECT_EQ(steps.front()["step"], 0) << "from its beginning";
        EXPECT_EQ(SavedInt(dir.Path(), "Guide_Step"), 0) << "and then every lesson to the end";
        EXPECT_EQ(SavedInt(dir.Path(), "Guide5_Type"), 3);
        const std::vector<int> phases = GuidePhases(rerun);
        ASSERT_FALSE(phases.empty());
        EXPECT_EQ(phases.front(), c.GuideStep == 5 ? 6 : c.GuideStep);
        EXPECT_EQ(phases.back(), 6);
    }
}

// Removes every component line of a kind from a copied layout.
void StripComponents(const std::filesystem::path& file, const std::string& type) {
    std::istringstream in(Testing::ReadFile(file));
    std::string kept;
    for (std::string line; std::getline(in, line);) {
        if (line.find("{\"type\": \"" + type + "\"") != std::string::npos) {
            // A component line ends the list it is in when it has no comma: keep the JSON valid.
            if (!kept.empty() && line.find("},") == std::string::npos && line.find("}]") == std::string::npos) {
                const std::size_t comma = kept.find_last_of(',');
                if (comma != std::string::npos && kept.find_first_not_of(" \n", comma + 1) == std::string::npos) kept.erase(comma, 1);
            }
            continue;
        }
        kept += line + "\n";
    }
    Testing::WriteFile(file, kept);
}

TEST(TutorialProgram, AnOverlayWithoutItsAnimationsAndAKitchenWithoutItsStatusBoardStillTeachEveryLesson) {
    TempDir dir;
    const auto assets = Testing::CopyShippedAssets(dir.Path());
    StripComponents(assets / "UI" / "UIForms" / "GuideMaskForm.prefab", "Tween");
    // The status board keeps its place in the tree, without the picture its window is cut around.
    const auto background = assets / "Entities" / "Scene" / "GameBackground_1.prefab";
    std::string text = Testing::ReadFile(background);
    const std::size_t board = text.find("\"name\": \"StausBoard\"");
    ASSERT_NE(board, std::string::npos);
    const std::size_t sprite = text.find("{\"type\": \"SpriteRenderer\"", board);
    ASSERT_NE(sprite, std::string::npos);
    text.erase(sprite, text.find('}', sprite) + 1 - sprite);
    Testing::WriteFile(background, text);

    const Testing::ProgramRun run = Testing::PlayProgram(dir.Path(), std::string(kTutorialRun) + " --assets " + Testing::Quote(assets));
    ASSERT_EQ(run.ExitStatus, 0) << run.Output;
    EXPECT_EQ(GuidePhases(run), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_NE(run.Output.find("has no tween"), std::string::npos) << run.Output;
    EXPECT_NE(run.Output.find("goes on without its window"), std::string::npos) << run.Output;
}

} // namespace
} // namespace Vedevuz
