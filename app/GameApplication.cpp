#include "app/GameApplication.h"

#include "app/FrameRunner.h"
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

#include <cmath>
#include <iostream>

namespace Vedevuz {

namespace {
std::filesystem::path DefaultAssetDir() {
    return std::filesystem::path(VEDEVUZ_SOURCE_ASSETS);
}

// The file of the save folder that keeps simulated purchases the game has not consumed yet.
constexpr const char* kPendingPurchasesFile = "purchases.json";

std::filesystem::path SaveFolder(const CommandLine& line) {
    return line.SaveDir.empty() ? PreferenceStore::DefaultFolder() : line.SaveDir;
}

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
    if (line.Host == "simulated") options.PendingPurchasesFile = SaveFolder(line) / kPendingPurchasesFile;
    options.StatsFile = line.StatsFile;
    return options;
}
} // namespace

GameApplication::GameApplication(CommandLine commandLine, bool withSound) : m_CommandLine(std::move(commandLine)) {
    GameContextOptions options;
    options.Engine.Seed = m_CommandLine.Seed;
    options.Engine.PreferenceFile = SaveFolder(m_CommandLine) / PreferenceStore::kFileName;
    if (m_CommandLine.Headless) options.Engine.Device.Model = "Headless";
    options.AssetRoot = m_CommandLine.AssetDir.empty() ? DefaultAssetDir() : m_CommandLine.AssetDir;
    if (m_CommandLine.Language) options.ForcedLanguage = ParseLanguage(*m_CommandLine.Language);
    if (withSound) {
        SdlSoundOptions sound;
        sound.IsMusic = [](const std::string& assetName) { return assetName.rfind(AssetUtility::MusicDir, 0) == 0; };
        auto backend = std::make_unique<SdlSoundBackend>(std::move(sound));
        m_Sound = backend.get();
        options.SoundBackend = std::move(backend);
    }
    m_Context = std::make_unique<GameContext>(std::move(options));
    if (m_Sound != nullptr) {
        SoundManager& sounds = m_Context->GetFramework().Sound();
        m_Sound->SetFinishedListener([&sounds](int serialId) { sounds.OnSoundFinished(serialId); });
    }
    const ResourceLoader& resources = m_Context->GetFramework().Resource();
    m_Collector.SetTextureSizeLookup(MakeTextureSizeLookup(resources));
}

GameApplication::~GameApplication() {
    Shutdown();
    if (m_Host && ActivityHelper::GetCurrentActivity() == m_Host.get()) ActivityHelper::SetCurrentActivity(nullptr);
}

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
    ActivityHelper::SetCurrentActivity(m_CommandLine.Host == "none" ? nullptr : m_Host.get());
    return true;
}

void GameApplication::NoteTimeAway() {
    const Input& input = m_Context->GetEngine().GetInput();
    const bool away = !input.Focused() || input.Minimized();
    const auto now = std::chrono::system_clock::now();
    if (away && !m_AwaySince) m_AwaySince = now;
    if (away || !m_AwaySince) return;
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(now - *m_AwaySince).count();
    m_AwaySince.reset();
    if (seconds > 0) m_Host->Post("BackgroundBonus", std::to_string(seconds));
}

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
    m_LogSinkToken = Log::AddSink([&framework](LogLevel level, const std::string& message) {
        if (level < LogLevel::Warning) return;
        nlohmann::ordered_json fields;
        fields["level"] = level == LogLevel::Warning ? "warning" : "error";
        fields["message"] = message;
        framework.Trace().Write("log", fields);
    });
    if (framework.Trace().IsOpen()) m_FormTrace = std::make_unique<UIFormTrace>(framework.Event(), framework.Trace());

    if (!m_CommandLine.ScriptFile.empty()) {
        std::string error;
        m_Script = InputScript::Load(m_CommandLine.ScriptFile, error);
        if (!m_Script) {
            Log::Error("Input script " + error);
            return false;
        }
        // The unattended player drives the finger; a script beside it may only answer as the host.
        if (m_CommandLine.Autoplay)
            for (const InputScriptAction& action : m_Script->Actions())
                if (action.Type == InputScriptAction::Kind::Press || action.Type == InputScriptAction::Kind::Release) {
                    Log::Error("Input script " + m_CommandLine.ScriptFile.string() + ":" + std::to_string(action.Line) +
                               ": --autoplay and the script's press and release lines both drive the finger; "
                               "beside --autoplay a script may hold only host and background lines");
                    return false;
                }
    }

    std::string assetError;
    if (!CheckAssetFolder(framework.Resource().AssetRoot(), assetError)) {
        Log::Error(assetError);
        return false;
    }
    m_Context->GetEngine().Preferences().Load();
    if (m_CommandLine.SkipTutorial) GameEntry::PersistentData().SetGuideStep(0);
    if (!StartHost()) return false;
    if (m_CommandLine.Autoplay)
        m_AutoPlayer = std::make_unique<AutoPlayer>(*ParseAutoplayStyle(*m_CommandLine.Autoplay), m_CommandLine.Levels,
                                                    m_CommandLine.Seed, &std::cout, m_CommandLine.AutoplayAfter);
    if (m_AutoPlayer) m_AutoPlayer->SetRewardByVideo(m_CommandLine.AutoplayReward == "video");
    if (m_AutoPlayer) m_AutoPlayer->SetBuyUpgrades(m_CommandLine.AutoplayUpgrades);
    if (m_AutoPlayer) m_AutoPlayer->SetVisitKitchens(m_CommandLine.AutoplayShop);
    if (m_AutoPlayer && m_Headless && m_CommandLine.WatchdogSeconds > 0.0)
        m_Watchdog = std::make_unique<ProgressWatchdog>(framework, m_CommandLine.WatchdogSeconds);

    ProcedureManager& procedures = framework.Procedure();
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

