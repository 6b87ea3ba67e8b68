#!/usr/bin/env bash
# Plays the game headless many times over, side by side, and writes the balance report:
#   tools/balance.sh [--players perfect,good,sloppy] [--seeds N] [--levels N] [--out DIR]
#                    [--compare OTHER_ASSETS] [--doc docs]
# (default: every style, 20 seeds, 30 levels, into build/balance). Open DIR/index.html.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/tools/setup.sh"
"$root/tools/build.sh" "$root/build/release" -DCMAKE_BUILD_TYPE=Release -DVEDEVUZ_TESTS=OFF -DVEDEVUZ_BENCH=OFF
# Debian's python3 carries matplotlib, which draws the charts.
exec /usr/bin/python3 "$root/tools/balance/balance.py" --program "$root/build/release/vedevuz" \
  --out "$root/build/balance" "$@"
