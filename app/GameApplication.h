// One run of the game: builds the game context from the command line, registers the procedures,
// wires the trace, and runs the frame loop until the run ends.
#pragma once

#include "app/AutoPlayer.h"
#include "app/CommandLine.h"
#include "app/FrameProgram.h"
#include "app/InputScript.h"
#include "app/ProgressAutosave.h"
#include "app/ProgressWatchdog.h"
#include "app/SessionRecording.h"
#include "engine/render/RenderCollector.h"

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace Vedevuz {

class DesktopHost;
class GameContext;
class UIFormTrace;
class SdlSoundBackend;

class GameApplication final : public FrameProgram {
public:
    // withSound: play sounds through the audio device (window runs); else silently.
    explicit GameApplication(CommandLine commandLine, bool withSound = false);
    ~GameApplication() override;

    // Starts the game: loads the saved progress and enters the start-up chain. False when the
    // run cannot start (the reason is logged).
    bool Start() override;
    // Advances one frame of realSeconds.
    void Frame(float realSeconds) override;
    // 1 (with the messages on standard error) once the start-up has failed; else
    // ExitStatus::NoProgress (naming where the game stood) once an unattended headless run has
    // made no progress for the --watchdog time; else 0.
    int FailureStatus() override;
    void Collect(DrawList& out, int width, int height) override;
    // The messages that stopped the start-up, if any.
    std::vector<std::string> StartupFailures() const;
    // Writes what is unsaved and closes the trace and the statistics file.
    void Shutdown() override;
    // After Shutdown(): ExitStatus::Failed when the trace or the statistics file could not be
    // written, flushed or closed (logged once with the file and the reason); else
    // ExitStatus::ProgressUnsaved when the run is headless and its progress could not be saved
    // (the save folder cannot be written; the reason was logged once when saving first failed,
    // and the game played on); else 0.
    int FinalStatus(bool headless) override;

    Engine& GetEngine() override;
    RenderResolvers Resolvers() override;
    std::string_view FontLanguage() const override;
    void UpdateSound() override;
    // True once the unattended player has seen the result of its last level, or a replay whose
    // recording has no frame count (its session did not end) is a second past its last line.
    bool Finished() const override;

    // The whole run, headless or in a window as the command line says; returns the exit status.
    int Run(bool window);
    // The same, calling afterFrame after every frame and afterRun with the exit status at the end.
    int Run(bool window, std::function<void()> afterFrame, std::function<void(int)> afterRun);
    int RunHeadless() { return Run(false); }

    GameContext& Context() { return *m_Context; }
    // The desktop host activity (registered unless --host none); null before Start().
    DesktopHost* Host() { return m_Host.get(); }

private:
    bool StartHost();
    bool StartRecording();
    // Records a change fed into the input (when recording).
    void RecordInput(const InputFeed& feed);
    // Hands an answer to the host, recorded when recording.
    void PostToHost(const std::string& method, const std::string& argument);
    void FrameBody(float realSeconds);
    void NoteTimeAway();
    void DrawAdvertisement(DrawList& out, int width, int height) const;
    // A frame around the button the controller's focus stands on.
    void DrawFocus(DrawList& out, int width, int height) const;

    CommandLine m_CommandLine;
    std::unique_ptr<GameContext> m_Context;
    SdlSoundBackend* m_Sound = nullptr; // owned by the sound manager
    RenderCollector m_Collector;
    std::optional<InputScript> m_Script;
    std::unique_ptr<AutoPlayer> m_AutoPlayer;
    std::unique_ptr<UIFormTrace> m_FormTrace;
    // Stops an unattended headless run that stands still (none in window runs, without
    // --autoplay or with --watchdog 0).
    std::unique_ptr<ProgressWatchdog> m_Watchdog;
    std::unique_ptr<ProgressAutosave> m_Autosave;
    bool m_Headless = true;   // the run has no window (set by Run)
    bool m_Stuck = false;     // the watchdog found the run standing still
    // Answers host calls and carries the script's host lines; registered as the host activity
    // unless the command line says --host none.
    std::unique_ptr<DesktopHost> m_Host;
    double m_HostSeconds = 0.0; // real seconds of the run, which go on while a video stands the game still
    // Wall-clock start of the time away (window without focus or minimised).
    std::optional<std::chrono::system_clock::time_point> m_AwaySince;
    int m_LogSinkToken = 0;
    bool m_ShutDown = false;
    bool m_OutputFailed = false; // the trace or the statistics file lost lines
    // --record: the session's input as it comes; --replay: m_Script is the recording, played by
    // the run's seconds with every due line in its frame.
    SessionRecorder m_Recorder;
    bool m_Replaying = false;
    double m_RunSeconds = 0.0;   // seconds of the frames run so far (1/fps each)
    long long m_FramesRun = 0;
};

} // namespace Vedevuz
