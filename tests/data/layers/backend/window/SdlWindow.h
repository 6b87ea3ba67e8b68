/*
 * Holds a renderer by value, so a window's clock lives inside it.
 */
#pragma once
#include "backend/render/DrawListRenderer.h"

struct SdlWindow { DrawListRenderer renderer; };
