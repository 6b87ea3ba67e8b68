// Drawing in the software renderer at 540 x 960. A level in steady play, autoplayed, each
// iteration one whole frame as a headless run drawing every frame makes it (logic, collection and
// drawing): the drawing's median and 95th-percentile time, the heap allocations of whole frames
// and the program's peak memory.
// And a synthetic frame: 300 textured, tinted, partly rotated sprites (a few of them tiled belts
// and filled rings) and 40 texts of which 5 change every frame, as a score and a timer would.
#include "AllocationCount.h"
#include "AutoplayedLevel.h"
#include "PeakMemory.h"
#include "app/RenderSetup.h"
#include "backend/headless/SoftwareRenderer.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace {

using namespace Vedevuz;

constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr int kSprites = 300;
constexpr int kTexts = 40;
constexpr int kChangingTexts = 5;

// Fills the list from the frame number alone, so the same number gives the same picture and runs
// can be compared. Of the 300 sprites 12 become belts and 10 become rings; no index is both, as
// belts need i % 5 == 0 and rings i % 5 == 1.
void BuildFrame(DrawList& list, long long frame) {
    list.Reset(kWidth, kHeight);
    list.Clear = {0.1f, 0.12f, 0.2f, 1.0f};
    for (int i = 0; i < kSprites; ++i) {
        DrawItem item;
        DrawQuad& quad = item.Quad;
        quad.Texture = "Assets/Game/Scenes/DemoTile.png";
        // The multipliers scatter the sprites without a random generator, and the remainder keeps
        // each 60-pixel square inside the frame: i = 20 gives x = 740 % 480 = 260 and y = 1060 %
        // 900 = 160.
        const float x = static_cast<float>((i * 37) % (kWidth - 60));
        const float y = static_cast<float>((i * 53) % (kHeight - 60));
        quad.Destination = {x, y, 60.0f, 60.0f};
        // The colour parts stay within 0 to 1 up to the last sprite (0.898 and 0.402 at i = 299).
        // Every fifth sprite is translucent, so blending is part of the load.
        quad.Tint = {0.3f + 0.002f * static_cast<float>(i), 0.8f, 1.0f - 0.002f * static_cast<float>(i), i % 5 == 0 ? 0.6f : 1.0f};
        if (i % 4 == 0) quad.RotationDegrees = static_cast<float>((frame + i) % 360);
        // Must follow the general set-up, whose texture, place and rotation it replaces; the tint
        // stays.
        if (i % 25 == 0) { // a belt
            quad.Texture = "Assets/Game/Scenes/DemoBelt.png";
            quad.Destination = {0.0f, y, static_cast<float>(kWidth), 40.0f};
            // The source is six textures wide, so the image repeats every 90 pixels across the
            // 540, and it scrolls by one whole texture in 60 frames.
            quad.SourceUV = {static_cast<float>(frame % 60) / 60.0f, 0.0f, 6.0f, 1.0f};
            quad.RotationDegrees = 0.0f;
        }
        if (i % 30 == 1) { // a count-down ring
            quad.FillMethod = DrawQuad::Fill::Radial360;
            // Runs from 0.01 to 1.00 over 100 frames, so the ring is never empty.
            quad.FillAmount = static_cast<float>(frame % 100) / 100.0f + 0.01f;
        }
        list.Items.push_back(std::move(item));
    }
    for (int i = 0; i < kTexts; ++i) {
        DrawItem item;
        item.Type = DrawItem::Kind::Text;
        DrawText& text = item.Text;
        text.Font = "ARLRDBD";
        text.PixelSize = i % 3 == 0 ? 36.0f : 24.0f;
        text.Box = {20.0f, static_cast<float>(i * 23), 500.0f, 30.0f};
        // The score grows by 7 a frame while i adds at most 4, so no score text ever comes back:
        // frame 10 shows 70 to 74, frame 11 shows 77 to 81. The other 35 texts are the same in
        // each frame.
        text.Text = i < kChangingTexts ? "Score " + std::to_string(frame * 7 + i) : "Label " + std::to_string(i) + " 汉堡";
        list.Items.push_back(std::move(item));
    }
}

