// Recording a session and playing it again through the program: an unattended level (upgrades
// and the shop included) recorded from a played save replays headless to the same trace and
// save; a recording is refused, naming the difference, on another version or other assets, and
// so is a broken header, a file that is no recording, a save folder that holds a save and an
// option the recording decides.
#include "AppTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace Vedevuz {
namespace {

using Testing::Quote;
using Testing::ReadFile;
using Testing::RunProgram;
using Testing::TempDir;
using Testing::WriteFile;

// The trace's lines as text, without its log lines (a replay's start says other things).
std::string GameEventsOf(const std::filesystem::path& trace) {
    std::string kept;
    for (const auto& line : Testing::ReadTrace(trace))
        if (line.value("event", "") != "log") kept += line.dump() + "\n";
    return kept;
}

// A short script of the finger and the controller on the menu.
std::filesystem::path TestScript(const TempDir& dir) {
    const auto file = dir.Path() / "menu.txt";
    WriteFile(file, "1.0 button right down\n1.1 button right up\n2.0 press 540 1500\n2.1 release\n");
    return file;
}

TEST(ReplayProgram, AnUnattendedLevelRecordedFromAPlayedSaveReplaysToTheSameTraceAndSave) {
    TempDir dir;
    const auto save = dir.Path() / "save";
    const auto output = dir.Path() / "output.txt";
    // A save with a level played and coins to spend.
    ASSERT_EQ(RunProgram("--headless --skip-tutorial --seed 2 --autoplay perfect --save-dir " + Quote(save), output), 0)
        << ReadFile(output);
    const std::string startSave = ReadFile(save / "preferences.json");
    const auto recording = dir.Path() / "level.rec";
    ASSERT_EQ(RunProgram("--headless --seed 4 --autoplay good --autoplay-upgrades --autoplay-shop --save-dir " + Quote(save) +
                             " --trace " + Quote(dir.Path() / "played.jsonl") + " --record " + Quote(recording),
                         output),
              0)
        << ReadFile(output);
    const std::string recorded = ReadFile(recording);
    EXPECT_NE(recorded.find("#@ save " + nlohmann::json(startSave).dump()), std::string::npos)
        << "the header keeps the save the session started from";
    EXPECT_NE(recorded.find(" press "), std::string::npos);
    EXPECT_NE(recorded.find(" release"), std::string::npos);

    const auto replaySave = dir.Path() / "replay";
    ASSERT_EQ(RunProgram("--headless --replay " + Quote(recording) + " --save-dir " + Quote(replaySave) + " --trace " +
                             Quote(dir.Path() / "replayed.jsonl"),
                         output),
              0)
        << ReadFile(output);
    const std::string played = GameEventsOf(dir.Path() / "played.jsonl");
    ASSERT_NE(played.find("\"result\""), std::string::npos) << "the recorded level ran to its result";
    EXPECT_EQ(played, GameEventsOf(dir.Path() / "replayed.jsonl"));
    EXPECT_EQ(nlohmann::json::parse(ReadFile(save / "preferences.json")), nlohmann::json::parse(ReadFile(replaySave / "preferences.json")));
}

TEST(ReplayProgram, ARecordingIsRefusedNamingWhatDiffers) {
    TempDir dir;
    const auto output = dir.Path() / "output.txt";
    const auto recording = dir.Path() / "good.rec";
    ASSERT_EQ(RunProgram("--headless --skip-tutorial --seed 1 --frames 200 --save-dir " + Quote(dir.Path() / "save") +
                             " --script " + Quote(TestScript(dir)) + " --record " + Quote(recording),
                         output),
              0)
        << ReadFile(output);
    const std::string good = ReadFile(recording);
    ASSERT_NE(good.find("#@ version "), std::string::npos) << good;

    // Other assets: one dictionary line changed in a copy.
    const auto assets = Testing::CopyShippedAssets(dir.Path());
    const auto dictionary = assets / "Localization" / "English" / "Dictionaries" / "Default.xml";
    std::string text = ReadFile(dictionary);
    text.replace(text.find("Value=\"Settings\""), 16, "Value=\"Options\"");
    WriteFile(dictionary, text);

    const auto replace = [&good](const std::string& from, const std::string& to) {
        std::string changed = good;
        const std::size_t at = changed.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) changed.replace(at, from.size(), to);
        return changed;
    };
    const auto fullSave = dir.Path() / "full";
    std::filesystem::create_directories(fullSave);
    WriteFile(fullSave / "preferences.json", "{\"kept\":1}");
    struct Case {
        const char* What;
        std::string Recording;  // the file's text
        std::string Arguments;  // beside --headless --replay FILE
        int Status;
        std::string Message;
    };
    const std::string versionLine = good.substr(good.find("#@ version "), good.find('\n', good.find("#@ version ")) - good.find("#@ version "));
    const Case cases[] = {
        {"another version", replace(versionLine, "#@ version 0.0.1"), "", 1, "it was recorded by vedevuz 0.0.1, this is vedevuz "},
        {"other assets", good, "--assets " + Quote(assets), 1, "it was recorded on other assets"},
        {"a plain script", "1 press 10 10\n2 release\n", "", 1, "is no recording"},
        {"a broken header line", replace("#@ fps 60", "#@ fps fast"), "", 1, ":6: '#@ fps' expects a whole number from 1 to 1000"},
        {"a save folder with a save", good, "--save-dir " + Quote(fullSave), 1, "holds a save already"},
        {"an option the recording decides", good, "--seed 3", 2, "leave out --seed"},
        {"a script beside it", good, "--script " + Quote(recording), 2, "leave out --script"},
    };
    for (const Case& refused : cases) {
        const auto file = dir.Path() / "case.rec";
        WriteFile(file, refused.Recording);
        const int status = RunProgram("--headless --replay " + Quote(file) + " " + refused.Arguments, output);
        const std::string said = ReadFile(output);
        EXPECT_EQ(status, refused.Status) << refused.What << ": " << said;
        EXPECT_NE(said.find(refused.Message), std::string::npos) << refused.What << ": " << said;
    }
    EXPECT_EQ(ReadFile(fullSave / "preferences.json"), "{\"kept\":1}") << "a refused replay loses nothing";
}

TEST(ReplayProgram, ARecordingOfASessionThatDidNotEndPlaysUntilASecondAfterItsLastLine) {
    TempDir dir;
    const auto output = dir.Path() / "output.txt";
    const auto recording = dir.Path() / "cut.rec";
    ASSERT_EQ(RunProgram("--headless --skip-tutorial --frames 400 --save-dir " + Quote(dir.Path() / "save") + " --script " +
                             Quote(TestScript(dir)) + " --record " + Quote(recording),
                         output),
              0)
        << ReadFile(output);
    std::string text = ReadFile(recording);
    const std::size_t frames = text.find("#@ frames 400\n");
    ASSERT_NE(frames, std::string::npos) << text;
    text.erase(frames);
    WriteFile(recording, text);
    const auto trace = dir.Path() / "trace.jsonl";
    ASSERT_EQ(RunProgram("--headless --replay " + Quote(recording) + " --trace " + Quote(trace), output), 0) << ReadFile(output);
    // The script's last line came at 2.1 s: the replay stops a second later (3.1 s, frame 186), not at
    // the session's 400th frame.
    const auto lines = Testing::ReadTrace(trace);
    ASSERT_FALSE(lines.empty());
    const long long last = lines.back().value("frame", 0LL);
    EXPECT_GE(last, 186 - 2);
    EXPECT_LE(last, 186 + 2);
}

} // namespace
} // namespace Vedevuz
