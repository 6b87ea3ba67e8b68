// Reading and writing animatable properties: transform parts, colours, alpha and fill.
#include "engine/anim/AnimatedProperty.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextComponents.h"

namespace Vedevuz {

namespace {

// The first component on the object that has a colour.
struct ColorTarget {
    // At most one of the three is set, which is why Set can test them one after another and still
    // write to a single component.
    SpriteRenderer* Sprite = nullptr;
    Image* Picture = nullptr;
    TextElement* Text = nullptr;

    // The order of the lookups is the order of preference, and the search ends at the first hit:
    // an object with both a SpriteRenderer and an Image animates the sprite's colour only. The
    // object is const, yet the pointers found allow writing.
    explicit ColorTarget(const GameObject& object) {
        Sprite = object.GetComponent<SpriteRenderer>();
        if (Sprite != nullptr) return;
        Picture = object.GetComponent<Image>();
        if (Picture != nullptr) return;
        Text = object.GetComponent<TextElement>();
    }
    bool Found() const { return Sprite != nullptr || Picture != nullptr || Text != nullptr; }
    Color Get() const {
        if (Sprite != nullptr) return Sprite->GetColor();
        if (Picture != nullptr) return Picture->GetColor();
        if (Text != nullptr) return Text->GetColor();
        return {};
    }
    void Set(const Color& color) const {
        if (Sprite != nullptr) Sprite->SetColor(color);
        if (Picture != nullptr) Picture->SetColor(color);
        if (Text != nullptr) Text->SetColor(color);
    }
};

} // namespace

// Packs the property into the vector in the layout WriteAnimatedProperty expects, so a value read
// here can be handed back there. Parts a property doesn't use are zero.
Vector4 ReadAnimatedProperty(const GameObject& object, TweenProperty property) {
    const Transform& t = object.LocalTransform();
    switch (property) {
    case TweenProperty::LocalPosition: return {t.LocalPosition.x, t.LocalPosition.y, t.LocalPosition.z, 0.0f};
    case TweenProperty::LocalScale: return {t.LocalScale.x, t.LocalScale.y, t.LocalScale.z, 0.0f};
    case TweenProperty::LocalRotationZ: return {t.LocalRotation.EulerZ(), 0.0f, 0.0f, 0.0f};
    case TweenProperty::Color: {
        const Color c = ColorTarget(object).Get();
        return {c.r, c.g, c.b, c.a};
    }
    case TweenProperty::Alpha: {
        // A CanvasGroup wins over the object's own colour, here and in the write, so that both
        // sides of an animation address the same alpha.
        if (const CanvasGroup* group = object.GetComponent<CanvasGroup>()) return {group->Alpha(), 0.0f, 0.0f, 0.0f};
        const ColorTarget target(object);
        // Found() is asked first so that a missing target reads as 0 and not as the alpha of a
        // default Color.
        return {target.Found() ? target.Get().a : 0.0f, 0.0f, 0.0f, 0.0f};
    }
    case TweenProperty::FillAmount: {
        const Image* image = object.GetComponent<Image>();
        return {image != nullptr ? image->FillAmount() : 0.0f, 0.0f, 0.0f, 0.0f};
    }
    }
    // Reached only for a value outside the enumeration.
    return {};
}

// Values are passed on as they come, with no clamping here; curves that overshoot can therefore
// hand over a scale or alpha beyond their end values.
void WriteAnimatedProperty(GameObject& object, TweenProperty property, const Vector4& value) {
    Transform& t = object.LocalTransform();
    switch (property) {
    case TweenProperty::LocalPosition: t.LocalPosition = {value.x, value.y, value.z}; return;
    case TweenProperty::LocalScale: t.LocalScale = {value.x, value.y, value.z}; return;
    // Builds a new rotation from the angle alone, so any turn about x or y is replaced, not kept.
    case TweenProperty::LocalRotationZ: t.LocalRotation = Quaternion::FromEulerZ(value.x); return;
    case TweenProperty::Color: {
        const ColorTarget target(object);
        // Without a target all three pointers are null and this does nothing.
        target.Set({value.x, value.y, value.z, value.w});
        return;
    }
    case TweenProperty::Alpha: {
        if (CanvasGroup* group = object.GetComponent<CanvasGroup>()) {
            group->SetAlpha(value.x);
            return;
        }
        const ColorTarget target(object);
        if (!target.Found()) return;
        // Alpha is one part of the colour, so the colour is read, changed and written back: (1,
        // 0.5, 0, 1) with 0.25 becomes (1, 0.5, 0, 0.25).
        Color c = target.Get();
        c.a = value.x;
        target.Set(c);
        return;
    }
    case TweenProperty::FillAmount:
        if (Image* image = object.GetComponent<Image>()) image->SetFillAmount(value.x);
        return;
    }
}

} // namespace Vedevuz
