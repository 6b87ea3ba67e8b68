// A fixed mapping threshold for glibc's malloc.
#include "app/HeapSettings.h"

#include <malloc.h>

namespace Vedevuz {

void KeepLargeBuffersMapped() {
    constexpr int kThresholdBytes = 256 * 1024;
    mallopt(M_MMAP_THRESHOLD, kThresholdBytes);
}

} // namespace Vedevuz
