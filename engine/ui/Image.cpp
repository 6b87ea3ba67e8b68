// UI image: native size from the sprite.
#include "engine/ui/Image.h"

#include "engine/ui/RectTransform.h"

namespace Vedevuz {

void Image::SetNativeSize() {
    if (m_SpritePixelSize.x <= 0.0f || m_SpritePixelSize.y <= 0.0f) return;
    RectTransform* rect = Owner().GetComponent<RectTransform>();
    if (rect == nullptr) rect = &Owner().AddComponent<RectTransform>();
    rect->SetSizeDelta(m_SpritePixelSize);
}

} // namespace Vedevuz
