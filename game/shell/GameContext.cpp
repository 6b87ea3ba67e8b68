/*
 * Builds one game run from its parts, drives it frame by frame and takes it down again. The
 * constructor goes from the engine to the framework to the game's components, then binds their
 * addresses to GameEntry. Update handles input before the framework, and the framework before the
 * animation passes over the object tree, so each stage sees what the one before it did this frame.
 * The destructor undoes the binding and resets the game's statics; the remaining members die after
 * that, the framework before the engine it runs on.
 */
#include "game/shell/GameContext.h"

#include "engine/anim/LegacyAnimation.h"
#include "engine/anim/TweenSystem.h"
#include "engine/core/Log.h"
#include "engine/fx/ParticleEmitter.h"
#include "game/base/GameEntry.h"
#include "game/base/Global.h"
#include "game/base/ResolutionAdapter.h"
#include "game/data/MaterailSetting.h"
#include "game/data/ParamSetting.h"
#include "game/data/SoundExtension.h"
#include "game/guide/PlayerGuidHelper.h"
#include "game/host/FontLocator.h"
#include "game/host/LocalizeFormatHelper.h"
#include "game/host/XmlLocalizationHelper.h"
#include "game/kitchen/ConveyorHelper.h"
#include "game/kitchen/DecorationHelper.h"
#include "game/kitchen/EntityExtension.h"
#include "game/kitchen/HamburgResourceProductor.h"
#include "game/level/GameStateHelper.h"
#include "game/progress/GameCurrencyComponent.h"
#include "game/progress/PersistentDataComponent.h"
#include "game/shell/BuildDataComponent.h"
#include "game/shell/GameFrameworkSetup.h"
#include "game/ui/FullScreenSetting.h"
#include "game/ui/HBSDKManager.h"
#include "game/ui/PurchaseCredit.h"

#include <fstream>
#include <sstream>

