// A UI image: a sprite (or a plain colour without one) stretched over its rect transform, drawn
// whole or filled to a share (horizontal, vertical or radial).
#pragma once

#include "engine/core/Math.h"
#include "engine/objects/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"

#include <memory>
#include <string>
#include <string_view>

namespace Vedevuz {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
// Fill origins: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top; Radial360 0 bottom,
// 1 right, 2 top, 3 left.

class Image : public Behaviour {
public:
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Image>(*this); }

    const std::string& SpriteName() const { return m_SpriteName; }
    Vector2 SpritePixelSize() const { return m_SpritePixelSize; }
    void SetSprite(const Sprite& sprite) { SetSprite(sprite.Texture(), sprite.PixelSize()); }
    void SetSprite(std::string texture, Vector2 pixelSize = {}) {
        m_SpriteName = std::move(texture);
        m_SpritePixelSize = pixelSize;
    }
    // The same, copying the name into the image's own name (no new storage while it fits).
    void AssignSprite(std::string_view texture, Vector2 pixelSize) {
        m_SpriteName.assign(texture);
        m_SpritePixelSize = pixelSize;
    }
    // Sets the rect transform's size delta to the sprite's pixel size (adds a rect transform
    // when missing); nothing when the pixel size is unknown.
    void SetNativeSize();

    const Color& GetColor() const { return m_Color; }
    void SetColor(const Color& color) { m_Color = color; }

    ImageType Type() const { return m_Type; }
    void SetType(ImageType type) { m_Type = type; }
    FillMethod GetFillMethod() const { return m_FillMethod; }
    void SetFillMethod(FillMethod method) { m_FillMethod = method; }
    // The visible share of a filled image, kept within 0..1.
    float FillAmount() const { return m_FillAmount; }
    void SetFillAmount(float amount) { m_FillAmount = Clamp01(amount); }
    int FillOrigin() const { return m_FillOrigin; }
    void SetFillOrigin(int origin) { m_FillOrigin = origin; }
    bool FillClockwise() const { return m_FillClockwise; }
    void SetFillClockwise(bool clockwise) { m_FillClockwise = clockwise; }

    // Whether a touch on the image counts as a touch on the UI.
    bool RaycastTarget() const { return m_RaycastTarget; }
    void SetRaycastTarget(bool target) { m_RaycastTarget = target; }

    // Optional material (particle and border effects); its colour multiplies the tint and its
    // main texture, when set, replaces the sprite.
    const std::shared_ptr<Material>& GetMaterial() const { return m_Material; }
    void SetMaterial(std::shared_ptr<Material> material) { m_Material = std::move(material); }

private:
    std::string m_SpriteName;
    Vector2 m_SpritePixelSize;
    Color m_Color;
    ImageType m_Type = ImageType::Simple;
    FillMethod m_FillMethod = FillMethod::Radial360;
    float m_FillAmount = 1.0f;
    int m_FillOrigin = 0;
    bool m_FillClockwise = true;
    bool m_RaycastTarget = true;
    std::shared_ptr<Material> m_Material;
};

} // namespace Vedevuz
