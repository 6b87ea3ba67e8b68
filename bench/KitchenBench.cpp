// The kitchen in steady play, headless: heap allocations per frame (every operator new of the
// process is counted) and the game logic's CPU time per frame, with a player who makes every
// burger perfect.
#include "app/KitchenDriver.h"

#include <benchmark/benchmark.h>

#include <atomic>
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
    for (auto _ : state) {
        driver.PlayPerfectFrame();
        ++frames;
    }
    const long long allocations = g_Allocations.load() - allocationsBefore;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    state.counters["burgers"] = static_cast<double>(driver.Burgers().size() - burgersBefore);
    state.counters["frame_share_of_16.7ms"] =
        benchmark::Counter(static_cast<double>(frames) / 0.0167, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_KitchenSteadyPlay)->Unit(benchmark::kMicrosecond)->Iterations(60 * 60);

} // namespace
