// The render collector: world sorting, camera mapping, materials, UI canvas order, fill and
// canvas-group alpha as they reach the draw list.
#include "engine/fx/ParticleEmitter.h"
#include "engine/render/RenderCollector.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WindowMask.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextComponents.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace Vedevuz {
namespace {

// Builds a child object holding one sprite and hands the renderer back for further setup. The size
// of 100 by 100 pixels makes the sprite one world unit wide and high. The texture path is derived
// from the object's name, so a test can recognise each draw item by that name.
SpriteRenderer& AddSprite(GameObject& parent, const std::string& name, const std::string& layer, int order,
                          Vector3 position = {}) {
    GameObject& object = parent.AddChild(name);
    object.LocalTransform().LocalPosition = position;
    auto& sprite = object.AddComponent<SpriteRenderer>();
    sprite.SetSprite("Assets/Game/Textures/" + name + ".png", {100.0f, 100.0f});
    sprite.SetSortingLayerName(layer);
    sprite.SetSortingOrder(order);
    return sprite;
}

// Flattens the draw list into one string per item, in draw order: a quad gives its texture path, a
// text its characters. Comparing the result with an expected vector checks the order and the
// number of items at once.
std::vector<std::string> Textures(const DrawList& list) {
    std::vector<std::string> out;
    for (const DrawItem& item : list.Items) out.push_back(item.Type == DrawItem::Kind::Quad ? item.Quad.Texture : item.Text.Text);
    return out;
}

// Must build the same path as AddSprite, or the comparisons by texture stop matching.
std::string Tex(const std::string& name) { return "Assets/Game/Textures/" + name + ".png"; }

// The tolerance is a thousandth of a pixel, enough for float rounding in the camera and canvas
// mapping. EXPECT rather than ASSERT lets one failure report every side that is off.
void ExpectRect(const ScreenRect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 1e-3f);
    EXPECT_NEAR(r.y, y, 1e-3f);
    EXPECT_NEAR(r.w, w, 1e-3f);
    EXPECT_NEAR(r.h, h, 1e-3f);
}

// The sprites are added out of draw order, so the expected list comes from sorting alone. "UiLow"
// has the lowest order, -5, yet comes last because its layer is compared first. The two sprites of
// order 1 keep their depth-first order in the tree, even though one sits a level deeper inside
// "Group".
TEST(RenderCollectorTest, WorldSortsByLayerThenOrderThenTreeOrder) {
    GameObject root("Root");
    AddSprite(root, "UiLow", "UI", -5);
    AddSprite(root, "DefaultHigh", "Default", 3);
    GameObject& group = root.AddChild("Group");
    AddSprite(group, "DefaultTieFirst", "Default", 1);
    AddSprite(root, "DefaultTieSecond", "Default", 1);
    AddSprite(root, "DefaultLow", "Default", -2);

    DrawList list;
    // With no camera passed, the collector falls back to a default view, which the later tests use
    // as 100 pixels per unit centred on a 1080 x 1920 screen.
    RenderCollector().Collect(root, nullptr, 1080, 1920, list);
    EXPECT_EQ(Textures(list), (std::vector<std::string>{Tex("DefaultLow"), Tex("DefaultTieFirst"), Tex("DefaultTieSecond"),
                                                        Tex("DefaultHigh"), Tex("UiLow")}));
}

// The vector lists the layers from back to front. "Unknown" has order 1 on a layer that is not
// listed, so it lands just after "Plain" with order 0 and still before "Front". Sorting unlisted
// layers first or last would put it at one end of the list instead.
TEST(RenderCollectorTest, ConfiguredLayersAndUnknownLayerSortAsDefault) {
    GameObject root("Root");
    AddSprite(root, "Front", "Front", 0);
    AddSprite(root, "Unknown", "NoSuchLayer", 1);
    AddSprite(root, "Back", "Back", 0);
    AddSprite(root, "Plain", "Default", 0);
    DrawList list;
    RenderCollector(SortingLayers({"Back", "Default", "Front"})).Collect(root, nullptr, 1080, 1920, list);
    EXPECT_EQ(Textures(list), (std::vector<std::string>{Tex("Back"), Tex("Plain"), Tex("Unknown"), Tex("Front")}));
}

