// One frame in the software renderer at 540 x 960: 300 textured, tinted, partly rotated sprites
// (a few of them tiled belts and filled rings) and 40 texts of which 5 change every frame, as a
// score and a timer would. Reports the frame time and the text cache's hit rate.
#include "app/RenderSetup.h"
#include "backend/headless/SoftwareRenderer.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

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
    // Declared before the renderer, and so destroyed after it, because the renderer's resolvers
    // are made from this loader.
    ResourceLoader resources(VEDEVUZ_SOURCE_ASSETS);
    SoftwareRenderer renderer(kWidth, kHeight, MakeRenderResolvers(resources, [] { return Language::English; }));
    DrawList list;
    long long frame = 0;
    BuildFrame(list, frame);
    renderer.Draw(list); // textures and fonts load once, outside the timing
    double drawMilliseconds = 0.0;
    for (auto _ : state) {
        ++frame;
        // Building the list is left out of the benchmark's time; the separate clock below likewise
        // covers Draw alone.
        state.PauseTiming();
        BuildFrame(list, frame);
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        renderer.Draw(list);
        drawMilliseconds += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    const TextCacheStats stats = renderer.TextStats();
    state.counters["text_hit_rate"] = stats.HitRate();
    state.counters["text_entries"] = static_cast<double>(stats.Entries);
    // The flag divides the sum by the number of iterations, which makes it milliseconds per frame.
    state.counters["frame_ms"] = benchmark::Counter(drawMilliseconds, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SoftwareFrame)->Unit(benchmark::kMillisecond);

} // namespace
