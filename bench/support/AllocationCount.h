// Every operator new of a benchmark program, counted: the benchmarks report heap allocations
// per frame from it.
#pragma once

namespace Vedevuz::Bench {

// Allocations through operator new since the program started.
long long Allocations();

} // namespace Vedevuz::Bench