void BM_SoftwareFrame(benchmark::State& state) {
    ResourceLoader resources(VEDEVUZ_SOURCE_ASSETS);
    SoftwareRenderer renderer(kWidth, kHeight, MakeRenderResolvers(resources, [] { return Language::English; }));
    DrawList list;
    long long frame = 0;
    BuildFrame(list, frame);
    renderer.Draw(list); // textures and fonts load once, outside the timing
    double drawMilliseconds = 0.0;
    for (auto _ : state) {
        ++frame;
        state.PauseTiming();
        BuildFrame(list, frame);
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        renderer.Draw(list);
        drawMilliseconds += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    if (list.Items.empty()) state.SkipWithError("the frame drew nothing");
    state.counters["sprites"] = static_cast<double>(kSprites);
    const TextCacheStats stats = renderer.TextStats();
    state.counters["text_hit_rate"] = stats.HitRate();
    state.counters["text_entries"] = static_cast<double>(stats.Entries);
    state.counters["frame_ms"] = benchmark::Counter(drawMilliseconds, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SoftwareFrame)->Unit(benchmark::kMillisecond);

// The value that the given fraction of the values do not exceed (nearest rank).
double Percentile(std::vector<double> values, double fraction) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(index, values.size() - 1)];
}

void BM_DrawnLevelFrame(benchmark::State& state) {
    Bench::AutoplayedLevel level("vedevuz-bench-drawn", 5.0);
    if (!level.Problem().empty()) {
        state.SkipWithError(level.Problem().c_str());
        return;
    }
    std::unique_ptr<HeadlessCanvas> canvas = level.MakeCanvas({kWidth, kHeight});
    // Textures and texts of the kitchen load in the first frames drawn, outside the measurement.
    for (int i = 0; i < 60; ++i) {
        level.Frame();
        canvas->Show();
    }
    std::vector<double> drawMilliseconds;
    drawMilliseconds.reserve(static_cast<std::size_t>(state.max_iterations));
    const long long burgersBefore = level.Burgers();
    const long long allocationsBefore = Bench::Allocations();
    long long drawAllocations = 0;
    double quads = 0.0;
    for (auto _ : state) {
        if (!level.Frame()) {
            state.SkipWithError(level.Problem().c_str());
            break;
        }
        const long long beforeDraw = Bench::Allocations();
        const auto start = std::chrono::steady_clock::now();
        canvas->Show();
        drawMilliseconds.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        drawAllocations += Bench::Allocations() - beforeDraw;
        quads += static_cast<double>(std::count_if(canvas->List().Items.begin(), canvas->List().Items.end(),
                                                   [](const DrawItem& item) { return item.Type == DrawItem::Kind::Quad; }));
    }
    // Taken before the counters below, whose entries and percentiles allocate.
    const long long allocations = Bench::Allocations() - allocationsBefore;
    const auto frames = static_cast<double>(drawMilliseconds.size());
    if (frames == 0.0) return;
    const long long burgers = level.Burgers() - burgersBefore;
    if (burgers == 0) state.SkipWithError("no burger was served while measuring");
    if (quads == 0.0) state.SkipWithError("the frames drew no sprite");
    state.counters["draw_ms_median"] = Percentile(drawMilliseconds, 0.5);
    state.counters["draw_ms_p95"] = Percentile(drawMilliseconds, 0.95);
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
    state.counters["draw_allocs_per_frame"] = static_cast<double>(drawAllocations) / frames;
    state.counters["sprites"] = quads / frames;
    state.counters["burgers"] = static_cast<double>(burgers);
    // Alone in its program (--benchmark_filter=BM_DrawnLevelFrame) this is the peak of a
    // headless run drawing every frame.
    state.counters["peak_rss_mb"] = Bench::PeakResidentMegabytes();
}
// 20 s of a level: inside its minute, with burgers served all along.
BENCHMARK(BM_DrawnLevelFrame)->Unit(benchmark::kMillisecond)->Iterations(60 * 20);

} // namespace
