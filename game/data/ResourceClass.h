// An ingredient class with the weight the generator gives it, and the ingredient classes.
#pragma once

namespace Vedevuz {

struct ResourceClass {
    enum class ClassType : int { HamburgTop = 0, Main = 1, Auxiliary = 2, Flavour = 3 };

    ClassType Type = ClassType::Main;
    int GenerateWeight = 0;
    bool operator==(const ResourceClass&) const = default;
};

// True for the four ingredient classes above.
constexpr bool IsKnownClassType(ResourceClass::ClassType type) {
    const int value = static_cast<int>(type);
    return value >= 0 && value <= 3;
}

} // namespace Vedevuz
