// The render collector: world drawables through the camera, then the UI canvases.
#include "engine/render/RenderCollector.h"

#include "engine/fx/ParticleEmitter.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WindowMask.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextComponents.h"
#include "engine/ui/UILayout.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace Vedevuz {

// Fits twice the orthographic size, in world units, to the screen height and uses that one factor
// for both axes, so a wider screen shows more world instead of stretching it. A size of 9.6 on a
// screen 1920 high gives 1920 / 19.2 = 100 pixels per unit.
CameraMapping CameraMapping::For(const Camera* camera, int screenWidth, int screenHeight) {
    CameraMapping mapping;
    mapping.ScreenWidth = screenWidth;
    mapping.ScreenHeight = screenHeight;
    // A missing camera or a size of zero or less falls back to the design size, which keeps the
    // division below from giving an infinite or negative scale.
    const float ortho = camera != nullptr && camera->OrthographicSize > 0.0f ? camera->OrthographicSize
                                                                             : Camera::kDesignOrthographicSize;
    mapping.PixelsPerUnit = static_cast<float>(screenHeight) / (2.0f * ortho);
    // Only a camera attached to an object has a position; otherwise Centre keeps its default.
    if (camera != nullptr && camera->HasOwner()) {
        const Vector3 p = camera->Owner().WorldPosition();
        mapping.Centre = {p.x, p.y};
    }
    return mapping;
}

// World y grows up and screen y grows down, hence the minus. At 1080x1920, 100 pixels per unit and
// centre (0, 0), world (1, 2) lands on (540 + 100, 960 - 200) = (640, 760).
Vector2 CameraMapping::WorldToScreen(Vector2 world) const {
    return {static_cast<float>(ScreenWidth) * 0.5f + (world.x - Centre.x) * PixelsPerUnit,
            static_cast<float>(ScreenHeight) * 0.5f - (world.y - Centre.y) * PixelsPerUnit};
}

// The exact inverse of WorldToScreen: (640, 760) gives back (1, 2) under the same mapping. It
// divides by PixelsPerUnit, so the mapping must come from a screen height above zero.
Vector2 CameraMapping::ScreenToWorld(Vector2 screenTopLeft) const {
    return {Centre.x + (screenTopLeft.x - static_cast<float>(ScreenWidth) * 0.5f) / PixelsPerUnit,
            Centre.y - (screenTopLeft.y - static_cast<float>(ScreenHeight) * 0.5f) / PixelsPerUnit};
}

namespace {

// Depth first in child order: an object's own camera wins over those below it, and an earlier
// child's branch over a later one. An inactive object hides its whole branch from the search.
const Camera* FindCamera(const GameObject& object) {
    if (!object.ActiveSelf()) return nullptr;
    if (const Camera* camera = object.GetComponent<Camera>()) return camera;
    for (std::size_t i = 0; i < object.ChildCount(); ++i)
        if (const Camera* camera = FindCamera(object.Child(i))) return camera;
    return nullptr;
}

// Takes the text between the brackets and compares only the name, case-sensitively: "/color" and
// "color=red" both give "color", "size 30" gives "size".
bool IsMarkupTag(std::string_view tag) {
    if (!tag.empty() && tag.front() == '/') tag.remove_prefix(1);
    // Without an attribute this is npos, and substr then takes the whole tag.
    const std::size_t end = tag.find_first_of("= ");
    const std::string_view name = tag.substr(0, end);
    return name == "color" || name == "size" || name == "b" || name == "i" || name == "material" || name == "quad";
}

// The text without rich-text tags; anything in angle brackets that is not a known tag stays.
std::string StripMarkup(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            const std::size_t close = text.find('>', i + 1);
            // The npos test must come first, as the tag's length is computed from close. In "1 < 2
            // <b>x</b>" the first bracket pairs with the end of "<b>", which gives no known name,
            // so only that one character is copied and the scan still finds "<b>" later; the
            // result is "1 < 2 x".
            if (close != std::string::npos && IsMarkupTag(std::string_view(text).substr(i + 1, close - i - 1))) {
                i = close + 1;
                continue;
            }
        }
        out.push_back(text[i++]);
    }
    return out;
}

