// The kitchen's finger: the engine's pointer, less the presses the UI took.
#include "game/kitchen/KitchenFinger.h"

#include "engine/input/Input.h"
#include "game/base/GameEntry.h"

namespace Vedevuz {

namespace {
const Input& Pointer() { return GameEntry::GetEngine().GetInput(); }
} // namespace

bool KitchenFinger::WentDown() { return !GameEntry::PointerTakenByUI() && Pointer().GetMouseButtonDown(); }

bool KitchenFinger::WentUp() { return !GameEntry::PointerTakenByUI() && Pointer().GetMouseButtonUp(); }

bool KitchenFinger::IsDown() { return !GameEntry::PointerTakenByUI() && Pointer().GetMouseButton(); }

} // namespace Vedevuz
