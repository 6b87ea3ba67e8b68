// The Crazy status effect the kitchen shows while a Crazy phase runs: its own tween "000" plays
// when shown; hiding pauses and rewinds every tween of its object so the next showing starts over.
#pragma once

#include "game/kitchen/Entity.h"
#include "game/kitchen/EntityExtension.h"

namespace Vedevuz {

class CrazyStatus : public Entity {
public:
    static constexpr EntityLogicKind kLogicKind = EntityLogicKind::CrazyStatus;
    static constexpr const char* kShowTweenId = "000";

    void OnShow(const std::any& userData) override;
    void OnHide(bool isShutdown, const std::any& userData) override;
};

} // namespace Vedevuz
