// An ingredient class with a count: the generator's abstention counter of one ingredient.
#pragma once

#include "game/data/ResourceClass.h"

namespace Vedevuz {

struct MaterialCount {
    ResourceClass::ClassType Type = ResourceClass::ClassType::Main;
    int Count = 0;
    bool operator==(const MaterialCount&) const = default;
};

} // namespace Vedevuz