namespace Vedevuz {

namespace {
// Reads a shipped text asset; empty when it is missing.
std::string ReadShippedText(const ResourceLoader& resources, const std::string& assetName) {
    // An unresolved path and a file that does not open both give an empty string, so the caller
    // cannot tell them from an empty asset. Binary mode keeps the bytes as shipped, with no
    // newline translation.
    const auto file = resources.ResolvePath(assetName);
    if (file.empty()) return {};
    std::ifstream in(file, std::ios::binary);
    if (!in) return {};
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
} // namespace

GameContext::GameContext(GameContextOptions options) {
    if (GameEntry::IsBound()) Log::Error("A second game context was made while another one is alive");
    m_Engine = std::make_unique<Engine>(std::move(options.Engine));
    FrameworkOptions frameworkOptions;
    frameworkOptions.AssetRoot = std::move(options.AssetRoot);
    frameworkOptions.SoundBackend = std::move(options.SoundBackend);
    frameworkOptions.EditorResourceMode = options.EditorResourceMode;
    frameworkOptions.ForcedLanguage = options.ForcedLanguage;
    m_Framework = std::make_unique<Framework>(*m_Engine, std::move(frameworkOptions));
    m_Framework->Sound().AddSoundGroup(SoundExtension::kMusicGroup);
    m_Framework->Sound().AddSoundGroup(SoundExtension::kSoundGroup);
    m_Framework->Scene().SetBuildStages(
        {"Assets/Game/Scenes/Launcher.stage", "Assets/Game/Scenes/Stage1.stage", "Assets/Game/Scenes/Splash.stage"});
    m_Framework->Localization().SetDictionaryParser(
        [](const std::string& text, void* userData) { return XmlLocalizationHelper::ParseDictionary(text, userData); });

    ResourceLoader& resources = m_Framework->Resource();
    for (const auto& problem : FontLocator::MapSystemFonts(resources)) Log::Error(problem);
    m_BuildData = std::make_unique<BuildDataComponent>(
        ReadShippedText(resources, BuildDataComponent::kBuildInfoAsset),
        ReadShippedText(resources, BuildDataComponent::kDeviceModelConfigAsset),
        ReadShippedText(resources, BuildDataComponent::kDefaultDictionaryAsset));
    m_PersistentData = std::make_unique<PersistentDataComponent>(m_Engine->Preferences());
    m_GameCurrency = std::make_unique<GameCurrencyComponent>();
    m_SDKManager = std::make_unique<HBSDKManager>();
    // Setup runs before GameEntry is bound, so it gets the framework and the currency component as
    // arguments.
    GameFrameworkSetup::Setup(*m_Framework, *m_GameCurrency);
    // The objects behind these pointers stay owned by this context. The pointer flag is a member
    // of the context itself, so the context must keep its address; the deleted copy operations,
    // which also leave it without a move, ensure that.
    GameEntry::Bind({m_Engine.get(), m_Framework.get(), m_BuildData.get(), m_PersistentData.get(), m_GameCurrency.get(),
                     m_PersistentData.get(), &m_PointerTakenByUI, m_SDKManager.get(), m_PadFocus.AcceptTakenFlag()});
    m_PurchaseCredit = std::make_unique<PurchaseCredit>(m_Framework->Event());
}

GameContext::~GameContext() {
    // Procedures shut down first, while GameEntry is still bound and all components still exist,
    // so code run on the way out can reach them.
    m_Framework->Procedure().Shutdown();
    m_PurchaseCredit.reset();
    GameEntry::Unbind();
    // The game's statics outlive nothing of this context: tables, rows and assets go with it.
    GameEntry::SplashShowing = false;
    // Without these resets, a later context in the same process would start with static state left
    // by this one.
    MaterailSetting::Reset();
    ParamSetting::Reset();
    GameStateHelper::Reset();
    Global::Reset();
    ResolutionAdapter::Reset();
    SoundExtension::Reset();
    ConveyorHelper::Reset();
    DecorationHelper::Reset();
    HamburgResourceProductor::Reset();
    PlayerGuidHelper::Reset();
    EntityExtension::ResetSerialId();
    LocalizeFormatHelper::ResetMainFont();
}

void GameContext::Update(float elapseSeconds, float realElapseSeconds) {
    const Input& input = m_Engine->GetInput();
    const ScreenSize screen{m_Engine->Device().ScreenWidth, m_Engine->Device().ScreenHeight};
    // The whole tree: an entity's canvas (the menu's upgrades board) takes touches like a form's,
    // and the canvas order decides which one is on top.
    const GameObject& uiRoot = m_Engine->Root();
    // The frame of a press goes to Press alone, later held frames to Move. The release is tested
    // separately, so a tap that goes down and up within one frame gets both calls. Release does
    // not clear m_PointerTakenByUI here, so the flag still holds the press's answer in the release
    // frame.
    if (input.GetMouseButtonDown())
        m_PointerTakenByUI = m_UIPointer.Press(uiRoot, input.MousePosition(), screen);
    else if (input.GetMouseButton())
        m_UIPointer.Move(uiRoot, input.MousePosition(), screen);
    if (input.GetMouseButtonUp()) m_UIPointer.Release(uiRoot, input.MousePosition(), screen);
    m_PadFocus.Update(input, screen);
    // The window's full-screen key switches the stored mode, as the settings dialog's switch does.
    if (input.FullScreenKeyDown()) FullScreenSetting::Toggle();

    m_Framework->Update(elapseSeconds, realElapseSeconds);
    GameObject& root = m_Engine->Root();
    // Only the tweens also get the real elapsed time; clips and particles advance by elapseSeconds
    // alone.
    TweenSystem::Update(root, elapseSeconds, realElapseSeconds, m_TweenBuffers);
    LegacyAnimation::UpdateAll(root, elapseSeconds, m_AnimationBuffers);
    ParticleEmitter::UpdateAll(root, elapseSeconds);
    m_GameCurrency->Update();
}

void GameContext::FixedUpdate(float fixedDeltaTime) {
    m_Framework->FixedUpdate(fixedDeltaTime);
}

} // namespace Vedevuz