TEST(RenderCollectorTest, InactiveObjectsDisabledRenderersAndEmptySpritesDrawNothing) {
    GameObject root("Root");
    AddSprite(root, "Shown", "Default", 0);
    GameObject& hidden = root.AddChild("Hidden");
    AddSprite(hidden, "UnderHidden", "Default", 0);
    // Only the parent is switched off. "UnderHidden" stays active and enabled itself, so it
    // vanishes only if the walk skips the whole subtree.
    hidden.SetActive(false);
    AddSprite(root, "Disabled", "Default", 0).SetEnabled(false);
    AddSprite(root, "NoSprite", "Default", 0).SetSprite("");
    DrawList list;
    RenderCollector().Collect(root, nullptr, 1080, 1920, list);
    EXPECT_EQ(Textures(list), (std::vector<std::string>{Tex("Shown")}));
}

// The camera keeps its half-height of 9.6 units over the screen height on every aspect.
TEST(RenderCollectorTest, CameraMapsWorldUnitsOnDesignAndTallScreens) {
    GameObject root("Root");
    GameObject& cameraObject = root.AddChild("Main Camera");
    cameraObject.LocalTransform().LocalPosition = {0.0f, 0.0f, -10.0f};
    auto& camera = cameraObject.AddComponent<Camera>();
    AddSprite(root, "Item", "Default", 0, {1.0f, 2.0f, 0.0f});

    DrawList design;
    // 1920 pixels over 19.2 units is 100 pixels per unit. The item's centre at (1, 2) maps to 540
    // + 100 = 640 and 960 - 200 = 760, as screen y grows downwards. Half the 100-pixel sprite is
    // then taken off to get the top left corner, (590, 710).
    RenderCollector().Collect(root, nullptr, 1080, 1920, design);
    ASSERT_EQ(design.Items.size(), 1u);
    ExpectRect(design.Items[0].Quad.Destination, 590.0f, 710.0f, 100.0f, 100.0f);

    DrawList tall;
    RenderCollector().Collect(root, &camera, 1080, 2340, tall);
    // The full height of 19.2 units now spans 2340 pixels, so a unit is 121.875 pixels. The left
    // edge lies at 1 - 0.5 = 0.5 units right of the centre and the top edge at 2 + 0.5 = 2.5 units
    // above it.
    const float ppu = 2340.0f / 19.2f;
    ExpectRect(tall.Items[0].Quad.Destination, 540.0f + ppu * 0.5f, 1170.0f - ppu * 2.5f, ppu, ppu);
    const CameraMapping mapping = CameraMapping::For(&camera, 1080, 2340);
    // The height in units is fixed, so a taller screen shows less width: 1080 / 121.875 is about
    // 8.86 units, against 10.8 on the 1080 x 1920 screen.
    EXPECT_NEAR(mapping.VisibleWorldWidth(), 1080.0f / ppu, 1e-4f);

    // Moving the camera moves the view.
    cameraObject.LocalTransform().LocalPosition = {1.0f, 2.0f, -10.0f};
    DrawList moved;
    RenderCollector().Collect(root, &camera, 1080, 1920, moved);
    // The camera now sits on the item, so the sprite is centred on the screen: 540 - 50 and 960 -
    // 50.
    ExpectRect(moved.Items[0].Quad.Destination, 490.0f, 910.0f, 100.0f, 100.0f);
}

