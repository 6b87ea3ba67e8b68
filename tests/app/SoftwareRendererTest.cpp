// The headless renderer: plain and textured quads, tint and alpha, belt tiles, fills, rotation,
// scaling, texts with the text cache, font fallback and fitting into their box, and the reports
// of missing files.
#include "AppTestSupport.h"

#include "backend/headless/SoftwareRenderer.h"
#include "backend/render/SdlHandles.h"
#include "backend/render/TextCache.h"
#include "backend/render/TextureCache.h"
#include "engine/core/Log.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace Vedevuz {
namespace {

// SetUp skips the test when either font is absent from these fixed paths. DejaVu holds the Latin
// glyphs and WenQuanYi the Chinese ones, and the fallback test depends on that split.
const std::filesystem::path kLatinFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
const std::filesystem::path kCjkFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

// Expected channels on the 0 to 255 scale. They are ints so that Near can subtract in either
// direction without wrapping.
struct Rgb {
    int R, G, B;
};

::testing::AssertionResult Near(const RgbaImage& image, int x, int y, Rgb expected, int tolerance = 3) {
    const auto p = image.At(x, y);
    // Each channel is compared on its own and the tolerance is inclusive. The default of 3 leaves
    // room for the rounding of a blend: half blue over red is 127.5 in both channels, and 127 or
    // 128 must both pass.
    if (std::abs(p.R - expected.R) <= tolerance && std::abs(p.G - expected.G) <= tolerance &&
        std::abs(p.B - expected.B) <= tolerance)
        return ::testing::AssertionSuccess();
    // The casts make the message show numbers, since a byte-sized channel would be streamed as a
    // character.
    return ::testing::AssertionFailure() << "pixel (" << x << "," << y << ") is (" << int(p.R) << "," << int(p.G) << ","
                                         << int(p.B) << "), expected (" << expected.R << "," << expected.G << ","
                                         << expected.B << ")";
}

// An empty texture name gives a plain quad filled with its tint. Flip, fill, rotation and source
// rectangle keep their defaults, and a test that needs them sets them on the returned item.
DrawItem QuadItem(ScreenRect destination, Color tint, std::string texture = {}) {
    DrawItem item;
    item.Type = DrawItem::Kind::Quad;
    item.Quad.Destination = destination;
    item.Quad.Tint = tint;
    item.Quad.Texture = std::move(texture);
    return item;
}

// The 32 pixel size and the default alignment are the starting point; tests about size, fitting or
// alignment change the returned item. "Main" is the one font name that Resolvers() knows.
DrawItem TextItem(std::string text, ScreenRect box, Color tint = {1, 1, 1, 1}, std::string font = "Main") {
    DrawItem item;
    item.Type = DrawItem::Kind::Text;
    item.Text.Text = std::move(text);
    item.Text.Font = std::move(font);
    item.Text.PixelSize = 32.0f;
    item.Text.Box = box;
    item.Text.Tint = tint;
    return item;
}

// Gives each test its own temporary folder with two small pictures, and builds the resolvers that
// map asset and font names to files. Tests fill a DrawList from List, QuadItem and TextItem, hand
// it to a renderer and probe the Snapshot. Renderers are made in the test bodies, because picture
// size and font list differ and the caches must start empty.
class SoftwareRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip returns from SetUp at once, so the pictures below are not written, and the test
        // body does not run.
        for (const auto& font : {kLatinFont, kCjkFont})
            if (!std::filesystem::exists(font)) GTEST_SKIP() << font << " is missing: run tools/setup.sh";
        // A 2 x 2 picture: red, green / blue, white; and a 2 x 1 belt: black | white.
        WritePicture("Quad.png", 2, 2, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255});
        WritePicture("Belt.png", 2, 1, {0, 0, 0, 255, 255, 255, 255, 255});
    }

    void WritePicture(const std::string& name, int w, int h, std::vector<std::uint8_t> pixels) {
        // Pixels go row by row from the top, four bytes each in RGBA order, so the vector must
        // hold w * h * 4 bytes: 16 for the 2 x 2 picture, 8 for the belt.
        RgbaImage image{w, h, std::move(pixels)};
        std::string error;
        // A fatal failure here leaves only this helper, but googletest also skips the test body
        // when SetUp has failed fatally, so no test draws without its pictures.
        ASSERT_TRUE(WritePng(image, m_Dir.Path() / name, error)) << error;
    }

    // A picture with its alpha (WritePng keeps only the colour, as frames are opaque).
    void WriteRgbaPicture(const std::string& name, int w, int h, std::vector<std::uint8_t> pixels) {
        // SDL does not copy the pixels for such a surface, it points into the vector. The vector
        // is a parameter and outlives the local handle, so the memory is still there when the PNG
        // is saved and the surface freed. The pitch is w * 4 bytes, rows without padding.
        SurfaceHandle surface(SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32));
        ASSERT_TRUE(surface) << SDL_GetError();
        ASSERT_EQ(IMG_SavePNG(surface.get(), (m_Dir.Path() / name).c_str()), 0) << IMG_GetError();
    }

    // The font files are tried in the order given, Latin first by default. Passing a shorter list
    // shows what one font draws alone.
    RenderResolvers Resolvers(std::vector<std::filesystem::path> mainFont = {kLatinFont, kCjkFont}) {
        RenderResolvers resolvers;
        // The folder is copied into the lambda, as the resolvers are used long after this call has
        // returned.
        const auto dir = m_Dir.Path();
        // Strips the asset prefix: "Assets/Game/Quad.png" becomes Quad.png in the temporary
        // folder. A name without the prefix gives an empty path. A file that does not exist still
        // gets its path here; the renderer finds out when it loads it.
        resolvers.Texture = [dir](const std::string& name) {
            const std::string prefix = "Assets/Game/";
            return name.rfind(prefix, 0) == 0 ? dir / name.substr(prefix.size()) : std::filesystem::path();
        };
        // An unknown font gives no files and a message with the name in quotes; the test of
        // missing fonts looks for that quoted name in the log.
        resolvers.Font = [mainFont](const std::string& name) {
            if (name == "Main") return FontFiles{mainFont, {}, {}};
            return FontFiles{{}, "Font '" + name + "': not in the test's list", {}};
        };
        return resolvers;
    }

    // The size is the coordinate space of the items, not that of the picture. It may differ from
    // the renderer's size, and the list is then scaled to fit.
    static DrawList List(int w, int h, Color clear = {0, 0, 0, 1}) {
        DrawList list;
        list.Reset(w, h);
        list.Clear = clear;
        return list;
    }

    Testing::TempDir m_Dir;
};

