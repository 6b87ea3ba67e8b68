"""The game's data tables the balance report reads: scenes, score targets, parameters and the
offline upgrade ladder. The files are tab-separated with '#' comment lines; a row's cells follow
the column order of the table's second header line."""
import os


class TableError(Exception):
    pass


def read_table(assets, name, cells_needed):
    """Rows of DataTables/<name>.txt as (line number, cells), the leading empty cell dropped;
    a row with fewer than cells_needed cells is an error naming the file and line."""
    path = os.path.join(assets, "DataTables", name + ".txt")
    try:
        with open(path, encoding="utf-8") as f:
            lines = f.read().splitlines()
    except OSError as e:
        raise TableError(f"{path}: cannot be read ({e.strerror})") from e
    rows = []
    for number, line in enumerate(lines, 1):
        if not line.strip() or line.startswith("#"):
            continue
        cells = line.split("\t")
        if cells and cells[0] == "":
            cells = cells[1:]
        if len(cells) < cells_needed:
            raise TableError(f"{path} line {number}: expected at least {cells_needed} cells, found {len(cells)}")
        rows.append((number, cells))
    return path, rows


def _number(path, number, text, kind=float):
    try:
        return kind(text)
    except ValueError as e:
        raise TableError(f"{path} line {number}: '{text}' is not a number") from e


def targets(assets):
    """Score targets by scene: [(target id, condition type, threshold, reward text)]."""
    path, rows = read_table(assets, "Target", 5)
    found = {}
    for number, cells in rows:
        target, scene = _number(path, number, cells[0], int), _number(path, number, cells[1], int)
        kind, _, value = cells[3].partition(",")
        found.setdefault(scene, []).append((target, _number(path, number, kind, int), _number(path, number, value), cells[4]))
    return found


def scenes(assets):
    """Scene ids with their unlock type, unlock value and play time."""
    path, rows = read_table(assets, "Scene", 5)
    found = {}
    for number, cells in rows:
        found[_number(path, number, cells[0], int)] = {
            "unlock_type": _number(path, number, cells[1], int),
            "unlock_value": _number(path, number, cells[2]) if cells[2] else None,
            "time": _number(path, number, cells[4]),
        }
    return found


def int_param(assets, name, default):
    """A whole-number parameter of the Param table (default when the table lacks it)."""
    path, rows = read_table(assets, "Param", 3)
    for number, cells in rows:
        if cells[1] == name:
            return _number(path, number, cells[2], int)
    return default


def offline_factors(assets):
    """The offline upgrade ladder: factor by level, level 0 (no row) multiplying by 1."""
    path, rows = read_table(assets, "OfflineCoinUpgrade", 2)
    factors = {0: 1.0}
    for number, cells in rows:
        factors[_number(path, number, cells[0], int)] = _number(path, number, cells[1])
    return factors


def offline_coins(seconds, factor, active, limit):
    """Coins for an absence: the factor times the whole units of `active` seconds in the absence
    (counted up to `limit` seconds), rounded up, as the game computes them (a single-precision
    product)."""
    import struct
    if seconds <= 0:
        return 0
    units = min(seconds, limit) // active
    product = struct.unpack("f", struct.pack("f", struct.unpack("f", struct.pack("f", factor))[0] * units))[0]
    whole = int(product)
    return whole if whole == product else whole + 1
