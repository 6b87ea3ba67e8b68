"""Checks the balance report on a short run: its tables agree with the games' traces and saves,
the same seeds on the same assets give the same tables (the asset folder is compared with
itself), every chart the page shows exists, and bad options are refused naming the option.

    balance_check.py BALANCE_PY PROGRAM ASSETS WORK_DIR"""
import csv
import json
import os
import re
import shutil
import subprocess
import sys

balance, program, assets, work = sys.argv[1:5]
failures = []


def check(condition, message):
    if not condition:
        failures.append(message)


def rows(name):
    with open(os.path.join(out, name), newline="", encoding="utf-8") as f:
        return list(csv.DictReader(f))


shutil.rmtree(work, ignore_errors=True)
out = os.path.join(work, "report")
run = subprocess.run([sys.executable, balance, "--program", program, "--players", "perfect,sloppy", "--seeds", "2",
                      "--levels", "3", "--out", out, "--compare", assets, "--jobs", "4"],
                     capture_output=True, text=True)
check(run.returncode == 0, f"the report failed ({run.returncode}): {run.stderr[-2000:]}")
if run.returncode == 0:
    check(re.search(r"24 levels in [0-9.]+ s \([0-9.]+ a second\)", run.stdout) is not None,
          f"the run states its levels (both folders), wall time and rate: {run.stdout!r}")
    levels = rows("levels.csv")
    check(len(levels) == 2 * 2 * 3, f"2 styles x 2 seeds x 3 levels, found {len(levels)} level rows")

    # Each run's balance changes add up to what its save holds, and match its trace line by line.
    wallet = rows("wallet.csv")
    for style in ("perfect", "sloppy"):
        for seed in ("1", "2"):
            folder = os.path.join(out, "base", "runs", f"{style}-{seed}")
            with open(os.path.join(folder, "save", "preferences.json"), encoding="utf-8") as f:
                saved = json.load(f)["int"]
            changes = [r for r in wallet if r["style"] == style and r["seed"] == seed]
            for currency, key in (("coin", "CoinCount"), ("diamond", "DiamondCount")):
                total = sum(int(r["change"]) for r in changes if r["currency"] == currency)
                check(total == saved[key], f"{style} {seed}: {currency} changes add to {total}, the save holds {saved[key]}")
            with open(os.path.join(folder, "trace.jsonl"), encoding="utf-8") as f:
                trace = [json.loads(line) for line in f if line.strip()]
            traced = [(e["currency"], e["change"]) for e in trace if e["event"] == "currency"]
            check(traced == [(r["currency"], int(r["change"])) for r in changes], f"{style} {seed}: wallet rows differ from the trace")
            scores = [e["score"] for e in trace if e["event"] == "result"]
            tabled = [int(r["score"]) for r in levels if r["style"] == style and r["seed"] == seed]
            check(scores == tabled, f"{style} {seed}: scores {tabled} in the table, {scores} in the trace")
            spent = [r for r in changes if int(r["change"]) < 0]
            check(all(r["reason"] not in ("other", "start") for r in spent), f"{style} {seed}: a spending without its reason")

    # The compared folder is the same one, played on the same seeds: every table is the same.
    for table in ("levels", "wallet", "unlocks", "targets", "runs", "offline"):
        with open(os.path.join(out, table + ".csv"), encoding="utf-8") as a, \
                open(os.path.join(out, "compare-" + table + ".csv"), encoding="utf-8") as b:
            check(a.read() == b.read(), f"{table}.csv differs between two plays of the same seeds and assets")
    for r in rows("runs.csv"):
        check(r["exit_status"] == "0", f"run {r['style']} {r['seed']} ended with status {r['exit_status']}")

    with open(os.path.join(out, "index.html"), encoding="utf-8") as f:
        page = f.read()
    shown = re.findall(r"src='([^']+)'", page)
    check(len(shown) == 12, f"six charts on each side, found {len(shown)}")
    for name in shown:
        check(os.path.getsize(os.path.join(out, name)) > 1000, f"{name} is missing or empty")

    # One more absence buys more offline coins, never fewer; a higher level never pays less.
    offline = rows("offline.csv")
    for level in {r["offline_level"] for r in offline}:
        coins = [int(r["coins"]) for r in offline if r["offline_level"] == level]
        check(coins == sorted(coins) and coins[-1] > 0, f"offline coins of level {level} do not grow: {coins}")

for arguments, named in ((["--players", "perfect,lucky"], "lucky"), (["--compare", work], "--compare")):
    bad = subprocess.run([sys.executable, balance, "--program", program, "--out", os.path.join(work, "bad")] + arguments,
                         capture_output=True, text=True)
    check(bad.returncode == 2 and named in bad.stderr, f"{arguments} was not refused naming it: {bad.stderr!r}")

for failure in failures:
    print("FAILED:", failure)
sys.exit(1 if failures else 0)
