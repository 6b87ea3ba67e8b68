/*
 * Returns 0 at once; the includes pull in shell, window and audio headers.
 */
#include "game/shell/GameContext.h"
#include "backend/window/SdlWindow.h"
#include "backend/audio/SdlSound.h"

int main() { return 0; }