TEST_F(SoftwareRendererTest, PlainQuadsBlendTheirTintOverTheClearColour) {
    SoftwareRenderer renderer(200, 100, Resolvers());
    // A clear blue of 0.2 is 0.2 * 255 = 51 in the snapshot.
    DrawList list = List(200, 100, {0.0f, 0.0f, 0.2f, 1.0f});
    list.Items.push_back(QuadItem({10, 10, 80, 80}, {1, 0, 0, 1}));
    // Items are drawn in list order. At x = 70 this quad covers the red one, 0.5 * blue + 0.5 *
    // red = (127, 0, 128); at x = 110 it covers the clear colour, 0.5 * 255 + 0.5 * 51 = 153.
    list.Items.push_back(QuadItem({50, 10, 80, 80}, {0, 0, 1, 0.5f})); // half over the red one
    list.Items.push_back(QuadItem({150, 10, 40, 40}, {0, 1, 0, 0}));   // fully transparent
    renderer.Draw(list);
    const RgbaImage image = renderer.Snapshot();
    ASSERT_EQ(image.Width, 200);
    ASSERT_EQ(image.Height, 100);
    EXPECT_TRUE(Near(image, 2, 2, {0, 0, 51}));
    EXPECT_TRUE(Near(image, 30, 50, {255, 0, 0}));
    EXPECT_TRUE(Near(image, 70, 50, {127, 0, 128}));
    EXPECT_TRUE(Near(image, 110, 50, {0, 0, 153}));   // half blue over the clear colour
    EXPECT_TRUE(Near(image, 170, 30, {0, 0, 51}));
}

TEST_F(SoftwareRendererTest, TexturesAreStretchedAndTintedAndFlipped) {
    SoftwareRenderer renderer(200, 100, Resolvers());
    DrawList list = List(200, 100);
    // Two texels over 100 pixels make each one 50 wide. The probes at 25 and 75 sit in the middle
    // of a texel, farthest from the blending between neighbours.
    list.Items.push_back(QuadItem({0, 0, 100, 100}, {1, 1, 1, 1}, "Assets/Game/Quad.png"));
    DrawItem tinted = QuadItem({100, 0, 100, 100}, {1, 1, 0, 1}, "Assets/Game/Quad.png");
    tinted.Quad.FlipX = true;
    list.Items.push_back(tinted);
    renderer.Draw(list);
    const RgbaImage image = renderer.Snapshot();
    EXPECT_TRUE(Near(image, 25, 25, {255, 0, 0}, 8));
    EXPECT_TRUE(Near(image, 75, 25, {0, 255, 0}, 8));
    EXPECT_TRUE(Near(image, 25, 75, {0, 0, 255}, 8));
    EXPECT_TRUE(Near(image, 75, 75, {255, 255, 255}, 8));
    // Mirrored and tinted yellow: green | red on top, white | blue below, blue lost to the tint.
    EXPECT_TRUE(Near(image, 125, 25, {0, 255, 0}, 8));
    EXPECT_TRUE(Near(image, 175, 25, {255, 0, 0}, 8));
    EXPECT_TRUE(Near(image, 125, 75, {255, 255, 0}, 8));
    EXPECT_TRUE(Near(image, 175, 75, {0, 0, 0}, 8));
}

