/*
 * Nests the shop form by value, which puts the tutor flag inside it.
 */
#pragma once
#include "game/screens/ShopForm.h"

struct GameContext { ShopForm shop; };
