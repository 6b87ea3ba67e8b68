#!/usr/bin/env python3
"""Runs tools/check_layers.py (path in argv[1]) on this fixture tree and expects exactly the planted
faults: an upward include in game/, a sibling include in backend/, a '../' include that lands on a
higher floor, a folder without a floor and a file directly in game/. Every other file here includes
only what it may (own folder, sub-folders, lower floors, angle brackets, a commented-out line), so any
further line, a missing line or an exit status other than 1 fails."""

import subprocess
import sys
from pathlib import Path

EXPECTED = """\
backend/window/SdlWindow.cpp:3: includes backend/audio/SdlSound.h: window (floor 2) may not include audio (floor 2)
game/Loose.h: files may not sit directly in game/; move it into one of its floors
game/guide/Tutor.cpp:2: includes game/screens/ShopForm.h: guide (floor 7) may not include screens (floor 9)
game/kitchen/Plate.cpp:3: includes game/shell/GameContext.h: kitchen (floor 8) may not include shell (floor 10)
game/newthing/Gadget.h: folder game/newthing has no floor; add it to the floor table in tools/check_layers.py
check_layers: 5 violation(s) in 17 files
"""

run = subprocess.run([sys.executable, sys.argv[1], str(Path(__file__).resolve().parent)],
                     capture_output=True, text=True)
if run.returncode != 1 or run.stdout != EXPECTED:
    print(f"exit status {run.returncode} (want 1); output:\n{run.stdout}{run.stderr}want:\n{EXPECTED}")
    sys.exit(1)
print("check_layers found exactly the planted faults")
