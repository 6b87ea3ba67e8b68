// The tutorial's questions that the rest of the game asks (the step machine joins later).
#pragma once

namespace Vedevuz {

class PlayerGuidHelper {
public:
    // True when the tutorial no longer holds back bonuses: the guide step ("Guide_Step") is not
    // 1, 2 or 3. Upgrades, the perfect-time bonus and the background bonus apply only then.
    static bool GetExtarBonus();
};

} // namespace Vedevuz
