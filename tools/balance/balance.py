"""The balance report: plays many headless games side by side (one process a core), each a
fresh save played by an autoplay style with the between-level spending on, and writes the
economy as CSV tables and SVG charts under one folder, with index.html showing them.

    balance.py --program PATH [--players perfect,good,sloppy] [--seeds N] [--levels N]
               [--out DIR] [--assets DIR] [--compare OTHER_ASSETS] [--doc DIR] [--jobs N]

Runs are deterministic: the same seeds on the same assets give the same numbers."""
import argparse
import concurrent.futures
import csv
import html
import os
import shutil
import statistics
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import runs  # noqa: E402
import tables  # noqa: E402

STYLES = ("perfect", "good", "sloppy")
ABSENCES_MINUTES = (1, 5, 15, 30, 60, 120, 240, 480, 720, 1440)

LEVEL_COLUMNS = ["style", "seed", "level", "scene", "score", "play_time", "coins_start", "diamonds_start",
                 "time_level", "perfect_level", "offline_level", "burgers", "perfect", "successful", "failed",
                 "crazy_phases", "longest_perfect_run"]
WALLET_COLUMNS = ["style", "seed", "level", "frame", "currency", "change", "balance", "reason"]
UNLOCK_COLUMNS = ["style", "seed", "scene", "way", "levels"]
TARGET_COLUMNS = ["style", "seed", "target", "levels"]
RUN_COLUMNS = ["style", "seed", "exit_status", "levels", "coins", "diamonds", "saved_coins", "saved_diamonds"]
OFFLINE_COLUMNS = ["offline_level", "minutes", "coins"]


def parse_arguments(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--program", required=True, help="the game's program")
    parser.add_argument("--players", default=",".join(STYLES), help="autoplay styles, joined by ','")
    parser.add_argument("--seeds", type=int, default=20, help="games per style (seeds 1..N)")
    parser.add_argument("--levels", type=int, default=30, help="levels each game plays")
    parser.add_argument("--out", default="balance-report", help="the report's folder")
    parser.add_argument("--assets", default="", help="the asset folder (default: the program's own)")
    parser.add_argument("--compare", default="", help="a second asset folder played on the same seeds")
    parser.add_argument("--doc", default="", help="also write balance.md and its chart into this folder")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 1, help="games played at once")
    options = parser.parse_args(argv)
    options.players = [p for p in options.players.split(",") if p]
    for style in options.players:
        if style not in STYLES:
            parser.error(f"--players: '{style}' is not one of {', '.join(STYLES)}")
    if options.seeds < 1 or options.levels < 1 or options.jobs < 1:
        parser.error("--seeds, --levels and --jobs must be at least 1")
    for name in ("assets", "compare"):
        folder = getattr(options, name)
        if folder and not os.path.isdir(os.path.join(folder, "DataTables")):
            parser.error(f"--{name} {folder}: not an asset folder (it has no DataTables/)")
    if not os.access(options.program, os.X_OK):
        parser.error(f"--program {options.program}: not an executable file")
    return options


