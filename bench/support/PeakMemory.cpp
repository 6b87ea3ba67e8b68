// getrusage's high-water mark of the resident set.
#include "PeakMemory.h"

#include <sys/resource.h>

double Vedevuz::Bench::PeakResidentMegabytes() {
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0) return 0.0;
    return static_cast<double>(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}
