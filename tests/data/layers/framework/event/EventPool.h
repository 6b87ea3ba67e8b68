/*
 * Holds a clock by value, separate from the clock in a renderer.
 */
#pragma once
#include "engine/core/Clock.h"

struct EventPool { Clock clock; };