// A screen at half the design size keeps textures at half their size: each shown pixel averages
// the four under it, weighted by their alpha (a transparent black neighbour must not darken an
// opaque red one), and a quad of the shrunk size is copied pixel for pixel. A new scale is taken
// after it held for a while, and the textures are then reloaded at it.
TEST_F(SoftwareRendererTest, TexturesAreKeptAtTheScaleTheyAreShownAt) {
    const std::uint8_t o = 0;   // transparent black
    const std::uint8_t f = 255;
    // Split into 2 x 2 blocks: the upper left has one opaque red pixel and three transparent ones,
    // the lower left is blue, and both right blocks are green. Only the first block can show
    // whether alpha is weighted.
    WriteRgbaPicture("Mixed.png", 4, 4,
                 {f, 0, 0, f, o, o, o, o, 0, f, 0, f, 0, f, 0, f,  //
                  o, o, o, o, o, o, o, o, 0, f, 0, f, 0, f, 0, f,  //
                  0, 0, f, f, 0, 0, f, f, 0, f, 0, f, 0, f, 0, f,  //
                  0, 0, f, f, 0, 0, f, f, 0, f, 0, f, 0, f, 0, f});
    SoftwareRenderer renderer(4, 4, Resolvers());
    // The calls share one renderer on purpose: the count of frames for which a scale has held is
    // carried from one call to the next.
    auto frame = [&](float artScale, float side) {
        DrawList list = List(4, 4, {1, 1, 1, 1});
        list.ArtScale = artScale;
        list.Items.push_back(QuadItem({0, 0, side, side}, {1, 1, 1, 1}, "Assets/Game/Mixed.png"));
        renderer.Draw(list);
        return renderer.Snapshot();
    };
    // Half scale shrinks the 4 x 4 picture to 2 x 2, and a quad of side 2 shows it one to one, so
    // the solid blocks are checked with no tolerance.
    const RgbaImage half = frame(0.5f, 2.0f);
    // The average alpha is a quarter and the weighted colour stays pure red, so green and blue are
    // 0.75 * 255 = 191 and red 255. Without the weighting the colour would be red 64, and the red
    // channel would drop to about 207.
    EXPECT_TRUE(Near(half, 0, 0, {255, 191, 191}, 2)); // a quarter of opaque red over white
    EXPECT_TRUE(Near(half, 1, 0, {0, 255, 0}, 0));
    EXPECT_TRUE(Near(half, 0, 1, {0, 0, 255}, 0));
    EXPECT_TRUE(Near(half, 1, 1, {0, 255, 0}, 0));
    // Outside the 2 x 2 quad the white clear colour remains.
    EXPECT_TRUE(Near(half, 3, 3, {255, 255, 255}, 0));

    // At full scale the shrunk copy still serves (stretched) until the scale has settled.
    for (int i = 1; i < TextureCache::kSettleFrames; ++i) {
        // At full scale pixel (1, 0) is transparent and shows pure white. While the shrunk copy is
        // stretched over it, it is tinted, so a pixel that is not white tells that the reload has
        // not happened yet.
        const RgbaImage waiting = frame(1.0f, 4.0f);
        EXPECT_FALSE(Near(waiting, 1, 0, {255, 255, 255}, 0)) << "frame " << i;
    }
    // The loop ran kSettleFrames - 1 frames at the new scale; this one completes the count and
    // must already show the reloaded texture.
    const RgbaImage full = frame(1.0f, 4.0f);
    EXPECT_TRUE(Near(full, 0, 0, {255, 0, 0}, 0));
    EXPECT_TRUE(Near(full, 1, 0, {255, 255, 255}, 0)); // the transparent pixel shows the clear colour
    EXPECT_TRUE(Near(full, 0, 3, {0, 0, 255}, 0));
    EXPECT_TRUE(Near(full, 3, 0, {0, 255, 0}, 0));
}

TEST_F(SoftwareRendererTest, RepeatedBeltTilesScrollWithTheOffset) {
    SoftwareRenderer renderer(200, 40, Resolvers());
    for (float offset : {0.0f, 0.5f}) {
        DrawList list = List(200, 40, {1, 0, 0, 1});
        DrawItem belt = QuadItem({0, 0, 200, 20}, {1, 1, 1, 1}, "Assets/Game/Belt.png");
        // The rectangle is x, y, width, height in texture units. A width of 2 lays two copies over
        // 200 pixels, so each black or white half is 50 pixels wide. An offset of 0.5 moves the
        // picture by one such stripe and reads up to 2.5, so the texture has to repeat beyond its
        // edge.
        belt.Quad.SourceUV = {offset, 0.0f, 2.0f, 1.0f};
        list.Items.push_back(belt);
        renderer.Draw(list);
        const RgbaImage image = renderer.Snapshot();
        // Unscrolled: black, white, black, white; half a texture on: white, black, white, black.
        const bool whiteFirst = offset > 0.0f;
        for (int stripe = 0; stripe < 4; ++stripe) {
            // Odd stripes are white when unscrolled, and the comparison with whiteFirst inverts
            // that. Stripe 1 is white at offset 0 (true != false) and black at offset 0.5 (true !=
            // true).
            const bool white = (stripe % 2 == 1) != whiteFirst;
            const int x = stripe * 50 + 25;
            EXPECT_TRUE(Near(image, x, 10, white ? Rgb{255, 255, 255} : Rgb{0, 0, 0}, 40)) << "offset " << offset;
        }
        EXPECT_TRUE(Near(image, 100, 30, {255, 0, 0})); // below the belt
    }
}

