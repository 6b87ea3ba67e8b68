#!/usr/bin/env bash
# The browser build's test (tools/test.sh --web): builds the page (tools/web.sh) and the desktop
# program, plays the same seed headless on the desktop, serves build/web from a local HTTP server
# and drives headless Chromium through it (web/test/drive.js), which compares the two.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
started=$SECONDS
seed=5
shot_at=8
"$root/tools/setup.sh"
need=()
command -v chromium >/dev/null || need+=(chromium)
command -v node >/dev/null || need+=(nodejs)
command -v npm >/dev/null || need+=(npm)
if [ "${#need[@]}" -gt 0 ]; then
  sudo_cmd=(); [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -q
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q "${need[@]}"
fi

"$root/tools/web.sh"
built=$SECONDS

# The desktop program alone, for the reference run.
reference="$root/build/web-reference"
jobs="$(nproc 2>/dev/null || echo 2)"; [ "$jobs" -gt 6 ] && jobs=6
mkdir -p "$reference"
{ cmake -S "$root" -B "$reference" -DCMAKE_BUILD_TYPE=Release -DVEDEVUZ_TESTS=OFF -DVEDEVUZ_BENCH=OFF &&
  cmake --build "$reference" -j "$jobs" --target vedevuz; } >"$reference/build.log" 2>&1 || {
  echo "web test: the desktop program failed to build (see $reference/build.log)" >&2; tail -n 20 "$reference/build.log" >&2; exit 1; }

out="$root/build/web-test"
rm -rf "$out"; mkdir -p "$out/desktop-save-shot" "$out/desktop-save-shot-zh" "$out/desktop-save-level"
common=(--headless --seed "$seed" --skip-tutorial --autoplay perfect --window-size 540x960)
"$reference/vedevuz" "${common[@]}" --save-dir "$out/desktop-save-shot" \
  --screenshot "$out/desktop.png" --screenshot-at "$shot_at" >"$out/desktop-shot.log" 2>&1
"$reference/vedevuz" "${common[@]}" --language ChineseSimplified --save-dir "$out/desktop-save-shot-zh" \
  --screenshot "$out/desktop-zh.png" --screenshot-at "$shot_at" >"$out/desktop-shot-zh.log" 2>&1
"$reference/vedevuz" "${common[@]}" --levels 1 --save-dir "$out/desktop-save-level" \
  --trace "$out/desktop.jsonl" >"$out/desktop-level.log" 2>&1

(cd "$root/web/test" && npm ci --no-audit --no-fund --silent)

# A local server on a free port; it is stopped on the way out.
python3 -u -m http.server 0 --bind 127.0.0.1 --directory "$root/build/web" >"$out/server.log" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true' EXIT
port=""
for _ in $(seq 100); do
  port="$(sed -n 's/.*port \([0-9]*\).*/\1/p' "$out/server.log" | head -n1)"
  [ -n "$port" ] && break
  sleep 0.1
done
[ -n "$port" ] || { echo "web test: the HTTP server did not start (see $out/server.log)" >&2; exit 1; }

node "$root/web/test/drive.js" --page "http://127.0.0.1:$port/index.html" --chromium "$(command -v chromium)" \
  --out "$out" --seed "$seed" --shot-at "$shot_at" --desktop-shot "$out/desktop.png" --desktop-shot-zh "$out/desktop-zh.png" \
  --desktop-trace "$out/desktop.jsonl" --timeout 300
echo "web test: passed in $((SECONDS - started)) s (builds $((built - started)) s); pictures and figures in $out"
