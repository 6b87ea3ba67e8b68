#include "app/GameApplication.h"

#include "app/FrameRunner.h"
#include "app/RenderSetup.h"
#include "app/StartChecks.h"
#include "backend/audio/SdlSoundBackend.h"
#include "engine/core/Log.h"
#include "game/base/AssetUtility.h"
#include "game/base/GameEntry.h"
#include "game/progress/PersistentDataComponent.h"
#include "game/shell/GameContext.h"
#include "game/shell/procedures/GameProcedures.h"
#include "game/shell/procedures/ProcedureChangeScene.h"
#include "game/shell/procedures/ProcedureLaunch.h"
#include "game/shell/procedures/ProcedurePreload.h"
#include "game/ui/RewardVideoHelper.h"
#include "game/ui/UIFormTrace.h"

#include <iostream>

namespace Vedevuz {

namespace {
std::filesystem::path DefaultAssetDir() {
    return std::filesystem::path(VEDEVUZ_SOURCE_ASSETS);
}
} // namespace

GameApplication::GameApplication(CommandLine commandLine, bool withSound) : m_CommandLine(std::move(commandLine)) {
    GameContextOptions options;
    options.Engine.Seed = m_CommandLine.Seed;
    const std::filesystem::path saveDir =
        m_CommandLine.SaveDir.empty() ? PreferenceStore::DefaultFolder() : m_CommandLine.SaveDir;
    options.Engine.PreferenceFile = saveDir / PreferenceStore::kFileName;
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

GameApplication::~GameApplication() { Shutdown(); }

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
    }

    std::string assetError;
    if (!CheckAssetFolder(framework.Resource().AssetRoot(), assetError)) {
        Log::Error(assetError);
        return false;
    }
    m_Context->GetEngine().Preferences().Load();
    if (m_CommandLine.SkipTutorial) GameEntry::PersistentData().SetGuideStep(0);
    RewardVideoHelper::SetSimulated(m_CommandLine.FakeAds);
    if (m_CommandLine.Autoplay)
        m_AutoPlayer = std::make_unique<AutoPlayer>(*ParseAutoplayStyle(*m_CommandLine.Autoplay), m_CommandLine.Levels,
                                                    m_CommandLine.Seed, &std::cout);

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
    if (m_Script)
        m_Script->Feed(engine.GetInput(), engine.Time().Time, engine.Device().ScreenWidth, engine.Device().ScreenHeight);
    if (m_AutoPlayer) m_AutoPlayer->Feed(engine.GetInput(), engine.Device().ScreenWidth, engine.Device().ScreenHeight);
    engine.Loop().Advance(
        realSeconds, [&context](const GameTime& time) { context.FixedUpdate(time.FixedDeltaTime); },
        [&context](const GameTime& time) { context.Update(time.DeltaTime, time.UnscaledDeltaTime); });
    // Progress reaches the disk at the end of every frame that changed it.
    if (engine.Preferences().IsDirty()) engine.Preferences().Save();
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
    m_Context->GetFramework().Trace().Flush();
    if (m_LogSinkToken != 0) Log::RemoveSink(m_LogSinkToken);
    m_LogSinkToken = 0;
}

int GameApplication::FinalStatus(bool headless) {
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
    if (failures.empty()) return 0;
    std::cerr << "vedevuz: the game could not start:\n";
    for (const auto& failure : failures) std::cerr << "  " << failure << '\n';
    return 1;
}

void GameApplication::Collect(DrawList& out, int width, int height) {
    Engine& engine = m_Context->GetEngine();
    m_Collector.Collect(engine.Root(), engine.MainCamera(), width, height, out);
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

int GameApplication::Run(bool window) {
    return RunProgram(*this, RunSettingsFrom(m_CommandLine, window));
}

} // namespace Vedevuz