DrawText::Align ToDrawAlign(TextAlignment alignment) {
    switch (alignment) {
    case TextAlignment::Left: return DrawText::Align::Left;
    case TextAlignment::Right: return DrawText::Align::Right;
    case TextAlignment::Center: break;
    }
    return DrawText::Align::Center;
}

ScreenRect CentredRect(Vector2 centre, float w, float h) { return {centre.x - w * 0.5f, centre.y - h * 0.5f, w, h}; }

// A draw item with its sort keys, compared in the order Layer, Order, Sequence.
struct WorldItem {
    int Layer = 0;
    int Order = 0;
    std::size_t Sequence = 0;
    DrawItem Item;
};

// Visit gathers the items of the tree, then Flush sorts them and moves them into the draw list,
// leaving emptied items behind, so one pass serves one frame. The layers, mapping and lookup are
// held by reference and must outlive it.
class WorldPass {
public:
    WorldPass(const SortingLayers& layers, const CameraMapping& mapping, const RenderCollector::TextureSizeLookup& lookup)
        : m_Layers(layers), m_Mapping(mapping), m_Lookup(lookup) {}

    // Parents come before children, and within one object sprites before texts before particles;
    // this order decides ties of layer and order. underCanvas is passed by value, so a canvas
    // affects its own branch and not its siblings.
    void Visit(const GameObject& object, bool underCanvas) {
        if (!object.ActiveSelf()) return;
        if (const Canvas* canvas = object.GetComponent<Canvas>(); canvas != nullptr && canvas->Enabled()) underCanvas = true;
        std::vector<SpriteRenderer*> sprites;
        object.GetComponents(sprites);
        for (const SpriteRenderer* sprite : sprites)
            if (sprite->Enabled()) AddSprite(object, *sprite);
        std::vector<TextMesh*> texts;
        object.GetComponents(texts);
        for (const TextMesh* text : texts)
            if (text->Enabled()) AddText(object, *text);
        // Emitters under an enabled canvas are left to AddUIParticles, which places them with the
        // element's transform; adding them here too would draw them twice. Sprites and text meshes
        // are still added under a canvas.
        if (!underCanvas) {
            std::vector<ParticleEmitter*> emitters;
            object.GetComponents(emitters);
            for (const ParticleEmitter* emitter : emitters) AddParticles(object, *emitter);
        }
        for (std::size_t i = 0; i < object.ChildCount(); ++i) Visit(object.Child(i), underCanvas);
    }

    void Flush(DrawList& out) {
        // Comparing Sequence last makes equal layers and orders keep the visiting order, so
        // overlapping items don't swap places between frames.
        std::stable_sort(m_Items.begin(), m_Items.end(), [](const WorldItem& l, const WorldItem& r) {
            if (l.Layer != r.Layer) return l.Layer < r.Layer;
            if (l.Order != r.Order) return l.Order < r.Order;
            return l.Sequence < r.Sequence;
        });
        for (WorldItem& item : m_Items) out.Items.push_back(std::move(item.Item));
    }

private:
    void Push(const std::string& layer, int order, DrawItem item) {
        // The item count before the insertion serves as Sequence, so it rises by one with each
        // item.
        m_Items.push_back(WorldItem{m_Layers.IndexOf(layer), order, m_Items.size(), std::move(item)});
    }