TEST_F(SoftwareRendererTest, RadialAndLinearFillsShowOnlyTheirShare) {
    SoftwareRenderer renderer(300, 100, Resolvers());
    DrawList list = List(300, 100);
    DrawItem ring = QuadItem({0, 0, 100, 100}, {1, 1, 1, 1});
    ring.Quad.FillMethod = DrawQuad::Fill::Radial360;
    ring.Quad.FillAmount = 0.25f;
    ring.Quad.FillOrigin = 2; // from the top, clockwise: the upper right quarter
    list.Items.push_back(ring);
    DrawItem bar = QuadItem({100, 0, 100, 100}, {0, 1, 0, 1});
    // A share of 0.3 of the 100 pixel width fills x from 100 to 130 from the left, so 115 is green
    // and 145 still black.
    bar.Quad.FillMethod = DrawQuad::Fill::Horizontal;
    bar.Quad.FillAmount = 0.3f;
    list.Items.push_back(bar);
    DrawItem column = QuadItem({200, 0, 100, 100}, {0, 0, 1, 1});
    // The vertical fill grows from the bottom while y counts downwards: 0.3 covers y from 70 to
    // 100, so 85 is blue and 55 black.
    column.Quad.FillMethod = DrawQuad::Fill::Vertical;
    column.Quad.FillAmount = 0.3f;
    list.Items.push_back(column);
    renderer.Draw(list);
    const RgbaImage image = renderer.Snapshot();
    EXPECT_TRUE(Near(image, 75, 25, {255, 255, 255}));
    EXPECT_TRUE(Near(image, 25, 25, {0, 0, 0}));
    EXPECT_TRUE(Near(image, 75, 75, {0, 0, 0}));
    EXPECT_TRUE(Near(image, 25, 75, {0, 0, 0}));
    EXPECT_TRUE(Near(image, 115, 50, {0, 255, 0}));
    EXPECT_TRUE(Near(image, 145, 50, {0, 0, 0}));
    EXPECT_TRUE(Near(image, 250, 85, {0, 0, 255}));
    EXPECT_TRUE(Near(image, 250, 55, {0, 0, 0}));
}

TEST_F(SoftwareRendererTest, RotationTurnsAboutTheCentreAndListsScaleToThePicture) {
    SoftwareRenderer renderer(100, 200, Resolvers());
    DrawList list = List(200, 400); // twice the picture's size: everything halves
    // Halved, the bar is 100 x 20 around (50, 100). After the quarter turn it covers x from 40 to
    // 60 and y from 50 to 150. The probes at x = 10 and x = 90 would be white if it had not
    // turned.
    DrawItem bar = QuadItem({0, 180, 200, 40}, {1, 1, 1, 1});
    bar.Quad.RotationDegrees = 90.0f;
    list.Items.push_back(bar);
    renderer.Draw(list);
    const RgbaImage image = renderer.Snapshot();
    // The bar now stands upright through the centre (50, 100) of the picture.
    EXPECT_TRUE(Near(image, 50, 60, {255, 255, 255}));
    EXPECT_TRUE(Near(image, 50, 140, {255, 255, 255}));
    EXPECT_TRUE(Near(image, 10, 100, {0, 0, 0}));
    EXPECT_TRUE(Near(image, 90, 100, {0, 0, 0}));
}

// Pixels of the picture that differ from black.
int InkCount(const RgbaImage& image) {
    int ink = 0;
    for (int y = 0; y < image.Height; ++y)
        for (int x = 0; x < image.Width; ++x) {
            const auto p = image.At(x, y);
            // The sum of the channels must pass 60, which leaves out the faintest smoothed edges
            // of glyphs. The count means something only on a black clear colour.
            if (p.R + p.G + p.B > 60) ++ink;
        }
    return ink;
}