class Progress:
    """A one-line progress bar on stderr: runs done, levels played, time left."""

    def __init__(self, total_runs, total_levels):
        self.total_runs, self.total_levels = total_runs, total_levels
        self.runs = self.levels = 0
        self.started = time.monotonic()
        self.tty = sys.stderr.isatty()

    def advance(self, levels):
        self.runs += 1
        self.levels += levels
        elapsed = time.monotonic() - self.started
        left = elapsed / self.runs * (self.total_runs - self.runs)
        filled = int(30 * self.runs / self.total_runs)
        line = (f"[{'#' * filled}{'.' * (30 - filled)}] {self.runs}/{self.total_runs} runs, "
                f"{self.levels}/{self.total_levels} levels, {left:.0f} s left")
        if self.tty:
            sys.stderr.write("\r" + line + ("\n" if self.runs == self.total_runs else ""))
        elif self.runs == self.total_runs or self.runs % max(1, self.total_runs // 10) == 0:
            sys.stderr.write(line + "\n")
        sys.stderr.flush()


def play_all(options, assets, folder, progress):
    """Plays every style and seed on one asset folder; returns the collected rows."""
    jobs = [(style, seed) for style in options.players for seed in range(1, options.seeds + 1)]

    def one(job):
        style, seed = job
        run_folder = os.path.join(folder, "runs", f"{style}-{seed}")
        shutil.rmtree(run_folder, ignore_errors=True)
        status = runs.play(options.program, assets, style, seed, options.levels, run_folder)
        record = runs.read(run_folder)
        saved = runs.saved_balance(run_folder)
        return style, seed, status, record, saved

    collected = {"levels": [], "wallet": [], "unlocks": [], "targets": [], "runs": []}
    with concurrent.futures.ThreadPoolExecutor(max_workers=options.jobs) as pool:
        results = {}
        for future in concurrent.futures.as_completed([pool.submit(one, job) for job in jobs]):
            style, seed, status, record, saved = future.result()
            results[(style, seed)] = (status, record, saved)
            progress.advance(len(record["levels"]))
    for style, seed in jobs:  # a fixed order, whatever order the games ended in
        status, record, saved = results[(style, seed)]
        tag = {"style": style, "seed": seed}
        for level in record["levels"]:
            row = dict(tag, **level)
            row["longest_perfect_run"] = max(level["perfect_runs"], default=0)
            collected["levels"].append(row)
        collected["wallet"] += [dict(tag, **change) for change in record["wallet"]]
        collected["unlocks"] += [dict(tag, **unlock) for unlock in record["unlocks"]]
        collected["targets"] += [dict(tag, **target) for target in record["targets"]]
        coins = sum(c["change"] for c in record["wallet"] if c["currency"] == "coin")
        diamonds = sum(c["change"] for c in record["wallet"] if c["currency"] == "diamond")
        collected["runs"].append(dict(tag, exit_status=status, levels=len(record["levels"]), coins=coins,
                                      diamonds=diamonds, saved_coins=saved[0], saved_diamonds=saved[1]))
    return collected


def offline_table(assets):
    active = tables.int_param(assets, "Offline_Active", 10)
    limit = tables.int_param(assets, "Offline_Limit", 3600)
    return [{"offline_level": level, "minutes": minutes,
             "coins": tables.offline_coins(minutes * 60, factor, active, limit)}
            for level, factor in sorted(tables.offline_factors(assets).items()) for minutes in ABSENCES_MINUTES]


def write_csv(path, columns, rows):
    with open(path, "w", newline="", encoding="utf-8") as f:
        writer = csv.DictWriter(f, fieldnames=columns, extrasaction="ignore", lineterminator="\n")
        writer.writeheader()
        writer.writerows(rows)


def draw(collected, assets, styles, folder, prefix=""):
    """Writes the CSV files and charts of one asset folder; returns the chart file names."""
    import charts
    write_csv(os.path.join(folder, prefix + "levels.csv"), LEVEL_COLUMNS, collected["levels"])
    write_csv(os.path.join(folder, prefix + "wallet.csv"), WALLET_COLUMNS, collected["wallet"])
    write_csv(os.path.join(folder, prefix + "unlocks.csv"), UNLOCK_COLUMNS, collected["unlocks"])
    write_csv(os.path.join(folder, prefix + "targets.csv"), TARGET_COLUMNS, collected["targets"])
    write_csv(os.path.join(folder, prefix + "runs.csv"), RUN_COLUMNS, collected["runs"])
    offline = offline_table(assets)
    write_csv(os.path.join(folder, prefix + "offline.csv"), OFFLINE_COLUMNS, offline)
    names = {key: prefix + key + ".svg" for key in ("scores", "wallet", "unlocks", "upgrades", "play", "offline")}
    targets = tables.targets(assets)
    charts.scores(collected["levels"], targets, styles, os.path.join(folder, names["scores"]))
    charts.wallet(collected["levels"], collected["wallet"], styles, os.path.join(folder, names["wallet"]))
    charts.unlocks(collected["unlocks"], sorted(tables.scenes(assets)), styles, os.path.join(folder, names["unlocks"]))
    charts.upgrades(collected["levels"], styles, os.path.join(folder, names["upgrades"]))
    charts.play(collected["levels"], styles, os.path.join(folder, names["play"]))
    charts.offline(offline, os.path.join(folder, names["offline"]))
    return names


def summary(collected, styles, assets):
    """Key figures per style: median score, final coins, scenes opened, failure share, targets reached."""
    figures = {}
    all_targets = [t for rows in tables.targets(assets).values() for t in rows]
    locked = sum(1 for scene in tables.scenes(assets).values() if scene["unlock_type"] != 0)
    for style in styles:
        levels = [r for r in collected["levels"] if r["style"] == style]
        scored = [r["score"] for r in levels if r["score"] is not None]
        burgers = sum(r["burgers"] for r in levels)
        finished = [r for r in collected["runs"] if r["style"] == style]
        opened = [len([u for u in collected["unlocks"] if u["style"] == style and u["seed"] == r["seed"]]) for r in finished]
        reached = [len({t["target"] for t in collected["targets"] if t["style"] == style and t["seed"] == r["seed"]})
                   for r in finished]
        figures[style] = {
            "median score": statistics.median(scored) if scored else 0,
            "median coins at the end": statistics.median([r["saved_coins"] for r in finished]) if finished else 0,
            f"median scenes unlocked (of {locked})": statistics.median(opened) if opened else 0,
            "median targets reached": statistics.median(reached) if reached else 0,
            "targets in the tables": len(all_targets),
            "burgers failed (%)": round(100.0 * sum(r["failed"] for r in levels) / burgers, 1) if burgers else 0.0,
            "runs that did not end cleanly": sum(1 for r in finished if r["exit_status"] != 0),
        }
    return figures


def target_table(collected, styles, assets):
    """Per target: the share of runs of each style that reached it and the median levels it took."""
    rows = []
    for scene, targets in sorted(tables.targets(assets).items()):
        for target, kind, value, reward in targets:
            cells = [str(scene), str(target), {0: "level score", 1: "count", 2: "best score"}.get(kind, str(kind)),
                     f"{value:g}", reward]
            for style in styles:
                seeds = {r["seed"] for r in collected["runs"] if r["style"] == style}
                hits = [t["levels"] for t in collected["targets"] if t["style"] == style and t["target"] == target]
                share = 100.0 * len({t["seed"] for t in collected["targets"]
                                     if t["style"] == style and t["target"] == target}) / max(1, len(seeds))
                cells.append(f"{share:.0f} % after {statistics.median(hits):g}" if hits else "never")
            rows.append(cells)
    return rows


def _html_table(header, rows):
    out = ["<table><tr>" + "".join(f"<th>{html.escape(str(h))}</th>" for h in header) + "</tr>"]
    out += ["<tr>" + "".join(f"<td>{html.escape(str(c))}</td>" for c in row) + "</tr>" for row in rows]
    return "\n".join(out) + "</table>"


def write_html(folder, options, sides, wall, levels_played):
    """index.html: the run's figures, the charts (two columns when comparing) and links to the CSV."""
    names = [name for name, _, _, _ in sides]
    parts = [
        "<!DOCTYPE html><html><head><meta charset='utf-8'><title>Balance report</title><style>",
        "body{font-family:sans-serif;margin:1.5em}table{border-collapse:collapse;margin:.5em 0}"
        "td,th{border:1px solid #bbb;padding:2px 6px;font-size:13px}img{max-width:100%}"
        ".side{display:flex;gap:1em}.side>div{flex:1}</style></head><body>",
        "<h1>Balance report</h1>",
        f"<p>{len(options.players)} styles × {options.seeds} seeds × {options.levels} levels"
        f" on {html.escape(', '.join(names))}: {levels_played} levels played in {wall:.1f} s"
        f" ({levels_played / wall if wall > 0 else 0:.1f} levels a second, {options.jobs} at once).</p>",
        "<h2>Key figures</h2>",
    ]
    header = ["figure"] + [f"{style} ({name})" for name, _, _, _ in sides for style in options.players]
    keys = list(next(iter(sides[0][2].values())).keys())
    parts.append(_html_table(header, [[k] + [figures[style][k] for _, _, figures, _ in sides for style in options.players]
                                      for k in keys]))
    titles = {"scores": "Scores per level and the targets", "wallet": "Coins and diamonds, and what they bought",
              "unlocks": "Levels to open each scene", "upgrades": "Upgrades and their effect",
              "play": "Crazy phases, perfect runs, failures", "offline": "Offline earnings (from the formula)"}
    for key, title in titles.items():
        parts.append(f"<h2>{title}</h2><div class='side'>")
        for name, charts_of, _, _ in sides:
            parts.append(f"<div><p>{html.escape(name)}</p><img src='{charts_of[key]}' alt='{html.escape(title)}'></div>")
        parts.append("</div>")
    for name, _, _, targets in sides:
        parts.append(f"<h2>Targets reached ({html.escape(name)}): share of runs, after how many levels (median)</h2>")
        parts.append(_html_table(["scene", "target", "condition", "value", "reward"] + list(options.players), targets))
    parts.append("<h2>Tables</h2><ul>")
    for name, charts_of, _, _ in sides:
        prefix = charts_of["scores"][: -len("scores.svg")]
        for table in ("levels", "wallet", "unlocks", "targets", "runs", "offline"):
            parts.append(f"<li><a href='{prefix}{table}.csv'>{prefix}{table}.csv</a> ({html.escape(name)})</li>")
    parts.append("</ul></body></html>")
    with open(os.path.join(folder, "index.html"), "w", encoding="utf-8") as f:
        f.write("\n".join(parts) + "\n")


def write_doc(folder, options, figures, charts_of, report_folder, wall, levels_played):
    os.makedirs(folder, exist_ok=True)
    shutil.copyfile(os.path.join(report_folder, charts_of["scores"]), os.path.join(folder, "balance-scores.svg"))
    lines = ["# The balance of the shipped content", "",
             "Written by `tools/balance.sh "
             f"--players {','.join(options.players)} --seeds {options.seeds} --levels {options.levels} --doc docs`;"
             " run it again after changing a table. Each game is a fresh save (the tutorial first) played by the"
             " autoplay style with upgrades, scene unlocks and the burger shop on between levels.", "",
             f"{levels_played} levels played in {wall:.0f} s on {options.jobs} processes"
             f" ({levels_played / wall if wall > 0 else 0:.0f} levels a second).", "",
             "| figure | " + " | ".join(options.players) + " |",
             "|---|" + "---|" * len(options.players)]
    for key in next(iter(figures.values())):
        lines.append(f"| {key} | " + " | ".join(str(figures[s][key]) for s in options.players) + " |")
    lines += ["", "Scores per level for each scene and style, with the scenes' score targets:", "",
              "![scores per scene](balance-scores.svg)", ""]
    with open(os.path.join(folder, "balance.md"), "w", encoding="utf-8") as f:
        f.write("\n".join(lines))


def main(argv):
    options = parse_arguments(argv)
    os.makedirs(options.out, exist_ok=True)
    asset_sets = [("base", options.assets)] + ([("compare", options.compare)] if options.compare else [])
    program_assets = options.assets or _checkout_assets()
    total_runs = len(asset_sets) * len(options.players) * options.seeds
    progress = Progress(total_runs, total_runs * options.levels)
    started = time.monotonic()
    sides = []
    levels_played = 0
    for name, assets in asset_sets:
        table_assets = assets or program_assets
        collected = play_all(options, assets, os.path.join(options.out, name), progress)
        levels_played += len(collected["levels"])
        prefix = "" if name == "base" else name + "-"
        charts_of = draw(collected, table_assets, options.players, options.out, prefix)
        sides.append((name if name == "base" else f"compare: {assets}", charts_of,
                      summary(collected, options.players, table_assets),
                      target_table(collected, options.players, table_assets)))
        broken = [r for r in collected["runs"] if r["exit_status"] != 0]
        for run in broken:
            print(f"balance: {name} {run['style']} seed {run['seed']} ended with status {run['exit_status']};"
                  f" see {os.path.join(options.out, name, 'runs', run['style'] + '-' + str(run['seed']), 'output.txt')}",
                  file=sys.stderr)
    wall = time.monotonic() - started
    write_html(options.out, options, sides, wall, levels_played)
    if options.doc:
        write_doc(options.doc, options, sides[0][2], sides[0][1], options.out, wall, levels_played)
    print(f"balance: {levels_played} levels in {wall:.1f} s ({levels_played / wall if wall > 0 else 0:.1f} a second);"
          f" report {os.path.join(options.out, 'index.html')}")
    return 0


def _checkout_assets():
    """The tables read without --assets: the checkout's assets/Game, which the program built in
    this checkout plays too."""
    here = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    return os.path.join(here, "assets", "Game")


if __name__ == "__main__":
    try:
        sys.exit(main(sys.argv[1:]))
    except (tables.TableError, runs.RunError) as e:
        print(f"balance: {e}", file=sys.stderr)
        sys.exit(1)
