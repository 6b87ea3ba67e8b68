/*
 * Holds its tutor by value, so copying the form copies the flag.
 */
#pragma once
#include "game/guide/Tutor.h"
#include "game/kitchen/Plate.h"
#include "../kitchen/belt/Belt.h"

struct ShopForm { Tutor tutor; };
