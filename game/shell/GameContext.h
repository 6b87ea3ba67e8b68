// One running game: the engine, the framework over it and the game's custom components, bound
// to GameEntry for the context's lifetime (at most one context exists at a time). The app makes
// one per run; tests make one per fixture.
#pragma once

#include "engine/anim/LegacyAnimation.h"
#include "engine/anim/TweenSystem.h"
#include "engine/Engine.h"
#include "engine/ui/UIHitTest.h"
#include "framework/Framework.h"
#include "game/ui/PadFocus.h"

#include <filesystem>
#include <memory>
#include <optional>

namespace Vedevuz {

class BuildDataComponent;
class PersistentDataComponent;
class GameCurrencyComponent;
class HBSDKManager;
class PurchaseCredit;

struct GameContextOptions {
    EngineOptions Engine;
    std::filesystem::path AssetRoot;              // the folder standing for "Assets/Game/"
    std::unique_ptr<ISoundBackend> SoundBackend; // null: silent
    bool EditorResourceMode = true;
    std::optional<Language> ForcedLanguage;       // a language that overrides the stored setting
};

class GameContext {
public:
    explicit GameContext(GameContextOptions options);
    ~GameContext();
    GameContext(const GameContext&) = delete;
    GameContext& operator=(const GameContext&) = delete;

    Engine& GetEngine() { return *m_Engine; }
    Framework& GetFramework() { return *m_Framework; }
    BuildDataComponent& BuildData() { return *m_BuildData; }
    PersistentDataComponent& PersistentData() { return *m_PersistentData; }
    GameCurrencyComponent& GameCurrency() { return *m_GameCurrency; }
    HBSDKManager& SDKManager() { return *m_SDKManager; }

    // Whether the finger's latest press (still down, or released this frame) began over a UI
    // element: the kitchen then ignores that press and its release.
    bool PointerTakenByUI() const { return m_PointerTakenByUI; }
    // The controller's focus on the topmost form (for its highlight).
    const PadFocus& Focus() const { return m_PadFocus; }

    // One frame of the game: the pointer to the UI of the whole object tree (clicks, drags; the
    // forms and the canvases that entities carry, in canvas order), the framework (resources,
    // timers, procedure, forms, entities, events), then the object tree's tweens, clip animations
    // and particles, then the currency bar.
    void Update(float elapseSeconds, float realElapseSeconds);
    // One fixed physics step: the entities' fixed updates.
    void FixedUpdate(float fixedDeltaTime);

private:
    std::unique_ptr<Engine> m_Engine;
    std::unique_ptr<Framework> m_Framework;
    std::unique_ptr<BuildDataComponent> m_BuildData;
    std::unique_ptr<PersistentDataComponent> m_PersistentData;
    std::unique_ptr<GameCurrencyComponent> m_GameCurrency;
    std::unique_ptr<HBSDKManager> m_SDKManager;
    std::unique_ptr<PurchaseCredit> m_PurchaseCredit;
    UIPointerRouter m_UIPointer;
    PadFocus m_PadFocus;
    TweenUpdateBuffers m_TweenBuffers; // reused every frame
    LegacyAnimation::UpdateBuffers m_AnimationBuffers; // reused every frame
    bool m_PointerTakenByUI = false;
};

} // namespace Vedevuz
