#!/usr/bin/env bash
# Builds the game in Release and makes its packages with CPack: vedevuz_<version>_<arch>.deb
# (install it with `apt install ./vedevuz_*.deb`, which pulls its dependencies) and the portable
# vedevuz-<version>-<machine>.tar.gz, whose folder runs from wherever it is unpacked.
#   tools/package.sh [--no-build] [BUILD_DIR [OUT_DIR]]
# BUILD_DIR defaults to build/package (configured in Release when new), OUT_DIR to build/packages.
# --no-build packages BUILD_DIR as it is built, without setting up or building (the test suite's
# package check, which must not rebuild the program other tests are running).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build=yes
if [ "${1:-}" = "--no-build" ]; then build=no; shift; fi
dir="${1:-$root/build/package}"
out="${2:-$root/build/packages}"
if [ "$build" = yes ]; then
  "$root/tools/setup.sh"
  opts=()
  [ -f "$dir/CMakeCache.txt" ] || opts=(-DCMAKE_BUILD_TYPE=Release -DVEDEVUZ_TESTS=OFF -DVEDEVUZ_BENCH=OFF)
  "$root/tools/build.sh" "$dir" "${opts[@]}"
fi
[ -f "$dir/CPackConfig.cmake" ] || { echo "package.sh: $dir is not a configured build folder (no CPackConfig.cmake)" >&2; exit 1; }
mkdir -p "$out"
# CPack's scratch folder goes inside OUT_DIR, so packaging leaves the build folder as it was.
cpack --config "$dir/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1 || { cat "$out/cpack.log" >&2; exit 1; }
rm -rf "$out/_CPack_Packages"
ls "$out"/vedevuz_*.deb "$out"/vedevuz-*.tar.gz
