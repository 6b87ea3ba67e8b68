#!/usr/bin/env bash
# Installs the build into a temporary prefix, checks the layout, moves the prefix elsewhere and
# plays one level with the installed program from an unrelated working folder; then takes its
# assets away and checks that the program says where it looked.
#   relocated_install.sh BUILD_DIR
set -euo pipefail
build="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$work/first" >"$work/install.log" || { cat "$work/install.log" >&2; fail "cmake --install failed"; }
for file in bin/vedevuz share/vedevuz/Game/DataTables share/vedevuz/Game/Textures share/vedevuz/Game/Sounds \
    share/vedevuz/Game/Musics share/vedevuz/Game/UI/UIResource share/doc/vedevuz/copyright \
    share/applications/vedevuz.desktop \
    share/icons/hicolor/256x256/apps/vedevuz.png share/icons/hicolor/64x64/apps/vedevuz.png; do
  [ -e "$work/first/$file" ] || fail "the install has no $file"
done
[ -n "$(find "$work/first/share/vedevuz/Game/Textures" -name '*.png' -print -quit)" ] || fail "the installed textures hold no PNG"
[ -n "$(find "$work/first/share/metainfo" -name '*.metainfo.xml' -print -quit)" ] || fail "the install has no AppStream metainfo"
[ -z "$(find "$work/first" \( -name .generated -o -name '.artgen-*' \) -print -quit)" ] || fail "the install holds the generator's own files"
if command -v help2man >/dev/null; then
  [ -f "$work/first/share/man/man6/vedevuz.6.gz" ] || fail "help2man is there but no manual page was installed"
  gzip -dc "$work/first/share/man/man6/vedevuz.6.gz" >"$work/man.txt"
  grep -qF -- '\-\-autoplay' "$work/man.txt" || fail "the manual page does not list --autoplay"
fi

mkdir -p "$work/moved/deeper" "$work/cwd"
mv "$work/first" "$work/moved/deeper/prefix"
program="$work/moved/deeper/prefix/bin/vedevuz"
cd "$work/cwd"
version="$("$program" --version)"
echo "$version" | grep -Eq '^vedevuz [0-9]+\.[0-9]+\.[0-9]+( \(git [0-9a-f]{7,}\))?$' || fail "--version prints '$version', not 'vedevuz X.Y.Z (git REVISION)'"
[ "$version" = "$("$build/vedevuz" --version)" ] || fail "the installed program's version '$version' is not the build's"
if ! "$program" --headless --skip-tutorial --autoplay perfect --levels 1 --save-dir "$work/save" >"$work/run.log" 2>&1; then
  tail -20 "$work/run.log" >&2
  fail "the moved install did not play its level"
fi
grep -Eq '^level 1 result: perfect [1-9]' "$work/run.log" || fail "the moved install's run shows no level result: $(tail -5 "$work/run.log")"
[ -f "$work/save/preferences.json" ] || fail "the run saved no progress in --save-dir"

mv "$work/moved/deeper/prefix/share/vedevuz/Game" "$work/away"
status=0
"$program" --headless --frames 1 --save-dir "$work/save" >"$work/none.log" 2>&1 || status=$?
[ "$status" -eq 1 ] || fail "without assets the exit status is $status, not 1"
grep -q "no asset folder found" "$work/none.log" || fail "without assets: $(cat "$work/none.log")"
grep -qF "$work/moved/deeper/prefix/share/vedevuz/Game" "$work/none.log" || fail "the message does not name the prefix's asset folder: $(cat "$work/none.log")"
"$program" --headless --frames 1 --assets "$work/away" --save-dir "$work/save" >"$work/override.log" 2>&1 ||
  fail "--assets did not find the moved asset folder: $(tail -5 "$work/override.log")"
echo "the moved install played a level and names where it looked for missing assets"
