#!/usr/bin/env bash
# Builds the libFuzzer harnesses of tests/fuzz with clang (in build/fuzz) and fuzzes them.
#   tools/fuzz.sh [SECONDS [HARNESS...]]  each harness (default: all) for SECONDS (default 60)
#   tools/fuzz.sh --check                 each harness for the suite's short fixed number of inputs
# Inputs that reach new code go to build/fuzz/found/<harness>/; the committed corpus in
# tests/fuzz/corpus/ is only read. A crash, a leak or a hang stops the harness with its input in
# build/fuzz/crashes/<harness>/ and the script fails: fix the reader, then commit that input under
# tests/fuzz/corpus/<harness>/ so every build replays it. Without a clang that links libFuzzer
# the script says so and ends with status 0 (tools/setup.sh installs one).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dir="$root/build/fuzz"

compiler=""
probe="$(mktemp -d)"
trap 'rm -rf "$probe"' EXIT
printf 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }\n' > "$probe/p.cpp"
for candidate in clang++-16 clang++; do
  if command -v "$candidate" >/dev/null && "$candidate" -fsanitize=fuzzer,address,undefined "$probe/p.cpp" -o "$probe/p" 2>/dev/null; then
    compiler="$candidate"; break
  fi
done
if [ -z "$compiler" ]; then
  echo "fuzz: no clang with libFuzzer found; the harnesses only replay their corpus in the test suite" >&2
  exit 0
fi

cmake -S "$root" -B "$dir" -DCMAKE_CXX_COMPILER="$compiler" -DVEDEVUZ_FUZZ=ON -DVEDEVUZ_WERROR=ON \
  -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS=-O1 >/dev/null
cmake --build "$dir" -j "$(nproc 2>/dev/null || echo 2)" --target fuzzers

export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
if [ "${1:-}" = "--check" ]; then
  ctest --test-dir "$dir" --output-on-failure -j "$(nproc 2>/dev/null || echo 2)"
  exit
fi

seconds="${1:-60}"; shift || true
harnesses=("$@")
if [ ${#harnesses[@]} -eq 0 ]; then
  for folder in "$root"/tests/fuzz/corpus/*/; do harnesses+=("$(basename "$folder")"); done
fi
failed=()
for name in "${harnesses[@]}"; do
  mkdir -p "$dir/found/$name" "$dir/crashes/$name"
  echo "fuzz: $name for $seconds s"
  if ! "$dir/tests/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
       -artifact_prefix="$dir/crashes/$name/" "$dir/found/$name" "$root/tests/fuzz/corpus/$name"; then
    failed+=("$name")
  fi
done
if [ ${#failed[@]} -ne 0 ]; then
  echo "fuzz: failed: ${failed[*]} (inputs in $dir/crashes/)" >&2
  exit 1
fi
echo "fuzz: no failure in ${harnesses[*]}"
