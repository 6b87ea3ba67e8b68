/*
 * Returns the shared plate constant, 4, without looking at a Plate.
 */
#include "game/kitchen/Plate.h"
#include "game/base/Constant.h"
#include "game/shell/GameContext.h"

int plateSlots() { return PlateCount; }
