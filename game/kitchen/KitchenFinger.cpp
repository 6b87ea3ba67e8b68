// The kitchen's finger: the engine's pointer, less the presses the UI took, and a controller's
// Accept or Hold; a finger held while the kitchen becomes ready counts as a press.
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

// The pointer's part of the finger: not while its press began over the UI.
bool PointerDown() { return !GameEntry::PointerTakenByUI() && Pointer().GetMouseButton(); }
// The controller's part: Accept or Hold down, unless Accept just pressed a dialog's button.
bool ControllerDown() { return Pointer().HoldDown() && !GameEntry::AcceptTakenByFocus(); }
} // namespace

bool KitchenFinger::WentDown() {
    if (!GameEntry::PointerTakenByUI() && Pointer().GetMouseButtonDown()) return true;
    if (ControllerDown() && Pointer().HoldWentDown()) return true;
    // A finger that went down while the kitchen could not listen (the count-down, a Crazy phase)
    // and is still down runs the kitchen as soon as it waits for a press.
    return IsDown() && KitchenWaitsForPress();
}

bool KitchenFinger::WentUp() {
    // The finger lifts when its last holder lets go.
    if (!GameEntry::PointerTakenByUI() && Pointer().GetMouseButtonUp() && !ControllerDown()) return true;
    return Pointer().HoldWentUp() && !PointerDown();
}

bool KitchenFinger::IsDown() { return PointerDown() || ControllerDown(); }

} // namespace Vedevuz
