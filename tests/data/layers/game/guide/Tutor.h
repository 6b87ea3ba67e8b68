/*
 * Stores one flag that stays false until some code sets it.
 */
#pragma once
#include "game/base/Constant.h"

struct Tutor { bool done = false; };
