#!/usr/bin/env bash
# Renders a recording of a session (vedevuz --record FILE) to a WebM video, from the frames the
# game draws headless while it replays the recording:
#   tools/replay-video.sh RECORDING OUT.webm
# The video has the recording's frame rate (at most 30 frames a second are kept) and is at most
# 540 pixels wide. VEDEVUZ_BINARY names the game binary to use; without it the script builds
# build/release (as tools/run.sh does). Needs ffmpeg (tools/setup.sh installs it).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
if [ $# -ne 2 ]; then
  echo "usage: tools/replay-video.sh RECORDING OUT.webm" >&2
  exit 2
fi
recording="$1"
out="$2"
if [ ! -f "$recording" ]; then
  echo "replay-video: '$recording' is not a file" >&2
  exit 1
fi
size="$(sed -n 's/^#@ size //p' "$recording" | head -n 1)"
fps="$(sed -n 's/^#@ fps //p' "$recording" | head -n 1)"
if [ -z "$size" ] || [ -z "$fps" ]; then
  echo "replay-video: '$recording' is no recording (it has no '#@ size' or '#@ fps' line)" >&2
  exit 1
fi
command -v ffmpeg >/dev/null || { echo "replay-video: ffmpeg is not installed (tools/setup.sh installs it)" >&2; exit 1; }
binary="${VEDEVUZ_BINARY:-}"
if [ -z "$binary" ]; then
  "$root/tools/build.sh" "$root/build/release" -DCMAKE_BUILD_TYPE=Release -DVEDEVUZ_TESTS=OFF -DVEDEVUZ_BENCH=OFF
  binary="$root/build/release/vedevuz"
fi
rate="$fps"
if [ "$rate" -gt 30 ]; then rate=30; fi

# The game writes its frames on descriptor 3, which is the encoder's input; its own output goes
# to standard error.
set +e
"$binary" --headless --replay "$recording" --raw-frames /dev/fd/3 3>&1 1>&2 |
  ffmpeg -nostdin -loglevel error -y -f rawvideo -pix_fmt rgba -video_size "$size" -framerate "$fps" -i pipe:0 \
    -vf "scale='min(540,iw)':-2,fps=$rate" -c:v libvpx -deadline realtime -cpu-used 8 -threads 2 -b:v 2M \
    -pix_fmt yuv420p -an "$out"
codes=("${PIPESTATUS[@]}")
set -e
game="${codes[0]}"
encoded="${codes[1]}"
if [ "$game" -ne 0 ]; then
  echo "replay-video: the replay of '$recording' failed (exit status $game)" >&2
  rm -f "$out"
  exit "$game"
fi
if [ "$encoded" -ne 0 ]; then
  echo "replay-video: ffmpeg could not encode '$out' (exit status $encoded)" >&2
  exit 1
fi
echo "replay-video: wrote '$out'"
