// The exhaust hood that comes down over a spoiled burger: it attaches itself to the kitchen
// background that asked for it, which drives its tweens and takes the burger away.
#pragma once

#include "game/kitchen/Entity.h"
#include "game/kitchen/EntityExtension.h"

namespace Vedevuz {

class Exhaust : public Entity {
public:
    static constexpr EntityLogicKind kLogicKind = EntityLogicKind::Exhaust;
    static constexpr const char* kInTweenId = "Exhaust_In";
    static constexpr const char* kOutTweenId = "Exhaust_Out";
    static constexpr const char* kShakeTweenId = "Exhaust_Shake";
    static constexpr const char* kParticleName = "P_Exhaust";

    // With an ExhaustData record: attaches to the background ParentId (keeping the position of
    // its asset) and plays the exhaust sound.
    void OnShow(const std::any& userData) override;
    // Plays the exhaust sound again as it leaves.
    void OnHide(bool isShutdown, const std::any& userData) override;
};

} // namespace Vedevuz
