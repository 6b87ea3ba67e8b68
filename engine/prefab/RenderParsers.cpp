// Prefab readers of the world drawing components: SpriteRenderer, Camera and TextMesh.
#include "engine/prefab/BuiltinParsers.h"

#include "engine/objects/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/TextComponents.h"

namespace Vedevuz::BuiltinParsers {

namespace {

// Zero passes and only a component below zero is reported, under the caller's own key: (0, 5) is
// accepted, (-1, 5) is not. The vector is returned as read, never clamped.
Vector2 NonNegative(PrefabFields& fields, const std::string& key, Vector2 fallback) {
    const Vector2 v = fields.Vec2(key, fallback);
    if (v.x < 0.0f || v.y < 0.0f) fields.Fail(key, "must not be negative");
    return v;
}

std::unique_ptr<Component> ReadSpriteRenderer(PrefabFields& fields, GameObject&) {
    auto sprite = std::make_unique<SpriteRenderer>();
    sprite->SetEnabled(fields.Bool("enabled", true));
    sprite->SetSprite(fields.String("sprite"), NonNegative(fields, "pixelSize", {}));
    sprite->SetSize(NonNegative(fields, "size", {}));
    sprite->SetPivot(fields.Vec2("pivot", {0.5f, 0.5f}));
    sprite->SetColor(fields.ColorValue("color", Color{}));
    sprite->SetSortingLayerName(fields.SortingLayer("sortingLayer"));
    // The limits are those of a signed 16-bit number, the same ones ReadTextMesh uses for its
    // order.
    sprite->SetSortingOrder(fields.Int("order", 0, -32768, 32767));
    sprite->SetFlipX(fields.Bool("flipX", false));
    sprite->SetFlipY(fields.Bool("flipY", false));
    if (fields.Has("material")) {
        // The key has two forms, and the raw JSON value is inspected to choose between them: a
        // string is kept as a material name, an object is parsed here into a material.
        const nlohmann::json& material = fields.Json().at("material");
        if (material.is_string()) {
            sprite->SetMaterialName(fields.String("material"));
        } else if (material.is_object()) {
            fields.Skip("material");
            // The nested reader gets the outer path plus "/material", so its path points at the
            // inner object, and it shares the outer reader's layers.
            PrefabFields inner(material, fields.Path() + "/material", fields.Layers());
            sprite->SetSharedMaterial(Material::Read(inner));
            inner.Finish();
        } else {
            fields.Fail("material", "expected a material asset name or a material object");
        }
    }
    return sprite;
}

std::unique_ptr<Component> ReadCamera(PrefabFields& fields, GameObject&) {
    auto camera = std::make_unique<Camera>();
    // The lower limit of 0.001 keeps zero and negative sizes out of range.
    camera->OrthographicSize = fields.Float("orthographicSize", Camera::kDesignOrthographicSize, 0.001f, 1e6f);
    return camera;
}

std::unique_ptr<Component> ReadTextMesh(PrefabFields& fields, GameObject&) {
    auto text = std::make_unique<TextMesh>(fields.String("text"));
    text->SetEnabled(fields.Bool("enabled", true));
    text->SetFontName(fields.String("font"));
    text->SetFontSize(fields.Float("size", 32.0f, 0.001f, 10000.0f));
    text->SetAlignment(fields.Enum("alignment", TextAlignment::Center, ParseTextAlignment));
    text->SetColor(fields.ColorValue("color", Color{}));
    text->SetSortingLayerName(fields.SortingLayer("sortingLayer"));
    text->SetSortingOrder(fields.Int("order", 0, -32768, 32767));
    text->SetMayBeEmpty(fields.Bool("mayBeEmpty", false));
    // A text takes its material by name only, with no object form as for sprites. Without the key
    // the setter is not called at all.
    if (fields.Has("material")) text->SetRendererMaterial(fields.String("material"));
    return text;
}

} // namespace

// Each reader returns a new component owned by the caller. The strings are the names the registry
// knows the readers by, so they must match the names used in prefabs.
void RegisterRender(PrefabComponentRegistry& registry) {
    registry.Register("SpriteRenderer", ReadSpriteRenderer);
    registry.Register("Camera", ReadCamera);
    registry.Register("TextMesh", ReadTextMesh);
}

} // namespace Vedevuz::BuiltinParsers
