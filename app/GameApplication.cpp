#include "app/GameApplication.h"

#include "engine/core/Log.h"
#include "game/shell/GameContext.h"
#include "game/shell/GameEntry.h"
#include "game/shell/procedures/GameProcedures.h"
#include "game/shell/procedures/ProcedureLaunch.h"
#include "game/shell/procedures/ProcedurePreload.h"

#include <csignal>
#include <iostream>

namespace Vedevuz {

namespace {
volatile std::sig_atomic_t g_StopRequested = 0;
void OnStopSignal(int) { g_StopRequested = 1; }

std::filesystem::path DefaultAssetDir() {
    return std::filesystem::path(VEDEVUZ_SOURCE_ASSETS);
}
} // namespace

GameApplication::GameApplication(CommandLine commandLine) : m_CommandLine(std::move(commandLine)) {
    GameContextOptions options;
    options.Engine.Seed = m_CommandLine.Seed;
    const std::filesystem::path saveDir =
        m_CommandLine.SaveDir.empty() ? PreferenceStore::DefaultFolder() : m_CommandLine.SaveDir;
    options.Engine.PreferenceFile = saveDir / PreferenceStore::kFileName;
    if (m_CommandLine.Headless) options.Engine.Device.Model = "Headless";
    options.AssetRoot = m_CommandLine.AssetDir.empty() ? DefaultAssetDir() : m_CommandLine.AssetDir;
    if (m_CommandLine.Language) options.ForcedLanguage = ParseLanguage(*m_CommandLine.Language);
    m_Context = std::make_unique<GameContext>(std::move(options));
}

GameApplication::~GameApplication() { Shutdown(); }

bool GameApplication::Start() {
    Framework& framework = m_Context->GetFramework();
    if (!m_CommandLine.TraceFile.empty() && !framework.Trace().Open(m_CommandLine.TraceFile)) return false;
    m_LogSinkToken = Log::AddSink([&framework](LogLevel level, const std::string& message) {
        if (level < LogLevel::Warning) return;
        nlohmann::ordered_json fields;
        fields["level"] = level == LogLevel::Warning ? "warning" : "error";
        fields["message"] = message;
        framework.Trace().Write("log", fields);
    });

    const std::filesystem::path assets = framework.Resource().AssetRoot();
    if (!std::filesystem::is_directory(assets)) {
        Log::Error("The asset folder '" + assets.string() + "' does not exist");
        return false;
    }
    m_Context->GetEngine().Preferences().Load();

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
    Framework& framework = m_Context->GetFramework();
    engine.Loop().Advance(
        realSeconds, [](const GameTime&) { /* the kitchen's moving parts step here */ },
        [&framework](const GameTime& time) { framework.Update(time.DeltaTime, time.UnscaledDeltaTime); });
    // Progress reaches the disk at the end of every frame that changed it.
    if (engine.Preferences().IsDirty()) engine.Preferences().Save();
}

std::vector<std::string> GameApplication::StartupFailures() const {
    if (auto* preload = m_Context->GetFramework().Procedure().Get<ProcedurePreload>()) return preload->Failures();
    return {};
}

void GameApplication::Shutdown() {
    if (m_ShutDown || !m_Context) return;
    m_ShutDown = true;
    m_Context->GetEngine().Preferences().Save();
    m_Context->GetFramework().Trace().Flush();
    if (m_LogSinkToken != 0) Log::RemoveSink(m_LogSinkToken);
    m_LogSinkToken = 0;
}

int GameApplication::RunHeadless() {
    if (!Start()) return 1;
    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);
    const float frameSeconds = 1.0f / static_cast<float>(m_CommandLine.Fps);
    for (long long frame = 0; !m_CommandLine.Frames || frame < *m_CommandLine.Frames; ++frame) {
        if (g_StopRequested) break;
        Frame(frameSeconds);
        const auto failures = StartupFailures();
        if (!failures.empty()) {
            std::cerr << "vedevuz: the game could not start:\n";
            for (const auto& failure : failures) std::cerr << "  " << failure << '\n';
            Shutdown();
            return 1;
        }
    }
    Shutdown();
    return 0;
}

} // namespace Vedevuz
