// The verdicts of lifts and landings on the current plate.
#include "game/kitchen/BurgerJudge.h"

#include "game/kitchen/EntityTypeIds.h"

#include <algorithm>

namespace Vedevuz {

namespace {
// Judges a plate from two pieces of state, the ingredient stack and the count of lifts. Landings
// build the stack and lifts read it.
constexpr int kTopBun = Constant::EntityData::HamburgTop;
} // namespace

std::optional<MakingFlag> BurgerJudge::Lift() {
    ++CookCount;
    const bool hasTop =
        std::find(curHumgResources.begin(), curHumgResources.end(), kTopBun) != curHumgResources.end();
    if (!hasTop) {
        // On an unfinished burger the first lift gives Breaking and leaves the count at 1. If the
        // top bun lands next, the following lift makes it 2 and gives Successful.
        if (CookCount == 1 && !curHumgResources.empty()) return MakingFlag::Breaking;
        return std::nullopt;
    }
    if (curHumgResources.back() != kTopBun) return std::nullopt;
    const MakingFlag flag = CookCount == 1 ? MakingFlag::Perfect : MakingFlag::Successful;
    CookCount = 0;
    return flag;
}

BurgerJudge::Landing BurgerJudge::Land(int resTypeId, bool crazy) {
    if (!curHumgResources.empty() && curHumgResources.back() == kTopBun && !crazy) {
        CookCount = 0;
        return Landing::Spoiled;
    }
    curHumgResources.push_back(resTypeId);
    if (crazy && curHumgResources.back() == kTopBun) return Landing::CrazyFinished;
    return Landing::Added;
}

} // namespace Vedevuz
