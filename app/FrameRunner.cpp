// The frame loops: headless as fast as it goes, windowed paced to real time.
#include "app/FrameRunner.h"

#include "app/HeadlessCanvas.h"
#include "app/StartChecks.h"
#include "backend/window/SdlWindow.h"
#include "engine/core/Log.h"

#include <chrono>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <thread>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace Vedevuz {

namespace {

// Set by SIGINT / SIGTERM: the run ends after the current frame.
volatile std::sig_atomic_t g_StopRequested = 0;
// A signal handler may do very little, so it only sets the flag; the loop reads it before the next
// frame.
void OnStopSignal(int) { g_StopRequested = 1; }

// Where frames are drawn: the window, or (for a headless screenshot) the software renderer.
class FrameSink {
public:
    virtual ~FrameSink() = default;
    virtual WindowSize Size() const = 0;
    // Draws the program's current frame and, when capture is set, returns its picture.
    virtual std::optional<RgbaImage> Show(FrameProgram& program, bool capture) = 0;
    virtual void ResetFonts() = 0;
};

class WindowSink final : public FrameSink {
public:
    WindowSink(WindowOptions options, RenderResolvers resolvers, Input& input)
        : m_Window(std::move(options), std::move(resolvers), input) {
        m_List.Prepare(DrawList::kItemsPrepared);
    }
    WindowSize Size() const override { return m_Window.OutputSize(); }
    std::optional<RgbaImage> Show(FrameProgram& program, bool capture) override {
        const WindowSize size = Size();
        program.Collect(m_List, size.Width, size.Height);
        m_Window.Draw(m_List);
        std::optional<RgbaImage> picture;
        if (capture) picture = m_Window.ReadPixels();
        m_Window.Present();
        return picture;
    }
    void ResetFonts() override { m_Window.ResetFonts(); }
    SdlWindow& Window() { return m_Window; }

private:
    SdlWindow m_Window;
    DrawList m_List;
};

class SoftwareSink final : public FrameSink {
public:
    SoftwareSink(FrameProgram& program, WindowSize size) : m_Canvas(program, size) {}
    WindowSize Size() const override { return m_Canvas.Size(); }
    std::optional<RgbaImage> Show(FrameProgram&, bool capture) override {
        m_Canvas.Show();
        if (!capture) return std::nullopt;
        return m_Canvas.Snapshot();
    }
    // The canvas follows the program's language itself.
    void ResetFonts() override {}

private:
    HeadlessCanvas m_Canvas;
};

// Two failures end here: no picture, where error is still empty and the general text is logged,
// and a failed write, where WritePng has given the reason.
bool WriteScreenshot(const std::optional<RgbaImage>& picture, const std::filesystem::path& file) {
    std::string error;
    if (!picture || !WritePng(*picture, file, error)) {
        Log::Error(error.empty() ? "Screenshot '" + file.string() + "': nothing was drawn" : error);
        return false;
    }
    Log::Info("Screenshot written to '" + file.string() + "'");
    return true;
}

} // namespace

std::string FormatSeconds(double seconds) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", seconds);
    return text;
}

// Frames count from 1 and the result is the first frame whose end is at or after the given time:
// at 60 fps, 0.5 s gives 30 and 0.51 s gives 30.6, so 31. The small subtraction keeps a product
// that rounding left just above a whole number from moving one frame on. Time 0 gives frame 1.
long long ScreenshotFrame(double seconds, int fps) {
    const double frames = std::ceil(seconds * static_cast<double>(fps) - 1e-6);
    return frames < 1.0 ? 1 : static_cast<long long>(frames);
}

WindowSize HeadlessScreenSize(const RunSettings& settings) {
    // Both sides must be set; one alone is ignored and the default size is used.
    if (settings.Size.Width > 0 && settings.Size.Height > 0) return settings.Size;
    return kDefaultWindow;
}

int AdvanceHeadlessFrame(FrameProgram& program, float seconds) {
    program.GetEngine().GetInput().BeginFrame();
    program.Frame(seconds);
    return program.FailureStatus();
}

