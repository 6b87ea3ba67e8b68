#!/usr/bin/env python3
"""Checks that every quoted #include points down the floors of the source tree.

    python3 tools/check_layers.py [ROOT]    # exit 1 and one line per violation, else 0
    python3 tools/check_layers.py --dot     # the floors as a Graphviz dot graph

ROOT defaults to the repository this script sits in. Every .h/.cpp under ROOT's engine/,
framework/, backend/, game/ and app/ is read. A file may include files of its own folder and of
lower floors; never a higher floor, never a sibling on its own floor. Angle-bracket includes are
system and library headers and are not looked at.
"""

import argparse
import posixpath
import re
import sys
from pathlib import Path

# The floors, lowest first. Each key is a folder whose sub-folders are ordered ("" is the root);
# each entry is one floor, the list of sibling folders on it. Folders not listed as keys (engine/,
# framework/, app/) have no order inside them. Every sub-folder of a key must be on a floor.
FLOORS = {
    "": [
        # engine: object tree, time, input, preferences, sprites and the draw list, widgets, tweens, prefabs
        ["engine"],
        # framework: procedures, events, resources, data tables, localisation, sound, entities, forms
        ["framework"],
        # game: the game itself; backend: the platform that draws, plays sound and takes input
        ["game", "backend"],
        # app: the program (command line, frame loop, autoplay); it wires the game to a backend
        ["app"],
    ],
    "game": [
        # base: the ground floor every part reads: the static access point, constants, asset names,
        # event records, shared globals, the resolution adapter, small value types
        ["base"],
        # data: table rows, their caches and the table-driven sound helpers
        ["data"],
        # host: localisation and fonts, the host activity's interface, the statistics records
        ["host"],
        # progress: saved player data, currency, formulas, targets
        ["progress"],
        # ui: the form base (opening, closing, animating and tracing forms), the game's widget
        # kinds, the host bridge
        ["ui"],
        # level: the level's shared state and rules: game mode and state, burger scoring and
        # consequences, the result record
        ["level"],
        # guide: the tutorial
        ["guide"],
        # kitchen: the play field
        ["kitchen"],
        # screens: every form the player sees
        ["screens"],
        # shell: start-up, the procedures and the game context (the top floor)
        ["shell"],
    ],
    "backend": [
        # render: drawing a frame's draw list with SDL (shared by the window and headless runs)
        ["render"],
        # window: the real window and its input; audio: SDL sound;
        # headless: the software renderer and PNG output
        ["window", "audio", "headless"],
    ],
}

SOURCE_SUFFIXES = (".h", ".cpp")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def rank_of(parent, folder):
    """Floor number (1 = lowest) of folder among the sub-folders of parent, or None."""
    for number, siblings in enumerate(FLOORS[parent], start=1):
        if folder in siblings:
            return number
    return None


def place_of(path):
    """Where a repository-relative path sits: a list of (parent, folder) steps from the root down
    through the ordered folders, or an error string when its folder has no floor."""
    parts = path.split("/")
    steps = []
    parent = ""
    for depth, part in enumerate(parts[:-1]):
        if rank_of(parent, part) is None:
            if parent == "":
                return []  # outside the floors (not a source folder)
            return f"folder {parent}/{part} has no floor; add it to the floor table in tools/check_layers.py"
        steps.append((parent, part))
        parent = "/".join(parts[: depth + 1])
        if parent not in FLOORS:
            return steps
    if parent in FLOORS and parent != "":
        return f"files may not sit directly in {parent}/; move it into one of its floors"
    return steps


def resolve(including, target):
    """The repository-relative path an include names: a name with no slash, or one starting with
    './' or '../', is relative to the including file's folder; anything else is relative to the root."""
    if "/" not in target or target.startswith(("./", "../")):
        target = posixpath.join(posixpath.dirname(including), target)
    return posixpath.normpath(target)


def violation(source, target):
    """Why source may not include target, or None when it may."""
    for (parent, mine), (_, theirs) in zip(source, target):
        if mine == theirs:
            continue
        mine_floor, their_floor = rank_of(parent, mine), rank_of(parent, theirs)
        if their_floor < mine_floor:
            return None
        return f"{mine} (floor {mine_floor}) may not include {theirs} (floor {their_floor})"
    return None  # same folder, or one holds the other


def check(root):
    """Returns (problem lines, number of files, number of includes looked at)."""
    problems = []
    files = includes = 0
    for top in sorted(folder for floor in FLOORS[""] for folder in floor):
        base = root / top
        if not base.is_dir():
            continue
        for file in sorted(p for p in base.rglob("*") if p.suffix in SOURCE_SUFFIXES and p.is_file()):
            path = file.relative_to(root).as_posix()
            files += 1
            source = place_of(path)
            if isinstance(source, str):
                problems.append(f"{path}: {source}")
                continue
            text = file.read_text(encoding="utf-8", errors="replace")
            for number, line in enumerate(text.splitlines(), start=1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                includes += 1
                included = resolve(path, match.group(1))
                target = place_of(included)
                if isinstance(target, str):
                    continue  # that file reports its own folder when it exists
                why = violation(source, target)
                if why:
                    problems.append(f"{path}:{number}: includes {included}: {why}")
    return problems, files, includes


def dot():
    """The floor table as a Graphviz graph: one cluster per ordered folder, arrows pointing down."""
    lines = [
        "digraph layers {",
        '  graph [rankdir=TB, fontname="Helvetica", fontsize=14, nodesep=0.3, ranksep=0.35];',
        '  node [shape=box, style="rounded,filled", fillcolor="#eef3fb", fontname="Helvetica", fontsize=12];',
        '  edge [color="#555555", arrowsize=0.7];',
    ]
    for parent, floors in FLOORS.items():
        name = parent or "top"
        lines.append(f"  subgraph cluster_{name} {{")
        title = f"inside {parent}/" if parent else "top level"
        lines.append(f'    label="{title}"; style=rounded; color="#8899aa";')
        for number, siblings in enumerate(floors, start=1):
            ids = " ".join(f'"{name}/{s}"' for s in siblings)
            for s in siblings:
                lines.append(f'    "{name}/{s}" [label="{s}\\nfloor {number}"];')
            if len(siblings) > 1:
                lines.append(f"    {{ rank=same; {ids} }}")
        for lower, upper in zip(floors, floors[1:]):
            for high in upper:
                for low in lower:
                    lines.append(f'    "{name}/{high}" -> "{name}/{low}";')
        lines.append("  }")
    lines.append("}")
    return "\n".join(lines)


def main():
    parser = argparse.ArgumentParser(description="Checks that every quoted #include points down the floors.")
    parser.add_argument("root", nargs="?", default=Path(__file__).resolve().parent.parent, type=Path,
                        help="the tree to check (default: this repository)")
    parser.add_argument("--dot", action="store_true", help="print the floors as a Graphviz dot graph and exit")
    args = parser.parse_args()
    if args.dot:
        print(dot())
        return 0
    if not args.root.is_dir():
        print(f"check_layers: {args.root} is not a folder", file=sys.stderr)
        return 2
    problems, files, includes = check(args.root)
    for problem in problems:
        print(problem)
    if problems:
        print(f"check_layers: {len(problems)} violation(s) in {files} files")
        return 1
    print(f"check_layers: ok, {includes} includes in {files} files point down the floors")
    return 0


if __name__ == "__main__":
    sys.exit(main())
