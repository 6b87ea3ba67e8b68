// xoshiro256** seeded through splitmix64, with the float and integer draws computed by hand so
// that a seed gives the same numbers on every platform.
#include "engine/core/Random.h"

namespace Vedevuz {

namespace {

std::uint64_t SplitMix64(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

std::uint64_t RotateLeft(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

constexpr double kTwoPow24 = 16777216.0;

} // namespace

Random::Random(std::uint64_t seed) : m_State{} { Seed(seed); }

void Random::Seed(std::uint64_t seed) {
    std::uint64_t state = seed;
    for (std::uint64_t& word : m_State) word = SplitMix64(state);
}

std::uint64_t Random::Next() {
    const std::uint64_t result = RotateLeft(m_State[1] * 5, 7) * 9;
    const std::uint64_t t = m_State[1] << 17;
    m_State[2] ^= m_State[0];
    m_State[3] ^= m_State[1];
    m_State[1] ^= m_State[2];
    m_State[0] ^= m_State[3];
    m_State[2] ^= t;
    m_State[3] = RotateLeft(m_State[3], 45);
    return result;
}

float Random::Value() {
    // 24 random bits: every value is exactly representable and below 1.
    return static_cast<float>(static_cast<double>(Next() >> 40) / kTwoPow24);
}

float Random::Range(float min, float max) {
    if (!(max > min)) return min; // also covers NaN bounds
    // 24 random bits over [0, 1] inclusive, so both ends can come out.
    const double unit = static_cast<double>(Next() >> 40) / (kTwoPow24 - 1.0);
    const double value = static_cast<double>(min) + (static_cast<double>(max) - static_cast<double>(min)) * unit;
    const float result = static_cast<float>(value);
    if (result < min) return min;
    if (result > max) return max;
    return result;
}

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    // Lemire's multiply-and-reject: a 32-bit draw scaled to the span, rejecting the few low
    // products that would make some values more likely than others.
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - static_cast<std::int64_t>(min));
    std::uint64_t product = (Next() >> 32) * span;
    auto low = static_cast<std::uint32_t>(product);
    if (low < span) {
        const std::uint32_t threshold = (0U - span) % span;
        while (low < threshold) {
            product = (Next() >> 32) * span;
            low = static_cast<std::uint32_t>(product);
        }
    }
    const auto offset = static_cast<std::int64_t>(product >> 32);
    return static_cast<int>(static_cast<std::int64_t>(min) + offset);
}

} // namespace Vedevuz
