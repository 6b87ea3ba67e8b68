// End-to-end start-up: the headless program from an empty save folder to the level procedure,
// the first-start values in the save file, and the failures that stop a start.
#include "AppTestSupport.h"
#include "engine/prefs/PreferenceStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace Vedevuz {
namespace {

using Testing::TempDir;

// Default values describe a run with no usable result. An exit code lies between 0 and 255, so -1
// cannot equal a status that a test expects.
struct RunResult {
    int ExitStatus = -1;
    std::string Output; // standard error and standard output together
};

// Runs the program through the shell and waits for it to end. The arguments are pasted into the
// command as they stand, so a caller has to pass each path through Quote. The output goes into a
// separate temporary folder, so it cannot mix with the files a test checks.
RunResult RunGame(const std::string& arguments) {
    TempDir outputDir;
    const auto outputFile = outputDir.Path() / "output.txt";
    // The order of the redirections matters: standard output is pointed at the file first, then
    // standard error follows it. With 2>&1 in front, error messages would miss the file and the
    // searches in Output would fail.
    const std::string command = std::string("\"") + VEDEVUZ_BINARY + "\" " + arguments + " > \"" +
                                outputFile.string() + "\" 2>&1";
    const int status = std::system(command.c_str());
    RunResult result;
    // std::system returns a wait status, not the exit code. On Linux an exit with 3 arrives as
    // 768, and WEXITSTATUS turns it back into 3. If the shell could not be started or was killed
    // by a signal, the result is -1.
    result.ExitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.Output = Testing::ReadFile(outputFile);
    return result;
}

// The double quotes keep a path with spaces together as one shell word. They do not stop the shell
// from reading a double quote, a dollar sign or a backquote, so the path must contain none of
// these.
std::string Quote(const std::filesystem::path& path) { return "\"" + path.string() + "\""; }

// The parser throws on text that is not complete JSON, so a half-written save fails the calling
// test here rather than at a later comparison.
nlohmann::json ReadSave(const std::filesystem::path& saveDir) {
    return nlohmann::json::parse(Testing::ReadFile(saveDir / "preferences.json"));
}

// Two runs share one save folder. The first has to create the values, the second has to find them
// and leave the amounts alone.
TEST(StartupChain, FreshSaveWalksTheChainAndWritesFirstStartValuesOnce) {
    TempDir dir;
    const auto save = dir.Path() / "save";
    const auto trace = dir.Path() / "trace.jsonl";
    const std::string args = "--headless --frames 30 --seed 7 --save-dir " + Quote(save) + " --trace " + Quote(trace);

    RunResult first = RunGame(args);
    ASSERT_EQ(first.ExitStatus, 0) << first.Output;
    // The trace is read before the second run, which gets the same arguments and so the same trace
    // path.
    const auto lines = Testing::ReadTrace(trace);
    const std::vector<std::string> expected = {"ProcedureLaunch", "ProcedureSplash", "ProcedurePreload",
                                               "ProcedureChangeScene", "ProcedureMain"};
    // The whole list is compared, so a missing, extra or reordered procedure fails, not just a
    // wrong last one.
    EXPECT_EQ(Testing::ProcedureWalk(lines), expected);
    for (const auto& line : lines) {
        EXPECT_TRUE(line["frame"].is_number_integer());
        EXPECT_TRUE(line["time"].is_number());
        EXPECT_TRUE(line["event"].is_string());
    }

    const auto saved = ReadSave(save);
    EXPECT_EQ(saved["int"]["FirstOpen"], 0);
    const int coins = saved["int"]["CoinCount"];
    const int diamonds = saved["int"]["DiamondCount"];
    // The exact gift is left open, and one of the two amounts may be zero. At least one has to be
    // above zero, or the comparison after the second run would prove nothing.
    EXPECT_GT(coins + diamonds, 0);

    RunResult second = RunGame(args);
    ASSERT_EQ(second.ExitStatus, 0) << second.Output;
    const auto savedAgain = ReadSave(save);
    // If the second start added the gift again, the stored amounts would be larger than those read
    // after the first run.
    EXPECT_EQ(savedAgain["int"]["CoinCount"], coins);
    EXPECT_EQ(savedAgain["int"]["DiamondCount"], diamonds);
}

TEST(StartupChain, BrokenTableCellStopsTheStartNamingTableAndLine) {
    TempDir dir;
    const auto assets = Testing::CopyShippedAssets(dir.Path());
    const auto sceneTable = assets / "DataTables" / "Scene.txt";
    std::string text = Testing::ReadFile(sceneTable);
    // Break the speed cell (cell 4) of the first scene row.
    std::istringstream in(text);
    std::string result;
    // Counts each line of the file from 1, comments and blank lines included, because the error
    // message is expected to use the line's place in the file. With three comment lines before the
    // first row, brokenLine becomes 4.
    int lineNumber = 0;
    int brokenLine = 0;
    for (std::string line; std::getline(in, line);) {
        ++lineNumber;
        // Zero means that no row has been broken yet, which works because line numbers start at 1.
        // After the first data row, the other lines are copied unchanged.
        if (brokenLine == 0 && !line.empty() && line[0] != '#') {
            std::vector<std::string> cells;
            std::stringstream cellStream(line);
            for (std::string cell; std::getline(cellStream, cell, '\t');) cells.push_back(cell);
            // Checked before the write below, since cells[4] on a shorter row would be out of
            // range.
            ASSERT_GT(cells.size(), 4u);
            cells[4] = "fast";
            line.clear();
            // Puts a tab before each cell except the first, so the row keeps its columns and only
            // the speed cell differs.
            for (std::size_t i = 0; i < cells.size(); ++i) line += (i ? "\t" : "") + cells[i];
            brokenLine = lineNumber;
        }
        // One line goes out for each line read, so brokenLine is also correct for the rewritten
        // file.
        result += line + "\n";
    }
    Testing::WriteFile(sceneTable, result);

    RunResult run = RunGame("--headless --frames 60 --assets " + Quote(assets) + " --save-dir " + Quote(dir.Path() / "save"));
    EXPECT_EQ(run.ExitStatus, 1);
    EXPECT_NE(run.Output.find("'Scene'"), std::string::npos) << run.Output;
    EXPECT_NE(run.Output.find("line " + std::to_string(brokenLine)), std::string::npos) << run.Output;
    EXPECT_NE(run.Output.find("fast"), std::string::npos) << run.Output;
}

// A config, dictionary or material that breaks a start-up rule stops the start (exit status 1)
// naming the file and the reason.
TEST(StartupChain, ABrokenConfigDictionaryOrMaterialStopsTheStartNamingTheFile) {
    struct Case {
        const char* File;    // under the asset folder
        const char* Content; // what it is replaced with
        std::vector<std::string> Mentions;
    };
    const Case cases[] = {
        {"Configs/DefaultConfig.txt", "#\tName\tValue\n\tScene.Main\t9\n",
         {"DefaultConfig.txt", "Scene.Main 9 names no row of table 'Scene'"}},
        {"Configs/DefaultConfig.txt", "#\tName\tValue\n", {"DefaultConfig.txt", "Scene.Main is missing"}},
        {"Localization/English/Dictionaries/Default.xml",
         "<Dictionaries>\n<Dictionary>\n<String Key=\"Menu_Play\" Value=\"Play\" />\n</Dictionary>\n</Dictionaries>\n",
         {"Default.xml", "line 2: a Dictionary element lacks the attribute \"Language\""}},
        {"Localization/English/Dictionaries/Default.xml",
         "<Dictionaries>\n<Dictionary Language=\"English\">\n<String Value=\"Play\" />\n</Dictionary>\n</Dictionaries>\n",
         {"Default.xml", "line 3: a String element lacks the attribute \"Key\""}},
        {"Materials/BurgerBorder.mat", "{\"name\": ", {"BurgerBorder.mat", "invalid JSON"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.File) + ": " + c.Content);
        TempDir dir;
        const auto assets = Testing::CopyShippedAssets(dir.Path());
        Testing::WriteFile(assets / c.File, c.Content);
        RunResult run = RunGame("--headless --frames 120 --assets " + Quote(assets) + " --save-dir " + Quote(dir.Path() / "save"));
        EXPECT_EQ(run.ExitStatus, 1) << run.Output;
        EXPECT_NE(run.Output.find("the game could not start"), std::string::npos) << run.Output;
        for (const std::string& mention : c.Mentions) EXPECT_NE(run.Output.find(mention), std::string::npos) << mention << "\n" << run.Output;
    }
}

TEST(StartupChain, ADamagedStageStopsTheStartNamingTheStageAndThePath) {
    TempDir dir;
    const auto assets = Testing::CopyShippedAssets(dir.Path());
    // The text is valid JSON, so the parser alone cannot reject it. The fault is a position with
    // one number in the root's first child, which is why the expected path is
    // children[0].position.
    Testing::WriteFile(assets / "Scenes" / "Stage1.stage", R"({"name":"Stage1","children":[{"name":"Kitchen","position":[1]}]})");

    RunResult run = RunGame("--headless --frames 60 --assets " + Quote(assets) + " --save-dir " + Quote(dir.Path() / "save"));
    EXPECT_EQ(run.ExitStatus, 1);
    EXPECT_NE(run.Output.find("Stage1.stage"), std::string::npos) << run.Output;
    EXPECT_NE(run.Output.find("children[0].position"), std::string::npos) << run.Output;
}

// Each damaged save is set aside under its own name (a syntax error, then a number too large for
// a double), reported, and the game starts from defaults.
TEST(StartupChain, DamagedSavesAreSetAsideEachUnderItsOwnNameAndReported) {
    TempDir dir;
    const auto save = dir.Path() / "save";
    std::filesystem::create_directories(save);
    // The first text lacks its two closing braces. The second is complete, but 1e400 is beyond the
    // largest double, about 1.8e308.
    const std::vector<std::string> damaged{"{\"int\": {\"CoinCount\": 12", "{\"int\": {\"CoinCount\": 4321}, \"float\": {\"x\": 1e400}}"};
    for (std::size_t i = 0; i < damaged.size(); ++i) {
        SCOPED_TRACE(damaged[i]);
        // In the second pass this replaces the good file that the first pass's run wrote, while
        // preferences.json.bad-1 is still in the folder. The new damaged save therefore has to
        // take number 2.
        Testing::WriteFile(save / "preferences.json", damaged[i]);
        const auto trace = dir.Path() / ("trace" + std::to_string(i) + ".jsonl");
        RunResult run = RunGame("--headless --frames 30 --save-dir " + Quote(save) + " --trace " + Quote(trace));
        ASSERT_EQ(run.ExitStatus, 0) << run.Output;
        bool reported = false;
        for (const auto& line : Testing::ReadTrace(trace))
            if (line["event"] == "log" && line["level"] == "error" &&
                line["message"].get<std::string>().find("preferences.json.bad-" + std::to_string(i + 1)) != std::string::npos)
                reported = true;
        EXPECT_TRUE(reported);
        // The game started from defaults and wrote a whole new file.
        EXPECT_EQ(ReadSave(save)["int"]["FirstOpen"], 0);
    }
    // Compared after both runs, so this also shows that the second run left the first set-aside
    // file alone, byte for byte.
    for (std::size_t i = 0; i < damaged.size(); ++i)
        EXPECT_EQ(Testing::ReadFile(save / ("preferences.json.bad-" + std::to_string(i + 1))), damaged[i]);
}

// Counts matches that do not overlap, going on after the end of each one: "aa" is found twice in
// "aaaa". The part must not be empty, or the search would stay at the same place and the loop
// would not end.
std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
    return count;
}

