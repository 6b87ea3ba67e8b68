// The data record of the upgrades board (entity type 18): the kitchen background it belongs to.
#pragma once

#include "game/kitchen/EntityData.h"

namespace Vedevuz {

class UpgradeContData final : public EntityData {
public:
    UpgradeContData(int entityId, int typeId, int bgGroundEntityId)
        : EntityData(entityId, typeId), BgGroundEntityId(bgGroundEntityId) {}
    // The entity id of the kitchen background; 0 for none.
    int BgGroundEntityId;
};

} // namespace Vedevuz
