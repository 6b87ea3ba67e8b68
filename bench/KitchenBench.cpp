// The kitchen in steady play, headless and without drawing: heap allocations per frame (every
// operator new of the process is counted) and the game logic's time per frame, with the unattended
// player making every burger perfect, each frame advanced as a headless run advances it. The
// time is measured around each frame on the game's one thread and also given as a share of a
// 60 Hz frame.
#include "AllocationCount.h"
#include "AutoplayedLevel.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

void BM_KitchenSteadyPlay(benchmark::State& state) {
    Vedevuz::Bench::AutoplayedLevel level("vedevuz-bench-kitchen", 5.0);
    if (!level.Problem().empty()) {
        state.SkipWithError(level.Problem().c_str());
        return;
    }
    const long long burgersBefore = level.Burgers();
    const long long allocationsBefore = Vedevuz::Bench::Allocations();
    long long frames = 0;
    long long framesWithAllocations = 0;
    std::chrono::steady_clock::duration logicTime{};
    for (auto _ : state) {
        const long long before = Vedevuz::Bench::Allocations();
        const auto start = std::chrono::steady_clock::now();
        const bool going = level.Frame();
        logicTime += std::chrono::steady_clock::now() - start;
        if (!going) {
            state.SkipWithError(level.Problem().c_str());
            break;
        }
        if (Vedevuz::Bench::Allocations() != before) ++framesWithAllocations;
        ++frames;
    }
    if (frames == 0) return;
    const long long burgers = level.Burgers() - burgersBefore;
    if (burgers == 0) state.SkipWithError("no burger was served while measuring");
    const long long allocations = Vedevuz::Bench::Allocations() - allocationsBefore;
    const double frameCount = static_cast<double>(frames);
    const double frameSeconds = std::chrono::duration<double>(logicTime).count() / frameCount;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frameCount;
    // Allocations come with events (a release, a landing, a finished burger), not with every frame.
    state.counters["frames_allocating"] = static_cast<double>(framesWithAllocations) / frameCount;
    state.counters["burgers"] = static_cast<double>(burgers);
    state.counters["logic_ms_per_frame"] = frameSeconds * 1000.0;
    state.counters["frame_share_of_16.7ms"] = frameSeconds / (1.0 / 60.0);
}
// 5 s of warm-up after the first burger and 30 s measured stay inside the level's minute: the
// time-up, the result board and its form loading are not steady play.
BENCHMARK(BM_KitchenSteadyPlay)->Unit(benchmark::kMicrosecond)->Iterations(60 * 30);

} // namespace
