// The vedevuz program: parses the command line and runs the game (or the renderer's demo stage)
// in a window, or headless without a display. The exit statuses are Vedevuz::ExitStatus
// (app/FrameProgram.h).
#include "app/AssetLocator.h"
#include "app/CommandLine.h"
#include "app/DemoStage.h"
#include "app/GameApplication.h"
#include "app/HeapSettings.h"
#include "app/ReplaySetup.h"
#include "VersionText.h"

#include <cstdlib>
#include <iostream>
#include <memory>

namespace {
// A variable that is set but empty counts as no display. Only the environment is read; no
// connection is tried.
bool HasDisplay() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 != nullptr && *x11 != '\0') || (wayland != nullptr && *wayland != '\0');
}
} // namespace

int main(int argc, char** argv) {
    Vedevuz::KeepLargeBuffersMapped();
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto commandLine = Vedevuz::ParseCommandLine(args, error);
    if (!commandLine) {
        std::cerr << "vedevuz: " << error << '\n';
        return Vedevuz::ExitStatus::BadCommandLine;
    }
    // Help and version are answered before the asset folder is looked for, so they work where
    // there is none.
    if (commandLine->Help) {
        std::cout << Vedevuz::CommandLineHelp();
        return Vedevuz::ExitStatus::Ok;
    }
    if (commandLine->Version) {
        std::cout << VEDEVUZ_VERSION_TEXT << '\n';
        return Vedevuz::ExitStatus::Ok;
    }
    // The search runs only when the command line names no folder. Its result goes into the same
    // field, so the code below need not know where the folder came from.
    if (commandLine->AssetDir.empty()) {
        const auto candidates =
            Vedevuz::AssetFolderCandidates(Vedevuz::RunningProgram(), VEDEVUZ_BUILD_DIR, VEDEVUZ_SOURCE_ASSETS);
        const auto found = Vedevuz::FindAssetFolder(candidates, error);
        if (!found) {
            std::cerr << "vedevuz: " << error << '\n';
            return Vedevuz::ExitStatus::Failed;
        }
        commandLine->AssetDir = *found;
    }
    if (!commandLine->Headless && !HasDisplay()) {
        std::cerr << "vedevuz: no display found ($DISPLAY and $WAYLAND_DISPLAY are not set); running headless.\n";
        commandLine->Headless = true;
    }
    // Taken after the fallback to headless, and kept apart because commandLine is moved away below
    // and must not be read after that.
    const bool window = !commandLine->Headless;
    if (commandLine->Demo) {
        Vedevuz::DemoStage demo(std::move(*commandLine));
        return demo.Run(window);
    }
    // A replay's save folder stays for the run.
    std::unique_ptr<Vedevuz::ReplayFolder> replayFolder;
    // Has to come before the move into the application, since it works on the command line itself.
    // The folder's owner is declared ahead of the application, so it is destroyed after it and
    // outlives everything the game does with its save.
    if (!commandLine->ReplayFile.empty() && !Vedevuz::PrepareReplay(*commandLine, replayFolder, error)) {
        std::cerr << "vedevuz: " << error << '\n';
        return Vedevuz::ExitStatus::Failed;
    }
    Vedevuz::GameApplication application(std::move(*commandLine), window);
    return application.Run(window);
}
