"""The balance report's charts, drawn with matplotlib as SVG files. Each function takes the
collected rows of one asset folder and writes one file; the drawings carry no date or random ids,
so the same rows give the same file."""
import statistics

import matplotlib

matplotlib.use("Agg")
matplotlib.rcParams["svg.hashsalt"] = "balance"
matplotlib.rcParams["svg.fonttype"] = "none"
import matplotlib.pyplot as plt  # noqa: E402

STYLE_COLOURS = {"perfect": "#2a9d8f", "good": "#e9c46a", "sloppy": "#e76f51"}


def _colour(style):
    return STYLE_COLOURS.get(style, "#555555")


def _save(figure, path):
    figure.tight_layout()
    figure.savefig(path, format="svg", metadata={"Date": None})
    plt.close(figure)


def _by(rows, *keys):
    groups = {}
    for row in rows:
        groups.setdefault(tuple(row[k] for k in keys), []).append(row)
    return groups


def _label_lines(ax, lines):
    """Names horizontal lines just right of the panel, pushed apart so that close values stay legible."""
    if not lines:
        return
    low, high = ax.get_ylim()
    span = (high - low) or 1.0
    placed = -1.0
    for value, text in sorted(lines):
        where = max((value - low) / span, placed + 0.07)
        placed = where
        ax.annotate(text, (1.01, where), xycoords="axes fraction", fontsize=7, va="center", color="#264653",
                    annotation_clip=False)


