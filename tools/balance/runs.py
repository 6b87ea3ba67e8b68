"""One headless game of the balance report: a fresh save played by an autoplay style with the
between-level spending on, and what its trace, statistics and save say level by level."""
import json
import os
import subprocess

# Where a change of a balance came from: the statistics or trace events of the same moment.
_REASONS = [
    ("upgrade", lambda e: "upgrade " + str(e["fields"].get("content", ""))),
    ("food_unlock", lambda e: "ingredients"),
    ("decoration_unlock", lambda e: "decorations"),
    ("stage_unlock", lambda e: "scenes"),
    ("result_credit", lambda e: "targets"),
    ("work_complete", lambda e: "level coins"),
    ("reward_collect", lambda e: "level coins"),
    ("store_buy", lambda e: "store"),
    ("offline", lambda e: "offline"),
]
_NEAR_FRAMES = 3


class RunError(Exception):
    pass


def command(program, assets, style, seed, levels, folder):
    line = [program, "--headless", "--autoplay", style, "--levels", str(levels), "--seed", str(seed),
            "--autoplay-upgrades", "--autoplay-shop",
            "--save-dir", os.path.join(folder, "save"),
            "--trace", os.path.join(folder, "trace.jsonl"),
            "--stats", os.path.join(folder, "stats.jsonl")]
    if assets:
        line += ["--assets", assets]
    return line


def play(program, assets, style, seed, levels, folder):
    """Runs the game; returns its exit status. Its output is kept in folder/output.txt."""
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "output.txt"), "wb") as out:
        status = subprocess.run(command(program, assets, style, seed, levels, folder), stdout=out,
                                stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL).returncode
    return status


def _lines(path):
    found = []
    try:
        with open(path, encoding="utf-8") as f:
            for number, line in enumerate(f, 1):
                if line.strip():
                    try:
                        found.append(json.loads(line))
                    except ValueError as e:
                        raise RunError(f"{path} line {number}: not JSON ({e})") from e
    except OSError as e:
        raise RunError(f"{path}: cannot be read ({e.strerror})") from e
    return found


def _reason(frame, by_frame):
    for offset in range(_NEAR_FRAMES + 1):
        for near in (frame - offset, frame + offset):
            for name, describe in _REASONS:
                for event in by_frame.get(near, []):
                    if event.get("name", event.get("event")) == name:
                        return describe(event)
    return "start" if frame <= 10 else "other"


def read(folder):
    """The run's levels, balance changes and unlocks, from the files play() left in folder."""
    trace = _lines(os.path.join(folder, "trace.jsonl"))
    stats = _lines(os.path.join(folder, "stats.jsonl"))
    by_frame = {}
    for event in trace + stats:
        by_frame.setdefault(event["frame"], []).append(event)

    levels, wallet, unlocks, reached = [], [], [], []
    level = None
    streak = 0

    def finish_streak():
        nonlocal streak
        if level is not None and streak:
            level["perfect_runs"].append(streak)
        streak = 0

    for event in sorted(trace + stats, key=lambda e: e["frame"]):
        name = event.get("event")
        stat = event.get("name") if "fields" in event else None
        index = len(levels)  # levels begun so far
        if name == "level_start":
            upgrades = event.get("upgrades", [0, 0, 0])
            level = {"level": index + 1, "scene": event["scene"], "play_time": event["play_time"],
                     "coins_start": event.get("coins"), "diamonds_start": event.get("diamonds"),
                     "time_level": upgrades[0], "perfect_level": upgrades[1], "offline_level": upgrades[2],
                     "score": None, "burgers": 0, "perfect": 0, "successful": 0, "failed": 0,
                     "crazy_phases": 0, "perfect_runs": []}
            levels.append(level)
            streak = 0
        elif name == "cooking_end" and level is not None:
            flag = event.get("flag", "")
            level["burgers"] += 1
            if flag in ("Perfect", "CrazyPerfect"):
                level["perfect"] += 1
                streak += 1
            else:
                finish_streak()
                if flag == "Successful":
                    level["successful"] += 1
                else:
                    level["failed"] += 1
        elif name == "crazy_start" and level is not None:
            level["crazy_phases"] += 1
        elif name == "result" and level is not None:
            finish_streak()
            level["score"] = event["score"]
        elif name == "currency":
            wallet.append({"level": index, "frame": event["frame"], "currency": event["currency"],
                           "change": event["change"], "balance": event["balance"],
                           "reason": _reason(event["frame"], by_frame)})
        elif stat == "stage_unlock":
            unlocks.append({"scene": event["fields"].get("type"), "way": event["fields"].get("from", ""),
                            "levels": index})
        elif stat == "challenge_complete":
            reached.append({"target": event["fields"].get("type"), "levels": index})
    return {"levels": levels, "wallet": wallet, "unlocks": unlocks, "targets": reached}


def saved_balance(folder):
    """The coins and diamonds of the run's save, as (coins, diamonds)."""
    path = os.path.join(folder, "save", "preferences.json")
    try:
        with open(path, encoding="utf-8") as f:
            values = json.load(f).get("int", {})
    except (OSError, ValueError) as e:
        raise RunError(f"{path}: cannot be read ({e})") from e
    return values.get("CoinCount", 0), values.get("DiamondCount", 0)
