// One run of the game: builds the game context from the command line, registers the procedures,
// wires the trace, and runs the frame loop until the run ends.
#pragma once

#include "app/CommandLine.h"

#include <memory>

namespace Vedevuz {

class GameContext;

class GameApplication {
public:
    explicit GameApplication(CommandLine commandLine);
    ~GameApplication();

    // Starts the game: loads the saved progress and enters the start-up chain. False when the
    // run cannot start (the reason is logged).
    bool Start();
    // Advances one frame of realSeconds.
    void Frame(float realSeconds);
    // The messages that stopped the start-up, if any.
    std::vector<std::string> StartupFailures() const;
    // Writes what is unsaved and closes the trace.
    void Shutdown();

    // The whole headless run; returns the exit status.
    int RunHeadless();

    GameContext& Context() { return *m_Context; }

private:
    CommandLine m_CommandLine;
    std::unique_ptr<GameContext> m_Context;
    int m_LogSinkToken = 0;
    bool m_ShutDown = false;
};

} // namespace Vedevuz
