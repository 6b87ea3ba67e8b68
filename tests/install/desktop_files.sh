#!/usr/bin/env bash
# Validates the launcher and the AppStream metainfo the install ships.
#   desktop_files.sh DESKTOP_FILE METAINFO_FILE
# Exits 77 (skipped) naming the tool when desktop-file-validate or appstreamcli is missing.
set -euo pipefail
for tool in desktop-file-validate appstreamcli; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIPPED: $tool is not installed (tools/setup.sh installs desktop-file-utils and appstream)"
    exit 77
  fi
done
desktop-file-validate "$1"
appstreamcli validate --no-net "$2"
