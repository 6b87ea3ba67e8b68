// A generic pair of First and Second: form user data ("which form, with what") and the
// (event name, JSON text) of a statistics record.
#pragma once

namespace Vedevuz {

template <class TFirst, class TSecond>
struct Pair {
    TFirst First{};
    TSecond Second{};
};

} // namespace Vedevuz
