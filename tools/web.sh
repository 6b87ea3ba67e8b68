#!/usr/bin/env bash
# Builds the game for the browser: tools/web.sh [OUTPUT_DIR] (default build/web).
#
# The libraries (zlib, libpng, FreeType, SDL2, SDL2_image, SDL2_ttf, SDL2_mixer, pugixml and the
# JSON headers) are built once from their Debian source packages with the Emscripten toolchain
# into build/web-deps/prefix; nothing else is downloaded and Emscripten's own ports stay off.
# Then the game is built with emcmake into build/web-game and its page, script, WebAssembly
# module and packed assets are copied to OUTPUT_DIR.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="${1:-$root/build/web}"
deps="$root/build/web-deps"
src="$deps/src"
prefix="$deps/prefix"
game="$root/build/web-game"
jobs="${VEDEVUZ_JOBS:-$(nproc 2>/dev/null || echo 2)}"
[ "$jobs" -gt 6 ] && jobs=6
# Emscripten's JavaScript optimiser needs Debian's acorn, which a Node.js from elsewhere does not see.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)

# The toolchain, the source tools and a deb-src entry made from the machine's own Debian sources.
need=()
command -v emcc >/dev/null || need+=(emscripten)
command -v dpkg-source >/dev/null || need+=(dpkg-dev)
command -v python3 >/dev/null || need+=(python3)
command -v cmake >/dev/null || need+=(cmake)
# The page's cut-down Chinese font (web/subset_font.py) needs fontTools and the font itself.
/usr/bin/python3 -c 'import fontTools' 2>/dev/null || need+=(python3-fonttools)
[ -f /usr/share/fonts/truetype/wqy/wqy-microhei.ttc ] || need+=(fonts-wqy-microhei)
srcentry=/etc/apt/sources.list.d/vedevuz-deb-src.sources
if ! grep -rqs '^Types:.*deb-src\|^deb-src ' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  tmp="$(mktemp)"
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    grep -q 'debian\.org' "$f" || continue
    sed 's/^Types:.*/Types: deb-src/' "$f" >>"$tmp"; echo >>"$tmp"
  done
  if [ -f /etc/apt/sources.list ]; then
    grep -E '^deb .*debian\.org' /etc/apt/sources.list | sed 's/^deb /deb-src /' >"$tmp.list" || true
  fi
  [ -s "$tmp" ] && "${sudo_cmd[@]}" cp "$tmp" "$srcentry"
  [ -s "$tmp.list" ] 2>/dev/null && "${sudo_cmd[@]}" cp "$tmp.list" /etc/apt/sources.list.d/vedevuz-deb-src.list
  rm -f "$tmp" "$tmp.list"
  need+=(apt-update)
fi
if [ "${#need[@]}" -gt 0 ]; then
  "${sudo_cmd[@]}" apt-get update -q
  pkgs=("${need[@]/apt-update/}")
  pkgs=(${pkgs[@]})
  [ "${#pkgs[@]}" -gt 0 ] && DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q "${pkgs[@]}"
fi

# Fetches and unpacks a Debian source package once (patches applied); prints its folder.
fetch() {
  local package="$1" dir
  mkdir -p "$src"
  dir="$(find "$src" -maxdepth 1 -mindepth 1 -type d -name "$package-[0-9]*" | head -n1)"
  if [ -z "$dir" ]; then
    (cd "$src" && apt-get source -q "$package" >"$src/$package.log" 2>&1) || {
      echo "web.sh: apt-get source $package failed (see $src/$package.log)" >&2; exit 1; }
    dir="$(find "$src" -maxdepth 1 -mindepth 1 -type d -name "$package-[0-9]*" | head -n1)"
  fi
  echo "$dir"
}

# Builds one CMake project into the prefix, once: cmake_dep NAME PACKAGE [cmake options...]
cmake_dep() {
  local name="$1" package="$2"; shift 2
  [ -f "$prefix/.built-$name" ] && return 0
  local dir; dir="$(fetch "$package")"
  echo "web.sh: building $name from $(basename "$dir")"
  local started=$SECONDS
  rm -rf "$deps/build-$name"
  emcmake cmake -S "$dir" -B "$deps/build-$name" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=OFF "$@" >"$deps/$name.log" 2>&1 &&
    cmake --build "$deps/build-$name" -j "$jobs" >>"$deps/$name.log" 2>&1 &&
    cmake --install "$deps/build-$name" >>"$deps/$name.log" 2>&1 || {
      echo "web.sh: $name failed to build (see $deps/$name.log)" >&2; tail -n 20 "$deps/$name.log" >&2; exit 1; }
  echo "web.sh: $name built in $((SECONDS - started)) s"
  touch "$prefix/.built-$name"
}