    void AddSprite(const GameObject& object, const SpriteRenderer& sprite) {
        const Material* material = sprite.SharedMaterial().get();
        const std::string& texture = material != nullptr && !material->MainTexture().empty() ? material->MainTexture()
                                                                                             : sprite.SpriteName();
        // An empty texture means a plain coloured quad to the backends, so a sprite without a
        // picture is left out instead of showing as a block of colour.
        if (texture.empty()) return;
        Vector2 size = sprite.DrawnSize();
        // The native size is looked up by the sprite's name even when the material supplies the
        // texture, and converted from pixels to world units. If it is still unknown, the next line
        // falls back to one unit square.
        if (size.x == 0.0f && size.y == 0.0f && m_Lookup) size = m_Lookup(sprite.SpriteName()) * (1.0f / Sprite::kPixelsPerUnit);
        if (size.x == 0.0f && size.y == 0.0f) size = {1.0f, 1.0f};
        const Vector3 scale = object.LossyScale();
        const Vector2 pivot = sprite.Pivot();
        // The quad is placed and turned by its centre, but the object sits at the pivot. For a 2x4
        // sprite with pivot (0.5, 0) the centre is at local (0, 2), and TransformPoint carries
        // that offset through the object's scale and rotation.
        const Vector3 centre = object.TransformPoint({(0.5f - pivot.x) * size.x, (0.5f - pivot.y) * size.y, 0.0f});

        DrawItem item;
        item.Type = DrawItem::Kind::Quad;
        DrawQuad& quad = item.Quad;
        quad.Texture = texture;
        quad.Destination = CentredRect(m_Mapping.WorldToScreen({centre.x, centre.y}), size.x * std::fabs(scale.x) * m_Mapping.PixelsPerUnit,
                                       size.y * std::fabs(scale.y) * m_Mapping.PixelsPerUnit);
        // World angles grow counter-clockwise, the quad's clockwise.
        quad.RotationDegrees = -object.WorldRotation().EulerZ();
        // A negative scale mirrors the picture, and the size above uses its absolute value, so the
        // mirroring is kept here. A flipped sprite on a mirrored object cancels out and is drawn
        // unflipped.
        quad.FlipX = sprite.FlipX() != (scale.x < 0.0f);
        quad.FlipY = sprite.FlipY() != (scale.y < 0.0f);
        quad.Tint = sprite.GetColor();
        if (material != nullptr) {
            quad.Tint = quad.Tint * material->GetColor();
            // The vertical offset is negated so that +y moves the picture down: an offset of 0.25
            // makes the top edge show v = -0.25.
            quad.SourceUV = {material->TextureOffset().x, -material->TextureOffset().y, material->TextureScale().x,
                             material->TextureScale().y};
        }
        Push(sprite.SortingLayerName(), sprite.SortingOrder(), std::move(item));
    }

    void AddText(const GameObject& object, const TextMesh& text) {
        if (text.Text().empty()) return;
        const Vector3 scale = object.LossyScale();
        const Vector3 at = object.WorldPosition();
        const Vector2 anchor = m_Mapping.WorldToScreen({at.x, at.y});
        // Font size goes from pixels to world units to screen pixels; only the vertical scale
        // counts, since this is a glyph height.
        const float pixelSize = text.FontSize() / Sprite::kPixelsPerUnit * m_Mapping.PixelsPerUnit * std::fabs(scale.y);
        // The box spans far to the aligned side of the anchor, so the anchor is the text's left
        // edge, centre or right edge.
        const float span = static_cast<float>(m_Mapping.ScreenWidth) * 2.0f;
        // On a screen 1080 wide the span is 2160; an anchor at x = 300 gives a left edge of 300
        // for left, -780 for centred and -1860 for right alignment.
        float left = anchor.x - span * 0.5f;
        if (text.Alignment() == TextAlignment::Left) left = anchor.x;
        if (text.Alignment() == TextAlignment::Right) left = anchor.x - span;

        DrawItem item;
        item.Type = DrawItem::Kind::Text;
        item.Text.Text = text.Text();
        item.Text.Font = text.FontName();
        item.Text.PixelSize = pixelSize;
        item.Text.Box = {left, anchor.y - pixelSize * 0.5f, span, pixelSize};
        item.Text.Alignment = ToDrawAlign(text.Alignment());
        item.Text.Tint = text.GetColor();
        item.Source = &object;
        Push(text.SortingLayerName(), text.SortingOrder(), std::move(item));
    }