// The parent's scale, rotation and position must combine with the child's own. The size of 0.5 x
// 0.25 units doubles to 1 x 0.5, which is 100 x 50 pixels. The destination is the box before
// rotation, placed around the sprite's centre, with the angle given separately.
TEST(RenderCollectorTest, SpriteSizeScaleRotationFlipAndPivot) {
    GameObject root("Root");
    GameObject& parent = root.AddChild("Parent");
    parent.LocalTransform().LocalScale = {2.0f, 2.0f, 1.0f};
    parent.LocalTransform().LocalRotation = Quaternion::FromEulerZ(90.0f);
    SpriteRenderer& sprite = AddSprite(parent, "Child", "Default", 0, {1.0f, 0.0f, 0.0f});
    sprite.SetSize({0.5f, 0.25f});
    // A negative scale becomes a flip flag, so the expected width stays positive.
    sprite.Owner().LocalTransform().LocalScale = {-1.0f, 1.0f, 1.0f};

    DrawList list;
    RenderCollector().Collect(root, nullptr, 1080, 1920, list);
    // at() throws on an empty list, so a missing item fails the test instead of reading out of
    // bounds.
    const DrawQuad& quad = list.Items.at(0).Quad;
    // (1, 0) scaled by 2 and turned 90° lands at world (0, 2).
    ExpectRect(quad.Destination, 540.0f - 50.0f, 760.0f - 25.0f, 100.0f, 50.0f);
    // The sign turns over because world y points up and screen y down: +90 degrees in the world is
    // -90 on the screen.
    EXPECT_NEAR(quad.RotationDegrees, -90.0f, 1e-3f);
    EXPECT_TRUE(quad.FlipX);
    EXPECT_FALSE(quad.FlipY);

    // A bottom pivot puts the object's position at the sprite's bottom edge.
    GameObject root2("Root");
    SpriteRenderer& bottom = AddSprite(root2, "Bottom", "Default", 0);
    bottom.SetPivot({0.5f, 0.0f});
    DrawList list2;
    RenderCollector().Collect(root2, nullptr, 1080, 1920, list2);
    // The object is at the screen centre, y = 960, and that is now the bottom edge, so the top is
    // at 960 - 100 = 860. The horizontal pivot of 0.5 still centres it: 540 - 50 = 490.
    ExpectRect(list2.Items.at(0).Quad.Destination, 490.0f, 860.0f, 100.0f, 100.0f);
}

TEST(RenderCollectorTest, UnknownSpriteSizeComesFromTheLookupElseOneUnit) {
    GameObject root("Root");
    // Setting the sprite again without a size drops the 100 x 100 that AddSprite gave, which is
    // what makes the collector ask the lookup.
    AddSprite(root, "Known", "Default", 0).SetSprite(Tex("Known"));
    AddSprite(root, "Unknown", "Default", 1).SetSprite(Tex("Unknown"));
    RenderCollector collector;
    collector.SetTextureSizeLookup([](const std::string& texture) {
        // A zero size is the lookup's answer for a texture it does not know, and the collector
        // then falls back to one unit.
        return texture == Tex("Known") ? Vector2{300.0f, 50.0f} : Vector2{};
    });
    DrawList list;
    collector.Collect(root, nullptr, 1080, 1920, list);
    // 300 x 50 pixels make 3 x 0.5 units, drawn at 100 pixels per unit: 540 - 150 = 390 and 960 -
    // 25 = 935.
    ExpectRect(list.Items.at(0).Quad.Destination, 390.0f, 935.0f, 300.0f, 50.0f);
    ExpectRect(list.Items.at(1).Quad.Destination, 490.0f, 910.0f, 100.0f, 100.0f);
}

TEST(RenderCollectorTest, MaterialGivesTextureOffsetScaleAndTint) {
    GameObject root("Root");
    SpriteRenderer& belt = AddSprite(root, "Belt", "Default", 0);
    belt.SetColor({1.0f, 0.5f, 1.0f, 1.0f});
    auto material = std::make_shared<Material>();
    material->SetMainTexture(Tex("BeltTexture"));
    material->SetTextureOffset({0.25f, 0.5f});
    material->SetTextureScale({3.0f, 1.0f});
    material->SetColor({0.5f, 1.0f, 1.0f, 0.5f});
    belt.SetSharedMaterial(material);

    DrawList list;
    RenderCollector().Collect(root, nullptr, 1080, 1920, list);
    const DrawQuad& quad = list.Items.at(0).Quad;
    // The material's main texture takes the place of the sprite's own.
    EXPECT_EQ(quad.Texture, Tex("BeltTexture"));
    EXPECT_FLOAT_EQ(quad.SourceUV.x, 0.25f);
    // The vertical offset of 0.5 comes out as -0.5 at a vertical scale of 1, while the horizontal
    // offset passes through unchanged.
    EXPECT_FLOAT_EQ(quad.SourceUV.y, -0.5f);
    EXPECT_FLOAT_EQ(quad.SourceUV.w, 3.0f);
    // The tint is the sprite colour times the material colour, channel by channel: 1 x 0.5, 0.5 x
    // 1, 1 x 1 and 1 x 0.5. The products are exact in float, so plain equality holds.
    EXPECT_EQ(quad.Tint, (Color{0.5f, 0.5f, 1.0f, 0.5f}));

    // The shared material is seen by every holder; an instance only by its own renderer.
    SpriteRenderer& other = AddSprite(root, "Other", "Default", 1);
    other.SetSharedMaterial(material);
    // Asking for the instance gives the belt a material of its own, and its SharedMaterial()
    // returns that one from then on. "Other" must still see the offset of 0.25, or editing one
    // renderer would change every holder.
    belt.MaterialInstance().SetTextureOffset({0.75f, 0.0f});
    EXPECT_EQ(other.SharedMaterial()->TextureOffset(), (Vector2{0.25f, 0.5f}));
    EXPECT_EQ(belt.SharedMaterial()->TextureOffset(), (Vector2{0.75f, 0.0f}));
}