def scores(levels, targets, styles, path):
    """Score per level, one panel per scene, a box per style, the scene's score targets across."""
    scenes = sorted({row["scene"] for row in levels})
    columns = min(3, max(1, len(scenes)))
    rows_count = (len(scenes) + columns - 1) // columns
    figure, axes = plt.subplots(rows_count, columns, figsize=(4.2 * columns, 3.2 * rows_count), squeeze=False)
    groups = _by([r for r in levels if r["score"] is not None], "scene", "style")
    for i, scene in enumerate(scenes):
        ax = axes[i // columns][i % columns]
        present = [s for s in styles if (scene, s) in groups]
        data = [[r["score"] for r in groups[(scene, s)]] for s in present]
        if data:
            boxes = ax.boxplot(data, patch_artist=True, widths=0.6)
            for patch, style in zip(boxes["boxes"], present):
                patch.set_facecolor(_colour(style))
            ax.set_xticks(range(1, len(present) + 1), [f"{s}\n({len(d)})" for s, d in zip(present, data)])
        scored = [t for t in targets.get(scene, []) if t[1] in (0, 2)]
        for target, kind, value, _ in scored:
            ax.axhline(value, color="#264653", linestyle="--" if kind == 0 else ":", linewidth=0.8)
        _label_lines(ax, [(value, str(target)) for target, _, value, _ in scored])
        ax.set_title(f"scene {scene}", fontsize=10)
        ax.set_ylabel("score")
    for j in range(len(scenes), rows_count * columns):
        axes[j // columns][j % columns].axis("off")
    figure.suptitle("Score per level (dashed: level-score targets, dotted: best-score targets)", fontsize=11)
    _save(figure, path)


def _median_line(ax, rows, key, styles, label_suffix=""):
    for style in styles:
        by_level = _by([r for r in rows if r["style"] == style and r[key] is not None], "level")
        if not by_level:
            continue
        xs = sorted(k[0] for k in by_level)
        values = [[r[key] for r in by_level[(x,)]] for x in xs]
        ax.plot(xs, [statistics.median(v) for v in values], color=_colour(style), label=style + label_suffix)
        ax.fill_between(xs, [min(v) for v in values], [max(v) for v in values], color=_colour(style), alpha=0.15)


def wallet(levels, spending, styles, path):
    """Coins and diamonds at the start of each level, and what they went on."""
    figure, axes = plt.subplots(1, 4, figsize=(17, 3.6))
    _median_line(axes[0], levels, "coins_start", styles)
    axes[0].set_title("coins at a level's start (median, range)", fontsize=10)
    _median_line(axes[1], levels, "diamonds_start", styles)
    axes[1].set_title("diamonds at a level's start", fontsize=10)
    for ax in axes[:2]:
        ax.set_xlabel("level played")
        ax.legend(fontsize=8)
    for ax, currency in zip(axes[2:], ("coin", "diamond")):
        reasons = sorted({r["reason"] for r in spending if r["currency"] == currency and r["change"] < 0})
        bottom = [0.0] * len(styles)
        for reason in reasons:
            heights = []
            for style in styles:
                runs = {(r["seed"]) for r in spending if r["style"] == style} or {None}
                spent = -sum(r["change"] for r in spending
                             if r["style"] == style and r["currency"] == currency and r["reason"] == reason and r["change"] < 0)
                heights.append(spent / len(runs))
            ax.bar(styles, heights, bottom=bottom, label=reason)
            bottom = [b + h for b, h in zip(bottom, heights)]
        ax.set_title(f"{currency}s spent per run, by what", fontsize=10)
        if reasons:
            ax.legend(fontsize=7)
    _save(figure, path)


def unlocks(unlock_rows, scene_ids, styles, path):
    """Levels played before each scene opened, per style (median with the range as a bar)."""
    figure, ax = plt.subplots(figsize=(8, 3.6))
    width = 0.8 / max(1, len(styles))
    for i, style in enumerate(styles):
        xs, medians, low, high = [], [], [], []
        for scene in scene_ids:
            values = [r["levels"] for r in unlock_rows if r["style"] == style and r["scene"] == scene]
            if values:
                m = statistics.median(values)
                xs.append(scene + (i - (len(styles) - 1) / 2) * width)
                medians.append(m)
                low.append(m - min(values))
                high.append(max(values) - m)
        if xs:
            ax.bar(xs, medians, width=width, yerr=[low, high], color=_colour(style), label=style, capsize=2)
    ax.set_xticks(scene_ids)
    ax.set_xlabel("scene")
    ax.set_ylabel("levels played before it opened")
    ax.set_title("Levels needed to open each scene (runs that opened it)", fontsize=10)
    ax.legend(fontsize=8)
    _save(figure, path)


def upgrades(levels, styles, path):
    """Upgrade levels over the levels played, and their effect on play time and score."""
    figure, axes = plt.subplots(1, 3, figsize=(14, 3.6))
    for key, dash in (("time_level", "-"), ("perfect_level", "--"), ("offline_level", ":")):
        for style in styles:
            by_level = _by([r for r in levels if r["style"] == style], "level")
            xs = sorted(k[0] for k in by_level)
            axes[0].plot(xs, [statistics.mean(r[key] for r in by_level[(x,)]) for x in xs], dash,
                         color=_colour(style), label=f"{style} {key.replace('_level', '')}")
    axes[0].set_title("upgrade level (mean; - time, -- perfect, : offline)", fontsize=10)
    axes[0].set_xlabel("level played")
    axes[0].legend(fontsize=6, ncol=2)
    for style in styles:
        rows = [r for r in levels if r["style"] == style and r["score"] is not None]
        axes[1].scatter([r["time_level"] for r in rows], [r["play_time"] for r in rows], s=8, alpha=0.4,
                        color=_colour(style), label=style)
        axes[2].scatter([r["perfect_level"] for r in rows], [r["score"] for r in rows], s=8, alpha=0.4,
                        color=_colour(style), label=style)
    axes[1].set_xlabel("play-time upgrade level")
    axes[1].set_ylabel("play time (s)")
    axes[2].set_xlabel("perfect-time upgrade level")
    axes[2].set_ylabel("score")
    for ax in axes[1:]:
        ax.legend(fontsize=8)
    _save(figure, path)


def play(levels, styles, path):
    """Crazy phases per level, lengths of perfect runs and the share of burgers that failed."""
    figure, axes = plt.subplots(1, 3, figsize=(14, 3.6))
    for style in styles:
        by_level = _by([r for r in levels if r["style"] == style], "level")
        xs = sorted(k[0] for k in by_level)
        axes[0].plot(xs, [statistics.mean(r["crazy_phases"] for r in by_level[(x,)]) for x in xs],
                     color=_colour(style), label=style)
    axes[0].set_title("Crazy phases per level (mean)", fontsize=10)
    axes[0].set_xlabel("level played")
    axes[0].legend(fontsize=8)
    runs = [[n for r in levels if r["style"] == s for n in r["perfect_runs"]] for s in styles]
    longest = max([max(r) for r in runs if r] or [1])
    axes[1].hist([r or [0] for r in runs], bins=range(1, longest + 2), label=styles,
                 color=[_colour(s) for s in styles])
    axes[1].set_title("perfect burgers in a row", fontsize=10)
    axes[1].legend(fontsize=8)
    rates = []
    for style in styles:
        burgers = sum(r["burgers"] for r in levels if r["style"] == style)
        rates.append(100.0 * sum(r["failed"] for r in levels if r["style"] == style) / burgers if burgers else 0.0)
    axes[2].bar(styles, rates, color=[_colour(s) for s in styles])
    axes[2].set_title("burgers failed or broken (%)", fontsize=10)
    _save(figure, path)


def offline(rows, path):
    """Offline coins for absences from a minute to a day, one line per upgrade level."""
    figure, ax = plt.subplots(figsize=(8, 3.6))
    for level in sorted({r["offline_level"] for r in rows}):
        points = [r for r in rows if r["offline_level"] == level]
        ax.plot([r["minutes"] for r in points], [r["coins"] for r in points], marker="o", markersize=3,
                label=f"level {level}")
    ax.set_xscale("log")
    ax.set_xlabel("minutes away")
    ax.set_ylabel("coins")
    ax.set_title("Offline earnings by upgrade level", fontsize=10)
    ax.legend(fontsize=8, ncol=2)
    _save(figure, path)
