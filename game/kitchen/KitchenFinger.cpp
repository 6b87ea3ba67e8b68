// The kitchen's finger: the engine's pointer, less the presses the UI took; a finger held while
// the kitchen becomes ready counts as a press.
#include "game/kitchen/KitchenFinger.h"

#include "engine/input/Input.h"
#include "game/base/GameEntry.h"
#include "game/level/GameStateHelper.h"

namespace Vedevuz {

namespace {
const Input& Pointer() { return GameEntry::GetEngine().GetInput(); }

// The level's playing mode, paused: the kitchen waits for a press.
bool KitchenWaitsForPress() {
    return GameStateHelper::GameMode() == GameMode::Common && GameStateHelper::GameState() == GameState::Pause;
}
} // namespace

bool KitchenFinger::WentDown() {
    if (GameEntry::PointerTakenByUI()) return false;
    if (Pointer().GetMouseButtonDown()) return true;
    // A finger that went down while the kitchen could not listen (the count-down, a Crazy phase)
    // and is still down runs the kitchen as soon as it waits for a press.
    return Pointer().GetMouseButton() && KitchenWaitsForPress();
}

bool KitchenFinger::WentUp() { return !GameEntry::PointerTakenByUI() && Pointer().GetMouseButtonUp(); }

bool KitchenFinger::IsDown() { return !GameEntry::PointerTakenByUI() && Pointer().GetMouseButton(); }

} // namespace Vedevuz
