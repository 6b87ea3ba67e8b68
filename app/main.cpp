// The vedevuz program: parses the command line and runs the game.
#include "app/CommandLine.h"
#include "app/GameApplication.h"

#include <cstdlib>
#include <iostream>

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto commandLine = Vedevuz::ParseCommandLine(args, error);
    if (!commandLine) {
        std::cerr << "vedevuz: " << error << '\n';
        return 2;
    }
    if (commandLine->Help) {
        std::cout << Vedevuz::CommandLineHelp();
        return 0;
    }
    if (!commandLine->Headless) {
        std::cerr << "vedevuz: this build has no window yet; running headless.\n";
        commandLine->Headless = true;
    }
    Vedevuz::GameApplication application(std::move(*commandLine));
    return application.RunHeadless();
}