namespace {

// One run of a program, frame by frame: Begin() opens the sink and starts the program, Step()
// runs one frame (false once the run is over), End() writes the last screenshot and shuts the
// program down. The desktop loops over Step() and paces it; the browser calls it from its
// animation frame.
class ProgramRun {
public:
    ProgramRun(FrameProgram& program, const RunSettings& settings)
        : m_Program(program), m_Settings(settings), m_Engine(program.GetEngine()),
          m_WantShot(!settings.Screenshot.empty()),
          m_FrameSeconds(1.0f / static_cast<float>(settings.Fps)),
          m_FrameDuration(std::chrono::duration_cast<std::chrono::steady_clock::duration>(
              std::chrono::duration<double>(1.0 / static_cast<double>(settings.Fps)))),
          m_WindowInput(settings.WindowInputIgnored ? m_IgnoredInput : m_Engine.GetInput()) {}

    // False when the run cannot start (the exit status is then Status()).
    bool Begin();
    // Runs the next frame; false once the run is over (then call End()).
    bool Step();
    // Waits until the next frame is due (window runs on the desktop).
    void Pace();
    // Writes the screenshot a run that ended early owes, shuts the program down; the exit status.
    int End();
    int Status() const { return m_Status; }

private:
    FrameSink& HeadlessSink() {
        if (!m_Sink) m_Sink = std::make_unique<SoftwareSink>(m_Program, HeadlessScreenSize(m_Settings));
        return *m_Sink;
    }
    // Every frame's picture into the raw frames file; false (logged) when it could not be written.
    bool WriteRaw(const std::optional<RgbaImage>& picture);

    FrameProgram& m_Program;
    const RunSettings& m_Settings;
    Engine& m_Engine;
    const bool m_WantShot;
    const float m_FrameSeconds;
    const std::chrono::steady_clock::duration m_FrameDuration;
    // A replay's window still closes, resizes and draws, but what is pressed in it goes nowhere.
    Input m_IgnoredInput;
    Input& m_WindowInput;
    std::ofstream m_RawFrames;
    std::unique_ptr<FrameSink> m_Sink;
    WindowSink* m_Window = nullptr;
    // The frame whose end the screenshot shows; 0: the last frame of the run.
    long long m_ShotFrame = 0;
    std::string m_FontLanguage;
    std::chrono::steady_clock::time_point m_Deadline;
    bool m_ShotTaken = false;
    bool m_WindowFullScreen = false;
    bool m_FirstShown = false;
    long long m_Frame = 0;
    long long m_FramesRun = 0;
    int m_Status = 0;
};

bool ProgramRun::Begin() {
    std::string pathError;
    if (m_WantShot && !CheckOutputFolder(m_Settings.Screenshot, "Screenshot", pathError)) {
        Log::Error(pathError);
        m_Program.Shutdown();
        m_Status = ExitStatus::Failed;
        return false;
    }
    if (m_Settings.Window) {
        try {
            WindowOptions options;
            options.Size = m_Settings.Size;
            auto opened = std::make_unique<WindowSink>(options, m_Program.Resolvers(), m_WindowInput);
            m_Window = opened.get();
            m_Sink = std::move(opened);
        } catch (const std::exception& error) {
            std::cerr << "vedevuz: " << error.what() << "; running headless.\n";
        }
    }
    if (m_Window != nullptr || (m_Settings.Size.Width > 0 && m_Settings.Size.Height > 0)) {
        const WindowSize screen = m_Window != nullptr ? m_Window->Size() : m_Settings.Size;
        m_Engine.Device().ScreenWidth = screen.Width;
        m_Engine.Device().ScreenHeight = screen.Height;
    }

    if (!m_Program.Start()) {
        m_Program.Shutdown();
        m_Status = ExitStatus::Failed;
        return false;
    }
    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);
    m_ShotFrame = m_WantShot && m_Settings.ScreenshotAt ? ScreenshotFrame(*m_Settings.ScreenshotAt, m_Settings.Fps) : 0;
    // Every frame's picture into the raw frames file (a reader that goes away is a failed write,
    // not a signal that ends the program).
    if (!m_Settings.RawFrames.empty()) {
        std::signal(SIGPIPE, SIG_IGN);
        m_RawFrames.open(m_Settings.RawFrames, std::ios::binary | std::ios::trunc);
        if (!m_RawFrames) {
            Log::Error("Raw frames '" + m_Settings.RawFrames.string() + "' cannot be opened for writing: " + ErrnoText(errno));
            m_Program.Shutdown();
            m_Status = ExitStatus::Failed;
            return false;
        }
    }
    m_FontLanguage = m_Program.FontLanguage();
    m_Deadline = std::chrono::steady_clock::now();
    return true;
}

