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

namespace Vedevuz {

namespace {

// Set by SIGINT / SIGTERM: the run ends after the current frame.
volatile std::sig_atomic_t g_StopRequested = 0;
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
        : m_Window(std::move(options), std::move(resolvers), input) {}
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

long long ScreenshotFrame(double seconds, int fps) {
    const double frames = std::ceil(seconds * static_cast<double>(fps) - 1e-6);
    return frames < 1.0 ? 1 : static_cast<long long>(frames);
}

WindowSize HeadlessScreenSize(const RunSettings& settings) {
    if (settings.Size.Width > 0 && settings.Size.Height > 0) return settings.Size;
    return kDefaultWindow;
}

int AdvanceHeadlessFrame(FrameProgram& program, float seconds) {
    program.GetEngine().GetInput().BeginFrame();
    program.Frame(seconds);
    return program.FailureStatus();
}

int RunProgram(FrameProgram& program, const RunSettings& settings) {
    Engine& engine = program.GetEngine();
    const bool wantShot = !settings.Screenshot.empty();
    std::string pathError;
    if (wantShot && !CheckOutputFolder(settings.Screenshot, "Screenshot", pathError)) {
        Log::Error(pathError);
        program.Shutdown();
        return ExitStatus::Failed;
    }
    std::unique_ptr<FrameSink> sink;
    WindowSink* window = nullptr;
    // A replay's window still closes, resizes and draws, but what is pressed in it goes nowhere.
    Input ignoredInput;
    Input& windowInput = settings.WindowInputIgnored ? ignoredInput : engine.GetInput();
    if (settings.Window) {
        try {
            WindowOptions options;
            options.Size = settings.Size;
            auto opened = std::make_unique<WindowSink>(options, program.Resolvers(), windowInput);
            window = opened.get();
            sink = std::move(opened);
        } catch (const std::exception& error) {
            std::cerr << "vedevuz: " << error.what() << "; running headless.\n";
        }
    }
    if (window != nullptr || (settings.Size.Width > 0 && settings.Size.Height > 0)) {
        const WindowSize screen = window != nullptr ? window->Size() : settings.Size;
        engine.Device().ScreenWidth = screen.Width;
        engine.Device().ScreenHeight = screen.Height;
    }

    if (!program.Start()) {
        program.Shutdown();
        return ExitStatus::Failed;
    }
    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);

    // The frame whose end the screenshot shows; 0: the last frame of the run.
    const long long shotFrame = wantShot && settings.ScreenshotAt ? ScreenshotFrame(*settings.ScreenshotAt, settings.Fps) : 0;
    auto headlessSink = [&]() -> FrameSink& {
        if (!sink) sink = std::make_unique<SoftwareSink>(program, HeadlessScreenSize(settings));
        return *sink;
    };
    // Every frame's picture into the raw frames file (a reader that goes away is a failed write,
    // not a signal that ends the program).
    std::ofstream rawFrames;
    if (!settings.RawFrames.empty()) {
        std::signal(SIGPIPE, SIG_IGN);
        rawFrames.open(settings.RawFrames, std::ios::binary | std::ios::trunc);
        if (!rawFrames) {
            Log::Error("Raw frames '" + settings.RawFrames.string() + "' cannot be opened for writing: " + ErrnoText(errno));
            program.Shutdown();
            return ExitStatus::Failed;
        }
    }
    const auto writeRaw = [&](const std::optional<RgbaImage>& picture) {
        if (picture)
            rawFrames.write(reinterpret_cast<const char*>(picture->Pixels.data()), static_cast<std::streamsize>(picture->Pixels.size()));
        if (picture && rawFrames) return true;
        Log::Error("Raw frames '" + settings.RawFrames.string() + "': a frame could not be written");
        return false;
    };
    std::string fontLanguage = program.FontLanguage();
    const float frameSeconds = 1.0f / static_cast<float>(settings.Fps);
    const auto frameDuration = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(1.0 / static_cast<double>(settings.Fps)));
    auto deadline = std::chrono::steady_clock::now();
    bool shotTaken = false;
    bool windowFullScreen = false;
    bool firstShown = false;
    long long framesRun = 0;
    int status = 0;

    for (long long frame = 1; !settings.Frames || frame <= *settings.Frames; ++frame) {
        // A stop signal, or the game asking to quit (its last frame has been shown).
        if (g_StopRequested || engine.QuitRequested()) break;
        if (window != nullptr) {
            engine.GetInput().BeginFrame();
            if (&windowInput != &engine.GetInput()) windowInput.BeginFrame();
            if (!window->Window().PumpEvents()) break;
            // A resized window is the new screen (for hit tests and the next frame's layout).
            const WindowSize screen = window->Size();
            engine.Device().ScreenWidth = screen.Width;
            engine.Device().ScreenHeight = screen.Height;
            program.Frame(frameSeconds);
            status = program.FailureStatus();
        } else {
            status = AdvanceHeadlessFrame(program, frameSeconds);
        }
        framesRun = frame;
        // The window follows the game's full-screen request (once per change: a refusal is not retried).
        if (window != nullptr && engine.FullScreen() != windowFullScreen) {
            windowFullScreen = engine.FullScreen();
            window->Window().SetFullScreen(windowFullScreen);
        }
        if (status != 0) break;
        if (window != nullptr) program.UpdateSound();

        const std::string language = program.FontLanguage();
        if (language != fontLanguage) {
            fontLanguage = language;
            if (sink) sink->ResetFonts();
        }
        const bool capture = shotFrame > 0 && frame == shotFrame;
        const bool raw = rawFrames.is_open();
        if (window != nullptr) {
            if (!windowInput.Minimized() || capture || raw) {
                const auto picture = window->Show(program, capture || raw);
                if (capture && !WriteScreenshot(picture, settings.Screenshot)) status = 1;
                if (raw && !writeRaw(picture)) status = 1;
                // The start-up's end as a player sees it (tools/measure.py times the start to it).
                if (!firstShown) Log::Info("First frame shown");
                firstShown = true;
            }
            deadline += frameDuration;
            const auto now = std::chrono::steady_clock::now();
            if (now < deadline) std::this_thread::sleep_until(deadline);
            else if (now - deadline > 4 * frameDuration) deadline = now; // far behind: do not race to catch up
        } else if (capture || raw) {
            const auto picture = headlessSink().Show(program, true);
            if (capture && !WriteScreenshot(picture, settings.Screenshot)) status = 1;
            if (raw && !writeRaw(picture)) status = 1;
        }
        if (capture) shotTaken = true;
        if (status != 0) break;
        if (capture && !settings.Frames) break;
        if (window == nullptr && program.Finished()) break;
    }
    // Without a time, the screenshot shows the frame the run ended on.
    if (status == 0 && wantShot && !shotTaken) {
        if (shotFrame > 0)
            Log::Warning("The run ended before " + FormatSeconds(*settings.ScreenshotAt) +
                         " s of game time: the screenshot shows its last frame, at " +
                         FormatSeconds(static_cast<double>(framesRun) / settings.Fps) + " s");
        FrameSink& target = window != nullptr ? *sink : headlessSink();
        if (!WriteScreenshot(target.Show(program, true), settings.Screenshot)) status = ExitStatus::Failed;
    }
    if (window != nullptr) {
        const TextCacheStats stats = window->Window().TextStats();
        Log::Debug("Text cache: " + std::to_string(stats.Hits) + " hits, " + std::to_string(stats.Misses) + " misses");
    }
    program.Shutdown();
    if (status == 0) status = program.FinalStatus(window == nullptr);
    return status;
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
