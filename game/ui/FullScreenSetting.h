// The desktop window's full-screen mode as the settings keep it ("Setting.FullScreen", off when
// never set). The engine carries the request to the window; a headless run keeps the stored
// value but has no window to change.
#pragma once

namespace Vedevuz {

class FullScreenSetting {
public:
    // The stored value (a faulty stored value is logged and reads as off).
    static bool Stored();
    // At start-up: the engine asks for the stored mode; a faulty stored value is replaced by
    // off, so that it is reported once.
    static void Apply();
    // Asks for the mode, stores it and saves the settings; traced as "fullscreen".
    static void Set(bool fullScreen);
    // The mode the engine asks for now.
    static bool IsOn();
    static void Toggle() { Set(!IsOn()); }
};

} // namespace Vedevuz