TEST(RenderCollectorTest, TextMeshSortsWithSpritesAtItsAnchor) {
    GameObject root("Root");
    AddSprite(root, "Board", "Default", 2);
    GameObject& label = root.AddChild("Label");
    label.LocalTransform().LocalPosition = {-1.0f, 0.0f, 0.0f};
    auto& text = label.AddComponent<TextMesh>("+120");
    text.SetFontName("ARLRDBD");
    text.SetFontSize(50.0f);
    // Order 5 against the board's 2 puts the text second, which shows that texts and sprites are
    // sorted in one list.
    text.SetSortingOrder(5);
    text.SetAlignment(TextAlignment::Left);

    DrawList list;
    RenderCollector().Collect(root, nullptr, 1080, 1920, list);
    ASSERT_EQ(list.Items.size(), 2u);
    const DrawText& drawn = list.Items[1].Text;
    EXPECT_EQ(drawn.Text, "+120");
    EXPECT_EQ(drawn.Font, "ARLRDBD");
    EXPECT_FLOAT_EQ(drawn.PixelSize, 50.0f);
    // The anchor at x = -1 maps to 540 - 100 = 440.
    EXPECT_FLOAT_EQ(drawn.Box.x, 440.0f); // left edge at the anchor
    EXPECT_EQ(drawn.Alignment, DrawText::Align::Left);
    EXPECT_EQ(drawn.FitSize, (Vector2{0.0f, 0.0f})); // a world text is not fitted
    EXPECT_EQ(list.Items[1].Source, &label);
}

// A root canvas at order 10 and one at order -1, a nested canvas overriding to order 5.
TEST(RenderCollectorTest, CanvasesDrawAfterTheWorldInSortingOrderAndTreeOrderWithin) {
    GameObject root("Root");
    // The highest order in the scene on the "UI" layer, yet it is still drawn before the canvas at
    // order -1, because world and canvases are not sorted against each other.
    AddSprite(root, "WorldTop", "UI", 1000);
    GameObject& high = root.AddChild("HighCanvas");
    high.AddComponent<Canvas>().SetSortingOrder(10);
    GameObject& highImage = high.AddChild("A");
    highImage.AddComponent<Image>().SetSprite(Tex("A"));
    GameObject& nested = high.AddChild("Nested");
    auto& nestedCanvas = nested.AddComponent<Canvas>();
    // Overriding lifts the nested canvas out of its parent and sorts it among the root canvases:
    // -1, 5, 10. Its image "N" therefore comes before "A", which belongs to the parent.
    nestedCanvas.SetOverrideSorting(true);
    nestedCanvas.SetSortingOrder(5);
    nested.AddChild("N").AddComponent<Image>().SetSprite(Tex("N"));
    high.AddChild("B").AddComponent<Image>().SetSprite(Tex("B"));
    GameObject& low = root.AddChild("LowCanvas");
    low.AddComponent<Canvas>().SetSortingOrder(-1);
    low.AddChild("L").AddComponent<Image>().SetSprite(Tex("L"));
    GameObject& inlineCanvas = high.AddChild("Inline");
    inlineCanvas.AddComponent<Canvas>().SetSortingOrder(-100); // no override: drawn with its parent
    inlineCanvas.AddChild("I").AddComponent<Image>().SetSprite(Tex("I"));

    DrawList list;
    RenderCollector().Collect(root, nullptr, 1080, 1920, list);
    EXPECT_EQ(Textures(list), (std::vector<std::string>{Tex("WorldTop"), Tex("L"), Tex("N"), Tex("A"), Tex("B"), Tex("I")}));

    nestedCanvas.SetSortingOrder(20);
    // The same list is passed again without being cleared here. Six names are expected, not
    // twelve, so Collect must start the list afresh.
    RenderCollector().Collect(root, nullptr, 1080, 1920, list);
    EXPECT_EQ(Textures(list), (std::vector<std::string>{Tex("WorldTop"), Tex("L"), Tex("A"), Tex("B"), Tex("I"), Tex("N")}));
}