bool ProgramRun::WriteRaw(const std::optional<RgbaImage>& picture) {
    if (picture)
        m_RawFrames.write(reinterpret_cast<const char*>(picture->Pixels.data()), static_cast<std::streamsize>(picture->Pixels.size()));
    if (picture && m_RawFrames) return true;
    Log::Error("Raw frames '" + m_Settings.RawFrames.string() + "': a frame could not be written");
    return false;
}

bool ProgramRun::Step() {
    const long long frame = m_Frame + 1;
    if (m_Settings.Frames && frame > *m_Settings.Frames) return false;
    // A stop signal, or the game asking to quit (its last frame has been shown).
    if (g_StopRequested || m_Engine.QuitRequested()) return false;
    m_Frame = frame;
    if (m_Window != nullptr) {
        m_Engine.GetInput().BeginFrame();
        if (&m_WindowInput != &m_Engine.GetInput()) m_WindowInput.BeginFrame();
        if (!m_Window->Window().PumpEvents()) return false;
        // A resized window is the new screen (for hit tests and the next frame's layout).
        const WindowSize screen = m_Window->Size();
        m_Engine.Device().ScreenWidth = screen.Width;
        m_Engine.Device().ScreenHeight = screen.Height;
        m_Program.Frame(m_FrameSeconds);
        m_Status = m_Program.FailureStatus();
    } else {
        m_Status = AdvanceHeadlessFrame(m_Program, m_FrameSeconds);
    }
    m_FramesRun = frame;
    // The window follows the game's full-screen request (once per change: a refusal is not retried).
    if (m_Window != nullptr && m_Engine.FullScreen() != m_WindowFullScreen) {
        m_WindowFullScreen = m_Engine.FullScreen();
        m_Window->Window().SetFullScreen(m_WindowFullScreen);
    }
    if (m_Status != 0) return false;
    if (m_Window != nullptr) m_Program.UpdateSound();

    const std::string_view language = m_Program.FontLanguage();
    if (language != m_FontLanguage) {
        m_FontLanguage = language;
        if (m_Sink) m_Sink->ResetFonts();
    }
    const bool capture = m_ShotFrame > 0 && frame == m_ShotFrame;
    const bool raw = m_RawFrames.is_open();
    if (m_Window != nullptr) {
        if (!m_WindowInput.Minimized() || capture || raw) {
            const auto picture = m_Window->Show(m_Program, capture || raw);
            if (capture && !WriteScreenshot(picture, m_Settings.Screenshot)) m_Status = 1;
            if (raw && !WriteRaw(picture)) m_Status = 1;
            // The start-up's end as a player sees it (tools/measure.py times the start to it).
            if (!m_FirstShown) Log::Info("First frame shown");
            m_FirstShown = true;
        }
    } else if (capture || raw) {
        const auto picture = HeadlessSink().Show(m_Program, true);
        if (capture && !WriteScreenshot(picture, m_Settings.Screenshot)) m_Status = 1;
        if (raw && !WriteRaw(picture)) m_Status = 1;
    }
    if (capture) m_ShotTaken = true;
    if (m_Status != 0) return false;
    if (capture && !m_Settings.Frames) return false;
    if (m_Window == nullptr && m_Program.Finished()) return false;
    return true;
}

void ProgramRun::Pace() {
    if (m_Window == nullptr) return;
    m_Deadline += m_FrameDuration;
    const auto now = std::chrono::steady_clock::now();
    if (now < m_Deadline) std::this_thread::sleep_until(m_Deadline);
    else if (now - m_Deadline > 4 * m_FrameDuration) m_Deadline = now; // far behind: do not race to catch up
}

