// Belt: drawing, tiling and scrolling of the belt texture.
#include "game/kitchen/Belt.h"

#include "game/base/GameEntry.h"
#include "game/guide/PlayerGuidHelper.h"
#include "game/kitchen/ConveyorHelper.h"
#include "game/level/GameStateHelper.h"

#include <string>

namespace Vedevuz {

namespace {

// The length of the belt picture along the belt when its sprite is unknown: the belt textures
// are one world unit long.
constexpr float kDefaultTextureLength = 1.0f;

float NativeLength(float pixels) { return pixels > 0.0f ? pixels / Sprite::kPixelsPerUnit : kDefaultTextureLength; }

} // namespace

void Belt::OnShow(const std::any& userData) {
    Entity::OnShow(userData);
    m_BeltData = std::dynamic_pointer_cast<BeltData>(m_EntityData);
    m_Renderer = Object().GetComponent<SpriteRenderer>();
    if (m_Renderer == nullptr) m_Renderer = &Object().AddComponent<SpriteRenderer>();
    m_Material = nullptr;
    if (!m_BeltData) return;
    SetName("[Belt " + std::to_string(Id()) + "]");
    EntityExtension::AttachEntity(GameEntry::Entity(), *this, m_BeltData->m_OwnerId, {});

    const ConveyorDirection direction = m_BeltData->m_Direction;
    const std::shared_ptr<Sprite> sprite = ConveyorHelper::GetBelt(direction);
    if (sprite) m_Renderer->SetSprite(*sprite);
    m_Renderer->SetSize(m_BeltData->m_Size);

    // A fresh copy of the shared material at every showing (offset back at its start), or a
    // blank one that still tiles and scrolls the belt's own sprite.
    m_Renderer->SetSharedMaterial(ConveyorHelper::GetBeltMateril(direction));
    m_Material = &m_Renderer->MaterialInstance();
    const Vector2 pixels = sprite ? sprite->PixelSize() : Vector2{};
    Vector2 scale{1.0f, 1.0f};
    if (IsHorizontalDirection(direction))
        scale.x = m_BeltData->m_Size.x / NativeLength(pixels.x);
    else
        scale.y = m_BeltData->m_Size.y / NativeLength(pixels.y);
    m_Material->SetTextureScale(scale);
}

void Belt::OnHide(bool isShutdown, const std::any& userData) {
    m_Material = nullptr;
    Entity::OnHide(isShutdown, userData);
}

void Belt::OnAttachTo(EntityLogic& parentEntity, GameObject& parentTransform, const std::any& userData) {
    Entity::OnAttachTo(parentEntity, parentTransform, userData);
    if (m_BeltData) Object().LocalTransform().LocalPosition = m_BeltData->Position();
}

void Belt::OnFixedUpdate(float fixedDeltaTime) {
    Entity::OnFixedUpdate(fixedDeltaTime);
    if (m_Material == nullptr || !m_BeltData) return;
    if (PlayerGuidHelper::SharedHelper().GuideBlockOp) return;
    if (GameStateHelper::GameState() > GameState::Running) return;
    const float d = GameStateHelper::GetSpeed() * fixedDeltaTime;
    Vector2 offset = m_Material->TextureOffset();
    switch (m_BeltData->m_Direction) {
    case ConveyorDirection::LeftToRight: offset.x -= d; break;
    case ConveyorDirection::RightToLeft: offset.x += d; break;
    case ConveyorDirection::DownToUp: offset.y -= d; break;
    case ConveyorDirection::UpToDown: offset.y += d; break;
    }
    m_Material->SetTextureOffset(offset);
}

} // namespace Vedevuz
