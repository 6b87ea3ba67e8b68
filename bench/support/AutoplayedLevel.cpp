// Start, warm-up and frames of the benchmarks' level.
#include "AutoplayedLevel.h"

#include "app/FrameRunner.h"
#include "app/HeapSettings.h"
#include "framework/event/EventPool.h"
#include "game/base/GameEntry.h"
#include "game/base/events/CookingEndArgs.h"

namespace Vedevuz::Bench {

// Every early return leaves m_Problem set, so a caller must look at Problem() before it measures
// anything.
AutoplayedLevel::AutoplayedLevel(const std::string& saveName, double warmUpSeconds)
    : m_SaveDir(std::filesystem::temp_directory_path() / saveName) {
    KeepLargeBuffersMapped(); // as the program does, so that its memory is what is measured
    std::filesystem::remove_all(m_SaveDir);
    CommandLine line;
    line.Headless = true;
    line.SaveDir = m_SaveDir;
    line.Autoplay = "perfect";
    line.SkipTutorial = true;
    line.Seed = 7;
    m_App = std::make_unique<GameApplication>(line);
    if (!m_App->Start()) {
        m_Problem = "the game did not start";
        return;
    }
    // Subscribed only after a successful start; a token still at 0 tells the destructor that there
    // is nothing to remove.
    m_CookingToken = GameEntry::Event().Subscribe(CookingEndArgs::EventId(), [this](const void*, const GameEventArgs&) { ++m_Burgers; });
    // A minute of game time is far more than the menu and the count-down take.
    while (m_Burgers == 0 && m_Frames < 60 * 60)
        if (!Frame()) return;
    if (m_Burgers == 0) {
        m_Problem = "no burger was served within a minute of game time";
        return;
    }
    // Whole frames only, the fraction is dropped: 2.5 seconds give 150 frames, 0.01 seconds give
    // none.
    const long long warmUpFrames = static_cast<long long>(warmUpSeconds * 60.0);
    for (long long i = 0; i < warmUpFrames; ++i)
        if (!Frame()) return;
}

AutoplayedLevel::~AutoplayedLevel() {
    // The handler captures this, so it has to go before the object does, and while the application
    // is still up.
    if (m_CookingToken != 0) GameEntry::Event().Unsubscribe(CookingEndArgs::EventId(), m_CookingToken);
    if (m_App) m_App->Shutdown();
    m_App.reset();
    // The overload with an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(m_SaveDir, ignored);
}

// The first problem is final: later calls return false without advancing. The frame that meets it
// still counts in Frames().
bool AutoplayedLevel::Frame() {
    if (!m_Problem.empty()) return false;
    if (AdvanceHeadlessFrame(*m_App, kFrameSeconds) != 0) m_Problem = "the run failed";
    else if (m_App->Finished()) m_Problem = "the level ended";
    ++m_Frames;
    return m_Problem.empty();
}

std::unique_ptr<HeadlessCanvas> AutoplayedLevel::MakeCanvas(WindowSize size) { return std::make_unique<HeadlessCanvas>(*m_App, size); }

} // namespace Vedevuz::Bench
