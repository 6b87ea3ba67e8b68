/*
 * Forwards the static accessors to the bound context and runs the splash stage. The
 * reference-returning accessors dereference s_Context directly, so they need a bound context,
 * whereas PointerTakenByUI answers false without one. Start sets SplashShowing and UnloadSplash
 * clears it.
 */
#include "game/shell/GameEntry.h"

#include "game/shell/GameContext.h"

namespace Vedevuz {

namespace {
// The splash stage's build index.
constexpr int kSplashBuildIndex = 2;
} // namespace

Engine& GameEntry::GetEngine() { return s_Context->GetEngine(); }
Framework& GameEntry::Base() { return s_Context->GetFramework(); }
BuildDataComponent& GameEntry::BuildData() { return s_Context->BuildData(); }
PersistentDataComponent& GameEntry::PersistentData() { return s_Context->PersistentData(); }
GameCurrencyComponent& GameEntry::GameCurrency() { return s_Context->GameCurrency(); }

void GameEntry::Start() {
    GetEngine().SetTargetFrameRate(60);
    SplashShowing = true;
    Scene().LoadSceneByBuildIndex(kSplashBuildIndex);
}

void GameEntry::UnloadSplash() {
    // Makes repeated calls harmless: only the first one after Start unloads the stage.
    if (!SplashShowing) return;
    Scene().UnloadSceneByBuildIndex(kSplashBuildIndex);
    SplashShowing = false;
}

bool GameEntry::PointerTakenByUI() { return s_Context != nullptr && s_Context->PointerTakenByUI(); }

} // namespace Vedevuz