TEST_F(SoftwareRendererTest, TextsAreRasterisedOnceAndReusedWhileUnchanged) {
    SoftwareRenderer renderer(300, 100, Resolvers());
    // One renderer serves all the calls, so its text cache and counters run on from frame to
    // frame.
    auto frame = [&](Color tint, const std::string& text) {
        DrawList list = List(300, 100);
        list.Items.push_back(TextItem(text, {0, 0, 300, 100}, tint));
        renderer.Draw(list);
        return renderer.Snapshot();
    };
    const RgbaImage first = frame({1, 1, 1, 1}, "Burger 42");
    EXPECT_GT(InkCount(first), 100);
    EXPECT_EQ(renderer.TextStats().Misses, 1);
    EXPECT_EQ(renderer.TextStats().Hits, 0);

    const RgbaImage again = frame({1, 1, 1, 1}, "Burger 42");
    EXPECT_EQ(again.Pixels, first.Pixels);
    EXPECT_EQ(renderer.TextStats().Hits, 1);

    // Alpha alone is applied when drawing: still a hit, but fainter.
    const RgbaImage faded = frame({1, 1, 1, 0.5f}, "Burger 42");
    EXPECT_EQ(renderer.TextStats().Hits, 2);
    // The red channel is enough as the text is white. Its solid parts reach 255, and at half alpha
    // over black about 128.
    auto brightest = [](const RgbaImage& image) {
        int most = 0;
        for (int y = 0; y < image.Height; ++y)
            for (int x = 0; x < image.Width; ++x) most = std::max(most, static_cast<int>(image.At(x, y).R));
        return most;
    };
    EXPECT_EQ(brightest(first), 255);
    EXPECT_NEAR(brightest(faded), 128, 3);

    frame({1, 0, 0, 1}, "Burger 42"); // another colour
    frame({1, 1, 1, 1}, "Burger 43"); // another text
    EXPECT_EQ(renderer.TextStats().Misses, 3);
    // The white "Burger 42", the red one and "Burger 43" are three entries: colour and text are
    // part of what identifies an entry, alpha is not. Two hits in five lookups give the rate
    // below.
    EXPECT_EQ(renderer.TextStats().Entries, 3u);
    EXPECT_DOUBLE_EQ(renderer.TextStats().HitRate(), 2.0 / 5.0);
}

TEST_F(SoftwareRendererTest, TextsTweenedThroughManySizesKeepTheirPixelsWithinTheBudget) {
    SoftwareRenderer renderer(1000, 400, Resolvers());
    // The small score is in each frame; a size of 0 leaves the tweened text out.
    auto frame = [&](float tweenedSize) {
        DrawList list = List(1000, 400);
        list.Items.push_back(TextItem("Score 42", {0, 0, 300, 60}));
        if (tweenedSize > 0.0f) {
            list.Items.push_back(TextItem("Burger 42", {0, 100, 1000, 300}));
            list.Items.back().Text.PixelSize = tweenedSize;
        }
        renderer.Draw(list);
        return renderer.Snapshot();
    };
    const RgbaImage first = frame(150.0f);
    // Taken after one frame, so it counts the score's texture along with the tweened text's. The
    // larger sizes that follow only need more, and the assertion below uses it as a rough size per
    // step.
    const std::size_t oneSize = renderer.TextStats().TextureBytes;
    constexpr int kSizes = 24;
    for (int i = 1; i < kSizes; ++i) frame(150.0f + static_cast<float>(i));
    // Without the budget every size would be kept for two seconds.
    ASSERT_GT(oneSize * kSizes, TextCache::kMaxTextureBytes * 2) << "the tweened text is too small to test the budget";
    // A last frame without the tweened text, so that the budget is measured when only the small
    // score is in use.
    frame(0.0f);
    EXPECT_LE(renderer.TextStats().TextureBytes, TextCache::kMaxTextureBytes);
    EXPECT_LT(renderer.TextStats().Entries, static_cast<std::size_t>(kSizes));
    // The text drawn every frame was never dropped: one miss, then hits.
    EXPECT_EQ(renderer.TextStats().Hits, kSizes);
    // The first size was dropped long ago: it is rasterised again, to the same pixels.
    const long long missesBefore = renderer.TextStats().Misses;
    // The score hits again, so the single new miss belongs to the text at size 150.
    const RgbaImage again = frame(150.0f);
    EXPECT_EQ(renderer.TextStats().Misses, missesBefore + 1);
    EXPECT_EQ(again.Pixels, first.Pixels);
}

TEST_F(SoftwareRendererTest, AFullTextCacheGivesItsOldestEntriesToNewTextsAndDrawsEachTextAsAFreshCacheDoes) {
    constexpr int kPerFrame = 10;
    // Small texts, so that a full cache of them stays within the pixel budget: the entries are
    // given away for the count alone.
    auto small = [](const std::string& text) {
        DrawItem item = TextItem(text, {0, 0, 300, 100});
        item.Text.PixelSize = 16.0f;
        return item;
    };
    auto list = [&](int frame) {
        DrawList drawn = List(300, 100);
        // Frame n draws orders n * 10 to n * 10 + 9, so no text comes back in a later frame and
        // each one is a miss.
        for (int i = 0; i < kPerFrame; ++i) drawn.Items.push_back(small("Order " + std::to_string(frame * kPerFrame + i)));
        return drawn;
    };
    SoftwareRenderer renderer(300, 100, Resolvers());
    // The division rounds down by less than one frame, so the four extra frames overfill the cache
    // by 31 to 40 texts. At least orders 0 to 30 have been evicted by the end.
    const int frames = static_cast<int>(TextCache::kCapacity) / kPerFrame + 4; // past full
    for (int frame = 0; frame < frames; ++frame) renderer.Draw(list(frame));
    ASSERT_LE(renderer.TextStats().TextureBytes, TextCache::kMaxTextureBytes) << "the texts are too large to fill the cache";
    EXPECT_EQ(renderer.TextStats().Entries, TextCache::kCapacity);
    EXPECT_EQ(renderer.TextStats().Misses, frames * kPerFrame);

    // A changed text in a full cache: its entry is a reused one, and only the new text shows.
    auto single = [&](SoftwareRenderer& drawer, const std::string& text) {
        DrawList drawn = List(300, 100);
        drawn.Items.push_back(small(text));
        drawer.Draw(drawn);
        return drawer.Snapshot();
    };
    // The reference: it has drawn few texts and evicts nothing, so a difference in pixels points
    // to a reused entry that kept something of its former text.
    SoftwareRenderer fresh(300, 100, Resolvers());
    // The two scores were not drawn before; orders 0 and 11 are among the evicted ones. All four
    // must miss, and the entry count stays at capacity because each takes the place of an older
    // one.
    for (const std::string text : {"Score 1", "Score 2", "Order 0", "Order 11"}) {
        const long long misses = renderer.TextStats().Misses;
        EXPECT_EQ(single(renderer, text).Pixels, single(fresh, text).Pixels) << text;
        EXPECT_EQ(renderer.TextStats().Misses, misses + 1) << text << " was evicted or never drawn";
        EXPECT_EQ(renderer.TextStats().Entries, TextCache::kCapacity) << text;
    }
    // The most recent texts were kept: a frame of them draws from the cache alone.
    const long long misses = renderer.TextStats().Misses;
    // The four single texts pushed out older entries, not the ten of the last frame, so the miss
    // count must stand still.
    renderer.Draw(list(frames - 1));
    EXPECT_EQ(renderer.TextStats().Misses, misses);
    fresh.Draw(list(frames - 1));
    EXPECT_EQ(renderer.Snapshot().Pixels, fresh.Snapshot().Pixels);
}

