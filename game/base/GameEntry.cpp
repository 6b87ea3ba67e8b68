/*
 * Reference accessors over the pointers bound in s_Services, plus the loading and unloading of the
 * splash stage. The accessors dereference without a null check, so they may be called only between
 * Bind and Unbind. The two press queries answer false while their flag is unbound.
 */
#include "game/base/GameEntry.h"

namespace Vedevuz {

namespace {
// The splash stage's build index.
constexpr int kSplashBuildIndex = 2;
} // namespace

Engine& GameEntry::GetEngine() { return *s_Services.GameEngine; }
Framework& GameEntry::Base() { return *s_Services.Base; }
BuildDataComponent& GameEntry::BuildData() { return *s_Services.BuildData; }
PersistentDataComponent& GameEntry::PersistentData() { return *s_Services.PersistentData; }
GameCurrencyComponent& GameEntry::GameCurrency() { return *s_Services.GameCurrency; }
ILockStateStore& GameEntry::LockStates() { return *s_Services.LockStates; }
HBSDKManager& GameEntry::SDKManager() { return *s_Services.SDKManager; }

void GameEntry::Start() {
    GetEngine().SetTargetFrameRate(60);
    SplashShowing = true;
    Scene().LoadSceneByBuildIndex(kSplashBuildIndex);
}

void GameEntry::UnloadSplash() {
    // SplashShowing makes repeated calls harmless: only the first one after Start reaches the
    // stage manager.
    if (!SplashShowing) return;
    Scene().UnloadSceneByBuildIndex(kSplashBuildIndex);
    SplashShowing = false;
}

bool GameEntry::PointerTakenByUI() {
    return s_Services.PointerTakenByUI != nullptr && *s_Services.PointerTakenByUI;
}

bool GameEntry::AcceptTakenByFocus() {
    return s_Services.AcceptTakenByFocus != nullptr && *s_Services.AcceptTakenByFocus;
}

} // namespace Vedevuz