int ProgramRun::End() {
    // Without a time, the screenshot shows the frame the run ended on.
    if (m_Status == 0 && m_WantShot && !m_ShotTaken) {
        if (m_ShotFrame > 0)
            Log::Warning("The run ended before " + FormatSeconds(*m_Settings.ScreenshotAt) +
                         " s of game time: the screenshot shows its last frame, at " +
                         FormatSeconds(static_cast<double>(m_FramesRun) / m_Settings.Fps) + " s");
        FrameSink& target = m_Window != nullptr ? *m_Sink : HeadlessSink();
        if (!WriteScreenshot(target.Show(m_Program, true), m_Settings.Screenshot)) m_Status = ExitStatus::Failed;
    }
    if (m_Window != nullptr) {
        const TextCacheStats stats = m_Window->Window().TextStats();
        Log::Debug("Text cache: " + std::to_string(stats.Hits) + " hits, " + std::to_string(stats.Misses) + " misses");
    }
    m_Program.Shutdown();
    if (m_Status == 0) m_Status = m_Program.FinalStatus(m_Window == nullptr);
    return m_Status;
}

#ifdef __EMSCRIPTEN__
// The browser's animation frame: one fixed game step per frame that is due (a display faster
// than the game's rate skips callbacks; a slow one never runs more than one step at a time), and
// the run's end once a step says so. The loop owns its copy of the settings and the run: the
// page's main loop holds it from the start until the run is over.
struct BrowserLoop {
    BrowserLoop(FrameProgram& program, const RunSettings& settings) : Settings(settings), Run(program, Settings) {}
    RunSettings Settings;
    ProgramRun Run;
    std::chrono::steady_clock::time_point Next = std::chrono::steady_clock::now();
};

void BrowserFrame(void* argument) {
    BrowserLoop& loop = *static_cast<BrowserLoop*>(argument);
    const auto now = std::chrono::steady_clock::now();
    if (now < loop.Next) return;
    const auto step = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(0.9 / static_cast<double>(loop.Settings.Fps)));
    loop.Next = now + step;
    const bool more = loop.Run.Step();
    if (loop.Settings.AfterFrame) loop.Settings.AfterFrame();
    if (more) return;
    emscripten_cancel_main_loop();
    // The run is over: the loop is taken back from the page and ends with this call.
    const std::unique_ptr<BrowserLoop> ended(&loop);
    const int status = ended->Run.End();
    if (ended->Settings.AfterRun) ended->Settings.AfterRun(status);
}
#endif

} // namespace

int RunProgram(FrameProgram& program, const RunSettings& settings) {
#ifdef __EMSCRIPTEN__
    // The page calls BrowserFrame from its animation frame; simulating an endless loop leaves
    // this call without coming back, and its stack is given up, so the loop lives on the heap,
    // handed to the page until its last frame (the program must outlive the run).
    auto loop = std::make_unique<BrowserLoop>(program, settings);
    if (!loop->Run.Begin()) {
        if (settings.AfterRun) settings.AfterRun(loop->Run.Status());
        return loop->Run.Status();
    }
    emscripten_set_main_loop_arg(BrowserFrame, loop.release(), 0, 1);
    return ExitStatus::Ok;
#else
    ProgramRun run(program, settings);
    if (!run.Begin()) {
        if (settings.AfterRun) settings.AfterRun(run.Status());
        return run.Status();
    }
    while (run.Step()) {
        if (settings.AfterFrame) settings.AfterFrame();
        run.Pace();
    }
    if (settings.AfterFrame) settings.AfterFrame();
    const int status = run.End();
    if (settings.AfterRun) settings.AfterRun(status);
    return status;
#endif
}

RunSettings RunSettingsFrom(const CommandLine& commandLine, bool window) {
    RunSettings settings;
    settings.Window = window;
    settings.Fps = commandLine.Fps;
    settings.Frames = commandLine.Frames;
    settings.Screenshot = commandLine.Screenshot;
    settings.ScreenshotAt = commandLine.ScreenshotAt;
    settings.Size = {commandLine.WindowWidth, commandLine.WindowHeight};
    settings.RawFrames = commandLine.RawFrames;
    settings.WindowInputIgnored = !commandLine.ReplayFile.empty();
    return settings;
}

} // namespace Vedevuz