TEST_F(SoftwareRendererTest, ATextTweenedThroughManySizesIsDrawnAtEachAsAtItsOnlySize) {
    auto draw = [&](SoftwareRenderer& drawer, int size) {
        DrawList drawn = List(300, 100);
        // Latin and Chinese characters together make each size need both fonts.
        DrawItem item = TextItem("Tip 汉堡", {0, 0, 300, 100});
        item.Text.PixelSize = static_cast<float>(size);
        drawn.Items.push_back(item);
        drawer.Draw(drawn);
        return drawer.Snapshot();
    };
    // More sizes than the font set keeps room for at first, so its tables grow on the way.
    SoftwareRenderer tweened(300, 100, Resolvers());
    std::vector<RgbaImage> pictures;
    // The picture of a size is stored at index size - 8. The largest size compared below is 87,
    // index 79, so the loop must make at least 80 pictures: kSizesKept may not fall below 64
    // unless the list of sizes changes too.
    for (int size = 8; size < 8 + static_cast<int>(FontSet::kSizesKept) + 16; ++size) pictures.push_back(draw(tweened, size));
    for (int size : {8, 30, 71, 87}) {
        // A new renderer for each size has opened the fonts at that size alone, which makes it the
        // reference for the one that went through them all.
        SoftwareRenderer alone(300, 100, Resolvers());
        EXPECT_EQ(pictures[static_cast<std::size_t>(size - 8)].Pixels, draw(alone, size).Pixels) << size;
    }
    // Guards against equal but wrong pictures: a text drawn larger must leave more ink.
    EXPECT_GT(InkCount(pictures.back()), InkCount(pictures.front()));
}

TEST_F(SoftwareRendererTest, TextIsPlacedByItsAlignmentInsideTheBox) {
    SoftwareRenderer renderer(400, 60, Resolvers());
    auto inkColumns = [&](DrawText::Align align) {
        DrawList list = List(400, 60);
        DrawItem item = TextItem("Ab", {0, 0, 400, 60});
        item.Text.Alignment = align;
        list.Items.push_back(item);
        renderer.Draw(list);
        const RgbaImage image = renderer.Snapshot();
        // Columns are scanned from left to right, so first keeps the leftmost inked column and
        // last ends on the rightmost. Both stay -1 when nothing was drawn.
        int first = -1, last = -1;
        for (int x = 0; x < image.Width; ++x)
            for (int y = 0; y < image.Height; ++y)
                if (image.At(x, y).R > 60) {
                    if (first < 0) first = x;
                    last = x;
                }
        return std::pair{first, last};
    };
    const auto left = inkColumns(DrawText::Align::Left);
    const auto centre = inkColumns(DrawText::Align::Center);
    const auto right = inkColumns(DrawText::Align::Right);
    EXPECT_LT(left.first, 10);
    EXPECT_GT(right.second, 390);
    // The middle of the ink may be some pixels off 200, since glyphs carry uneven space on their
    // sides.
    EXPECT_NEAR((centre.first + centre.second) / 2.0, 200.0, 6.0);
}

