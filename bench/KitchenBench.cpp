// The kitchen in steady play, headless: heap allocations per frame (every operator new of the
// process is counted) and the game logic's time per frame, with a player who makes every burger
// perfect. The time is measured around each frame on the game's one thread (headless: no
// rendering) and also given as a share of a 60 Hz frame.
#include "app/KitchenDriver.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>

namespace {

std::atomic<long long> g_Allocations{0};

} // namespace

// The replacement operators below pair malloc with free on purpose; GCC cannot see that.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    g_Allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

void BM_KitchenSteadyPlay(benchmark::State& state) {
    Vedevuz::Testing::KitchenDriver driver;
    if (!driver.Started() || !driver.BuildKitchen()) {
        state.SkipWithError("the kitchen did not start");
        return;
    }
    // Warm up: a few burgers, so that pools and reused instances exist.
    for (int i = 0; i < 60 * 20; ++i) driver.PlayPerfectFrame();
    const std::size_t burgersBefore = driver.Burgers().size();
    const long long allocationsBefore = g_Allocations.load();
    long long frames = 0;
    long long framesWithAllocations = 0;
    std::chrono::steady_clock::duration logicTime{};
    for (auto _ : state) {
        const long long before = g_Allocations.load(std::memory_order_relaxed);
        const auto start = std::chrono::steady_clock::now();
        driver.PlayPerfectFrame();
        logicTime += std::chrono::steady_clock::now() - start;
        if (g_Allocations.load(std::memory_order_relaxed) != before) ++framesWithAllocations;
        ++frames;
    }
    const long long allocations = g_Allocations.load() - allocationsBefore;
    const double frameCount = static_cast<double>(frames);
    const double frameSeconds = std::chrono::duration<double>(logicTime).count() / frameCount;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frameCount;
    // Allocations come with events (a release, a landing, a finished burger), not with every frame.
    state.counters["frames_allocating"] = static_cast<double>(framesWithAllocations) / frameCount;
    state.counters["burgers"] = static_cast<double>(driver.Burgers().size() - burgersBefore);
    state.counters["logic_ms_per_frame"] = frameSeconds * 1000.0;
    state.counters["frame_share_of_16.7ms"] = frameSeconds / (1.0 / 60.0);
}
// 20 s of warm-up and 40 s measured stay inside the level's minute: the time-up, the result
// board and its form loading are not steady play.
BENCHMARK(BM_KitchenSteadyPlay)->Unit(benchmark::kMicrosecond)->Iterations(60 * 40);

} // namespace
