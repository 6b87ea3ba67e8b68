// The bottom bun takes the burger style's bottom-bun sprite and stands in front of its plate.
#include "game/kitchen/HamburgBottom.h"

#include "game/kitchen/DecorationHelper.h"

namespace Vedevuz {

void HamburgBottom::OnShow(const std::any& userData) {
    HamBurgResourceBase::OnShow(userData);
    if (const auto sprite = DecorationHelper::CachedHamburgBottom(); sprite && Renderer())
        Renderer()->SetSprite(*sprite);
    Vector3 position = Object().WorldPosition();
    position.z = -1.0f;
    Object().SetWorldPosition(position);
}

} // namespace Vedevuz