TEST_F(SoftwareRendererTest, FittedTextsWrapAndShrinkIntoTheirBox) {
    struct Case {
        const char* Text;
        ScreenRect Box;
        bool Overflows; // at its own size, unfitted
    };
    const std::vector<Case> cases = {
        {"If you leave now, this level ends without a reward.", {100, 60, 200, 80}, true},
        {"现在离开的话，本关将直接结束，不会获得奖励。", {100, 60, 200, 80}, true},
        {"Resume", {120, 70, 160, 50}, false},
    };
    struct Ink {
        // An empty rectangle turned inside out: the first inked pixel replaces all four edges
        // through min and max.
        int Left = 1 << 20, Top = 1 << 20, Right = -1, Bottom = -1;
    };
    for (const Case& c : cases) {
        auto draw = [&](bool fit) {
            SoftwareRenderer renderer(400, 200, Resolvers());
            DrawList list = List(400, 200);
            DrawItem item = TextItem(c.Text, c.Box);
            // Only the fitted draw gets a FitSize, the size of its own box. Without it the text
            // keeps one line at 32 pixels, however far it runs past the box.
            if (fit) item.Text.FitSize = {c.Box.w, c.Box.h};
            list.Items.push_back(item);
            renderer.Draw(list);
            const RgbaImage image = renderer.Snapshot();
            Ink ink;
            for (int y = 0; y < image.Height; ++y)
                for (int x = 0; x < image.Width; ++x)
                    if (image.At(x, y).R > 60) {
                        ink = {std::min(ink.Left, x), std::min(ink.Top, y), std::max(ink.Right, x), std::max(ink.Bottom, y)};
                    }
            // The layout is asked for the same item that was drawn, so the ink and the reported
            // lines, size and extent can be checked against each other.
            return std::pair{ink, renderer.FitText(item.Text)};
        };
        const int left = static_cast<int>(c.Box.x);
        const int top = static_cast<int>(c.Box.y);
        const auto [fitted, layout] = draw(true);
        EXPECT_GE(fitted.Left, left) << c.Text;
        EXPECT_GE(fitted.Top, top) << c.Text;
        // Right and Bottom are the last inked pixels, so they must be below the edge itself: a box
        // from 100 with width 200 allows up to 299.
        EXPECT_LT(fitted.Right, left + static_cast<int>(c.Box.w)) << c.Text;
        EXPECT_LT(fitted.Bottom, top + static_cast<int>(c.Box.h)) << c.Text;
        EXPECT_TRUE(layout.Fits) << c.Text;
        EXPECT_LE(layout.Extent.Width, c.Box.w) << c.Text;
        EXPECT_LE(layout.Extent.Height, c.Box.h) << c.Text;

        const auto [unfitted, single] = draw(false);
        EXPECT_EQ(single.Lines.size(), 1u) << c.Text;
        // An unfitted text that is too long spills over the left edge too, so ink left of the box
        // is the sign of overflow. It also confirms that the first two cases really need fitting.
        EXPECT_EQ(unfitted.Left < left, c.Overflows) << c.Text;
        // What overflows is broken over lines and shrunk; what fits stays as it was.
        EXPECT_EQ(layout.Lines.size() > 1, c.Overflows) << c.Text;
        EXPECT_EQ(layout.PixelSize < 32, c.Overflows) << c.Text;
        if (!c.Overflows) {
            // "Resume" fits as it is, so asking for a fit must not move it.
            EXPECT_EQ(fitted.Left, unfitted.Left) << c.Text;
        }
    }
}

TEST_F(SoftwareRendererTest, ChineseTextFallsBackToTheCjkFontInsteadOfEmptyBoxes) {
    const std::string text = "汉堡 漢堡";
    auto draw = [&](std::vector<std::filesystem::path> files) {
        SoftwareRenderer renderer(300, 60, Resolvers(std::move(files)));
        DrawList list = List(300, 60);
        list.Items.push_back(TextItem(text, {0, 0, 300, 60}));
        renderer.Draw(list);
        return renderer.Snapshot();
    };
    // The same text with both fonts, the Chinese one alone and the Latin one alone. The first must
    // resemble the second and differ from the third.
    const RgbaImage withFallback = draw({kLatinFont, kCjkFont});
    const RgbaImage cjkOnly = draw({kCjkFont});
    const RgbaImage latinOnly = draw({kLatinFont});
    // Every glyph came from the CJK font (the space too, which the Latin font has, is as wide).
    EXPECT_GT(InkCount(withFallback), 200);
    EXPECT_NE(withFallback.Pixels, latinOnly.Pixels);
    int differing = 0;
    // Counts bytes, not pixels: 300 x 60 x 4 is 72000, so fewer than 18000 may differ.
    for (std::size_t i = 0; i < cjkOnly.Pixels.size(); ++i)
        if (cjkOnly.Pixels[i] != withFallback.Pixels[i]) ++differing;
    // Only the space between the words may come from the Latin font and shift the second word.
    EXPECT_LT(differing, static_cast<int>(cjkOnly.Pixels.size() / 4));
}

