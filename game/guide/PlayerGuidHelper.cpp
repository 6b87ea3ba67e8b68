// Tutorial gates read from the player data, and the guide instance's kitchen signals.
#include "game/guide/PlayerGuidHelper.h"

#include "game/base/GameEntry.h"
#include "game/progress/PersistentDataComponent.h"

#include <memory>

namespace Vedevuz {

namespace {

std::unique_ptr<PlayerGuidHelper>& Instance() {
    // A function-local static is built on the first call, so it does not depend on the order in
    // which other files' statics are set up.
    static std::unique_ptr<PlayerGuidHelper> instance;
    return instance;
}

} // namespace

PlayerGuidHelper& PlayerGuidHelper::SharedHelper() {
    if (!Instance()) Instance() = std::make_unique<PlayerGuidHelper>();
    return *Instance();
}

// References obtained from SharedHelper earlier dangle after this; the next SharedHelper call
// builds an instance with its default field values.
void PlayerGuidHelper::Reset() { Instance().reset(); }

bool PlayerGuidHelper::GetExtarBonus() { return GameEntry::PersistentData().GuideAllowsExtraBonus(); }

void PlayerGuidHelper::NextStep(int step, Plate*) { InnerStep = step; }

void PlayerGuidHelper::MakeBurgerBySelf(MakingFlag) {}

void PlayerGuidHelper::StartCrazy() {}

void PlayerGuidHelper::EndCrazy() {}

} // namespace Vedevuz
