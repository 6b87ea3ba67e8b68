/*
 * Turns a parsed command line into a running game and steps it for the frame runner. The
 * constructor builds the game context, sound and autosave; Start() then opens the trace, script,
 * recording and host and enters the first procedure, and has to succeed before Frame(), which uses
 * the host unchecked. A frame passes from host answers through scripted or played input to the
 * engine loop, then flushes the trace and saves. Two clocks matter: the run's seconds count every
 * frame, while the engine's time stands still under a simulated video. Lost output and a stuck run
 * are kept in flags that become exit statuses.
 */
#include "app/GameApplication.h"

#include "app/AssetHash.h"
#include "app/FrameRunner.h"
#include "app/ProgramVersion.h"
#include "app/host/DesktopHost.h"
#include "app/RenderSetup.h"
#include "app/StartChecks.h"
#include "backend/audio/SdlSoundBackend.h"
#include "engine/core/Log.h"
#include "game/base/AssetUtility.h"
#include "game/base/GameEntry.h"
#include "game/host/LocalizeFormatHelper.h"
#include "game/progress/PersistentDataComponent.h"
#include "game/shell/GameContext.h"
#include "game/shell/procedures/GameProcedures.h"
#include "game/shell/procedures/ProcedureChangeScene.h"
#include "game/shell/procedures/ProcedureLaunch.h"
#include "game/shell/procedures/ProcedurePreload.h"
#include "game/ui/ActivityHelper.h"
#include "game/ui/HBSDKManager.h"
#include "game/ui/UIFormTrace.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <iostream>