TEST(RenderCollectorTest, ImagesCarryRectFillAndCanvasGroupAlpha) {
    GameObject root("Root");
    GameObject& canvas = root.AddChild("Canvas");
    canvas.AddComponent<Canvas>();
    canvas.AddComponent<CanvasScaler>();
    canvas.AddComponent<CanvasGroup>().SetAlpha(0.5f);
    GameObject& panel = canvas.AddChild("Panel");
    panel.AddComponent<CanvasGroup>().SetAlpha(0.5f);
    GameObject& ring = panel.AddChild("Image_Countdown");
    auto& rect = ring.AddComponent<RectTransform>();
    rect.SetSizeDelta({200.0f, 100.0f});
    rect.SetAnchoredPosition({100.0f, -50.0f});
    auto& image = ring.AddComponent<Image>();
    image.SetColor({1.0f, 1.0f, 1.0f, 0.8f});
    image.SetType(ImageType::Filled);
    image.SetFillMethod(FillMethod::Radial360);
    image.SetFillOrigin(2);
    // Counterclockwise filling reaches the draw list as FillFromEnd, and so does origin 1 of the
    // horizontal bar below.
    image.SetFillClockwise(false);
    image.SetFillAmount(0.25f);
    GameObject& bar = panel.AddChild("Bar");
    auto& barImage = bar.AddComponent<Image>();
    barImage.SetType(ImageType::Filled);
    barImage.SetFillMethod(FillMethod::Horizontal);
    barImage.SetFillOrigin(1);
    barImage.SetFillAmount(3.0f); // kept within 0..1
    panel.AddChild("Plain").AddComponent<Image>().SetFillAmount(0.1f); // simple: no fill
    // An alpha of 0 makes the product of all groups 0, and the collector drops the image instead
    // of emitting an invisible quad.
    GameObject& invisible = panel.AddChild("Invisible");
    invisible.AddComponent<CanvasGroup>().SetAlpha(0.0f);
    invisible.AddComponent<Image>();

    DrawList list;
    RenderCollector().Collect(root, nullptr, 1080, 1920, list);
    ASSERT_EQ(list.Items.size(), 3u) << "the fully transparent image is left out";
    const DrawQuad& quad = list.Items[0].Quad;
    // The canvas scale is 1 here. The centre is 540 + 100 = 640 and 960 + 50 = 1010, since an
    // anchored y of -50 goes down. Taking off half of 200 x 100 gives (540, 960).
    ExpectRect(quad.Destination, 540.0f, 960.0f, 200.0f, 100.0f);
    EXPECT_EQ(quad.FillMethod, DrawQuad::Fill::Radial360);
    EXPECT_FLOAT_EQ(quad.FillAmount, 0.25f);
    EXPECT_TRUE(quad.FillFromEnd);
    EXPECT_EQ(quad.FillOrigin, 2);
    // The groups on the canvas and the panel multiply: 0.5 x 0.5 = 0.25, on top of the image's own
    // 0.8.
    EXPECT_FLOAT_EQ(quad.Tint.a, 0.8f * 0.25f);
    EXPECT_EQ(list.Items[1].Quad.FillMethod, DrawQuad::Fill::Horizontal);
    EXPECT_FLOAT_EQ(list.Items[1].Quad.FillAmount, 1.0f);
    EXPECT_TRUE(list.Items[1].Quad.FillFromEnd);
    EXPECT_EQ(list.Items[2].Quad.FillMethod, DrawQuad::Fill::None);
}

