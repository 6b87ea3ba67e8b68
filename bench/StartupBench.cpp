// Start-up cost: from a new game context over the shipped assets to the level procedure.
#include "app/CommandLine.h"
#include "app/FrameRunner.h"
#include "app/GameApplication.h"
#include "game/base/GameEntry.h"
#include "game/shell/GameContext.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

// Each iteration builds a whole application and steps it until the procedure named ProcedureMain
// is current. The timer is not paused, so removing the save folder and destroying the application
// are part of the measured time.
void BM_ColdStartToLevelProcedure(benchmark::State& state) {
    const auto saveDir = std::filesystem::temp_directory_path() / "vedevuz-bench-save";
    for (auto _ : state) {
        // Every iteration has to begin without the save of the one before.
        std::filesystem::remove_all(saveDir);
        Vedevuz::CommandLine line;
        line.Headless = true;
        line.SaveDir = saveDir;
        Vedevuz::GameApplication application(line);
        application.Start();
        int frames = 0;
        while (Vedevuz::GameEntry::Procedure().Current() == nullptr ||
               Vedevuz::GameEntry::Procedure().Current()->Name() != "ProcedureMain") {
            Vedevuz::AdvanceHeadlessFrame(application, 1.0f / 60.0f);
            // Gives up at frame 601, just over ten seconds of game time, so a start-up that never
            // arrives cannot keep the loop running.
            if (++frames > 600 || !application.StartupFailures().empty()) {
                state.SkipWithError("the start-up did not reach the level procedure");
                break;
            }
        }
        state.counters["frames"] = frames;
    }
    std::filesystem::remove_all(saveDir);
}
BENCHMARK(BM_ColdStartToLevelProcedure)->Unit(benchmark::kMillisecond);

} // namespace
