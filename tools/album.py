#!/usr/bin/env python3
"""Renders every reachable screen of the game, in the three languages, into PNGs and one contact sheet.

    python3 tools/album.py GAME_BINARY OUT_DIR [--languages English,ChineseSimplified,...]

Each screen comes from its own headless run with a fixed seed: an autoplayed level whose trace
says when its moments happen (level start, mid level, Crazy, time-up, revive offer, result, the
menu after it), and a finger script for the pause dialog. The same binary, seed and assets give
the same pictures. Writes OUT_DIR/<language>/<screen>.png and OUT_DIR/album.png; exits 1 naming
the run that failed or the moment its trace never reached.
"""

import argparse
import json
import os
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

import cairo

LANGUAGES = ["English", "ChineseSimplified", "ChineseTraditional"]
SEED = "9"
# The reference level: a sloppy player who takes the revive, so that every moment happens. The
# simulated video ends at once: while it plays the game's clock stands, and the trace's times
# would fall behind the screenshot's.
LEVEL = ["--autoplay", "sloppy", "--skip-tutorial", "--fake-ads", "--ad-seconds", "0", "--levels", "2", "--seed", SEED]
# The first lesson of a fresh save, followed by the unattended player.
LESSON = ["--autoplay", "perfect", "--levels", "1", "--seed", SEED]
# Design-screen pixels (1080 x 1920, origin top left): the menu's play button, a spot of the
# kitchen, the pause button of the time form.
PAUSE_SCRIPT = """# press play, hold the kitchen after the count-down, tap pause, then leave for the menu
2.0 press 540 1460
2.1 release
9.0 press 540 1000
11.0 release
12.0 press 980 120
12.1 release
14.0 press 540 1190
14.1 release
"""

# Three hours away while the menu shows: the offline earnings; then its video button.
OFFLINE_SCRIPT = """2.0 background 10800
3.5 press 540 1070
3.6 release
"""
# The settings button on the menu, then each of its three switches.
SETTINGS_SCRIPT = """2.0 press 995 256
2.1 release
3.0 press 770 490
3.1 release
3.4 press 770 620
3.5 release
3.8 press 770 750
3.9 release
"""
# The menu's stage button: a feature that is not open yet.
UNOPEN_SCRIPT = """2.0 press 104 1205
2.1 release
"""
# The menu's target button, the board's next page (scene 2, locked) and its diamond unlock
# without enough diamonds (the tip).
TARGET_SCRIPT = """2.0 press 960 1210
2.1 release
3.0 press 1022 940
3.1 release
4.0 press 540 1402
4.1 release
"""

# The menu's shop button, the shop's bun and decoration tabs, and the egg bought on its main page.
SHOP_SCRIPT = """2.0 press 960 1460
2.1 release
3.0 press 160 450
3.1 release
4.0 press 920 450
4.1 release
5.0 press 350 450
5.1 release
5.5 press 860 950
5.6 release
"""
# The coin bar's "+" (the coin store), its first pack bought, back, then the diamond bar's "+".
STORE_SCRIPT = """2.0 press 394 80
2.1 release
3.0 press 700 720
3.1 release
4.0 press 970 315
4.1 release
5.0 press 994 80
5.1 release
"""


def run(binary, args, what):
    with tempfile.TemporaryDirectory() as save:
        done = subprocess.run([binary, "--headless", "--save-dir", save] + args, capture_output=True, text=True)
    if done.returncode != 0:
        sys.exit(f"album: the run for {what} failed ({done.returncode}): {done.stderr.strip()[-400:]}")


def moments(binary, language, workdir):
    """Seconds of each screen, read from the reference level's trace."""
    trace = os.path.join(workdir, f"{language}.jsonl")
    run(binary, LEVEL + ["--language", language, "--trace", trace], f"the trace in {language}")
    events = [json.loads(line) for line in open(trace, encoding="utf-8")]

    def first(name, after=0.0, **fields):
        for e in events:
            if e["event"] == name and e["time"] > after and all(e.get(k) == v for k, v in fields.items()):
                return e["time"]
        sys.exit(f"album: the {language} level never reached '{name}' {fields or ''}")

    # The autoplay clicks through a form a moment after it opens: each picture is taken inside the
    # time its form stands open.
    ready = first("form_open", id=9)
    result = first("form_open", id=3)
    return {
        "02-ready": ready + 1.0,
        "03-level": ready + 20.0,
        "04-crazy": first("crazy_start") + 1.0,
        "05-times-up": first("times_up") + 0.8,
        "06-revive": first("form_open", id=12) + 0.5,
        "07-result": first("result_roll", after=result) + 0.5,
        "07b-reward": first("reward_open", after=result) + 0.35,
        "07c-result-choice": first("result_choice", after=result) + 0.28,
        "08-menu-again": first("form_open", after=result, id=1) + 0.9,
    }


def lesson_moments(binary, language, workdir):
    """Seconds of the first lesson's steps, read from its trace."""
    trace = os.path.join(workdir, f"{language}-lesson.jsonl")
    run(binary, LESSON + ["--language", language, "--trace", trace], f"the lesson trace in {language}")
    steps = {}
    for line in open(trace, encoding="utf-8"):
        e = json.loads(line)
        if e["event"] == "guide_step" and e["phase"] == 1:
            steps.setdefault(e["step"], e["time"])
    if not all(step in steps for step in (0, 1, 3, 5)):
        sys.exit(f"album: the {language} lesson did not reach every step: {sorted(steps)}")
    return {
        "26-lesson-finger": steps[0] + 1.2,
        "27-lesson-lift": steps[1] + 0.5,
        "28-lesson-plate": steps[3] + 0.6,
        "29-lesson-clock": steps[5] + 0.5,
    }