// A save that exists but cannot be read (here a folder in its place, which root cannot read
// either) is never written over: the game says so once, plays without saving, and a headless run
// ends with exit status 3.
TEST(StartupChain, AnUnreadableSaveIsReportedOnceNeverWrittenOverAndEndsTheHeadlessRunWithStatus3) {
    TempDir dir;
    const auto save = dir.Path() / "save";
    const auto file = save / "preferences.json";
    std::filesystem::create_directories(file / "inside");
    RunResult run = RunGame("--headless --frames 120 --seed 7 --skip-tutorial --save-dir " + Quote(save));
    EXPECT_EQ(run.ExitStatus, 3) << run.Output;
    EXPECT_EQ(Count(run.Output, "cannot be read"), 1u) << run.Output;
    EXPECT_NE(run.Output.find(file.string() + "' cannot be read (not a regular file)"), std::string::npos) << run.Output;
    EXPECT_NE(run.Output.find("exit status 3"), std::string::npos) << run.Output;
    EXPECT_TRUE(std::filesystem::is_directory(file / "inside"));
    for (const auto& entry : std::filesystem::directory_iterator(save))
        EXPECT_EQ(entry.path().filename().string().find("preferences.json.tmp"), std::string::npos) << entry.path();
}

// A second running copy of the game (here the test holds the save's lock as the first copy
// would) says once that the progress is in use, plays without saving, leaves every file as it
// was, and a headless run ends with exit status 3; once the lock is free the game saves again.
TEST(StartupChain, ASecondCopyPlaysWithoutSavingWhileTheSaveIsInUse) {
    TempDir dir;
    const auto save = dir.Path() / "save";
    const auto file = save / "preferences.json";
    // A first start without --skip-tutorial, so that the runs below have progress to save.
    ASSERT_EQ(RunGame("--headless --frames 60 --seed 7 --save-dir " + Quote(save)).ExitStatus, 0);
    const std::string before = Testing::ReadFile(file);
    {
        PreferenceStore firstCopy(file);
        ASSERT_TRUE(firstCopy.Load());
        RunResult run = RunGame("--headless --frames 120 --seed 7 --skip-tutorial --save-dir " + Quote(save));
        EXPECT_EQ(run.ExitStatus, 3) << run.Output;
        EXPECT_EQ(Count(run.Output, "in use by another running copy of the game"), 1u) << run.Output;
        EXPECT_NE(run.Output.find("process " + std::to_string(::getpid())), std::string::npos) << run.Output;
        EXPECT_NE(run.Output.find("exit status 3"), std::string::npos) << run.Output;
        EXPECT_EQ(Testing::ReadFile(file), before);
        for (const auto& entry : std::filesystem::directory_iterator(save))
            EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
    }
    RunResult free = RunGame("--headless --frames 120 --seed 7 --skip-tutorial --save-dir " + Quote(save));
    EXPECT_EQ(free.ExitStatus, 0) << free.Output;
    EXPECT_EQ(free.Output.find("in use"), std::string::npos) << free.Output;
    EXPECT_NE(Testing::ReadFile(file), before);
}

