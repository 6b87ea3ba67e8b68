// Prefab readers of the UI components: canvases, rect transforms, images, texts and controls.
#include "engine/prefab/BuiltinParsers.h"

#include "engine/objects/Camera.h"
#include "engine/render/Material.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextComponents.h"
#include "engine/ui/Toggle.h"

namespace Vedevuz::BuiltinParsers {

namespace {

// Turns the JSON object of each UI component in a prefab into a component object. RegisterUI
// enters one reader per type name in the registry. A reader creates its component, pulls the
// values through the PrefabFields getters, which check kind and range and throw PrefabError, and
// hands the component back as a unique_ptr. The Parse functions give PrefabFields::Enum its values
// and answer nullopt for a name they don't know, which Enum turns into an error. The readers don't
// call Finish on the fields they are given; only the nested material object of an image is
// finished here.
std::optional<ImageType> ParseImageType(std::string_view name) {
    if (name == "Simple") return ImageType::Simple;
    if (name == "Sliced") return ImageType::Sliced;
    if (name == "Filled") return ImageType::Filled;
    return std::nullopt;
}

// The match is exact, so "horizontal" gives nullopt and Enum fails with: unknown value
// "horizontal".
std::optional<FillMethod> ParseFillMethod(std::string_view name) {
    if (name == "Horizontal") return FillMethod::Horizontal;
    if (name == "Vertical") return FillMethod::Vertical;
    if (name == "Radial360") return FillMethod::Radial360;
    return std::nullopt;
}

std::optional<SliderDirection> ParseSliderDirection(std::string_view name) {
    if (name == "LeftToRight") return SliderDirection::LeftToRight;
    if (name == "RightToLeft") return SliderDirection::RightToLeft;
    if (name == "BottomToTop") return SliderDirection::BottomToTop;
    if (name == "TopToBottom") return SliderDirection::TopToBottom;
    return std::nullopt;
}

// Also writes to node: the anchored position goes into the x and y of the node's own transform,
// not into the component, and z is left alone. The other readers here ignore their node.
std::unique_ptr<Component> ReadRectTransform(PrefabFields& fields, GameObject& node) {
    auto rect = std::make_unique<RectTransform>();
    rect->SetAnchorMin(fields.Vec2("anchorMin", {0.5f, 0.5f}));
    rect->SetAnchorMax(fields.Vec2("anchorMax", {0.5f, 0.5f}));
    // Vec2 takes no limits, so the 0..1 range is checked here, on the values just stored. Both
    // ends are allowed.
    auto within01 = [](Vector2 v) { return v.x >= 0.0f && v.x <= 1.0f && v.y >= 0.0f && v.y <= 1.0f; };
    if (!within01(rect->AnchorMin())) fields.Fail("anchorMin", "anchors must be within 0..1");
    if (!within01(rect->AnchorMax())) fields.Fail("anchorMax", "anchors must be within 0..1");
    // Each axis is compared by itself: min (0.2, 0.8) with max (0.5, 0.5) fails on y although x is
    // in order. Equal anchors pass, as the defaults do. A prefab that gives just anchorMin [0.6,
    // 0.6] fails too, because anchorMax then stays at 0.5.
    if (rect->AnchorMin().x > rect->AnchorMax().x || rect->AnchorMin().y > rect->AnchorMax().y)
        fields.Fail("anchorMax", "must not be below anchorMin");
    rect->SetPivot(fields.Vec2("pivot", {0.5f, 0.5f}));
    rect->SetSizeDelta(fields.Vec2("sizeDelta", {100.0f, 100.0f}));
    // The test for the key matters: without it, an absent key would overwrite the position the
    // node already has with the empty fallback.
    if (fields.Has("anchoredPosition")) {
        // The anchored position is the object's local position.
        const Vector2 at = fields.Vec2("anchoredPosition", {});
        node.LocalTransform().LocalPosition.x = at.x;
        node.LocalTransform().LocalPosition.y = at.y;
    }
    return rect;
}

std::unique_ptr<Component> ReadCanvas(PrefabFields& fields, GameObject&) {
    auto canvas = std::make_unique<Canvas>();
    canvas->SetEnabled(fields.Bool("enabled", true));
    canvas->SetSortingOrder(fields.Int("sortingOrder", 0, -1000000000, 1000000000));
    canvas->SetOverrideSorting(fields.Bool("overrideSorting", false));
    return canvas;
}

std::unique_ptr<Component> ReadCanvasScaler(PrefabFields& fields, GameObject&) {
    auto scaler = std::make_unique<CanvasScaler>();
    const Vector2 reference = fields.Vec2("referenceResolution", {1080.0f, 1920.0f});
    // Zero is refused along with negative sizes, on either side.
    if (reference.x <= 0.0f || reference.y <= 0.0f) fields.Fail("referenceResolution", "must be above 0");
    scaler->ReferenceWidth = reference.x;
    scaler->ReferenceHeight = reference.y;
    // The key is "match", shorter than the member it fills. The longer name in a prefab would stay
    // unread and be reported by Finish.
    scaler->MatchWidthOrHeight = fields.Float("match", 0.0f, 0.0f, 1.0f);
    return scaler;
}

// Reads no "enabled", unlike ReadCanvas, so that key in a canvas group stays unread and Finish
// reports it.
std::unique_ptr<Component> ReadCanvasGroup(PrefabFields& fields, GameObject&) {
    auto group = std::make_unique<CanvasGroup>();
    group->SetAlpha(fields.Float("alpha", 1.0f, 0.0f, 1.0f));
    group->SetInteractable(fields.Bool("interactable", true));
    group->SetBlocksRaycasts(fields.Bool("blocksRaycasts", true));
    group->SetIgnoreParentGroups(fields.Bool("ignoreParentGroups", false));
    return group;
}

std::unique_ptr<Component> ReadGraphicRaycaster(PrefabFields& fields, GameObject&) {
    auto raycaster = std::make_unique<GraphicRaycaster>();
    raycaster->SetEnabled(fields.Bool("enabled", true));
    return raycaster;
}

std::unique_ptr<Component> ReadImage(PrefabFields& fields, GameObject&) {
    auto image = std::make_unique<Image>();
    image->SetEnabled(fields.Bool("enabled", true));
    const Vector2 pixels = fields.Vec2("pixelSize", {});
    if (pixels.x < 0.0f || pixels.y < 0.0f) fields.Fail("pixelSize", "must not be negative");
    image->SetSprite(fields.String("sprite"), pixels);
    image->SetColor(fields.ColorValue("color", Color{}));
    image->SetType(fields.Enum("imageType", ImageType::Simple, ParseImageType));
    image->SetFillMethod(fields.Enum("fillMethod", FillMethod::Radial360, ParseFillMethod));
    image->SetFillAmount(fields.Float("fillAmount", 1.0f, 0.0f, 1.0f));
    // The limit depends on the fill method, so that must be set first. Radial360 accepts origins 0
    // to 3, the two straight methods 0 or 1: origin 2 with "Horizontal" throws. Origin 3 without a
    // "fillMethod" passes, as the default is Radial360.
    const int maxOrigin = image->GetFillMethod() == FillMethod::Radial360 ? 3 : 1;
    image->SetFillOrigin(fields.Int("fillOrigin", 0, 0, maxOrigin));
    image->SetFillClockwise(fields.Bool("fillClockwise", true));
    image->SetRaycastTarget(fields.Bool("raycastTarget", true));
    if (fields.Has("material")) {
        const nlohmann::json& material = fields.Json().at("material");
        if (!material.is_object()) fields.Fail("material", "expected a material object");
        // The object was fetched through Json(), which marks nothing as read. Without this call
        // the outer Finish would report "material" as a key nobody read.
        fields.Skip("material");
        // A reader of its own tracks the nested keys apart from the image's and extends the path,
        // so an error names a place such as "root/components[0]/material.key". It refers to the
        // JSON owned by the outer fields and doesn't copy it.
        PrefabFields inner(material, fields.Path() + "/material", fields.Layers());
        image->SetMaterial(Material::Read(inner));
        // Must follow Material::Read; called earlier, it would throw for the first key of any
        // material that isn't empty.
        inner.Finish();
    }
    return image;
}

// T must be constructible from the text and have the setters used below. RegisterUI instantiates
// it for UIText and RichUIText, so both take the same keys and defaults.
template <class T>
std::unique_ptr<Component> ReadUIText(PrefabFields& fields, GameObject&) {
    auto text = std::make_unique<T>(fields.String("text"));
    text->SetEnabled(fields.Bool("enabled", true));
    text->SetFontName(fields.String("font"));
    // The lower limit keeps out zero and negative sizes.
    text->SetFontSize(fields.Float("size", 32.0f, 0.001f, 10000.0f));
    text->SetAlignment(fields.Enum("alignment", TextAlignment::Center, ParseTextAlignment));
    text->SetColor(fields.ColorValue("color", Color{}));
    text->SetRaycastTarget(fields.Bool("raycastTarget", true));
    text->SetMayBeEmpty(fields.Bool("mayBeEmpty", false));
    return text;
}

std::unique_ptr<Component> ReadButton(PrefabFields& fields, GameObject&) {
    auto button = std::make_unique<Button>();
    button->SetEnabled(fields.Bool("enabled", true));
    button->SetInteractable(fields.Bool("interactable", true));
    button->SetOnClickMethod(fields.String("onClick"));
    // An empty name would leave the button doing nothing without a word; a button the program
    // connects itself has no "onClick" at all.
    if (fields.Has("onClick") && button->OnClickMethod().empty())
        fields.Fail("onClick", "is empty; name the method the button calls, or leave the key out when the program connects it");
    return button;
}

std::unique_ptr<Component> ReadSlider(PrefabFields& fields, GameObject&) {
    auto slider = std::make_unique<Slider>();
    slider->SetEnabled(fields.Bool("enabled", true));
    const float minValue = fields.Float("minValue", 0.0f);
    const float maxValue = fields.Float("maxValue", 1.0f);
    // Must come before the range and the value are used, since both rely on min <= max. Equal
    // limits pass. A prefab with minValue 2 and no maxValue fails here, because the default
    // maximum is 1.
    if (maxValue < minValue) fields.Fail("maxValue", "must not be below minValue");
    slider->SetRange(minValue, maxValue);
    slider->SetWholeNumbers(fields.Bool("wholeNumbers", false));
    // The value is checked against the range just read, not clamped to it: 12 in a range of 0 to
    // 10 throws. When the key is absent the slider starts at minValue.
    slider->SetValueWithoutNotify(fields.Float("value", minValue, minValue, maxValue));
    // Handed on as text. Nothing here checks that an object lies at this path, so a misspelt one
    // passes this reader.
    slider->SetFillRectPath(fields.String("fillRect"));
    slider->SetDirection(fields.Enum("direction", SliderDirection::LeftToRight, ParseSliderDirection));
    slider->SetInteractable(fields.Bool("interactable", true));
    slider->SetOnValueChangedMethod(fields.String("onValueChanged"));
    return slider;
}

std::unique_ptr<Component> ReadToggle(PrefabFields& fields, GameObject&) {
    auto toggle = std::make_unique<Toggle>();
    toggle->SetEnabled(fields.Bool("enabled", true));
    toggle->SetIsOnWithoutNotify(fields.Bool("isOn", false));
    toggle->SetGrouped(fields.Bool("grouped", false));
    toggle->SetGraphicPath(fields.String("graphic"));
    toggle->SetInteractable(fields.Bool("interactable", true));
    toggle->SetOnValueChangedMethod(fields.String("onValueChanged"));
    return toggle;
}

std::unique_ptr<Component> ReadToggleGroup(PrefabFields& fields, GameObject&) {
    auto group = std::make_unique<ToggleGroup>();
    group->SetAllowSwitchOff(fields.Bool("allowSwitchOff", false));
    return group;
}

std::unique_ptr<Component> ReadScrollRect(PrefabFields& fields, GameObject&) {
    auto scroll = std::make_unique<ScrollRect>();
    scroll->SetEnabled(fields.Bool("enabled", true));
    // The one key here that a scroll rect can't do without: RequiredString throws when it is
    // absent, while a missing viewport gives an empty path.
    scroll->SetContentPath(fields.RequiredString("content"));
    scroll->SetViewportPath(fields.String("viewport"));
    // The defaults scroll sideways only. A purely vertical list has to give both keys:
    // "horizontal": false and "vertical": true.
    scroll->SetHorizontal(fields.Bool("horizontal", true));
    scroll->SetVertical(fields.Bool("vertical", false));
    scroll->SetHorizontalNormalizedPosition(fields.Float("horizontalNormalizedPosition", 0.0f, 0.0f, 1.0f));
    scroll->SetVerticalNormalizedPosition(fields.Float("verticalNormalizedPosition", 0.0f, 0.0f, 1.0f));
    return scroll;
}

} // namespace

// The strings are the type names a prefab has to use. The readers are local to this source file,
// so a new one can't be reached until it is registered here.
void RegisterUI(PrefabComponentRegistry& registry) {
    registry.Register("RectTransform", ReadRectTransform);
    registry.Register("Canvas", ReadCanvas);
    registry.Register("CanvasScaler", ReadCanvasScaler);
    registry.Register("CanvasGroup", ReadCanvasGroup);
    registry.Register("GraphicRaycaster", ReadGraphicRaycaster);
    registry.Register("Image", ReadImage);
    registry.Register("UIText", ReadUIText<UIText>);
    registry.Register("RichUIText", ReadUIText<RichUIText>);
    registry.Register("Button", ReadButton);
    registry.Register("Slider", ReadSlider);
    registry.Register("Toggle", ReadToggle);
    registry.Register("ToggleGroup", ReadToggleGroup);
    registry.Register("ScrollRect", ReadScrollRect);
}

} // namespace Vedevuz::BuiltinParsers
