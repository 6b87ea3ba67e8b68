/*
 * Counts time as a signed 64-bit tick number that starts at 0.
 */
#pragma once
#include <cstdint>

struct Clock { std::int64_t ticks = 0; };