TEST(RenderCollectorTest, UITextsScaleWithTheCanvasAndLoseRichMarkup) {
    GameObject root("Root");
    GameObject& canvas = root.AddChild("Canvas");
    canvas.AddComponent<Canvas>();
    canvas.AddComponent<CanvasScaler>().MatchWidthOrHeight = 1.0f;
    GameObject& label = canvas.AddChild("Text");
    label.AddComponent<RectTransform>().SetSizeDelta({400.0f, 80.0f});
    // Complete tags are removed, but the "<b" after the "a" has no closing bracket of its own and
    // must stay as text.
    auto& text = label.AddComponent<RichUIText>("<color=#ff0000>x</color>3 <b>a<b</b>");
    text.SetFontSize(40.0f);
    canvas.AddChild("Empty").AddComponent<UIText>(); // no text: nothing drawn

    DrawList list;
    RenderCollector().Collect(root, nullptr, 540, 960, list); // half the reference: scale 0.5
    ASSERT_EQ(list.Items.size(), 1u);
    const DrawText& drawn = list.Items[0].Text;
    EXPECT_EQ(drawn.Text, "x3 a<b");
    // The font size of 40 is halved with the canvas. The box shrinks to 200 x 40 and is centred on
    // (270, 480), which puts its corner at (170, 460).
    EXPECT_FLOAT_EQ(drawn.PixelSize, 20.0f);
    ExpectRect(drawn.Box, 170.0f, 460.0f, 200.0f, 40.0f);
    // The text fits its rect, sized in reference pixels whatever the screen.
    EXPECT_EQ(drawn.FitSize, (Vector2{400.0f, 80.0f}));
    EXPECT_EQ(list.Items[0].Source, &label);
}

TEST(RenderCollectorTest, ParticlesDrawAsQuadsInTheWorld) {
    GameObject root("Root");
    GameObject& fx = root.AddChild("P_Burger_Complete");
    fx.LocalTransform().LocalPosition = {2.0f, 0.0f, 0.0f};
    auto& emitter = fx.AddComponent<ParticleEmitter>();
    emitter.SetTexture(Tex("Star"));
    // With automatic play off, only the explicit Emit(2) creates particles, so the count is exact.
    emitter.SetPlayOnAwake(false);
    // Without speed both particles stay at the emitter, so their rectangle is known: centre 540 +
    // 200 = 740 and 960, size 0.5 units or 50 pixels.
    emitter.SetStartSpeed({0.0f, 0.0f});
    emitter.SetStartSize({0.5f, 0.5f});
    emitter.SetSortingOrder(-1);
    emitter.Emit(2);
    AddSprite(root, "Plate", "Default", 0);

    DrawList list;
    RenderCollector().Collect(root, nullptr, 1080, 1920, list);
    ASSERT_EQ(list.Items.size(), 3u);
    EXPECT_EQ(list.Items[0].Quad.Texture, Tex("Star"));
    ExpectRect(list.Items[0].Quad.Destination, 715.0f, 935.0f, 50.0f, 50.0f);
    // Items 0 and 1 are the particles. Their order of -1 puts them before the plate at 0, although
    // both use the same sorting as sprites.
    EXPECT_EQ(list.Items[2].Quad.Texture, Tex("Plate"));
}

