/*
 * Keeps a plain volume that starts at 100 unless a caller sets it.
 */
#pragma once
#include "backend/render/DrawListRenderer.h"

struct SdlSound { int volume = 100; };