TEST_F(SoftwareRendererTest, ArtAskedForAheadIsLoadedWithoutBeingDrawnAndReadNoMoreWhenShown) {
    std::vector<std::string> errors;
    // Collects the errors logged while the sink lives. The vector is declared first and so
    // outlives the sink that writes to it.
    ScopedLogSink sink([&](LogLevel level, const std::string& message) {
        if (level >= LogLevel::Error) errors.push_back(message);
    });
    SoftwareRenderer renderer(100, 100, Resolvers());
    DrawList ahead = List(100, 100);
    // One texture that exists and one that does not, asked for without a single item in the list.
    ahead.ArtAhead = {"Assets/Game/Quad.png", "Assets/Game/Missing.png"};
    renderer.Draw(ahead);
    EXPECT_EQ(InkCount(renderer.Snapshot()), 0) << "art loaded ahead is not drawn";
    ASSERT_EQ(errors.size(), 1u) << "missing art is reported when it is asked for";
    EXPECT_NE(errors[0].find("'Assets/Game/Missing.png'"), std::string::npos) << errors[0];

    // With its file gone, only the texture loaded ahead can draw the picture.
    std::filesystem::remove(m_Dir.Path() / "Quad.png");
    DrawList shown = List(100, 100);
    shown.Items.push_back(QuadItem({0, 0, 100, 100}, {1, 1, 1, 1}, "Assets/Game/Quad.png"));
    // The green square lies over the red quarter of the picture, so green at (5, 5) can only come
    // from the tint of the missing art. It is also the second request for that file, which must
    // not log a second error.
    shown.Items.push_back(QuadItem({0, 0, 10, 10}, {0, 1, 0, 1}, "Assets/Game/Missing.png"));
    renderer.Draw(shown);
    const RgbaImage image = renderer.Snapshot();
    EXPECT_TRUE(Near(image, 75, 25, {0, 255, 0}, 40)) << "the green quarter of the picture";
    EXPECT_TRUE(Near(image, 25, 75, {0, 0, 255}, 40)) << "the blue quarter of the picture";
    EXPECT_TRUE(Near(image, 5, 5, {0, 255, 0})) << "missing art draws in its tint";
    EXPECT_EQ(errors.size(), 1u) << "a fault is reported once";
}

TEST_F(SoftwareRendererTest, MissingFontsAndTexturesAreReportedOnceByName) {
    std::vector<std::string> errors;
    ScopedLogSink sink([&](LogLevel level, const std::string& message) {
        if (level >= LogLevel::Error) errors.push_back(message);
    });
    SoftwareRenderer renderer(100, 100, Resolvers());
    // Two faults over three frames would give six errors if each draw reported them.
    for (int frame = 0; frame < 3; ++frame) {
        DrawList list = List(100, 100);
        list.Items.push_back(TextItem("hello", {0, 0, 100, 50}, {1, 1, 1, 1}, "NoSuchFont"));
        list.Items.push_back(QuadItem({0, 50, 100, 50}, {0, 1, 0, 1}, "Assets/Game/Missing.png"));
        renderer.Draw(list);
        const RgbaImage image = renderer.Snapshot();
        EXPECT_TRUE(Near(image, 50, 75, {0, 255, 0})); // drawn in its tint
        // The quad fills the lower half, 100 x 50 pixels, and each of them counts as ink. One
        // pixel of text in the upper half would break the equality.
        EXPECT_EQ(InkCount(image), 100 * 50);          // and the text not at all
    }
    // The text comes first in the list, so the font's error is logged before the texture's.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("'NoSuchFont'"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("'Assets/Game/Missing.png'"), std::string::npos) << errors[1];
    EXPECT_NE(errors[1].find("Missing.png"), std::string::npos) << errors[1];
}

TEST_F(SoftwareRendererTest, SamePicturesGiveSamePngBytes) {
    SoftwareRenderer renderer(120, 80, Resolvers());
    DrawList list = List(120, 80, {0.2f, 0.3f, 0.4f, 1});
    DrawItem quad = QuadItem({10, 10, 60, 40}, {1, 0.5f, 0, 0.8f}, "Assets/Game/Quad.png");
    quad.Quad.RotationDegrees = 30.0f;
    list.Items.push_back(quad);
    list.Items.push_back(TextItem("Hi 你好", {0, 40, 120, 40}));
    std::string error;
    renderer.Draw(list);
    ASSERT_TRUE(WritePng(renderer.Snapshot(), m_Dir.Path() / "a.png", error)) << error;
    // The second draw finds its text and texture already loaded by the first, and the bytes must
    // still be the same.
    renderer.Draw(list);
    ASSERT_TRUE(WritePng(renderer.Snapshot(), m_Dir.Path() / "b.png", error)) << error;
    EXPECT_EQ(Testing::ReadFile(m_Dir.Path() / "a.png"), Testing::ReadFile(m_Dir.Path() / "b.png"));
    const auto read = ReadPng(m_Dir.Path() / "a.png", error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->Width, 120);
    EXPECT_EQ(read->Height, 80);
    // The clear colour is 0.2, 0.3 and 0.4 of 255, rounded to 51, 77 and 102. The turned quad
    // reaches no further left than about x = 4, so (2, 2) shows the background.
    EXPECT_TRUE(Near(*read, 2, 2, {51, 77, 102}));
    // An image without pixels is refused, and the error must name the file that was to be written.
    EXPECT_FALSE(WritePng(RgbaImage{}, m_Dir.Path() / "empty.png", error));
    EXPECT_NE(error.find("empty.png"), std::string::npos);
}

} // namespace
} // namespace Vedevuz
