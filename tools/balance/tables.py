"""The game's data tables the balance report reads: scenes, score targets, parameters and the
offline upgrade ladder. The files are tab-separated with '#' comment lines; a row's cells follow
the column order of the table's second header line."""
import os


class TableError(Exception):
    pass


def read_table(assets, name):
    """Rows of DataTables/<name>.txt as lists of cells (the leading empty cell dropped)."""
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
        rows.append((number, cells))
    return path, rows


def _number(path, number, text, kind=float):
    try:
        return kind(text)
    except ValueError as e:
        raise TableError(f"{path} line {number}: '{text}' is not a number") from e


def targets(assets):
    """Score targets by scene: [(target id, condition type, threshold, reward text)]."""
    path, rows = read_table(assets, "Target")
    found = {}
    for number, cells in rows:
        if len(cells) < 5:
            raise TableError(f"{path} line {number}: expected at least 5 cells, found {len(cells)}")
        target, scene = _number(path, number, cells[0], int), _number(path, number, cells[1], int)
        kind, _, value = cells[3].partition(",")
        found.setdefault(scene, []).append((target, _number(path, number, kind, int), _number(path, number, value), cells[4]))
    return found


def scenes(assets):
    """Scene ids with their unlock type, unlock value and play time."""
    path, rows = read_table(assets, "Scene")
    found = {}
    for number, cells in rows:
        if len(cells) < 5:
            raise TableError(f"{path} line {number}: expected at least 5 cells, found {len(cells)}")
        found[_number(path, number, cells[0], int)] = {
            "unlock_type": _number(path, number, cells[1], int),
            "unlock_value": _number(path, number, cells[2]) if cells[2] else None,
            "time": _number(path, number, cells[4]),
        }
    return found


def params(assets):
    path, rows = read_table(assets, "Param")
    return {cells[1]: cells[2] for _, cells in rows if len(cells) >= 3}


def offline_factors(assets):
    """The offline upgrade ladder: factor by level, level 0 (no row) multiplying by 1."""
    path, rows = read_table(assets, "OfflineCoinUpgrade")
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