// Counts newline characters, so a last line without one is not included: "a\nb" gives 1.
std::size_t LineCount(const std::string& text) { return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')); }

// A save folder that cannot be written: the game plays on, says so once with the OS reason (not
// once per frame), and a headless run ends with exit status 3. The folder runs through a regular
// file, which root cannot write through either.
TEST(CommandLineProgram, AnUnwritableSaveFolderIsReportedOnceAndEndsTheHeadlessRunWithStatus3) {
    TempDir dir;
    Testing::WriteFile(dir.Path() / "file", "a file, not a folder");
    const auto save = dir.Path() / "file" / "save";
    const auto trace = dir.Path() / "trace.jsonl";
    RunResult run = RunGame("--headless --frames 300 --seed 7 --skip-tutorial --save-dir " + Quote(save) + " --trace " +
                            Quote(trace));
    EXPECT_EQ(run.ExitStatus, 3) << run.Output;
    EXPECT_EQ(Count(run.Output, "Cannot save preference file"), 1u) << run.Output;
    EXPECT_NE(run.Output.find((save / "preferences.json").string()), std::string::npos) << run.Output;
    // ENOTDIR is the system's error when a path goes through something that is not a folder, as
    // file/save does here.
    EXPECT_NE(run.Output.find(std::strerror(ENOTDIR)), std::string::npos) << run.Output;
    EXPECT_NE(run.Output.find("exit status 3"), std::string::npos) << run.Output;
    // It played on: the whole start-up chain into the main procedure, and the one error in the trace.
    const auto lines = Testing::ReadTrace(trace);
    const auto walk = Testing::ProcedureWalk(lines);
    // Stops the test before back(), which is undefined on an empty list.
    ASSERT_FALSE(walk.empty());
    EXPECT_EQ(walk.back(), "ProcedureMain");
    std::size_t logged = 0;
    for (const auto& line : lines)
        if (line["event"] == "log" && line["message"].get<std::string>().find("Cannot save") != std::string::npos) ++logged;
    EXPECT_EQ(logged, 1u);
    ASSERT_FALSE(lines.empty());
    // The last trace line has to carry the number of the last requested frame, so the failed save
    // did not cut the run short.
    EXPECT_EQ(lines.back()["frame"], 300);
}

TEST(CommandLineProgram, AReadOnlySaveFolderIsReportedOnceWithTheReason) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders (the test above covers root)";
    TempDir dir;
    const auto save = dir.Path() / "save";
    std::filesystem::create_directories(save);
    // Without write permission the folder can still be listed and entered, so looking for a save
    // works and only creating a file in it fails, with EACCES.
    std::filesystem::permissions(save, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    RunResult run = RunGame("--headless --frames 120 --skip-tutorial --save-dir " + Quote(save));
    // Write permission comes back before the checks, so the folder can be cleaned up whatever they
    // find.
    std::filesystem::permissions(save, std::filesystem::perms::owner_all);
    EXPECT_EQ(run.ExitStatus, 3) << run.Output;
    EXPECT_EQ(Count(run.Output, "Cannot save preference file"), 1u) << run.Output;
    EXPECT_NE(run.Output.find(std::strerror(EACCES)), std::string::npos) << run.Output;
}

TEST(CommandLineProgram, AnInputFileThatCannotBeReadIsNamedWithTheReason) {
    TempDir dir;
    const auto script = dir.Path() / "no-such-moves.txt";
    RunResult run = RunGame("--headless --frames 5 --save-dir " + Quote(dir.Path() / "save") + " --script " + Quote(script));
    EXPECT_EQ(run.ExitStatus, 1);
    EXPECT_NE(run.Output.find(script.string() + ": cannot be read (" + std::strerror(ENOENT) + ")"), std::string::npos)
        << run.Output;
}

TEST(CommandLineProgram, ATraceFileIsRefusedNamingTheFolderOrTheReason) {
    TempDir dir;
    const std::string save = " --save-dir " + Quote(dir.Path() / "save");
    // The folder must exist: it is not created.
    const auto missing = dir.Path() / "traces" / "deep";
    RunResult run = RunGame("--headless --frames 5 --trace " + Quote(missing / "t.jsonl") + save);
    EXPECT_EQ(run.ExitStatus, 1);
    EXPECT_NE(run.Output.find("the folder '" + missing.string() + "' does not exist"), std::string::npos) << run.Output;
    // Looks at the upper of the two missing folders, so creating only part of the path would be
    // noticed too.
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "traces"));
    // A file that cannot be opened (a name too long for any file system): the OS reason.
    const auto tooLong = dir.Path() / (std::string(300, 't') + ".jsonl");
    // The name is 306 characters long, while common file systems allow 255 bytes. Its parent
    // folder exists, so the missing-folder message does not apply.
    run = RunGame("--headless --frames 5 --trace " + Quote(tooLong) + save);
    EXPECT_EQ(run.ExitStatus, 1);
    EXPECT_NE(run.Output.find(tooLong.string()), std::string::npos) << run.Output;
    EXPECT_NE(run.Output.find(std::strerror(ENAMETOOLONG)), std::string::npos) << run.Output;
    // A folder given as the trace file.
    run = RunGame("--headless --frames 5 --trace " + Quote(dir.Path()) + save);
    EXPECT_EQ(run.ExitStatus, 1);
    EXPECT_NE(run.Output.find("is a folder"), std::string::npos) << run.Output;
}

