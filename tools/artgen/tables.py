# Reads the game's TAB-separated data tables and conveyor materials, and lists every picture and
# sound they name, each with the place (table, line, column) that names it.
import json
import os


class TableError(Exception):
    pass


class Table:
    """Rows of one table as dicts keyed by the column names of its second comment line."""

    def __init__(self, path):
        self.path = path
        self.name = os.path.basename(path)
        self.columns = None
        self.rows = []  # (line number, {column: cell})
        comments = 0
        with open(path, encoding='utf-8') as f:
            for number, raw in enumerate(f.read().splitlines(), start=1):
                if not raw.strip():
                    continue
                cells = raw.split('\t')
                if raw.startswith('#'):
                    comments += 1
                    if comments == 2:
                        self.columns = cells
                    continue
                if self.columns is None:
                    raise TableError(f'{self.name} line {number}: a row comes before the column line')
                self.rows.append((number, cells))

    def cell(self, number, cells, column):
        if column not in self.columns:
            raise TableError(f'{self.name}: no column named {column!r} in the column line')
        i = self.columns.index(column)
        if i >= len(cells):
            raise TableError(f'{self.name} line {number}: cell {i} ({column}) is missing')
        return cells[i].strip()


class Need:
    """One asset a table names: its path under the asset folder and who names it."""

    def __init__(self, path, origin):
        self.path = path
        self.origin = origin


TEXTURE_FOLDERS = {
    'burger': 'Textures/Item/Burger',
    'package': 'Textures/Item/Package',
    'flag': 'Textures/Item/Flag',
    'conveyor': 'Textures/Conveyor',
    'general_ui': 'UI/UIResource/GeneralUI',
}
DECORATION_FOLDER = {'1': 'conveyor', '2': 'package', '3': 'flag'}


def collect(assets):
    """-> (textures, sounds, musics, sources): the needed texture paths ('Textures/...png'),
    sound and music names, each mapped to the first place that names it, and the files read."""
    tables_dir = os.path.join(assets, 'DataTables')
    sources = []
    textures, sounds, musics = {}, {}, {}

    def table(name):
        path = os.path.join(tables_dir, name + '.txt')
        if not os.path.isfile(path):
            raise TableError(f'missing data table {path}')
        sources.append(path)
        return Table(path)

    def need(bucket, key, origin):
        if key and key not in bucket:
            bucket[key] = origin

    def texture(folder, name, origin):
        if name:
            need(textures, f'{TEXTURE_FOLDERS[folder]}/{name}.png', origin)

    t = table('Conveyor')
    for number, cells in t.rows:
        for col in t.columns[2:]:
            texture('conveyor', t.cell(number, cells, col), f'{t.name} line {number} ({col})')
    t = table('Materail')
    for number, cells in t.rows:
        for part in t.cell(number, cells, 'Image').split(','):
            texture('burger', part.strip(), f'{t.name} line {number} (Image)')
    t = table('Decoration')
    for number, cells in t.rows:
        kind = t.cell(number, cells, 'Type')
        if kind not in DECORATION_FOLDER:
            raise TableError(f'{t.name} line {number}: Type {kind!r} is not 1, 2 or 3')
        texture(DECORATION_FOLDER[kind], t.cell(number, cells, 'Image'), f'{t.name} line {number} (Image)')
    t = table('Scene')
    for number, cells in t.rows:
        texture('general_ui', t.cell(number, cells, 'SceneImage'), f'{t.name} line {number} (SceneImage)')
        for col in ('DeskConveyorImage', 'DeskConveyorMaterialImage'):
            texture('conveyor', t.cell(number, cells, col), f'{t.name} line {number} ({col})')
    t = table('Currency')
    for number, cells in t.rows:
        for col in ('IconName', 'TypeIconName', 'TagImageName'):
            texture('general_ui', t.cell(number, cells, col), f'{t.name} line {number} ({col})')
    t = table('Target')
    for number, cells in t.rows:
        texture('general_ui', t.cell(number, cells, 'AssetName'), f'{t.name} line {number} (AssetName)')
    t = table('Sound')
    for number, cells in t.rows:
        need(sounds, t.cell(number, cells, 'AssetName'), f'{t.name} line {number} (AssetName)')
    t = table('Music')
    for number, cells in t.rows:
        need(musics, t.cell(number, cells, 'AssetName'), f'{t.name} line {number} (AssetName)')

    mat_dir = os.path.join(assets, 'Materials', 'Conveyor')
    if os.path.isdir(mat_dir):
        for name in sorted(os.listdir(mat_dir)):
            if not name.endswith('.mat'):
                continue
            path = os.path.join(mat_dir, name)
            sources.append(path)
            try:
                with open(path, encoding='utf-8') as f:
                    main = json.load(f).get('mainTexture', '')
            except (OSError, ValueError) as e:
                raise TableError(f'{path}: not a readable material ({e})')
            if main:
                if not main.startswith('Assets/Game/'):
                    raise TableError(f'{path}: mainTexture {main!r} is not under "Assets/Game/"')
                need(textures, main[len('Assets/Game/'):], f'Materials/Conveyor/{name} (mainTexture)')
    return textures, sounds, musics, sources
