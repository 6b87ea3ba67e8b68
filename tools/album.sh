#!/usr/bin/env bash
# Builds the game and renders every reachable screen in the three languages from scripted headless
# runs into build/album/<language>/*.png and one contact sheet, build/album/album.png.
# tools/album.sh [--languages English,ChineseSimplified]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/tools/setup.sh"
"$root/tools/build.sh" "$root/build/release" -DCMAKE_BUILD_TYPE=Release -DVEDEVUZ_TESTS=OFF -DVEDEVUZ_BENCH=OFF
# Debian's python3 carries the cairo module that draws the contact sheet.
exec /usr/bin/python3 "$root/tools/album.py" "$root/build/release/vedevuz" "$root/build/album" "$@"
