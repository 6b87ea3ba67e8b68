/*
 * Gives a renderer its own clock by value, starting at tick 0.
 */
#pragma once
#include "engine/core/Clock.h"
#include "framework/event/EventPool.h"

struct DrawListRenderer { Clock clock; };