TEST(CommandLineProgram, AScreenshotIntoAMissingFolderIsRefusedAndNoFolderIsMade) {
    TempDir dir;
    const auto missing = dir.Path() / "shots";
    RunResult run = RunGame("--headless --frames 5 --screenshot " + Quote(missing / "a.png") + " --save-dir " +
                            Quote(dir.Path() / "save"));
    EXPECT_EQ(run.ExitStatus, 1);
    EXPECT_NE(run.Output.find("the folder '" + missing.string() + "' does not exist"), std::string::npos) << run.Output;
    EXPECT_FALSE(std::filesystem::exists(missing));
}

TEST(CommandLineProgram, AFolderThatIsNoAssetFolderIsRefusedInOneLine) {
    TempDir dir;
    const auto notAssets = dir.Path() / "photos";
    // One expected subfolder is present, so the message has to list what is really missing, not a
    // fixed list.
    std::filesystem::create_directories(notAssets / "Scenes");
    RunResult run = RunGame("--headless --frames 5 --assets " + Quote(notAssets) + " --save-dir " + Quote(dir.Path() / "save"));
    EXPECT_EQ(run.ExitStatus, 1);
    EXPECT_EQ(LineCount(run.Output), 1u) << run.Output;
    EXPECT_NE(run.Output.find("'" + notAssets.string() + "' is not an asset folder"), std::string::npos) << run.Output;
    EXPECT_NE(run.Output.find("DataTables/"), std::string::npos) << run.Output;
    EXPECT_EQ(run.Output.find("Scenes/"), std::string::npos) << run.Output; // it has that one
}