void GameApplication::Frame(float realSeconds) {
    Engine& engine = m_Context->GetEngine();
    GameContext& context = *m_Context;
    // Answers due now reach the bridge before the frame, so their events are delivered in it.
    m_HostSeconds += static_cast<double>(realSeconds);
    m_Host->Update(engine.Time().FrameCount + 1, m_HostSeconds);
    NoteTimeAway();
    // A video covers the game as the phone's would: the game stands still until it is over.
    if (m_Host->AdvertisementLeft()) return;
    if (m_Script)
        m_Script->Feed(engine.GetInput(), engine.Time().Time, engine.Device().ScreenWidth, engine.Device().ScreenHeight,
                       [this](const std::string& method, const std::string& arg) { m_Host->Post(method, arg); });
    if (m_AutoPlayer) m_AutoPlayer->Feed(engine.GetInput(), engine.Device().ScreenWidth, engine.Device().ScreenHeight);
    engine.Loop().Advance(
        realSeconds, [&context](const GameTime& time) { context.FixedUpdate(time.FixedDeltaTime); },
        [&context](const GameTime& time) { context.Update(time.DeltaTime, time.UnscaledDeltaTime); });
    // Progress reaches the disk at the end of every frame that changed it.
    if (engine.Preferences().IsDirty()) engine.Preferences().Save();
    // Frames covered by a video are not counted above: the host's video time is the wait.
    if (m_Watchdog && m_Watchdog->Check(static_cast<double>(realSeconds))) m_Stuck = true;
}

std::vector<std::string> GameApplication::StartupFailures() const {
    const ProcedureManager& procedures = m_Context->GetFramework().Procedure();
    std::vector<std::string> failures;
    if (auto* preload = procedures.Get<ProcedurePreload>()) failures = preload->Failures();
    if (auto* changeScene = procedures.Get<ProcedureChangeScene>())
        failures.insert(failures.end(), changeScene->Failures().begin(), changeScene->Failures().end());
    return failures;
}

void GameApplication::Shutdown() {
    if (m_ShutDown || !m_Context) return;
    m_ShutDown = true;
    m_FormTrace.reset();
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

int GameApplication::FinalStatus(bool headless) {
    if (m_OutputFailed) return ExitStatus::Failed;
    const PreferenceStore& store = m_Context->GetEngine().Preferences();
    if (!store.IsDirty() || store.SaveError().empty()) return ExitStatus::Ok;
    // The reason was logged when saving first failed; a headless run says what its status means.
    if (!headless) return ExitStatus::Ok;
    std::cerr << "vedevuz: the progress of this run is not saved in '" << store.File().string() << "' (exit status "
              << ExitStatus::ProgressUnsaved << ")\n";
    return ExitStatus::ProgressUnsaved;
}

int GameApplication::FailureStatus() {
    const auto failures = StartupFailures();
    if (failures.empty()) {
        if (!m_Stuck) return 0;
        std::cerr << "vedevuz: the run made no progress for " << FormatSeconds(m_Watchdog->LimitSeconds())
                  << " s of game time (--watchdog), stopped at " << FormatSeconds(m_Context->GetEngine().Time().Time)
                  << " s in " << m_Watchdog->Where() << " (exit status " << ExitStatus::NoProgress << ")\n";
        return ExitStatus::NoProgress;
    }
    std::cerr << "vedevuz: the game could not start:\n";
    for (const auto& failure : failures) std::cerr << "  " << failure << '\n';
    return 1;
}

void GameApplication::Collect(DrawList& out, int width, int height) {
    Engine& engine = m_Context->GetEngine();
    m_Collector.Collect(engine.Root(), engine.MainCamera(), width, height, out);
    DrawAdvertisement(out, width, height);
}

void GameApplication::DrawAdvertisement(DrawList& out, int width, int height) const {
    const std::optional<double> left = m_Host ? m_Host->AdvertisementLeft() : std::nullopt;
    if (!left) return;
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    DrawItem shade;
    shade.Quad.Destination = {0.0f, 0.0f, w, h};
    shade.Quad.Tint = Color{0.08f, 0.08f, 0.12f, 0.92f};
    out.Items.push_back(shade);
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
    line("the video ends in " + std::to_string(static_cast<int>(std::ceil(*left))) + " s", 980.0f, 44.0f);
}

Engine& GameApplication::GetEngine() { return m_Context->GetEngine(); }

RenderResolvers GameApplication::Resolvers() {
    LocalizationManager& localization = m_Context->GetFramework().Localization();
    return MakeRenderResolvers(m_Context->GetFramework().Resource(), [&localization] { return localization.GetLanguage(); });
}

std::string GameApplication::FontLanguage() const {
    return LanguageName(m_Context->GetFramework().Localization().GetLanguage());
}

void GameApplication::UpdateSound() {
    if (m_Sound != nullptr) m_Sound->Update();
}

int GameApplication::Run(bool window) { return Run(window, {}, {}); }

int GameApplication::Run(bool window, std::function<void()> afterFrame, std::function<void(int)> afterRun) {
    m_Headless = !window;
    RunSettings settings = RunSettingsFrom(m_CommandLine, window);
    settings.AfterFrame = std::move(afterFrame);
    settings.AfterRun = std::move(afterRun);
    return RunProgram(*this, settings);
}

} // namespace Vedevuz
