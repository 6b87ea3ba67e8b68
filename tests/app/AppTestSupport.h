// Helpers of the end-to-end tests: temporary folders, a copy of the shipped assets, running the
// game binary, trace reading.
#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>
#include <csignal>
#include <spawn.h>
#include <sys/wait.h>

#include "tests/support/TempFolder.h"

extern char** environ;

namespace Vedevuz::Testing {

using TempDir = TempFolder;


inline std::filesystem::path ShippedAssets() { return VEDEVUZ_SOURCE_ASSETS; }

// Copies the shipped assets into dir/Game and returns that folder.
inline std::filesystem::path CopyShippedAssets(const std::filesystem::path& dir) {
    const auto target = dir / "Game";
    std::filesystem::copy(ShippedAssets(), target, std::filesystem::copy_options::recursive);
    return target;
}

inline std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void WriteFile(const std::filesystem::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
}

inline std::vector<nlohmann::json> ReadTrace(const std::filesystem::path& file) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

inline std::string Quote(const std::filesystem::path& path) { return "\"" + path.string() + "\""; }

#ifdef VEDEVUZ_BINARY // the end-to-end suite knows where the binary is; benchmarks borrow the rest
// Runs the game binary with arguments (already quoted where needed), its output and errors into
// output; its exit status, or -1 when it did not exit by itself.
inline int RunProgram(const std::string& arguments, const std::filesystem::path& output) {
    const std::string command = Quote(VEDEVUZ_BINARY) + " " + arguments + " > " + Quote(output) + " 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Starts the game binary in the background with arguments (quoted where needed), its output
// and errors into output; the process id, or -1 when it could not be started.
inline pid_t StartProgram(const std::string& arguments, const std::filesystem::path& output) {
    const std::string command = "exec " + Quote(VEDEVUZ_BINARY) + " " + arguments + " > " + Quote(output) + " 2>&1";
    const char* argv[] = {"/bin/sh", "-c", command.c_str(), nullptr};
    pid_t pid = -1;
    if (posix_spawn(&pid, "/bin/sh", nullptr, nullptr, const_cast<char**>(argv), environ) != 0) return -1;
    return pid;
}

// Kills a program StartProgram started (SIGKILL) and waits for it. True when it was still
// running, false when it had ended by itself.
inline bool KillProgram(pid_t pid) {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) return false;
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

// One headless run of the game with its files in dir: the save in dir/save, the trace, the
// statistics and the output beside it (the earlier run's trace and statistics are removed first).
struct ProgramRun {
    int ExitStatus = -1;
    std::string Output;
    std::vector<nlohmann::json> Trace;
    std::vector<nlohmann::json> Stats;
};

inline ProgramRun PlayProgram(const std::filesystem::path& dir, const std::string& arguments) {
    const auto trace = dir / "trace.jsonl";
    const auto stats = dir / "stats.jsonl";
    std::filesystem::remove(trace);
    std::filesystem::remove(stats);
    ProgramRun run;
    run.ExitStatus = RunProgram("--headless --save-dir " + Quote(dir / "save") + " --trace " + Quote(trace) + " --stats " +
                                    Quote(stats) + " " + arguments,
                                dir / "output.txt");
    run.Output = ReadFile(dir / "output.txt");
    run.Trace = ReadTrace(trace);
    run.Stats = ReadTrace(stats);
    return run;
}
#endif

// The saved preferences of a run whose save folder is dir/save.
inline nlohmann::json SavedPreferences(const std::filesystem::path& dir) {
    return nlohmann::json::parse(ReadFile(dir / "save" / "preferences.json"));
}

// The trace's lines of one event, in order.
inline std::vector<nlohmann::json> EventsNamed(const std::vector<nlohmann::json>& trace, const std::string& name) {
    std::vector<nlohmann::json> found;
    for (const auto& line : trace)
        if (line.value("event", "") == name) found.push_back(line);
    return found;
}

// The names of the "procedure" events of a trace, in order.
inline std::vector<std::string> ProcedureWalk(const std::vector<nlohmann::json>& trace) {
    std::vector<std::string> names;
    for (const auto& line : trace)
        if (line.value("event", "") == "procedure") names.push_back(line.value("name", ""));
    return names;
}

} // namespace Vedevuz::Testing
