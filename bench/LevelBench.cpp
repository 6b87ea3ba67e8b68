// A whole level headless: how many times faster than its game time an autoplayed level runs on
// one core (from a fresh start to its result), and the cold start to the menu form being open.
#include "app/CommandLine.h"
#include "app/GameApplication.h"
#include "game/base/AssetUtility.h"
#include "game/base/GameEntry.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <filesystem>

namespace {

// Clears what an earlier run left under this name, so that no old save shortens or changes the
// measured start. The folder is only removed here, not made again; a missing one is no error.
std::filesystem::path FreshSaveDir(const char* name) {
    const auto dir = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(dir);
    return dir;
}

// Plays the level frame by frame at a fixed step of 1/60 s and sums three clocks over the
// iterations: game time from the frame count, wall time and processor time. The counters are
// ratios of these sums, so a longer run weighs more than a short one.
void BM_AutoplayedLevel(benchmark::State& state) {
    double gameSeconds = 0.0;
    double wallSeconds = 0.0;
    double cpuSeconds = 0.0;
    for (auto _ : state) {
        Vedevuz::CommandLine line;
        line.Headless = true;
        line.SaveDir = FreshSaveDir("vedevuz-bench-level");
        line.Autoplay = "perfect";
        line.SkipTutorial = true;
        // The fixed seed gives the iterations the same random sequence to start from, which keeps
        // their times comparable.
        line.Seed = 7;
        // Both clocks start after the save folder is cleared and before the application is
        // constructed, so construction and Start count as part of the run.
        const auto start = std::chrono::steady_clock::now();
        const std::clock_t cpuStart = std::clock();
        Vedevuz::GameApplication application(line);
        application.Start();
        long long frames = 0;
        // The cap is 60 * 600 = 36000 frames, which ends a level that never finishes.
        while (!application.Finished() && frames < 60LL * 600) {
            application.Frame(1.0f / 60.0f);
            ++frames;
        }
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        cpuSeconds += static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
        gameSeconds += static_cast<double>(frames) / 60.0;
        if (!application.Finished()) state.SkipWithError("the level did not end within ten minutes of game time");
        application.Shutdown();
    }
    // Wall time includes waiting for the disk (the save is synced); CPU time is the one-core cost.
    state.counters["game_s_per_wall_s"] = gameSeconds / wallSeconds;
    // With 60 s of game time played in 0.5 s of processor time this reads 120.
    state.counters["game_s_per_cpu_s"] = gameSeconds / cpuSeconds;
    state.counters["game_s"] = gameSeconds / static_cast<double>(state.iterations());
}
BENCHMARK(BM_AutoplayedLevel)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ColdStartToMenu(benchmark::State& state) {
    for (auto _ : state) {
        Vedevuz::CommandLine line;
        line.Headless = true;
        line.SaveDir = FreshSaveDir("vedevuz-bench-menu");
        Vedevuz::GameApplication application(line);
        application.Start();
        int frames = 0;
        // IsBound comes first because the condition is also asked before the first frame; the UI
        // is looked up only when it holds.
        auto menuOpen = [] {
            return Vedevuz::GameEntry::IsBound() &&
                   Vedevuz::GameEntry::UI().HasUIForm(Vedevuz::AssetUtility::GetUIFormAsset("MenuForm"));
        };
        while (!menuOpen()) {
            application.Frame(1.0f / 60.0f);
            // Stops after 600 frames, ten seconds of game time, or at once when a start-up failure
            // is reported, since the menu might then never come.
            if (++frames > 600 || !application.StartupFailures().empty()) {
                state.SkipWithError("the menu did not open");
                break;
            }
        }
        // Assigned, not added up: the counter shows the frames of the last iteration.
        state.counters["frames"] = frames;
        application.Shutdown();
    }
}
BENCHMARK(BM_ColdStartToMenu)->Unit(benchmark::kMillisecond);

} // namespace