// A window-mask image dims everything but its window: four bands around the window (clipped to
// the image) and four mirrored corner pieces inside it; no window dims the whole image.
TEST(RenderCollectorTest, AWindowMaskDimsAllButItsRoundedWindow) {
    struct Case {
        const char* Name;
        Vector4 Origin;                   // image units from its centre, y up
        float Left, Top, Right, Bottom;   // the window expected on a 540 x 960 screen
    };
    // The vector holds the window's centre and then its size, and the canvas halves both. For
    // {-100, 300, 200, 100} the centre is 270 - 50 = 220 and 480 - 150 = 330, and the size 100 x
    // 50, giving 170 to 270 and 305 to 355. In the third case the window spans -130 to 70 and -120
    // to 80, and clipping raises the negative edges to 0.
    const Case cases[] = {
        {"a window in the middle", {0, 0, 400, 200}, 170, 430, 370, 530},
        {"a window above the centre", {-100, 300, 200, 100}, 170, 305, 270, 355},
        {"a window past the top left is clipped", {-600, 1000, 400, 400}, 0, 0, 70, 80},
        {"a window leaving the left edge", {-500, 0, 200, 200}, 0, 430, 70, 530},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        GameObject root("Root");
        GameObject& canvas = root.AddChild("Canvas");
        canvas.AddComponent<Canvas>();
        canvas.AddComponent<CanvasScaler>();
        GameObject& mask = canvas.AddChild("Image_Mask");
        mask.AddComponent<RectTransform>().SetSizeDelta({1080.0f, 1920.0f});
        auto& image = mask.AddComponent<Image>();
        image.SetSprite("Assets/Game/UI/Corner.png");
        image.SetColor({0.0f, 0.0f, 0.0f, 0.6f});
        auto material = std::make_shared<Material>();
        material->SetShader(WindowMask::kShader);
        material->SetVector(WindowMask::kOriginProperty, c.Origin);
        image.SetMaterial(material);

        DrawList list;
        RenderCollector().Collect(root, nullptr, 540, 960, list);
        float dimmed = 0.0f;
        int corners = 0;
        for (const DrawItem& item : list.Items) {
            const ScreenRect& r = item.Quad.Destination;
            EXPECT_FLOAT_EQ(item.Quad.Tint.a, 0.6f);
            EXPECT_GE(r.x, -0.01f);
            EXPECT_GE(r.y, -0.01f);
            EXPECT_LE(r.x + r.w, 540.01f);
            EXPECT_LE(r.y + r.h, 960.01f);
            // The texture tells the pieces apart: the bands are plain colour without one, while
            // the corners use the image's sprite.
            if (item.Quad.Texture.empty()) {
                dimmed += r.w * r.h;
                // No band reaches into the window.
                const float overlapW = std::min(r.x + r.w, c.Right) - std::max(r.x, c.Left);
                // A window and a band overlap only if both the shared width and the shared height
                // are positive, so a band that merely touches the window passes.
                const float overlapH = std::min(r.y + r.h, c.Bottom) - std::max(r.y, c.Top);
                EXPECT_FALSE(overlapW > 0.01f && overlapH > 0.01f);
            } else {
                ++corners;
                EXPECT_GE(r.x, c.Left - 0.01f);
                EXPECT_LE(r.x + r.w, c.Right + 0.01f);
            }
        }
        const float window = (c.Right - c.Left) * (c.Bottom - c.Top);
        // In the first case the window is 200 x 100, leaving 518400 - 20000 = 498400 square
        // pixels. The area alone could match with a misplaced band, so it counts only together
        // with the overlap and screen checks above.
        EXPECT_NEAR(dimmed, 540.0f * 960.0f - window, 1.0f) << "the bands cover the rest of the screen";
        // A clipped window still gets all four corners, fitted into what is left of it.
        EXPECT_EQ(corners, window > 0.0f ? 4 : 0);
    }
    // No window: the whole image, once.
    GameObject root("Root");
    GameObject& canvas = root.AddChild("Canvas");
    canvas.AddComponent<Canvas>();
    GameObject& mask = canvas.AddChild("Image_Mask");
    mask.AddComponent<RectTransform>().SetSizeDelta({1080.0f, 1920.0f});
    auto material = std::make_shared<Material>();
    // The shader is set but the origin vector is not, which is the case of a mask without a
    // window.
    material->SetShader(WindowMask::kShader);
    mask.AddComponent<Image>().SetMaterial(material);
    DrawList list;
    RenderCollector().Collect(root, nullptr, 1080, 1920, list);
    ASSERT_EQ(list.Items.size(), 1u);
    ExpectRect(list.Items[0].Quad.Destination, 0.0f, 0.0f, 1080.0f, 1920.0f);
}

} // namespace
} // namespace Vedevuz
