#!/usr/bin/env bash
# Sets everything up, builds with warnings as errors and runs every test suite.
# tools/test.sh --sanitize does the same in a separate AddressSanitizer + UBSan build.
# The plain run then builds the fuzz harnesses with clang and runs each for a short fixed number
# of inputs (tools/fuzz.sh --check).
# tools/test.sh --web builds the browser build and plays it in headless Chromium (web/test/run.sh).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
if [ "${1:-}" = "--web" ]; then exec "$root/web/test/run.sh"; fi
"$root/tools/setup.sh"
dir="$root/build/test"; opts=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
if [ "${1:-}" = "--sanitize" ]; then
  dir="$root/build/sanitize"; opts=(-DCMAKE_BUILD_TYPE=Debug -DVEDEVUZ_SANITIZE=ON -DVEDEVUZ_BENCH=OFF)
fi
"$root/tools/build.sh" "$dir" -DVEDEVUZ_WERROR=ON "${opts[@]}"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir "$dir" --output-on-failure -j "$(nproc 2>/dev/null || echo 2)"
if [ "${1:-}" != "--sanitize" ]; then "$root/tools/fuzz.sh" --check; fi
