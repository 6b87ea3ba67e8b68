// The size of the portrait window: the 1080 x 1920 design screen at half size, made smaller
// when that does not fit the display's usable area.
#pragma once

namespace Vedevuz {

struct WindowSize {
    int Width = 0;
    int Height = 0;
    friend bool operator==(const WindowSize&, const WindowSize&) = default;
};

inline constexpr WindowSize kDesignScreen{1080, 1920};
inline constexpr WindowSize kDefaultWindow{540, 960};

// The default window for a display whose usable area is usableWidth x usableHeight (0 or less:
// unknown, the default size): 540 x 960, or the largest 9:16 size that leaves a 5% margin.
WindowSize FitPortraitWindow(int usableWidth, int usableHeight);

} // namespace Vedevuz
