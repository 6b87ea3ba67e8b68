// The one seeded random generator of a running game. The same seed gives the same sequence
// on every platform: the distributions are computed here, not by the standard library.
#pragma once

#include <cstdint>

namespace Vedevuz {

class Random {
public:
    explicit Random(std::uint64_t seed = 0);

    void Seed(std::uint64_t seed);

    // A float in the closed range [min, max]; min when max <= min.
    float Range(float min, float max);
    // An integer in [min, maxExclusive); min when maxExclusive <= min.
    int Range(int min, int maxExclusive);
    // A float in [0, 1).
    float Value();

private:
    std::uint64_t Next();
    std::uint64_t m_State[4];
};

} // namespace Vedevuz