TEST(CommandLineProgram, ABadInputScriptStopsTheRunNamingItsLine) {
    TempDir dir;
    const auto script = dir.Path() / "moves.txt";
    // The first line is valid and the fault is in the second, so the expected 2 shows that script
    // lines are counted from 1.
    Testing::WriteFile(script, "0.5 press 540 1100\n1.0 lift\n");
    RunResult run = RunGame("--headless --frames 5 --save-dir " + Quote(dir.Path() / "save") + " --script " + Quote(script));
    EXPECT_EQ(run.ExitStatus, 1);
    EXPECT_NE(run.Output.find("moves.txt:2: unknown action 'lift'"), std::string::npos) << run.Output;
}

// Output files that take no bytes (/dev/full opens, then every write fails): each is reported
// once, naming the file and the reason, and the run ends with status 1 instead of success.
TEST(CommandLineProgram, AnOutputFileThatCannotBeWrittenIsReportedOnceAndFailsTheRun) {
    TempDir dir;
    const std::string save = " --save-dir " + Quote(dir.Path() / "save");
    const std::string reason = std::string("(") + std::strerror(ENOSPC) + ")";
    const struct {
        std::string Arguments;
        std::string Expected;
    } cases[] = {
        {"--screenshot /dev/full", "Screenshot '/dev/full': cannot write it: " + std::string(std::strerror(ENOSPC))},
        {"--trace /dev/full", "Trace file '/dev/full' cannot be written " + reason},
        // The played level sends statistics events.
        {"--skip-tutorial --autoplay perfect --stats /dev/full", "Statistics file '/dev/full' cannot be written " + reason},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Arguments);
        // The cases share one save folder, so the later runs start from what the earlier ones
        // saved.
        const RunResult run = RunGame("--headless --frames 600 " + c.Arguments + save);
        EXPECT_EQ(run.ExitStatus, 1) << run.Output;
        const auto first = run.Output.find(c.Expected);
        // Has to stop the case here: npos + 1 wraps round to 0, and the next search would then
        // start at the beginning of the output.
        ASSERT_NE(first, std::string::npos) << run.Output;
        EXPECT_EQ(run.Output.find(c.Expected, first + 1), std::string::npos) << run.Output;
        EXPECT_EQ(run.Output.find("Screenshot written"), std::string::npos) << run.Output;
    }
}

