// The pools of the data records a plate shows its copies, its flag and its points with. The
// kitchen background keeps one set for all its plates (the instances those records are shown
// into are shared by the plates, and hold their last record until they are shown again); a plate
// with no background uses its own.
#pragma once

#include "game/kitchen/EntityDataPool.h"
#include "game/kitchen/KitchenData.h"

namespace Vedevuz {

struct PlateRecords {
    EntityDataPool<HamburgResourceDataBase> Copies;
    EntityDataPool<FlagData> Flags;
    EntityDataPool<PointEffectData> Points;
};

} // namespace Vedevuz
