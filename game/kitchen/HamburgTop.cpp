// The top bun takes the burger style's top-bun sprite.
#include "game/kitchen/HamburgTop.h"

#include "game/kitchen/DecorationHelper.h"

namespace Vedevuz {

void HamburgTop::OnShow(const std::any& userData) {
    HamBurgResourceBase::OnShow(userData);
    if (const auto sprite = DecorationHelper::CachedHamburgTop(); sprite && Renderer()) Renderer()->SetSprite(*sprite);
}

} // namespace Vedevuz