namespace Vedevuz {

namespace {
// The folder is fixed when the program is built, through a macro, and serves only when the command
// line names no asset folder.
std::filesystem::path DefaultAssetDir() {
    return std::filesystem::path(VEDEVUZ_SOURCE_ASSETS);
}

// The file of the save folder that keeps simulated purchases the game has not consumed yet.
constexpr const char* kPendingPurchasesFile = "purchases.json";

// Both the preference file and the pending purchases get their folder here, so one option moves
// them together.
std::filesystem::path SaveFolder(const CommandLine& line) {
    return line.SaveDir.empty() ? PreferenceStore::DefaultFolder() : line.SaveDir;
}

// Translates the command line's words into enum values. A word that matches no test falls through
// to the last choice: Simulated, Complete or Success. The host "none" therefore also yields a
// Simulated host; StartHost() is what keeps it from the game.
DesktopHostOptions HostOptions(const CommandLine& line) {
    DesktopHostOptions options;
    options.Mode = line.Host == "scripted" ? DesktopHostOptions::Kind::Scripted : DesktopHostOptions::Kind::Simulated;
    using Ads = DesktopHostOptions::Ads;
    options.AdsMode = line.Ads == "fail" ? Ads::Fail : line.Ads == "silent" ? Ads::Silent : line.Ads == "double" ? Ads::Double : Ads::Complete;
    using Purchases = DesktopHostOptions::Purchases;
    options.PurchasesMode = line.Purchases == "fail"        ? Purchases::Fail
                            : line.Purchases == "late"      ? Purchases::Late
                            : line.Purchases == "duplicate" ? Purchases::Duplicate
                            : line.Purchases == "malformed" ? Purchases::Malformed
                                                            : Purchases::Success;
    options.AdSeconds = line.AdSeconds;
    // Tests the word itself, not Mode, because "none" also maps to Simulated and must not touch
    // the purchases file.
    if (line.Host == "simulated") options.PendingPurchasesFile = SaveFolder(line) / kPendingPurchasesFile;
    options.StatsFile = line.StatsFile;
    return options;
}
} // namespace

// Fills all the options first, since they are moved into the context; the autosave, the sound
// listener and the size lookup come after it because they use objects the context holds.
GameApplication::GameApplication(CommandLine commandLine, bool withSound) : m_CommandLine(std::move(commandLine)) {
    GameContextOptions options;
    options.Engine.Seed = m_CommandLine.Seed;
    options.Engine.PreferenceFile = SaveFolder(m_CommandLine) / PreferenceStore::kFileName;
    if (m_CommandLine.Headless) options.Engine.Device.Model = "Headless";
    // Assigned after "Headless", so a model named on the command line wins in a headless run too.
    if (!m_CommandLine.DeviceModel.empty()) options.Engine.Device.Model = m_CommandLine.DeviceModel;
    options.AssetRoot = m_CommandLine.AssetDir.empty() ? DefaultAssetDir() : m_CommandLine.AssetDir;
    if (m_CommandLine.Language) options.ForcedLanguage = ParseLanguage(*m_CommandLine.Language);
    if (withSound) {
        SdlSoundOptions sound;
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test: an asset is music when its name begins with the music folder.
        sound.IsMusic = [](const std::string& assetName) { return assetName.rfind(AssetUtility::MusicDir, 0) == 0; };
        auto backend = std::make_unique<SdlSoundBackend>(std::move(sound));
        // The plain pointer is taken before ownership moves into the options. It stays null
        // without sound, which is what later uses test.
        m_Sound = backend.get();
        options.SoundBackend = std::move(backend);
    }
    m_Context = std::make_unique<GameContext>(std::move(options));
    m_Autosave = std::make_unique<ProgressAutosave>(m_Context->GetEngine().Preferences());
    if (m_Sound != nullptr) {
        SoundManager& sounds = m_Context->GetFramework().Sound();
        m_Sound->SetFinishedListener([&sounds](int serialId) { sounds.OnSoundFinished(serialId); });
    }
    const ResourceLoader& resources = m_Context->GetFramework().Resource();
    m_Collector.SetTextureSizeLookup(MakeTextureSizeLookup(resources));
}

// Shutdown() does nothing the second time, so it may already have been called by the runner. The
// current activity is a plain pointer to the host and is cleared before the host dies, but only
// when it is this one.
GameApplication::~GameApplication() {
    Shutdown();
    if (m_Host && ActivityHelper::GetCurrentActivity() == m_Host.get()) ActivityHelper::SetCurrentActivity(nullptr);
}

// Tests that the statistics file can be written before the host is built, so a bad path stops the
// start with a logged reason.
bool GameApplication::StartHost() {
    if (!m_CommandLine.StatsFile.empty()) {
        std::string error;
        if (!CheckOutputFolder(m_CommandLine.StatsFile, "Statistics file", error) ||
            !CheckWritable(m_CommandLine.StatsFile, "Statistics file", error)) {
            Log::Error(error);
            return false;
        }
    }
    m_Host = std::make_unique<DesktopHost>(HostOptions(m_CommandLine), [](const std::string& method, const std::string& arg) {
        GameEntry::SDKManager().ReceiveHostMessage(method, arg);
    });
    std::string error;
    if (!m_Host->OpenStats(error)) {
        Log::Error(error);
        return false;
    }
    // With the host "none" the object still exists, as the frame code calls it without a check;
    // only the game finds no activity.
    ActivityHelper::SetCurrentActivity(m_CommandLine.Host == "none" ? nullptr : m_Host.get());
    return true;
}

// Measures how long the window was unfocused or minimized and tells the host on the first frame
// back. Leaving at 10.0 s and returning at 14.7 s posts "4", as the cast drops the fraction.
// Further frames while away keep the first moment.
void GameApplication::NoteTimeAway() {
    const Input& input = m_Context->GetEngine().GetInput();
    const bool away = !input.Focused() || input.Minimized();
    const auto now = std::chrono::system_clock::now();
    if (away && !m_AwaySince) m_AwaySince = now;
    if (away || !m_AwaySince) return;
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(now - *m_AwaySince).count();
    m_AwaySince.reset();
    // An absence under one second counts as 0 and posts nothing; neither does a negative one,
    // which the system clock can give when it is set back.
    if (seconds > 0) PostToHost("BackgroundBonus", std::to_string(seconds));
}

// Notes the message at the run's seconds before delivering it. No quarter frame is taken off here:
// the call comes inside the frame, and a replay feeds its lines by that same clock.
void GameApplication::PostToHost(const std::string& method, const std::string& argument) {
    if (m_Recorder.IsOpen()) m_Recorder.Note(m_RunSeconds, "host " + method + " " + argument);
    m_Host->Post(method, argument);
}

// Turns one input change into a line in the input script's own words. Positions are converted from
// the current screen to design coordinates, so they do not depend on the window's size. At 60 fps
// a press ahead of the frame at 2.0 s is noted at about 1.9958 s.
void GameApplication::RecordInput(const InputFeed& feed) {
    const DeviceInfo& device = m_Context->GetEngine().Device();
    const auto at = [&](const char* verb) {
        const Vector2 design = InputScript::ToDesign(feed.Position, device.ScreenWidth, device.ScreenHeight);
        char text[96];
        std::snprintf(text, sizeof text, "%s %.3f %.3f", verb, static_cast<double>(design.x), static_cast<double>(design.y));
        return std::string(text);
    };
    std::string line;
    switch (feed.Type) {
    case InputFeed::Kind::Press: line = at("press"); break;
    case InputFeed::Kind::Move:
        // Where the pointer goes while it is up matters to nothing but its next press, which says where it is.
        if (!m_Context->GetEngine().GetInput().GetMouseButton()) return;
        line = at("move");
        break;
    case InputFeed::Kind::Release: line = "release"; break;
    case InputFeed::Kind::Back: line = "back"; break;
    case InputFeed::Kind::FullScreen: line = "fullscreen"; break;
    case InputFeed::Kind::ButtonDown: line = std::string("button ") + InputScript::ButtonName(feed.Button) + " down"; break;
    case InputFeed::Kind::ButtonUp: line = std::string("button ") + InputScript::ButtonName(feed.Button) + " up"; break;
    }
    // A change that comes before a frame belongs to it: a quarter frame early, so that the replay
    // meets it in the same frame whatever the rounding.
    m_Recorder.Note(m_RunSeconds - 0.25 / static_cast<double>(m_CommandLine.Fps), line);
}

// Must run before the preferences are loaded and the host is built, so the header holds both files
// as the run found them. An asset folder that cannot be hashed refuses the recording.
bool GameApplication::StartRecording() {
    Framework& framework = m_Context->GetFramework();
    Engine& engine = m_Context->GetEngine();
    std::string error;
    const std::optional<AssetHash> assets = HashAssetFolder(framework.Resource().AssetRoot(), error);
    if (!assets) {
        Log::Error("Recording '" + m_CommandLine.RecordFile.string() + "': " + error);
        return false;
    }
    RecordingHeader header;
    header.Version = kProgramVersion;
    header.Assets = assets->Digest;
    header.AssetFiles = assets->Files;
    header.Seed = m_CommandLine.Seed;
    header.Fps = m_CommandLine.Fps;
    // The runner sets the device's screen before Start() when there is a window or an asked size,
    // so these are the run's real measures.
    header.Width = engine.Device().ScreenWidth;
    header.Height = engine.Device().ScreenHeight;
    header.Device = engine.Device().Model;
    header.Language = m_CommandLine.Language;
    header.SkipTutorial = m_CommandLine.SkipTutorial;
    header.Host = m_CommandLine.Host;
    header.Ads = m_CommandLine.Ads;
    header.AdSeconds = m_CommandLine.AdSeconds;
    header.Purchases = m_CommandLine.Purchases;
    // The save as it stands before the game reads it.
    const auto readIfThere = [](const std::filesystem::path& file) -> std::optional<std::string> {
        // Binary mode keeps the bytes exactly as they are on disk. A file that cannot be opened
        // gives no value, which stays distinct from an empty file's empty text.
        std::ifstream in(file, std::ios::binary);
        if (!in) return std::nullopt;
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    };
    header.Save = readIfThere(engine.Preferences().File());
    // The same condition as in HostOptions(): other hosts are given no purchases file, so there is
    // nothing to carry over.
    if (m_CommandLine.Host == "simulated") header.Pending = readIfThere(SaveFolder(m_CommandLine) / kPendingPurchasesFile);
    if (!m_Recorder.Open(m_CommandLine.RecordFile, header, error)) {
        Log::Error(error);
        return false;
    }
    // Attached only once the recorder is open. The listener holds this object, so Shutdown() takes
    // it off again.
    engine.GetInput().SetFeedListener([this](const InputFeed& feed) { RecordInput(feed); });
    return true;
}

// Prepares the run in dependency order: trace and log sink first so later warnings are traced,
// then script, assets, recording, save, host, player and procedures. On false the runner calls
// Shutdown(), which checks for the host and the log sink before undoing them.
bool GameApplication::Start() {
    Framework& framework = m_Context->GetFramework();
    if (!m_CommandLine.TraceFile.empty()) {
        std::string error;
        if (!CheckOutputFolder(m_CommandLine.TraceFile, "Trace file", error) ||
            !CheckWritable(m_CommandLine.TraceFile, "Trace file", error)) {
            Log::Error(error);
            return false;
        }
        if (!framework.Trace().Open(m_CommandLine.TraceFile)) return false;
    }
    // Copies warnings and errors into the trace. The sink refers to the framework, so it has to be
    // removed before the framework goes.
    m_LogSinkToken = Log::AddSink([&framework](LogLevel level, const std::string& message) {
        if (level < LogLevel::Warning) return;
        nlohmann::ordered_json fields;
        fields["level"] = level == LogLevel::Warning ? "warning" : "error";
        fields["message"] = message;
        framework.Trace().Write("log", fields);
    }, LogLevel::Warning);
    if (framework.Trace().IsOpen()) m_FormTrace = std::make_unique<UIFormTrace>(framework.Event(), framework.Trace());

    // A replay takes precedence: when both files are named, the script file is not read.
    if (!m_CommandLine.ReplayFile.empty()) {
        std::string error;
        m_Script = InputScript::Load(m_CommandLine.ReplayFile, error, InputScript::kMaxRecordingBytes);
        if (!m_Script) {
            Log::Error("Replay " + error);
            return false;
        }
        m_Script->SetEveryDueLine(true);
        m_Replaying = true;
    } else if (!m_CommandLine.ScriptFile.empty()) {
        std::string error;
        m_Script = InputScript::Load(m_CommandLine.ScriptFile, error);
        if (!m_Script) {
            Log::Error("Input script " + error);
            return false;
        }
        // The unattended player drives the finger; a script beside it may only answer as the host.
        if (m_CommandLine.Autoplay)
            for (const InputScriptAction& action : m_Script->Actions())
                if (action.Type != InputScriptAction::Kind::Host && action.Type != InputScriptAction::Kind::Background) {
                    Log::Error("Input script " + m_CommandLine.ScriptFile.string() + ":" + std::to_string(action.Line) +
                               ": --autoplay and the script's finger, key and button lines both drive the input; "
                               "beside --autoplay a script may hold only host and background lines");
                    return false;
                }
    }

    std::string assetError;
    // Comes before the recording, which hashes this folder, and before the procedures that need
    // its assets.
    if (!CheckAssetFolder(framework.Resource().AssetRoot(), assetError)) {
        Log::Error(assetError);
        return false;
    }
    if (!m_CommandLine.RecordFile.empty() && !StartRecording()) return false;
    m_Context->GetEngine().Preferences().Load();
    // Set after loading, so the option acts on the loaded progress and not on a state that loading
    // would then replace.
    if (m_CommandLine.SkipTutorial) GameEntry::PersistentData().SetGuideStep(0);
    if (!StartHost()) return false;
    if (m_CommandLine.Autoplay)
        m_AutoPlayer = std::make_unique<AutoPlayer>(*ParseAutoplayStyle(*m_CommandLine.Autoplay), m_CommandLine.Levels,
                                                    m_CommandLine.Seed, &std::cout, m_CommandLine.AutoplayAfter);
    if (m_AutoPlayer) m_AutoPlayer->SetRewardByVideo(m_CommandLine.AutoplayReward == "video");
    if (m_AutoPlayer) m_AutoPlayer->SetBuyUpgrades(m_CommandLine.AutoplayUpgrades);
    if (m_AutoPlayer) m_AutoPlayer->SetVisitKitchens(m_CommandLine.AutoplayShop);
    // Only an unattended headless run is watched. m_Headless holds what Run() was asked for, so it
    // has to be set before the start.
    if (m_AutoPlayer && m_Headless && m_CommandLine.WatchdogSeconds > 0.0)
        m_Watchdog = std::make_unique<ProgressWatchdog>(framework, m_CommandLine.WatchdogSeconds);

    ProcedureManager& procedures = framework.Procedure();
    // Set before the first procedure starts, so that its entry is traced as well.
    procedures.SetChangeListener([&framework](std::string_view entered) {
        nlohmann::ordered_json fields;
        fields["name"] = entered;
        framework.Trace().Write("procedure", fields);
    });
    RegisterGameProcedures(procedures);

    GameEntry::Start();
    procedures.Start<ProcedureLaunch>();
    return true;
}

// The counters advance here, outside the body, because the body returns early while a video plays.
// They advance after it, so the first frame runs at 0 s.
void GameApplication::Frame(float realSeconds) {
    FrameBody(realSeconds);
    m_RunSeconds += static_cast<double>(realSeconds);
    ++m_FramesRun;
}

void GameApplication::FrameBody(float realSeconds) {
    Engine& engine = m_Context->GetEngine();
    GameContext& context = *m_Context;
    // Answers due now reach the bridge before the frame, so their events are delivered in it.
    m_HostSeconds += static_cast<double>(realSeconds);
    // The engine's count has not advanced yet, so one more is the number of the frame about to
    // run. The host's seconds already include this frame and go on during a video, when the
    // engine's time does not.
    m_Host->Update(engine.Time().FrameCount + 1, m_HostSeconds);
    // A replay's time away is the recording's.
    if (!m_Replaying) NoteTimeAway();
    // Script lines for the host take the same way as the game's own time away, so a recording
    // holds them too.
    const auto post = [this](const std::string& method, const std::string& arg) { PostToHost(method, arg); };
    // A recording's lines came in by the run's seconds, a video playing or not (the window's
    // input arrives before the frame).
    if (m_Script && m_Replaying)
        m_Script->Feed(engine.GetInput(), m_RunSeconds, engine.Device().ScreenWidth, engine.Device().ScreenHeight, post);
    // A video covers the game as the phone's would: the game stands still until it is over.
    if (m_Host->AdvertisementLeft()) return;
    // Runs on the engine's time, which a video stops. With time at normal speed, a line for 5 s
    // after a 3 s video comes at 8 s of the run.
    if (m_Script && !m_Replaying)
        m_Script->Feed(engine.GetInput(), engine.Time().Time, engine.Device().ScreenWidth, engine.Device().ScreenHeight, post);
    // Below the video's early return, so the player presses nothing while the game stands still.
    if (m_AutoPlayer) m_AutoPlayer->Feed(engine.GetInput(), engine.Device().ScreenWidth, engine.Device().ScreenHeight);
    engine.Loop().Advance(
        realSeconds, [&context](const GameTime& time) { context.FixedUpdate(time.FixedDeltaTime); },
        [&context](const GameTime& time) { context.Update(time.DeltaTime, time.UnscaledDeltaTime); });
    // The frame's trace lines reach their file before its progress is saved, so a run killed at
    // any moment has traced everything its save holds.
    m_Context->GetFramework().Trace().Flush();
    // Progress reaches the disk at the end of every frame that changed it (after a failure, once
    // the retry's wait is over).
    m_Autosave->EndFrame(static_cast<double>(realSeconds));
    // Frames covered by a video are not counted above: the host's video time is the wait.
    if (m_Watchdog && !m_Stuck && m_Watchdog->Check(static_cast<double>(realSeconds))) {
        // Latches: the watchdog is not asked again and the trace gets one entry. FailureStatus()
        // reads the flag after this frame.
        m_Stuck = true;
        // The trace ends with why the run stopped, beside the message the exit prints.
        nlohmann::ordered_json fields;
        fields["limit"] = m_Watchdog->LimitSeconds();
        fields["where"] = m_Watchdog->Where();
        m_Context->GetFramework().Trace().Write("watchdog", fields);
    }
}

// Ends a headless run on its own: when the player is done, or one second after a replay's last
// line, so a last line at 42.5 s ends it at 43.5 s. A given frame count overrides the replay's
// rule.
bool GameApplication::Finished() const {
    if (m_AutoPlayer && m_AutoPlayer->Done()) return true;
    if (!m_Replaying || m_CommandLine.Frames || !m_Script || !m_Script->Finished()) return false;
    // Reading the back of an empty list is undefined, so a recording without lines counts as
    // ending at 0 s and finishes at 1 s.
    const double last = m_Script->Actions().empty() ? 0.0 : m_Script->Actions().back().Seconds;
    return m_RunSeconds >= last + 1.0;
}

// Gathers the preload's failures first, then the scene change's, in the order they are printed. A
// procedure that is not there adds none.
std::vector<std::string> GameApplication::StartupFailures() const {
    const ProcedureManager& procedures = m_Context->GetFramework().Procedure();
    std::vector<std::string> failures;
    if (auto* preload = procedures.Get<ProcedurePreload>()) failures = preload->Failures();
    if (auto* changeScene = procedures.Get<ProcedureChangeScene>())
        failures.insert(failures.end(), changeScene->Failures().begin(), changeScene->Failures().end());
    return failures;
}

// Called by the runner and again by the destructor; the flag lets it work once. The log sink goes
// last, so an error logged on the way still reaches the trace before the flush.
void GameApplication::Shutdown() {
    if (m_ShutDown || !m_Context) return;
    m_ShutDown = true;
    m_FormTrace.reset();
    // Taken off before the recorder closes, so no later input is noted into a finished recording.
    m_Context->GetEngine().GetInput().SetFeedListener({});
    if (std::string error; !m_Recorder.Close(m_FramesRun, error)) {
        Log::Error(error);
        m_OutputFailed = true;
    }
    // The outcome is not looked at here; FinalStatus() reads it from the store's dirty flag and
    // error text.
    m_Context->GetEngine().Preferences().Save();
    if (m_Host && !m_Host->CloseStats()) m_OutputFailed = true;
    // Flushed, not closed: the game's teardown still traces its last lines (the recorder closes
    // the file when it goes). A failure is logged once; the trace drops the log's own line.
    TraceRecorder& trace = m_Context->GetFramework().Trace();
    trace.Flush();
    if (trace.Failed()) m_OutputFailed = true;
    if (m_LogSinkToken != 0) Log::RemoveSink(m_LogSinkToken);
    m_LogSinkToken = 0;
}

// Relies on Shutdown() having run, as that sets the output flag and makes the last save. Lost
// output outranks unsaved progress.
int GameApplication::FinalStatus(bool headless) {
    if (m_OutputFailed) return ExitStatus::Failed;
    const PreferenceStore& store = m_Context->GetEngine().Preferences();
    // Progress counts as lost only when the store is still dirty and also holds a save error.
    if (!store.IsDirty() || store.SaveError().empty()) return ExitStatus::Ok;
    // The reason was logged when saving first failed; a headless run says what its status means.
    if (!headless) return ExitStatus::Ok;
    std::cerr << "vedevuz: the progress of this run is not saved in '" << store.File().string() << "' (exit status "
              << ExitStatus::ProgressUnsaved << ")\n";
    return ExitStatus::ProgressUnsaved;
}

// Asked after each frame. Startup failures are reported ahead of a stuck run, and each startup
// failure is printed on its own line.
int GameApplication::FailureStatus() {
    const auto failures = StartupFailures();
    if (failures.empty()) {
        if (!m_Stuck) return 0;
        // The flag is set only by a watchdog's check, so the watchdog exists here.
        std::cerr << "vedevuz: the run made no progress for " << FormatSeconds(m_Watchdog->LimitSeconds())
                  << " s of game time (--watchdog), stopped at " << FormatSeconds(m_Context->GetEngine().Time().Time)
                  << " s in " << m_Watchdog->Where() << " (exit status " << ExitStatus::NoProgress << ")\n";
        return ExitStatus::NoProgress;
    }
    std::cerr << "vedevuz: the game could not start:\n";
    for (const auto& failure : failures) std::cerr << "  " << failure << '\n';
    return 1;
}

// Builds the picture in layers by appending to one list: the scene, the focus frame, the
// autosave's notice, then the video's cover. The order of the calls is the order of the layers.
void GameApplication::Collect(DrawList& out, int width, int height) {
    Engine& engine = m_Context->GetEngine();
    m_Collector.Collect(engine.Root(), engine.MainCamera(), width, height, out);
    engine.TakeArtRequests(out.ArtAhead);
    if (!out.ArtAhead.empty()) m_Collector.LookUpTextureSizes(out.ArtAhead);
    DrawFocus(out, width, height);
    if (const std::optional<std::string> notice = m_Autosave->NoticeKey())
        ProgressAutosave::DrawNotice(out, width, height, LocalizeFormatHelper::GetLocalizedString(*notice),
                                     LocalizeFormatHelper::GetMainFont());
    DrawAdvertisement(out, width, height);
}

void GameApplication::DrawFocus(DrawList& out, int width, int height) const {
    const std::optional<FocusTarget> focus = m_Context->Focus().Shown();
    const Input& input = m_Context->GetEngine().GetInput();
    if (!focus || input.Minimized()) return;
    // The focus is laid out for the device's screen; the frame may be drawn at another size.
    const ScreenSize screen{m_Context->GetEngine().Device().ScreenWidth, m_Context->GetEngine().Device().ScreenHeight};
    // Scales from the device's screen to the picture: a screen 1080 wide drawn at 540 gives 0.5. A
    // screen size of zero falls back to the picture's own, giving 1 instead of a division by zero.
    const float sx = static_cast<float>(width) / static_cast<float>(screen.Width > 0 ? screen.Width : width);
    const float sy = static_cast<float>(height) / static_cast<float>(screen.Height > 0 ? screen.Height : height);
    // One design pixel of a picture 1920 high, so line widths keep their proportion: at a height
    // of 960 it is 0.5.
    const float unit = static_cast<float>(height) / 1920.0f;
    // From centre and size to the left edge: centre 300, width 200 and scale 0.5 give 100.
    const float left = (focus->Centre.x - focus->Size.x * 0.5f) * sx;
    const float top = (focus->Centre.y - focus->Size.y * 0.5f) * sy;
    const float w = focus->Size.x * sx;
    const float h = focus->Size.y * sy;
    // A bright frame with a dark edge inside it, a little outside the button, over everything.
    const auto frame = [&](float outset, float thick, Color tint) {
        const float x = left - outset;
        const float y = top - outset;
        const float fw = w + 2.0f * outset;
        const float fh = h + 2.0f * outset;
        // Top, bottom, left and right bars. They overlap in the corners, which does not show
        // because both tints are opaque; a translucent one would look denser there.
        const ScreenRect bars[] = {{x, y, fw, thick}, {x, y + fh - thick, fw, thick}, {x, y, thick, fh}, {x + fw - thick, y, thick, fh}};
        for (const ScreenRect& bar : bars) {
            DrawItem item;
            item.Quad.Destination = bar;
            item.Quad.Tint = tint;
            out.Items.push_back(item);
        }
    };
    // The floors keep the lines visible in small pictures: at a height of 192 the width would be
    // 1.6 pixels and becomes 3.
    const float thick = std::max(3.0f, 16.0f * unit);
    const float edge = std::max(1.0f, 5.0f * unit);
    // At a height of 1920 this covers 22 to 6 pixels outside the button. The dark edge then covers
    // 11 to 6, over the bright frame's inner part, so it has to be drawn second.
    frame(thick + 6.0f * unit, thick, Color{1.0f, 0.92f, 0.1f, 1.0f});
    frame(6.0f * unit + edge, edge, Color{0.35f, 0.18f, 0.04f, 1.0f});
}

// Asks the host the same question that makes FrameBody() stand still. Without a host, as before
// the start, nothing is drawn.
void GameApplication::DrawAdvertisement(DrawList& out, int width, int height) const {
    const std::optional<double> left = m_Host ? m_Host->AdvertisementLeft() : std::nullopt;
    if (!left) return;
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    DrawItem shade;
    shade.Quad.Destination = {0.0f, 0.0f, w, h};
    shade.Quad.Tint = Color{0.08f, 0.08f, 0.12f, 0.92f};
    out.Items.push_back(shade);
    // Position and size are given for a height of 1920 and scaled to the picture. At a height of
    // 960, a size of 72 becomes 36 pixels and its box, half as tall again as the text, is 54 high.
    // The box spans the full width.
    auto line = [&](const std::string& text, float y, float size) {
        DrawItem item;
        item.Type = DrawItem::Kind::Text;
        item.Text.Text = text;
        item.Text.Font = LocalizeFormatHelper::GetMainFont();
        item.Text.PixelSize = size * h / 1920.0f;
        item.Text.Box = {0.0f, y * h / 1920.0f, w, size * 1.5f * h / 1920.0f};
        item.Text.Tint = Color{1.0f, 1.0f, 1.0f, 1.0f};
        out.Items.push_back(item);
    };
    // The desktop stands in for a video; the words are the host's, not the game's, so English.
    line("Advertisement", 860.0f, 72.0f);
    // Rounded up, so 4.2 s left reads as 5 and the count stays at 1 until the time is up.
    line("the video ends in " + std::to_string(static_cast<int>(std::ceil(*left))) + " s", 980.0f, 44.0f);
}

Engine& GameApplication::GetEngine() { return m_Context->GetEngine(); }

// The language is read whenever the resolver asks, not fixed now: a window takes its resolvers
// before Start(). The lambda refers to the context's localization, so the context must outlive
// them.
RenderResolvers GameApplication::Resolvers() {
    LocalizationManager& localization = m_Context->GetFramework().Localization();
    return MakeRenderResolvers(m_Context->GetFramework().Resource(), [&localization] { return localization.GetLanguage(); });
}

std::string_view GameApplication::FontLanguage() const {
    return LanguageName(m_Context->GetFramework().Localization().GetLanguage());
}

// Without sound there is no backend and the call does nothing.
void GameApplication::UpdateSound() {
    if (m_Sound != nullptr) m_Sound->Update();
}

// Passes empty callbacks, which the runner tests before it calls them.
int GameApplication::Run(bool window) { return Run(window, {}, {}); }

// The headless flag is set before the runner starts the program, because Start() reads it to
// decide on the watchdog. In the browser the call does not return; the loop there keeps its own
// copy of these local settings, but refers to this object, which must outlive the run.
int GameApplication::Run(bool window, std::function<void()> afterFrame, std::function<void(int)> afterRun) {
    m_Headless = !window;
    RunSettings settings = RunSettingsFrom(m_CommandLine, window);
    settings.AfterFrame = std::move(afterFrame);
    settings.AfterRun = std::move(afterRun);
    return RunProgram(*this, settings);
}

} // namespace Vedevuz
