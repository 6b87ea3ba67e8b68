// Sprite renderer: native size and its own material copy.
#include "engine/render/SpriteRenderer.h"

namespace Vedevuz {

std::unique_ptr<Component> SpriteRenderer::Clone() const {
    auto copy = std::make_unique<SpriteRenderer>(*this);
    // A renderer's own material stays its own: the copy gets a copy of it.
    if (m_OwnsInstance && m_Material) copy->m_Material = std::make_shared<Material>(*m_Material);
    return copy;
}

Vector2 SpriteRenderer::DrawnSize() const {
    if (m_Size.x != 0.0f || m_Size.y != 0.0f) return m_Size;
    return m_SpritePixelSize * (1.0f / Sprite::kPixelsPerUnit);
}

Material& SpriteRenderer::MaterialInstance() {
    if (!m_OwnsInstance || !m_Material) {
        m_Material = m_Material ? std::make_shared<Material>(*m_Material) : std::make_shared<Material>();
        m_OwnsInstance = true;
    }
    return *m_Material;
}

} // namespace Vedevuz
