/*
 * Stores a slot number that starts at 0, with no range check.
 */
#pragma once
#include "game/base/Constant.h"

struct Plate { int slot = 0; };
