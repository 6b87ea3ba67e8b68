// Fitting the design screen to the display.
#include "backend/window/WindowLayout.h"

#include <algorithm>
#include <cmath>

namespace Vedevuz {

// One scale serves both sides, so the 9:16 shape survives. A usable area of 1366 x 728 gives
// min(1.20, 0.36) = 0.36 and a window of 389 x 692.
WindowSize FitPortraitWindow(int usableWidth, int usableHeight) {
    if (usableWidth <= 0 || usableHeight <= 0) return kDefaultWindow;
    const double room = std::min(0.95 * usableWidth / kDesignScreen.Width, 0.95 * usableHeight / kDesignScreen.Height);
    // The first term is 540 / 1080 = 0.5, the ceiling that keeps a large display from enlarging
    // the window past the default.
    const double scale = std::min(static_cast<double>(kDefaultWindow.Width) / kDesignScreen.Width, room);
    return {std::max(1, static_cast<int>(std::lround(kDesignScreen.Width * scale))),
            std::max(1, static_cast<int>(std::lround(kDesignScreen.Height * scale)))};
}

} // namespace Vedevuz
