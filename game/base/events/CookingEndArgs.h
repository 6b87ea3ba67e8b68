// Event record: one burger has ended with a result. Pooled and never cleared: a record reused
// for a Failure still holds the Plate and ingredient ids of its previous use.
#pragma once

#include "framework/event/GameEventArgs.h"
#include "game/base/events/EventEnums.h"

#include <cstddef>
#include <vector>

namespace Vedevuz {

class Plate;

class CookingEndArgs final : public GameEventBase<CookingEndArgs> {
public:
    // A pooled record gets room for a tall burger's ids when it is made, so that filling it for
    // a later burger allocates nothing.
    static constexpr std::size_t kIdRoom = 32;
    CookingEndArgs() { HamburgResTypeIds.reserve(kIdRoom); }

    Vedevuz::MakingFlag MakingFlag = Vedevuz::MakingFlag::UnKnown;
    // The plate entity of the burger; not owned (the entity manager owns it).
    Vedevuz::Plate* Plate = nullptr;
    // Ingredient type ids on the plate, the last placed first.
    std::vector<int> HamburgResTypeIds;
};

} // namespace Vedevuz