    // Particle positions are local to the emitter's object, so live particles move, turn and scale
    // with it. They share one layer and order and therefore keep the emitter's own sequence.
    void AddParticles(const GameObject& object, const ParticleEmitter& emitter) {
        if (emitter.Particles().empty()) return;
        const Material* material = emitter.GetMaterial().get();
        const std::string& texture =
            material != nullptr && !material->MainTexture().empty() ? material->MainTexture() : emitter.Texture();
        const Vector3 scale = object.LossyScale();
        const float rotation = object.WorldRotation().EulerZ();
        for (const Particle& particle : emitter.Particles()) {
            const Vector3 at = object.TransformPoint({particle.Position.x, particle.Position.y, 0.0f});
            // Particles are square, so the horizontal scale alone sets both sides.
            const float size = emitter.ParticleSize(particle) * std::fabs(scale.x) * m_Mapping.PixelsPerUnit;
            DrawItem item;
            item.Quad.Texture = texture;
            item.Quad.Destination = CentredRect(m_Mapping.WorldToScreen({at.x, at.y}), size, size);
            item.Quad.RotationDegrees = -(rotation + particle.Rotation);
            item.Quad.Tint = emitter.ParticleColor(particle);
            if (material != nullptr) item.Quad.Tint = item.Quad.Tint * material->GetColor();
            Push(emitter.SortingLayerName(), emitter.SortingOrder(), std::move(item));
        }
    }

    const SortingLayers& m_Layers;
    const CameraMapping& m_Mapping;
    const RenderCollector::TextureSizeLookup& m_Lookup;
    // Nothing may be removed from here before Flush, as Push derives Sequence from the count.
    std::vector<WorldItem> m_Items;
};

// Unlike AddSprite, an image without a texture is kept and drawn as a plain colour.
void AddImage(const UIElement& element, const Image& image, DrawList& out) {
    const Material* material = image.GetMaterial().get();
    DrawItem item;
    DrawQuad& quad = item.Quad;
    quad.Texture = material != nullptr && !material->MainTexture().empty() ? material->MainTexture() : image.SpriteName();
    quad.Tint = image.GetColor();
    if (material != nullptr) quad.Tint = quad.Tint * material->GetColor();
    quad.Tint.a *= element.Alpha;
    if (quad.Tint.a <= 0.0f) return;
    // This comes after the tint is complete, because the mask receives the tint with material
    // colour and element alpha already in it. The ordinary quad is then dropped.
    if (material != nullptr && material->Shader() == WindowMask::kShader) {
        WindowMask::Append(element, image, *material, quad.Tint, out);
        return;
    }
    const Vector2 size = element.ScreenSizeOf();
    quad.Destination = CentredRect(element.ScreenCentre(), size.x, size.y);
    quad.RotationDegrees = element.ScreenRotationDegrees();
    // Other image types keep the default Fill::None and show the whole quad.
    if (image.Type() == ImageType::Filled) {
        quad.FillAmount = image.FillAmount();
        switch (image.GetFillMethod()) {
        case FillMethod::Horizontal:
            quad.FillMethod = DrawQuad::Fill::Horizontal;
            quad.FillFromEnd = image.FillOrigin() == 1;
            break;
        case FillMethod::Vertical:
            quad.FillMethod = DrawQuad::Fill::Vertical;
            quad.FillFromEnd = image.FillOrigin() == 1;
            break;
        case FillMethod::Radial360:
            quad.FillMethod = DrawQuad::Fill::Radial360;
            quad.FillFromEnd = !image.FillClockwise();
            // Clamped before the narrowing cast: -1 would otherwise wrap to 255, which is no edge.
            quad.FillOrigin = static_cast<std::uint8_t>(std::clamp(image.FillOrigin(), 0, 3));
            break;
        }
    }
    out.Items.push_back(std::move(item));
}

