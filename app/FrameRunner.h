// Runs a program frame by frame, in the window or headless, and writes the screenshot. Both
// advance the game by 1/fps seconds per frame, so a run with the same seed and input makes the
// same frames; the window also paces frames to real time.
#pragma once

#include "app/CommandLine.h"
#include "app/FrameProgram.h"
#include "backend/window/WindowLayout.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace Vedevuz {

struct RunSettings {
    bool Window = false;                  // open a window (falls back to headless when it cannot)
    int Fps = 60;
    std::optional<long long> Frames;      // stop after this many frames
    std::filesystem::path Screenshot;     // empty: none
    std::optional<double> ScreenshotAt;   // game seconds; unset: the last frame
    WindowSize Size;                      // 0 x 0: the window is fitted to the display
    std::filesystem::path RawFrames;      // empty: none; else every frame's picture, raw RGBA rows
    bool WindowInputIgnored = false;      // a replay: the window's own input does not reach the game
    // After every frame, and once with the exit status when the run is over (the browser build
    // syncs its saved progress there; its run ends inside the page's animation frame).
    std::function<void()> AfterFrame;
    std::function<void(int)> AfterRun;
};

// The run settings the command line asks for.
RunSettings RunSettingsFrom(const CommandLine& commandLine, bool window);

// The frame after which the screenshot of seconds is taken: the first whose end time reaches
// it (frame 1 for 0 s).
long long ScreenshotFrame(double seconds, int fps);
// Game seconds as messages show them: rounded to two decimals ("12.50").
std::string FormatSeconds(double seconds);
// The size of headless screenshots: the asked size, else the default window's.
WindowSize HeadlessScreenSize(const RunSettings& settings);

// One frame of a headless run, drawing aside: the input's frame begins (an input script or an
// unattended player feeds it inside the frame) and the program advances by seconds. Returns the
// program's failure status (0: the run goes on).
int AdvanceHeadlessFrame(FrameProgram& program, float seconds);

// Starts the program, runs it until the frames are done, the window is closed, a stop signal
// comes, the engine is asked to quit (after that frame), the screenshot asked for at a time is
// written (when no frame count is given) or the program fails; then shuts it down. With RawFrames
// every frame's picture (the window's, or the software renderer's at HeadlessScreenSize) goes into
// that file (a pipe may stand there) as width x height x 4 bytes of RGBA, rows from the top; a
// failed write stops the run with status 1. A screenshot whose folder does not exist is refused
// before the start. Returns the exit status (0, the program's failure status, 1 when the start
// fails or the screenshot cannot be written, else the program's final status). In the browser the
// frames are driven by the page's animation frame instead: the call does not come back, and
// settings.AfterRun gets the exit status.
int RunProgram(FrameProgram& program, const RunSettings& settings);

} // namespace Vedevuz
