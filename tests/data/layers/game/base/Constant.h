#pragma once
#include "framework/event/EventPool.h"
#include <app/Main.h>  // angle brackets: a library header, not looked at
// #include "game/shell/GameContext.h" is commented out

inline constexpr int PlateCount = 4;
