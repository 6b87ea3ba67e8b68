// The benchmark program's peak resident memory, as the kernel counts it.
#pragma once

namespace Vedevuz::Bench {

// The largest resident set of this process so far, in MB (the whole program: when several
// benchmarks run in one process, the largest of them and of those before it).
double PeakResidentMegabytes();

} // namespace Vedevuz::Bench
