/*
 * Holds a fixed array of PlateCount plates, so slots run 0 to 3.
 */
#pragma once
#include "game/kitchen/Plate.h"

struct Belt { Plate plates[PlateCount]; };
