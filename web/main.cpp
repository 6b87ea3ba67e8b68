// The browser's vedevuz: the page's URL parameters are the command line (web/QueryOptions.h); the
// assets are packed into the page's file system at /assets; the saved progress lives in the
// browser's IndexedDB, mounted at /vedevuz-save. The game runs in the page's canvas with the
// simulated host, driven by the animation frame (app/FrameRunner.cpp).
#include "app/CommandLine.h"
#include "app/GameApplication.h"
#include "framework/Framework.h"
#include "framework/trace/TraceRecorder.h"
#include "game/shell/GameContext.h"
#include "web/QueryOptions.h"
#include "web/SaveSync.h"

#include <emscripten.h>

#include <algorithm>
#include <memory>
#include <iostream>
#include <optional>
#include <string>

namespace {

constexpr const char* kSaveFolder = "/vedevuz-save";

// Tells the page the run is over (the console and Module.vedevuzExited).
void ReportExit(int status) {
    std::cout << "vedevuz: exit status " << status << std::endl;
    EM_ASM({ if (Module.vedevuzExited) Module.vedevuzExited($0); }, status);
}

// The canvas size that fills the page in portrait (9:16), in the page's pixels. SDL then follows
// the canvas's size on the page (shell.html keeps it portrait) when the page is resized.
std::string FittedWindowSize() {
    const int width = EM_ASM_INT({ return Math.max(90, Math.round(Math.min(window.innerWidth, window.innerHeight * 9 / 16))); });
    const int height = width * 16 / 9;
    return std::to_string(width) + "x" + std::to_string(height);
}

} // namespace

int main() {
    const std::string query = emscripten_run_script_string("window.location.search");
    std::string error;
    auto args = Vedevuz::Web::QueryArguments(query, error);
    std::optional<Vedevuz::CommandLine> commandLine;
    if (args) {
        args->insert(args->end(), {"--assets", "/assets", "--save-dir", kSaveFolder});
        if (std::find(args->begin(), args->end(), "--window-size") == args->end()) args->insert(args->end(), {"--window-size", FittedWindowSize()});
        commandLine = Vedevuz::ParseCommandLine(*args, error);
    }
    if (!commandLine) {
        std::cerr << "vedevuz: " << error << '\n';
        EM_ASM({ if (Module.vedevuzRefused) Module.vedevuzRefused(UTF8ToString($0)); }, error.c_str());
        ReportExit(Vedevuz::ExitStatus::BadCommandLine);
        return Vedevuz::ExitStatus::BadCommandLine;
    }
    // The page's main loop runs the game after main has been left (its stack given up), so the
    // game and its save sync live on the heap, shared by this call and the run's end hook.
    struct Session {
        Session(Vedevuz::CommandLine line) : Application(std::move(line), true), Save(kSaveFolder) {}
        Vedevuz::GameApplication Application;
        Vedevuz::Web::SaveSync Save;
    };
    auto session = std::make_shared<Session>(std::move(*commandLine));
    Session& running = *session;
    return running.Application.Run(
        true,
        [&running] {
            // The trace reaches the console frame by frame (its file buffer would hold it back).
            running.Application.Context().GetFramework().Trace().Flush();
            running.Save.AfterFrame();
        },
        [session](int status) mutable {
            session->Save.AfterFrame();
            ReportExit(status);
        });
}
