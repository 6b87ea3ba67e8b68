// How the C library's heap serves the program's large buffers.
#pragma once

namespace Vedevuz {

// Makes every large allocation (a decoded picture before it is shrunk, a frame's pixels) a
// mapping of its own, given back to the system whole when freed. Without a fixed threshold the
// C library raises it after the first such buffer is freed, and later ones stay in the heaps of
// the threads that decoded them, keeping the start's peak resident for the whole run. Called
// once, first thing, by the program (and by the benchmarks, which measure its memory).
void KeepLargeBuffersMapped();

} // namespace Vedevuz
