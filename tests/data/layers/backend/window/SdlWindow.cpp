/*
 * Reads the renderer's clock through a window, narrowing 64-bit ticks to int.
 */
#include "SdlWindow.h"
#include "backend/render/DrawListRenderer.h"
#include "backend/audio/SdlSound.h"

int windowTicks(const SdlWindow& window) { return static_cast<int>(window.renderer.clock.ticks); }