mkdir -p "$prefix"
deps_started=$SECONDS
# zlib's CMake project wants a Windows resource file the Debian source leaves out: its own
# configure script builds the static library in a copy of the sources.
if [ ! -f "$prefix/.built-zlib" ]; then
  dir="$(fetch zlib)"; started=$SECONDS
  echo "web.sh: building zlib from $(basename "$dir")"
  rm -rf "$deps/build-zlib"; cp -r "$dir" "$deps/build-zlib"
  (cd "$deps/build-zlib" && emconfigure ./configure --static --prefix="$prefix" &&
    emmake make -j "$jobs" libz.a && emmake make install) >"$deps/zlib.log" 2>&1 || {
    echo "web.sh: zlib failed to build (see $deps/zlib.log)" >&2; tail -n 20 "$deps/zlib.log" >&2; exit 1; }
  echo "web.sh: zlib built in $((SECONDS - started)) s"
  touch "$prefix/.built-zlib"
fi
cmake_dep libpng libpng1.6 -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
  -DPNG_HARDWARE_OPTIMIZATIONS=OFF -DZLIB_ROOT="$prefix" -DZLIB_LIBRARY="$prefix/lib/libz.a" \
  -DZLIB_INCLUDE_DIR="$prefix/include" -DSKIP_INSTALL_PROGRAMS=ON -DSKIP_INSTALL_FILES=OFF
# FreeType takes the zlib above: its own copy would clash with it at the link.
cmake_dep freetype freetype -DFT_REQUIRE_ZLIB=ON -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include" -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
cmake_dep sdl2 libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
cmake_dep sdl2_image libsdl2-image -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
  -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_PNG_SAVE=ON \
  -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF \
  -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF \
  -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XV=OFF -DSDL2IMAGE_GIF=OFF \
  -DPNG_PNG_INCLUDE_DIR="$prefix/include" -DPNG_LIBRARY="$prefix/lib/libpng.a" \
  -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"
cmake_dep sdl2_ttf libsdl2-ttf -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF \
  -DFREETYPE_INCLUDE_DIRS="$prefix/include/freetype2" -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a"
cmake_dep sdl2_mixer libsdl2-mixer -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
  -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
  -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_MP3=ON \
  -DSDL2MIXER_MP3_DRMP3=ON -DSDL2MIXER_MP3_MPG123=OFF -DSDL2MIXER_WAVE=ON
cmake_dep pugixml pugixml -DPUGIXML_BUILD_TESTS=OFF
cmake_dep nlohmann_json nlohmann-json3 -DJSON_BuildTests=OFF -DJSON_Install=ON
echo "web.sh: libraries ready in $prefix ($((SECONDS - deps_started)) s)"

# The game: the generated art and sounds first (they are packed into the page), then the page.
if [ ! -f "$root/assets/Game/.generated" ]; then
  echo "web.sh: generating the art and sounds (tools/artgen)"
  python3 -B "$root/tools/artgen/generate.py" --assets "$root/assets/Game"
fi
game_started=$SECONDS
emcmake cmake -S "$root" -B "$game" -DCMAKE_BUILD_TYPE=Release -DVEDEVUZ_TESTS=OFF -DVEDEVUZ_BENCH=OFF \
  -DVEDEVUZ_WEB_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
  -DCMAKE_CXX_FLAGS="-fexceptions -include $root/web/compat/FloatFromChars.h" >"$deps/game-configure.log" 2>&1 || {
    echo "web.sh: configuring the game failed (see $deps/game-configure.log)" >&2; tail -n 20 "$deps/game-configure.log" >&2; exit 1; }
cmake --build "$game" -j "$jobs" --target vedevuz
mkdir -p "$out"
for file in index.html index.js index.wasm index.data; do
  cp "$game/web/$file" "$out/$file"
done
echo "web.sh: the page is in $out (game built in $((SECONDS - game_started)) s):"
(cd "$out" && ls -l index.html index.js index.wasm index.data | awk '{printf "  %-11s %9d bytes\n", $9, $5}')
