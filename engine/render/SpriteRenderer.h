// Draws a sprite at its object's world position: sorting layer and order, tint, flip, draw
// size and an optional material (main texture, texture offset and scale, colour).
#pragma once

#include "engine/core/Math.h"
#include "engine/objects/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"

#include <memory>
#include <string>

namespace Vedevuz {

class SpriteRenderer : public Behaviour {
public:
    std::unique_ptr<Component> Clone() const override;

    // Asset name of the sprite's texture; empty draws nothing.
    const std::string& SpriteName() const { return m_SpriteName; }
    // Pixel size of the sprite; zero when unknown (the collector then asks its size lookup).
    Vector2 SpritePixelSize() const { return m_SpritePixelSize; }
    // Copies the sprite's texture name into the renderer's own string (whose capacity it keeps).
    void SetSprite(const Sprite& sprite) {
        m_SpriteName.assign(sprite.Texture());
        m_SpritePixelSize = sprite.PixelSize();
    }
    void SetSprite(std::string texture, Vector2 pixelSize = {}) {
        m_SpriteName = std::move(texture);
        m_SpritePixelSize = pixelSize;
    }

    // Draw size in world units before the object's scale; zero: the sprite's native size
    // (pixel size at 100 pixels per unit).
    Vector2 Size() const { return m_Size; }
    void SetSize(Vector2 size) { m_Size = size; }
    // Size the sprite is drawn at before scale: Size when set, else the native size.
    Vector2 DrawnSize() const;

    // Which point of the sprite sits on the object's position (0..1, 0.5 = centre).
    Vector2 Pivot() const { return m_Pivot; }
    void SetPivot(Vector2 pivot) { m_Pivot = pivot; }

    const std::string& SortingLayerName() const { return m_SortingLayer; }
    void SetSortingLayerName(std::string layer) { m_SortingLayer = std::move(layer); }
    int SortingOrder() const { return m_SortingOrder; }
    void SetSortingOrder(int order) { m_SortingOrder = order; }

    const Color& GetColor() const { return m_Color; }
    void SetColor(const Color& color) { m_Color = color; }
    bool FlipX() const { return m_FlipX; }
    void SetFlipX(bool flip) { m_FlipX = flip; }
    bool FlipY() const { return m_FlipY; }
    void SetFlipY(bool flip) { m_FlipY = flip; }

    // Material slot 0. Shared: changes through it reach every renderer holding it (belts share
    // their scrolling material). Null: plain sprite drawing.
    const std::shared_ptr<Material>& SharedMaterial() const { return m_Material; }
    void SetSharedMaterial(std::shared_ptr<Material> material) {
        m_Material = std::move(material);
        m_OwnsInstance = false;
    }
    // This renderer's own copy of the material, made on first use from the shared one (or a
    // blank material); later changes to it affect this renderer only.
    Material& MaterialInstance();
    // The asset name of the material a prefab asked for, for the owner to load; may be empty.
    const std::string& MaterialName() const { return m_MaterialName; }
    void SetMaterialName(std::string name) { m_MaterialName = std::move(name); }

private:
    std::string m_SpriteName;
    Vector2 m_SpritePixelSize;
    Vector2 m_Size;
    Vector2 m_Pivot{0.5f, 0.5f};
    std::string m_SortingLayer = "Default";
    int m_SortingOrder = 0;
    Color m_Color;
    bool m_FlipX = false;
    bool m_FlipY = false;
    std::shared_ptr<Material> m_Material;
    bool m_OwnsInstance = false;
    std::string m_MaterialName;
};

} // namespace Vedevuz
