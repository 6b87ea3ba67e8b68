#!/usr/bin/env bash
# Makes the packages from the built tree with tools/package.sh --no-build and checks them: the
# .deb depends on the Debian SDL2, font and library packages, holds the program, launcher, icon,
# metainfo, manual page, copyright and assets under /usr, and its launcher and metainfo validate;
# the .tar.gz unpacks into one folder whose program plays a level from another working folder.
#   package_check.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source_dir="$1"; build="$2"
for tool in dpkg-deb dpkg-shlibdeps cpack; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIPPED: $tool is not installed (tools/setup.sh installs dpkg-dev)"
    exit 77
  fi
done
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

"$source_dir/tools/package.sh" --no-build "$build" "$work/out" >"$work/package.log" 2>&1 ||
  { cat "$work/package.log" >&2; fail "tools/package.sh failed"; }
debs=("$work"/out/vedevuz_*.deb); tars=("$work"/out/vedevuz-*.tar.gz)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "tools/package.sh made no single .deb: $(ls "$work/out")"
[ ${#tars[@]} -eq 1 ] && [ -f "${tars[0]}" ] || fail "tools/package.sh made no single .tar.gz: $(ls "$work/out")"
deb="${debs[0]}"; tar="${tars[0]}"

dpkg-deb --info "$deb" >"$work/info.txt"
depends="$(dpkg-deb --field "$deb" Depends)"
# The package names alone, one a line, without their version bounds.
echo "$depends" | tr ',' '\n' | sed -E 's/^ *//; s/[ (].*$//' >"$work/depends.txt"
for package in libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-ttf-2.0-0 libsdl2-mixer-2.0-0 libpugixml1v5 \
    libstdc++6 libc6 fonts-dejavu-core fonts-wqy-microhei; do
  grep -qxF "$package" "$work/depends.txt" || fail "the .deb does not depend on $package: Depends: $depends"
done
[ "$(dpkg-deb --field "$deb" Package)" = vedevuz ] || fail "the .deb's package is not vedevuz: $(cat "$work/info.txt")"
[ "$(dpkg-deb --field "$deb" Section)" = games ] || fail "the .deb's section is not games"

dpkg-deb --contents "$deb" | awk '{print $NF}' >"$work/contents.txt"
for file in ./usr/bin/vedevuz ./usr/share/applications/vedevuz.desktop ./usr/share/icons/hicolor/256x256/apps/vedevuz.png \
    ./usr/share/icons/hicolor/64x64/apps/vedevuz.png ./usr/share/man/man6/vedevuz.6.gz ./usr/share/doc/vedevuz/copyright \
    ./usr/share/vedevuz/Game/DataTables/ ./usr/share/vedevuz/Game/Configs/ ./usr/share/vedevuz/Game/Localization/ \
    ./usr/share/vedevuz/Game/Scenes/ ./usr/share/vedevuz/Game/UI/UIFonts/Fonts.json; do
  grep -qxF -- "$file" "$work/contents.txt" || fail "the .deb holds no $file"
done
grep -Eq '^\./usr/share/metainfo/[^/]+\.metainfo\.xml$' "$work/contents.txt" || fail "the .deb holds no metainfo"
for kind in Textures Sounds Musics; do
  grep -Eq "^\./usr/share/vedevuz/Game/$kind/.+\.[a-z0-9]+$" "$work/contents.txt" || fail "the .deb holds no generated $kind"
done
grep -Ev '^\./usr/' "$work/contents.txt" | grep -vxF './' >"$work/outside.txt" || true
[ ! -s "$work/outside.txt" ] || fail "the .deb holds files outside /usr: $(head -3 "$work/outside.txt")"

dpkg-deb -x "$deb" "$work/deb"
"$source_dir/tests/install/desktop_files.sh" "$work/deb/usr/share/applications/vedevuz.desktop" \
  "$work"/deb/usr/share/metainfo/*.metainfo.xml || fail "the .deb's launcher or metainfo does not validate"

# The portable archive: one top folder, laid out like a prefix, playable wherever it is unpacked.
tar -tzf "$tar" | cut -d/ -f1 | sort -u >"$work/tops.txt"
[ "$(wc -l <"$work/tops.txt")" -eq 1 ] || fail "the .tar.gz has more than one top folder: $(tr '\n' ' ' <"$work/tops.txt")"
mkdir -p "$work/unpacked/somewhere" "$work/cwd"
tar -xzf "$tar" -C "$work/unpacked/somewhere"
top="$work/unpacked/somewhere/$(cat "$work/tops.txt")"
for file in bin/vedevuz share/vedevuz/Game/DataTables share/applications/vedevuz.desktop share/doc/vedevuz/copyright; do
  [ -e "$top/$file" ] || fail "the .tar.gz holds no $file"
done
cd "$work/cwd"
if ! "$top/bin/vedevuz" --headless --skip-tutorial --autoplay perfect --levels 1 --save-dir "$work/save" >"$work/run.log" 2>&1; then
  tail -20 "$work/run.log" >&2
  fail "the unpacked .tar.gz did not play its level"
fi
grep -Eq '^level 1 result: perfect [1-9]' "$work/run.log" || fail "the unpacked program's run shows no level result: $(tail -5 "$work/run.log")"
echo "packages: $(basename "$deb") ($(stat -c %s "$deb") bytes), $(basename "$tar") ($(stat -c %s "$tar") bytes); Depends: $depends"