TEST(CommandLineProgram, AScriptThatIsNoRegularFileIsRefusedNamingIt) {
    TempDir dir;
    // Both paths exist, so this is not the missing-file case. /dev/zero has no end, so reading it
    // to the end would not finish.
    for (const std::filesystem::path& script : {dir.Path(), std::filesystem::path("/dev/zero")}) {
        SCOPED_TRACE(script.string());
        const RunResult run = RunGame("--headless --frames 5 --save-dir " + Quote(dir.Path() / "save") + " --script " + Quote(script));
        EXPECT_EQ(run.ExitStatus, 1);
        EXPECT_NE(run.Output.find(script.string() + ": is not a regular file"), std::string::npos) << run.Output;
    }
}

// A malformed command line ends with status 2, unlike the status 1 expected above for files and
// folders that cannot be used.
TEST(CommandLineProgram, BadArgumentsAreRefusedByName) {
    RunResult run = RunGame("--frames lots");
    EXPECT_EQ(run.ExitStatus, 2);
    EXPECT_NE(run.Output.find("--frames lots"), std::string::npos) << run.Output;
    run = RunGame("--fps --headless --frames 5");
    // The word after --fps is itself an option, so it must be reported as a missing value and not
    // be taken as the value.
    EXPECT_EQ(run.ExitStatus, 2);
    EXPECT_NE(run.Output.find("option --fps needs a value, not the option --headless"), std::string::npos) << run.Output;
    // An empty save folder is not the home folder.
    run = RunGame("--headless --frames 5 --save-dir ''");
    // The shell turns '' into an argument of length zero, so the option does have a value, but an
    // empty one.
    EXPECT_EQ(run.ExitStatus, 2);
    EXPECT_NE(run.Output.find("--save-dir needs a folder name, not an empty word"), std::string::npos) << run.Output;
}

} // namespace
} // namespace Vedevuz
