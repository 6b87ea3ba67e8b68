// End-to-end start-up: the headless program from an empty save folder to the level procedure,
// the first-start values in the save file, and the failures that stop a start.
#include "AppTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/wait.h>

namespace Vedevuz {
namespace {

using Testing::TempDir;

struct RunResult {
    int ExitStatus = -1;
    std::string Output; // standard error and standard output together
};

RunResult RunGame(const std::string& arguments) {
    TempDir outputDir;
    const auto outputFile = outputDir.Path() / "output.txt";
    const std::string command = std::string("\"") + VEDEVUZ_BINARY + "\" " + arguments + " > \"" +
                                outputFile.string() + "\" 2>&1";
    const int status = std::system(command.c_str());
    RunResult result;
    result.ExitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.Output = Testing::ReadFile(outputFile);
    return result;
}

std::string Quote(const std::filesystem::path& path) { return "\"" + path.string() + "\""; }

nlohmann::json ReadSave(const std::filesystem::path& saveDir) {
    return nlohmann::json::parse(Testing::ReadFile(saveDir / "preferences.json"));
}

TEST(StartupChain, FreshSaveWalksTheChainAndWritesFirstStartValuesOnce) {
    TempDir dir;
    const auto save = dir.Path() / "save";
    const auto trace = dir.Path() / "trace.jsonl";
    const std::string args = "--headless --frames 30 --seed 7 --save-dir " + Quote(save) + " --trace " + Quote(trace);

    RunResult first = RunGame(args);
    ASSERT_EQ(first.ExitStatus, 0) << first.Output;
    const auto lines = Testing::ReadTrace(trace);
    const std::vector<std::string> expected = {"ProcedureLaunch", "ProcedureSplash", "ProcedurePreload",
                                               "ProcedureChangeScene", "ProcedureMain"};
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
    EXPECT_GT(coins + diamonds, 0);

    RunResult second = RunGame(args);
    ASSERT_EQ(second.ExitStatus, 0) << second.Output;
    const auto savedAgain = ReadSave(save);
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
    int lineNumber = 0;
    int brokenLine = 0;
    for (std::string line; std::getline(in, line);) {
        ++lineNumber;
        if (brokenLine == 0 && !line.empty() && line[0] != '#') {
            std::vector<std::string> cells;
            std::stringstream cellStream(line);
            for (std::string cell; std::getline(cellStream, cell, '\t');) cells.push_back(cell);
            ASSERT_GT(cells.size(), 4u);
            cells[4] = "fast";
            line.clear();
            for (std::size_t i = 0; i < cells.size(); ++i) line += (i ? "\t" : "") + cells[i];
            brokenLine = lineNumber;
        }
        result += line + "\n";
    }
    Testing::WriteFile(sceneTable, result);

    RunResult run = RunGame("--headless --frames 60 --assets " + Quote(assets) + " --save-dir " + Quote(dir.Path() / "save"));
    EXPECT_EQ(run.ExitStatus, 1);
    EXPECT_NE(run.Output.find("'Scene'"), std::string::npos) << run.Output;
    EXPECT_NE(run.Output.find("line " + std::to_string(brokenLine)), std::string::npos) << run.Output;
    EXPECT_NE(run.Output.find("fast"), std::string::npos) << run.Output;
}

TEST(StartupChain, ADamagedStageStopsTheStartNamingTheStageAndThePath) {
    TempDir dir;
    const auto assets = Testing::CopyShippedAssets(dir.Path());
    Testing::WriteFile(assets / "Scenes" / "Stage1.stage", R"({"name":"Stage1","children":[{"name":"Kitchen","position":[1]}]})");

    RunResult run = RunGame("--headless --frames 60 --assets " + Quote(assets) + " --save-dir " + Quote(dir.Path() / "save"));
    EXPECT_EQ(run.ExitStatus, 1);
    EXPECT_NE(run.Output.find("Stage1.stage"), std::string::npos) << run.Output;
    EXPECT_NE(run.Output.find("children[0].position"), std::string::npos) << run.Output;
}

TEST(StartupChain, DamagedSaveIsSetAsideAndReported) {
    TempDir dir;
    const auto save = dir.Path() / "save";
    std::filesystem::create_directories(save);
    Testing::WriteFile(save / "preferences.json", "{\"int\": {\"CoinCount\": 12");
    const auto trace = dir.Path() / "trace.jsonl";

    RunResult run = RunGame("--headless --frames 30 --save-dir " + Quote(save) + " --trace " + Quote(trace));
    ASSERT_EQ(run.ExitStatus, 0) << run.Output;
    EXPECT_EQ(Testing::ReadFile(save / "preferences.json.bad"), "{\"int\": {\"CoinCount\": 12");
    bool reported = false;
    for (const auto& line : Testing::ReadTrace(trace))
        if (line["event"] == "log" && line["level"] == "error" &&
            line["message"].get<std::string>().find("preferences.json") != std::string::npos)
            reported = true;
    EXPECT_TRUE(reported);
    // The game started from defaults and wrote a whole new file.
    EXPECT_EQ(ReadSave(save)["int"]["FirstOpen"], 0);
}

TEST(CommandLineProgram, ABadInputScriptStopsTheRunNamingItsLine) {
    TempDir dir;
    const auto script = dir.Path() / "moves.txt";
    Testing::WriteFile(script, "0.5 press 540 1100\n1.0 lift\n");
    RunResult run = RunGame("--headless --frames 5 --save-dir " + Quote(dir.Path() / "save") + " --script " + Quote(script));
    EXPECT_EQ(run.ExitStatus, 1);
    EXPECT_NE(run.Output.find("moves.txt:2: unknown action 'lift'"), std::string::npos) << run.Output;
}

TEST(CommandLineProgram, BadArgumentsAreRefusedByName) {
    RunResult run = RunGame("--frames lots");
    EXPECT_EQ(run.ExitStatus, 2);
    EXPECT_NE(run.Output.find("--frames lots"), std::string::npos) << run.Output;
}

} // namespace
} // namespace Vedevuz
