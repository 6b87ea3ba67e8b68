// What the finger and the falling ingredients make of the burger on the current plate: the
// ingredients so far, the lifts since the last burger ended, and the verdict of each lift and
// each landing. Plain state; the conveyor layout fires the verdicts and runs their effects.
#pragma once

#include "game/base/events/EventEnums.h"

#include <optional>
#include <vector>

namespace Vedevuz {

class BurgerJudge {
public:
    enum class Landing {
        Added,         // the ingredient is on the burger
        Spoiled,       // it fell on a finished burger: that burger fails and the ingredient is lost
        CrazyFinished, // in Crazy a top bun finishes the burger by itself
    };

    BurgerJudge() { curHumgResources.reserve(15); }

    // A lift of the finger in the Common mode. Perfect or Successful when the top bun is the last
    // ingredient (Perfect for the first lift since the last burger ended; the count restarts);
    // Breaking for the first lift on an unfinished burger that has ingredients; none otherwise.
    std::optional<MakingFlag> Lift();
    // An ingredient of type resTypeId lands on the plate. A spoiled burger restarts the count.
    Landing Land(int resTypeId, bool crazy);
    // The burger leaves the plate (after its verdict was reported).
    void Clear() { curHumgResources.clear(); }

    // Ingredient ids on the plate, first arrival first; the back is the top.
    const std::vector<int>& Ingredients() const { return curHumgResources; }
    // Lifts since the last burger ended.
    int CookCountValue() const { return CookCount; }

private:
    std::vector<int> curHumgResources;
    int CookCount = 0;
};

} // namespace Vedevuz