void AddUIText(const UIElement& element, const UITextElement& text, bool rich, DrawList& out) {
    if (text.Text().empty()) return;
    DrawItem item;
    item.Type = DrawItem::Kind::Text;
    // Only rich texts lose their tags; a plain text shows them as typed.
    item.Text.Text = rich ? StripMarkup(text.Text()) : text.Text();
    item.Text.Font = text.FontName();
    // The length of (c, d) gives the scale whatever the rotation: (0, 2) and (-2, 0) both double
    // the font size.
    item.Text.PixelSize = text.FontSize() * std::hypot(element.LocalToScreen.c, element.LocalToScreen.d);
    const Vector2 size = element.ScreenSizeOf();
    item.Text.Box = CentredRect(element.ScreenCentre(), size.x, size.y);
    // Box is in screen pixels but FitSize stays in the element's own units, so line breaks can be
    // worked out independently of the screen size.
    item.Text.FitSize = {element.LocalRect.w, element.LocalRect.h};
    item.Text.Alignment = ToDrawAlign(text.Alignment());
    item.Text.Tint = text.GetColor();
    item.Text.Tint.a *= element.Alpha;
    item.Source = element.Object;
    if (item.Text.Tint.a <= 0.0f) return;
    out.Items.push_back(std::move(item));
}

// Appends straight to the list, so these particles lie over their element's image and texts, and
// the emitter's sorting layer and order play no part.
void AddUIParticles(const UIElement& element, const ParticleEmitter& emitter, DrawList& out) {
    const Material* material = emitter.GetMaterial().get();
    const std::string& texture =
        material != nullptr && !material->MainTexture().empty() ? material->MainTexture() : emitter.Texture();
    const float scale = std::hypot(element.LocalToScreen.a, element.LocalToScreen.b);
    for (const Particle& particle : emitter.Particles()) {
        DrawItem item;
        item.Quad.Texture = texture;
        const float size = emitter.ParticleSize(particle) * scale;
        item.Quad.Destination = CentredRect(element.LocalToScreen.Apply(particle.Position), size, size);
        // The element's angle is already clockwise on screen; only the particle's own is negated.
        item.Quad.RotationDegrees = element.ScreenRotationDegrees() - particle.Rotation;
        item.Quad.Tint = emitter.ParticleColor(particle);
        if (material != nullptr) item.Quad.Tint = item.Quad.Tint * material->GetColor();
        item.Quad.Tint.a *= element.Alpha;
        out.Items.push_back(std::move(item));
    }
}

} // namespace

// Reset comes first because everything after it appends. A camera passed in wins over one found in
// the tree, and with neither the mapping uses the design size.
void RenderCollector::Collect(const GameObject& root, const Camera* camera, int screenWidth, int screenHeight,
                              DrawList& out) const {
    out.Reset(screenWidth, screenHeight);
    if (camera == nullptr) camera = FindCamera(root);
    const CameraMapping mapping = CameraMapping::For(camera, screenWidth, screenHeight);

    WorldPass world(m_Layers, mapping, m_TextureSize);
    world.Visit(root, false);
    // Must run before the canvases are added: list order is draw order, so this puts the UI over
    // the world.
    world.Flush(out);

    // Elements are drawn in the order the layout returns them, each with its image first, then its
    // texts, then its particles.
    for (const UIElement& element : UILayout::Collect(root, ScreenSize{screenWidth, screenHeight})) {
        const GameObject& object = *element.Object;
        if (const Image* image = object.GetComponent<Image>(); image != nullptr && image->Enabled()) AddImage(element, *image, out);
        std::vector<UITextElement*> texts;
        object.GetComponents(texts);
        for (const UITextElement* text : texts)
            if (text->Enabled()) AddUIText(element, *text, dynamic_cast<const RichUIText*>(text) != nullptr, out);
        std::vector<ParticleEmitter*> emitters;
        object.GetComponents(emitters);
        for (const ParticleEmitter* emitter : emitters) AddUIParticles(element, *emitter, out);
    }
}

} // namespace Vedevuz
