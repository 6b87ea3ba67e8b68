// A whole level headless: how many times faster than its game time an autoplayed level runs on
// one core (from a fresh start to its result, and its frames alone), and the cold start to the
// menu form being open.
#include "app/CommandLine.h"
#include "app/FrameRunner.h"
#include "app/GameApplication.h"
#include "game/base/AssetUtility.h"
#include "framework/event/EventPool.h"
#include "game/base/GameEntry.h"
#include "game/base/events/CookingEndArgs.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <filesystem>

namespace {

// Times the whole game without a window, once through an autoplayed level and once from start to
// the open menu. Each iteration builds its own GameApplication over a save directory that
// FreshSaveDir has emptied (it returns the path without creating it), steps it by 1/60 s with
// AdvanceHeadlessFrame and shuts it down. Failures are reported through SkipWithError, so a broken
// run does not pass as a fast one.
std::filesystem::path FreshSaveDir(const char* name) {
    const auto dir = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(dir);
    return dir;
}

void BM_AutoplayedLevel(benchmark::State& state) {
    // Summed over the iterations and divided at the end: three levels of 60 game seconds in 1.5
    // wall seconds give 120.
    double gameSeconds = 0.0;
    double wallSeconds = 0.0;
    double cpuSeconds = 0.0;
    double loopSeconds = 0.0;
    long long burgers = 0;
    for (auto _ : state) {
        Vedevuz::CommandLine line;
        line.Headless = true;
        line.SaveDir = FreshSaveDir("vedevuz-bench-level");
        line.Autoplay = "perfect";
        line.SkipTutorial = true;
        line.Seed = 7;
        // Taken before the game is built, so start-up counts here; loopStart leaves it out.
        const auto start = std::chrono::steady_clock::now();
        const std::clock_t cpuStart = std::clock();
        Vedevuz::GameApplication application(line);
        if (!application.Start()) {
            state.SkipWithError("the game did not start");
            break;
        }
        // Subscribed once Start has succeeded. The handler adds to the burgers of this function,
        // so the count runs on across iterations.
        const int cookingToken = Vedevuz::GameEntry::Event().Subscribe(
            Vedevuz::CookingEndArgs::EventId(), [&burgers](const void*, const Vedevuz::GameEventArgs&) { ++burgers; });
        const auto loopStart = std::chrono::steady_clock::now();
        long long frames = 0;
        // The cap is 36,000 frames, ten minutes at 60 a second, so a level that never ends cannot
        // hang the benchmark.
        while (!application.Finished() && frames < 60LL * 600) {
            if (Vedevuz::AdvanceHeadlessFrame(application, 1.0f / 60.0f) != 0) {
                state.SkipWithError("the run failed");
                // Leaves only the frame loop; the unsubscribing and Shutdown below still run.
                break;
            }
            ++frames;
        }
        // One reading ends both spans, which then differ by the start-up alone and leave out
        // Shutdown.
        const auto end = std::chrono::steady_clock::now();
        wallSeconds += std::chrono::duration<double>(end - start).count();
        loopSeconds += std::chrono::duration<double>(end - loopStart).count();
        Vedevuz::GameEntry::Event().Unsubscribe(Vedevuz::CookingEndArgs::EventId(), cookingToken);
        // std::clock counts the processor time of the whole process, so waiting for the disk adds
        // nothing.
        cpuSeconds += static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
        gameSeconds += static_cast<double>(frames) / 60.0;
        if (!application.Finished()) state.SkipWithError("the level did not end within ten minutes of game time");
        if (frames == 0) state.SkipWithError("no frame was run");
        application.Shutdown();
    }
    if (burgers == 0) state.SkipWithError("no burger was served");
    // Wall time includes waiting for the disk (the save is synced); CPU time is the one-core cost.
    state.counters["game_s_per_wall_s"] = gameSeconds / wallSeconds;
    // The frames alone, without building the game and loading its start-up files.
    state.counters["game_s_per_wall_s_frames"] = gameSeconds / loopSeconds;
    state.counters["burgers"] = static_cast<double>(burgers) / static_cast<double>(state.iterations());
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
        auto menuOpen = [] {
            // The order matters: UI() is asked only once GameEntry is bound.
            return Vedevuz::GameEntry::IsBound() &&
                   Vedevuz::GameEntry::UI().HasUIForm(Vedevuz::AssetUtility::GetUIFormAsset("MenuForm"));
        };
        while (!menuOpen()) {
            Vedevuz::AdvanceHeadlessFrame(application, 1.0f / 60.0f);
            // Gives up on the 601st frame, just past ten seconds of game time, or as soon as a
            // start-up failure is listed.
            if (++frames > 600 || !application.StartupFailures().empty()) {
                state.SkipWithError("the menu did not open");
                break;
            }
        }
        // Overwritten each time, so the counter shows the last iteration's frames and not an
        // average.
        state.counters["frames"] = frames;
        application.Shutdown();
    }
}
BENCHMARK(BM_ColdStartToMenu)->Unit(benchmark::kMillisecond);

} // namespace
