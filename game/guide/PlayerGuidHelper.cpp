// Tutorial gates read from the player data.
#include "game/guide/PlayerGuidHelper.h"

#include "game/progress/PersistentDataComponent.h"
#include "game/shell/GameEntry.h"

namespace Vedevuz {

bool PlayerGuidHelper::GetExtarBonus() {
    const int step = GameEntry::PersistentData().GetGuideStep();
    return step != 1 && step != 2 && step != 3;
}

} // namespace Vedevuz