def shots(binary, language, workdir, outdir):
    os.makedirs(os.path.join(outdir, language), exist_ok=True)
    jobs = []
    for name, seconds in moments(binary, language, workdir).items():
        png = os.path.join(outdir, language, name + ".png")
        jobs.append((LEVEL + ["--language", language, "--screenshot", png, "--screenshot-at", f"{seconds:.3f}"], name, png))
    for name, seconds in lesson_moments(binary, language, workdir).items():
        png = os.path.join(outdir, language, name + ".png")
        jobs.append((LESSON + ["--language", language, "--screenshot", png, "--screenshot-at", f"{seconds:.3f}"], name, png))
    scripted = (("01-menu", 1.9, UNOPEN_SCRIPT, []), ("09-pause", 13.0, PAUSE_SCRIPT, []), ("10-menu-after-leave", 19.0, PAUSE_SCRIPT, []),
                ("11-offline", 3.0, OFFLINE_SCRIPT, []), ("12-no-video-tip", 3.9, OFFLINE_SCRIPT, ["--ads", "fail"]),
                ("13-settings", 3.0, SETTINGS_SCRIPT, []), ("14-settings-off", 4.3, SETTINGS_SCRIPT, []),
                ("15-not-open-tip", 2.6, UNOPEN_SCRIPT, []), ("16-target-board", 2.8, TARGET_SCRIPT, []),
                ("17-target-locked", 3.8, TARGET_SCRIPT, []), ("18-target-tip", 4.5, TARGET_SCRIPT, []),
                ("19-shop-main", 2.8, SHOP_SCRIPT, []), ("20-shop-buns", 3.8, SHOP_SCRIPT, []),
                ("21-shop-decor", 4.8, SHOP_SCRIPT, []), ("22-shop-unlock", 6.2, SHOP_SCRIPT, []),
                ("23-coin-store", 2.9, STORE_SCRIPT, []), ("24-coin-bought", 3.8, STORE_SCRIPT, []),
                ("25-diamond-store", 5.9, STORE_SCRIPT, []))
    for name, seconds, text, extra in scripted:
        script = os.path.join(workdir, name + ".txt")
        with open(script, "w", encoding="utf-8") as f:
            f.write(text)
        png = os.path.join(outdir, language, name + ".png")
        jobs.append((["--skip-tutorial", "--seed", SEED, "--script", script, "--language", language, "--screenshot", png,
                      "--screenshot-at", f"{seconds:.3f}"] + extra, name, png))
    with ThreadPoolExecutor(max_workers=os.cpu_count() or 2) as pool:
        list(pool.map(lambda job: run(binary, job[0], f"{job[1]} in {language}"), jobs))
    return sorted((name, png) for _, name, png in jobs)


def contact_sheet(rows, path, thumb_width=216):
    """One row per language, one column per screen, each labelled."""
    columns = max(len(r[1]) for r in rows)
    first = cairo.ImageSurface.create_from_png(rows[0][1][0][1])
    scale = thumb_width / first.get_width()
    thumb_height = int(first.get_height() * scale)
    label, gap = 22, 8
    sheet = cairo.ImageSurface(cairo.FORMAT_RGB24, gap + columns * (thumb_width + gap),
                               gap + len(rows) * (thumb_height + label + gap))
    cr = cairo.Context(sheet)
    cr.set_source_rgb(0.16, 0.16, 0.18)
    cr.paint()
    cr.select_font_face("DejaVu Sans", cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
    cr.set_font_size(13)
    for r, (language, pictures) in enumerate(rows):
        for c, (name, png) in enumerate(pictures):
            x = gap + c * (thumb_width + gap)
            y = gap + r * (thumb_height + label + gap)
            cr.set_source_rgb(0.9, 0.9, 0.9)
            cr.move_to(x, y + 15)
            cr.show_text(f"{name[3:]} · {language}")
            image = cairo.ImageSurface.create_from_png(png)
            cr.save()
            cr.translate(x, y + label)
            cr.scale(scale, scale)
            cr.set_source_surface(image, 0, 0)
            cr.paint()
            cr.restore()
    sheet.write_to_png(path)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("binary")
    parser.add_argument("outdir")
    parser.add_argument("--languages", default=",".join(LANGUAGES))
    args = parser.parse_args()
    languages = [name for name in args.languages.split(",") if name]
    for name in languages:
        if name not in LANGUAGES:
            sys.exit(f"album: unknown language '{name}' (one of {', '.join(LANGUAGES)})")
    os.makedirs(args.outdir, exist_ok=True)
    with tempfile.TemporaryDirectory() as workdir:
        rows = [(language, shots(args.binary, language, workdir, args.outdir)) for language in languages]
    sheet = os.path.join(args.outdir, "album.png")
    contact_sheet(rows, sheet)
    print(f"album: {sum(len(p) for _, p in rows)} screens in {len(rows)} languages; contact sheet {sheet}")


if __name__ == "__main__":
    main()
