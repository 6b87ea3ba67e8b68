// The static access point of the running game: the framework's services and the game's three
// custom components. The game context binds what it owns here for its lifetime; nothing here
// owns anything, and this floor names the components without including them.
#pragma once

#include "framework/Framework.h"

namespace Vedevuz {

class BuildDataComponent;
class PersistentDataComponent;
class GameCurrencyComponent;
class GameContext;
class ILockStateStore;
class HBSDKManager;

// What one running game lends the access point; every pointer stays valid while it is bound.
struct GameServices {
    Engine* GameEngine = nullptr;
    Framework* Base = nullptr;
    BuildDataComponent* BuildData = nullptr;
    PersistentDataComponent* PersistentData = nullptr;
    GameCurrencyComponent* GameCurrency = nullptr;
    // The player data as the unlockable table rows write their lock flags.
    ILockStateStore* LockStates = nullptr;
    // Whether the finger's latest press began over a UI element.
    const bool* PointerTakenByUI = nullptr;
    // The host bridge (the component of the "SDKManager" object).
    HBSDKManager* SDKManager = nullptr;
    // Whether this frame's Accept press went to the controller's focus (it pressed a button or
    // showed the focus), so that it is no tap.
    const bool* AcceptTakenByFocus = nullptr;
};

class GameEntry {
public:
    static Engine& GetEngine();
    static Framework& Base();
    static ConfigManager& Config() { return Base().Config(); }
    static DataTableManager& DataTable() { return Base().DataTable(); }
    static EventPool& Event() { return Base().Event(); }
    static EntityManager& Entity() { return Base().Entity(); }
    static UIManager& UI() { return Base().UI(); }
    static LocalizationManager& Localization() { return Base().Localization(); }
    static ProcedureManager& Procedure() { return Base().Procedure(); }
    static ResourceLoader& Resource() { return Base().Resource(); }
    static StageManager& Scene() { return Base().Scene(); }
    static SettingManager& Setting() { return Base().Setting(); }
    static SoundManager& Sound() { return Base().Sound(); }
    static TimerService& Timer() { return Base().Timer(); }
    static TraceRecorder& Trace() { return Base().Trace(); }
    static Random& Rng() { return GetEngine().Rng(); }

    static BuildDataComponent& BuildData();
    static PersistentDataComponent& PersistentData();
    static GameCurrencyComponent& GameCurrency();
    static ILockStateStore& LockStates();
    static HBSDKManager& SDKManager();

    static bool IsBound() { return s_Services.Base != nullptr; }
    // Whether the finger's latest press began over a UI element (the kitchen then ignores it).
    static bool PointerTakenByUI();
    // Whether the controller's Accept press of this frame went to the focus.
    static bool AcceptTakenByFocus();

    // When the game's root starts (once per process): frame rate 60, splash stage loaded
    // additively without waiting.
    static void Start();

    // True while the splash stage is loaded.
    static inline bool SplashShowing = false;
    // Unloads the splash stage when it is showing.
    static void UnloadSplash();

private:
    friend class GameContext;
    static void Bind(const GameServices& services) { s_Services = services; }
    static void Unbind() { s_Services = {}; }
    static inline GameServices s_Services;
};

} // namespace Vedevuz
