// A sprite asset: a texture by asset name with its pixel size. Sprites are drawn at 100 pixels
// per world unit unless a renderer gives them another size.
#pragma once

#include "engine/core/Asset.h"
#include "engine/core/Math.h"

#include <string>
#include <utility>

namespace Vedevuz {

class Sprite : public Asset {
public:
    static constexpr float kPixelsPerUnit = 100.0f;

    Sprite() = default;
    Sprite(std::string texture, Vector2 pixelSize) : m_Texture(std::move(texture)), m_PixelSize(pixelSize) {}

    // Asset name of the texture ("Assets/Game/Textures/...png").
    const std::string& Texture() const { return m_Texture; }
    // Width and height of the picture in pixels.
    Vector2 PixelSize() const { return m_PixelSize; }
    // The native size in world units (pixel size / 100).
    Vector2 WorldSize() const { return m_PixelSize * (1.0f / kPixelsPerUnit); }

private:
    std::string m_Texture;
    Vector2 m_PixelSize;
};

} // namespace Vedevuz
