// The miss mark over a spoiled burger: a red cross that pops in over the plate with the miss
// sound as the exhaust comes, and hides itself when its out tween has completed.
#pragma once

#include "game/kitchen/Entity.h"
#include "game/kitchen/EntityExtension.h"

namespace Vedevuz {

class MissEffect : public Entity {
public:
    static constexpr EntityLogicKind kLogicKind = EntityLogicKind::MissEffect;
    static constexpr const char* kInTween = "BurgerMiss_In";
    static constexpr const char* kOutTween = "BurgerMiss_Out";

    // Hooks the out tween's completion (rewind every tween, hide the entity) once per instance.
    void OnInit(const std::any& userData) override;
    // The miss sound and the in tween play (the in tween chains the out tween).
    void OnShow(const std::any& userData) override;
};

} // namespace Vedevuz
