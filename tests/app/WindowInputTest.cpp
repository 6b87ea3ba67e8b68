// The window's input merging (mouse, touch and space bar as one finger), its keys (F11 as the
// full-screen key, on SDL's display-less driver), the default window size, and UTF-8 splitting
// of texts between fonts.
#include "backend/render/Utf8.h"
#include "backend/window/PointerSources.h"
#include "backend/window/SdlWindow.h"
#include "backend/window/WindowLayout.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>

namespace Vedevuz {
namespace {

using Source = PointerSources::Source;

// Press and release edges belong to one frame, so each step opens with BeginFrame. An edge seen
// afterwards can only come from the calls made since then.
TEST(PointerSources, TheFingerIsDownWhileAnySourceHoldsIt) {
    Input input;
    PointerSources sources(input);
    input.BeginFrame();
    sources.Press(Source::Mouse, Vector2{10, 20});
    EXPECT_TRUE(input.GetMouseButtonDown());
    EXPECT_EQ(input.MousePosition(), (Vector2{10, 20}));

    input.BeginFrame();
    sources.Press(Source::SpaceBar); // a second source adds no second press
    // BeginFrame cleared the mouse's edge, so a true here would mean the space bar had raised its
    // own.
    EXPECT_FALSE(input.GetMouseButtonDown());
    sources.Release(Source::Mouse); // the space bar still holds
    EXPECT_TRUE(input.GetMouseButton());
    EXPECT_FALSE(input.GetMouseButtonUp());

    input.BeginFrame();
    // The last holder lets go, and only now does the up edge appear.
    sources.Release(Source::SpaceBar);
    EXPECT_FALSE(input.GetMouseButton());
    EXPECT_TRUE(input.GetMouseButtonUp());

    input.BeginFrame();
    sources.Release(Source::Touch); // not down: nothing
    EXPECT_FALSE(input.GetMouseButtonUp());
}

TEST(PointerSources, SpaceBarPressesWhereThePointerIsAndFocusLossReleasesEverything) {
    Input input;
    PointerSources sources(input);
    // The space bar carries no position of its own, so its press lands on the last one given to
    // Move, which outlives BeginFrame.
    sources.Move({300, 400});
    input.BeginFrame();
    sources.Press(Source::SpaceBar);
    EXPECT_TRUE(input.GetMouseButtonDown());
    EXPECT_EQ(input.MousePosition(), (Vector2{300, 400}));
    // The finger is already held by the space bar, yet a press with a position still moves the
    // pointer.
    sources.Press(Source::Touch, Vector2{5, 6});
    EXPECT_EQ(input.MousePosition(), (Vector2{5, 6}));

    input.BeginFrame();
    // Two sources are down here; one call must clear both, or AnyDown would stay true.
    sources.ReleaseAll();
    EXPECT_TRUE(input.GetMouseButtonUp());
    EXPECT_FALSE(sources.AnyDown());
    input.BeginFrame();
    // With nothing held, a repeated ReleaseAll must not raise a second up edge.
    sources.ReleaseAll();
    EXPECT_FALSE(input.GetMouseButtonUp());
}

TEST(SdlWindowKeys, F11IsTheFullScreenKeyAndEscapeTheBackKey) {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    Input input;
    std::unique_ptr<SdlWindow> window;
    try {
        // SDL reads the driver variable when its video starts, so it has to be set before this
        // constructor runs.
        window = std::make_unique<SdlWindow>(WindowOptions{"keys", {108, 192}, false}, RenderResolvers{}, input);
    } catch (const std::runtime_error& error) {
        GTEST_SKIP() << "no window on the display-less driver: " << error.what();
    }
    // The event only waits in SDL's queue; input sees the key once PumpEvents has run.
    const auto press = [](SDL_Keycode key) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = key;
        SDL_PushEvent(&event);
    };
    input.BeginFrame();
    press(SDLK_F11);
    ASSERT_TRUE(window->PumpEvents());
    EXPECT_TRUE(input.FullScreenKeyDown());
    EXPECT_FALSE(input.BackKeyDown());
    input.BeginFrame();
    EXPECT_FALSE(input.FullScreenKeyDown()) << "an edge of one frame";
    press(SDLK_ESCAPE);
    ASSERT_TRUE(window->PumpEvents());
    EXPECT_TRUE(input.BackKeyDown());
    EXPECT_FALSE(input.FullScreenKeyDown());
}

TEST(WindowLayout, HalfTheDesignScreenUnlessTheDisplayIsSmaller) {
    EXPECT_EQ(FitPortraitWindow(1920, 1080), (WindowSize{540, 960}) ) << "960 fits in 95% of 1080";
    // 95% of 1024 is 972, so the full 960 still fits.
    EXPECT_EQ(FitPortraitWindow(1280, 1024), (WindowSize{540, 960}));
    // A display of unknown size falls back to the default window.
    EXPECT_EQ(FitPortraitWindow(0, 0), kDefaultWindow);
    const WindowSize small = FitPortraitWindow(1366, 768);
    // Height is the limit: 768 * 95 / 100 is 729 in whole numbers, and the 1 leaves room for
    // rounding.
    EXPECT_LE(small.Height, 768 * 95 / 100 + 1);
    EXPECT_NEAR(static_cast<double>(small.Width) / small.Height, 1080.0 / 1920.0, 0.01);
    // Here width is the limit: 95% of 400 is 380, which gives a height of about 675.
    const WindowSize narrow = FitPortraitWindow(400, 2000);
    EXPECT_LE(narrow.Width, 380);
    EXPECT_NEAR(static_cast<double>(narrow.Width) / narrow.Height, 1080.0 / 1920.0, 0.01);
}

TEST(Utf8, DecodesEveryLengthAndReplacesBrokenBytes) {
    // One character each of one, two, three and four bytes. For example, C3 A9 gives (0x03 << 6) |
    // 0x29 = 0xE9.
    const std::string text = "A\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x8D\x94"; // A é 中 🍔
    const std::vector<char32_t> expected{U'A', 0xE9, 0x4E2D, 0x1F354};
    EXPECT_EQ(Utf8::Decode(text), expected);
    std::string back;
    for (char32_t point : expected) Utf8::Append(back, point);
    EXPECT_EQ(back, text);

    // A lone continuation byte, a cut sequence, an overlong slash and an encoded surrogate.
    const std::vector<char32_t> broken = Utf8::Decode("\x80" "a" "\xE4\xB8" "\xC0\xAF" "\xED\xA0\x80");
    // How many replacements a broken sequence yields is left open; this check only guards the two
    // indexed reads below.
    ASSERT_GE(broken.size(), 2u);
    EXPECT_EQ(broken[0], 0xFFFDu);
    EXPECT_EQ(broken[1], U'a');
    for (std::size_t i = 2; i < broken.size(); ++i) EXPECT_EQ(broken[i], 0xFFFDu) << i;
}

} // namespace
} // namespace Vedevuz
