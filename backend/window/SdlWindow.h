// The real window: a resizable portrait window with an SDL renderer (GPU when there is one,
// software otherwise), drawing DrawLists, and the source of the game's input: mouse and touch
// as the one finger, the space bar holding like a finger, Escape and Backspace as the back key,
// F11 as the full-screen key, game controllers, arrows and Enter as the controller's buttons
// (Gamepads), focus and minimise changes.
#pragma once

#include "backend/render/RenderResources.h"
#include "backend/render/RgbaImage.h"
#include "backend/window/WindowLayout.h"
#include "engine/input/Input.h"
#include "engine/render/DrawList.h"

#include <memory>
#include <string>

namespace Vedevuz {

struct WindowOptions {
    std::string Title = "vedevuz";
    WindowSize Size;      // 0 x 0: fitted to the display (FitPortraitWindow)
    bool VSync = true;
};

class SdlWindow {
public:
    // Opens the window, whose events feed input (borrowed; it must outlive the window). Throws
    // std::runtime_error with SDL's reason when there is no display or neither a GPU nor a
    // software renderer can be made.
    SdlWindow(WindowOptions options, RenderResolvers resolvers, Input& input);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Feeds every pending event into the input (call after its BeginFrame()). Returns false once
    // the window has been asked to close.
    bool PumpEvents();
    // Waits up to timeoutMs for an event without taking it (an idle wait); true when one came.
    bool WaitForEvent(int timeoutMs);
    // The drawable size in pixels (what a DrawList for this window should be made for).
    WindowSize OutputSize() const;
    // Draws a frame into the back buffer; Present shows it.
    void Draw(const DrawList& list);
    // The back buffer as drawn by the last Draw (call before Present).
    RgbaImage ReadPixels() const;
    void Present();
    TextCacheStats TextStats() const;
    void ResetFonts();
    // Fills the display (desktop full screen) or returns to the window; a failure is logged and
    // the window stays as it was. False then.
    bool SetFullScreen(bool fullScreen);
    bool IsFullScreen() const;
    // The SDL name of the renderer in use ("opengl", "software", ...).
    std::string RendererName() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_Impl;
};

} // namespace Vedevuz
