// Turns the object tree into the frame's DrawList. First the world: sprites, text meshes and
// particles seen through the orthographic camera, sorted by sorting layer, then sorting order,
// then tree order. Then the UI: screen-space canvases by their sorting order (equal orders in
// tree order), each drawing its images, texts and particles in tree order with rect transforms
// and canvas-group alpha. Inactive objects and disabled renderers draw nothing.
#pragma once

#include "engine/core/Math.h"
#include "engine/objects/Camera.h"
#include "engine/objects/GameObject.h"
#include "engine/render/DrawList.h"
#include "engine/render/SortingLayers.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Vedevuz {

// Maps world units to screen pixels for an orthographic camera: the camera's half-height fills
// half the screen height whatever the aspect (pixels per unit = height / (2 × ortho size)),
// centred on the camera's position; screen y grows down.
struct CameraMapping {
    Vector2 Centre;             // camera position in world units
    float PixelsPerUnit = 100.0f;
    int ScreenWidth = 1080;
    int ScreenHeight = 1920;

    static CameraMapping For(const Camera* camera, int screenWidth, int screenHeight);
    Vector2 WorldToScreen(Vector2 world) const;
    Vector2 ScreenToWorld(Vector2 screenTopLeft) const;
    // World width visible on screen.
    float VisibleWorldWidth() const { return static_cast<float>(ScreenWidth) / PixelsPerUnit; }
};

class RenderCollector {
public:
    // Pixel size of a texture by asset name, for sprites whose size is unknown; zero if unknown
    // to the lookup too (such sprites are drawn one world unit square).
    using TextureSizeLookup = std::function<Vector2(const std::string& texture)>;

    RenderCollector();
    explicit RenderCollector(SortingLayers layers);
    ~RenderCollector();
    RenderCollector(const RenderCollector&) = delete;
    RenderCollector& operator=(const RenderCollector&) = delete;

    const SortingLayers& Layers() const { return m_Layers; }
    void SetLayers(SortingLayers layers) { m_Layers = std::move(layers); }
    void SetTextureSizeLookup(TextureSizeLookup lookup) { m_TextureSize = std::move(lookup); }
    // Asks the size lookup about each texture now (art loaded ahead), so that a lookup that
    // remembers its answers has them when the art is first drawn.
    void LookUpTextureSizes(const std::vector<std::string>& textures) const {
        if (m_TextureSize)
            for (const std::string& texture : textures) m_TextureSize(texture);
    }

    // Resets out to the screen size and fills it from the tree under root. camera null: the
    // first active Camera under root, else a camera of the design size at the origin. Frame
    // after frame into the same list, it allocates only when the frame outgrows all before.
    void Collect(const GameObject& root, const Camera* camera, int screenWidth, int screenHeight, DrawList& out) const;

    struct WorldKey;

private:
    // The buffers of the last collection, kept for the next (made on first use).
    struct Scratch;

    SortingLayers m_Layers;
    TextureSizeLookup m_TextureSize;
    mutable std::unique_ptr<Scratch> m_Scratch;
};

} // namespace Vedevuz
