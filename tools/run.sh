#!/usr/bin/env bash
# Sets everything up, builds in Release and starts the game.
# Without a display the game plays one level by itself headless instead (autoplay), printing its
# progress and the result.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/tools/setup.sh"
"$root/tools/build.sh" "$root/build/release" -DCMAKE_BUILD_TYPE=Release -DVEDEVUZ_TESTS=OFF -DVEDEVUZ_BENCH=OFF
# A fresh save plays the tutorial first (pass --skip-tutorial to start as a player who has done it).
args=("$@")
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: running the game headless." >&2
  args=(--headless --autoplay perfect "${args[@]}")
fi
exec "$root/build/release/vedevuz" "${args[@]}"
