#!/usr/bin/python3
# Generates every texture, sound and music file the game names: reads the data tables and the
# manifest, draws and synthesises each asset, and writes only the files whose bytes changed.
#   tools/artgen/generate.py --assets assets/Game [--force] [--only textures|sounds] [--jobs N]
import sys

sys.dont_write_bytecode = True  # keep the source folder free of caches

import argparse
import hashlib
import json
import multiprocessing
import os
import re
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import tables  # noqa: E402

STAMP = '.generated'
_umask = os.umask(0o022)
os.umask(_umask)
FILE_MODE = 0o666 & ~_umask  # what a plain open() would give; mkstemp alone gives 0600
GENERATED_ROOTS = ('Textures/', 'Sounds/', 'Musics/', 'UI/UIResource/')
# Pixel sizes fixed by the kitchen's geometry at 100 px per world unit.
EXPECTED_SIZES = {
    'conveyor_hbackground': (200, 200), 'conveyor_hbelt': (100, 124), 'conveyor_hside': (15, 142),
    'conveyor_gear': (30, 30), 'conveyor_vbelt': (164, 100), 'conveyor_vtop': (164, 8),
    'conveyor_vbottom': (164, 26), 'plate': (288, 80), 'package': (288, 80), 'exhaust': (240, 120),
}


class PlanError(Exception):
    pass


def texture_recipes():
    import draw_burger, draw_conveyor, draw_effects, draw_items, draw_menu, draw_scene, draw_ui, draw_upgrades
    import draw_rewards
    import draw_settings
    import draw_shops
    import draw_targets
    import draw_guide
    recipes = {}
    for module in (draw_burger, draw_conveyor, draw_items, draw_effects, draw_scene, draw_ui, draw_menu,
                   draw_upgrades, draw_rewards, draw_settings, draw_shops, draw_targets, draw_guide):
        for name, fn in module.RECIPES.items():
            if name in recipes:
                raise PlanError(f'texture recipe {name!r} is defined twice')
            recipes[name] = fn
    return recipes


def sound_recipes():
    import music, sounds
    recipes = dict(sounds.RECIPES)
    recipes.update(music.RECIPES)
    return recipes


def seed_of(text, salt):
    import style
    return style.seed_of(text, salt)


def load_manifest():
    path = os.path.join(HERE, 'manifest.json')
    try:
        with open(path, encoding='utf-8') as f:
            return json.load(f)
    except (OSError, ValueError) as e:
        raise PlanError(f'{path}: {e}')


def plan(assets, manifest):
    """-> (texture jobs, sound jobs, source files). A job is (relative path, recipe, args)."""
    textures, sounds, musics, sources = tables.collect(assets)
    salt = int(manifest.get('seed', 1))
    errors = []
    t_recipes, s_recipes = texture_recipes(), sound_recipes()
    explicit = manifest.get('textures', {})
    patterns = [(re.compile(p['match'] + r'\Z'), p) for p in manifest.get('patterns', [])]
    styles = manifest.get('conveyor_styles', {})
    origins = dict(textures)
    for path in explicit:
        origins.setdefault(path, 'manifest.json (textures)')
    tex_jobs = []
    for path in sorted(origins):
        entry = explicit.get(path)
        args = {}
        if entry is None:
            for rx, p in patterns:
                m = rx.match(path)
                if m:
                    entry = p
                    args.update(m.groupdict())
                    break
        if entry is None:
            errors.append(f'{origins[path]}: picture {path} has no recipe; add it to '
                          f'tools/artgen/manifest.json under "textures" (or a pattern)')
            continue
        args.update({k: v for k, v in entry.items() if k not in ('recipe', 'match')})
        recipe = entry.get('recipe')
        if recipe not in t_recipes:
            errors.append(f'manifest.json: {path}: unknown texture recipe {recipe!r}')
            continue
        if 'style' in args:
            if args['style'] not in styles:
                errors.append(f'{origins[path]}: {path}: conveyor style {args["style"]!r} is not in '
                              f'manifest.json "conveyor_styles"')
                continue
            args['style_colors'] = styles[args['style']]
        args['seed'] = seed_of(path, salt)
        tex_jobs.append((path, recipe, args))
    snd_jobs = []
    for kind, needed, folder in (('sounds', sounds, 'Sounds'), ('musics', musics, 'Musics')):
        entries = manifest.get(kind, {})
        names = dict(needed)
        for name in entries:
            names.setdefault(name, f'manifest.json ({kind})')
        for name in sorted(names):
            entry = entries.get(name)
            if entry is None:
                errors.append(f'{names[name]}: {kind[:-1]} {name!r} has no recipe; add it to '
                              f'tools/artgen/manifest.json under "{kind}"')
                continue
            if entry.get('recipe') not in s_recipes:
                errors.append(f'manifest.json: {kind} {name!r}: unknown recipe {entry.get("recipe")!r}')
                continue
            args = {k: v for k, v in entry.items() if k != 'recipe'}
            args['seed'] = seed_of(name, salt)
            snd_jobs.append((f'{folder}/{name}.mp3', entry['recipe'], args))
    if errors:
        raise PlanError('\n'.join(errors))
    return tex_jobs, snd_jobs, sources


def source_hash(sources):
    h = hashlib.sha256()
    own = sorted(f for f in os.listdir(HERE) if f.endswith(('.py', '.json')))
    for path in [os.path.join(HERE, f) for f in own] + sorted(sources):
        h.update(os.path.basename(path).encode())
        with open(path, 'rb') as f:
            h.update(f.read())
    return h.hexdigest()


# ---------------------------------------------------------------- workers

def named_failure(fn):
    """Runs a worker; a failure is reported with the asset and the recipe line that failed."""
    def run(job):
        try:
            return fn(job)
        except PlanError:
            raise
        except Exception as e:
            import traceback
            frame = traceback.extract_tb(e.__traceback__)[-1]
            raise PlanError(f'{job[0]} (recipe {job[1]}): {type(e).__name__}: {e} '
                            f'[{os.path.basename(frame.filename)}:{frame.lineno}]') from None
    run.__name__ = fn.__name__
    run.__qualname__ = fn.__qualname__
    return run


def make_texture(job):
    import style
    path, recipe, args = job
    surface = texture_recipes()[recipe](dict(args))
    size = (surface.get_width(), surface.get_height())
    want = EXPECTED_SIZES.get(recipe)
    if want and 'size' not in args and size != want:
        raise PlanError(f'{path}: recipe {recipe} drew {size[0]}x{size[1]} px, the kitchen needs '
                        f'{want[0]}x{want[1]}')
    return path, style.png_bytes(surface)


def make_sound(job):
    import numpy as np
    import synth
    path, recipe, args = job
    rng = np.random.default_rng(args['seed'])
    samples = sound_recipes()[recipe](dict(args), rng)
    loop = recipe == 'song' or bool(args.get('loop'))
    peak = float(args.get('peak', 0.8 if recipe == 'song' else 0.89))
    samples = synth.normalize(samples, peak)
    if not loop:
        samples = synth.fade(samples, 0.0, 0.01)
    with tempfile.TemporaryDirectory(prefix='artgen-') as tmp:
        wav = os.path.join(tmp, 'in.wav')
        mp3 = os.path.join(tmp, 'out.mp3')
        with open(wav, 'wb') as f:
            f.write(synth.wav_bytes(samples))
        synth.encode_mp3(wav, mp3, int(args.get('bitrate', 96)))
        with open(mp3, 'rb') as f:
            return path, f.read()


make_texture = named_failure(make_texture)
make_sound = named_failure(make_sound)


def write_if_changed(path, data):
    """Writes atomically (temporary file, rename) and only when the bytes differ."""
    try:
        with open(path, 'rb') as f:
            if f.read() == data:
                if os.stat(path).st_mode & 0o777 != FILE_MODE:
                    os.chmod(path, FILE_MODE)
                return False
    except OSError:
        pass
    os.makedirs(os.path.dirname(path), exist_ok=True)
    fd, tmp = tempfile.mkstemp(dir=os.path.dirname(path), prefix='.artgen-')
    with os.fdopen(fd, 'wb') as f:
        f.write(data)
    os.chmod(tmp, FILE_MODE)
    os.replace(tmp, path)
    return True


def read_stamp(path):
    try:
        with open(path, encoding='utf-8') as f:
            return json.load(f)
    except (OSError, ValueError):
        return {}


def missing_tools():
    """-> a message naming what this interpreter or the PATH lacks, or None."""
    import shutil
    missing = []
    for module, package in (('cairo', 'python3-cairo'), ('numpy', 'python3-numpy')):
        try:
            __import__(module)
        except ImportError:
            missing.append(package)
    if shutil.which('lame') is None:
        missing.append('lame')
    if not missing:
        return None
    return (f'{sys.executable} lacks {", ".join(missing)}; run tools/setup.sh (Debian packages) '
            f'and call the generator with /usr/bin/python3')


def main(argv=None):
    parser = argparse.ArgumentParser(description='Generates the textures, sounds and music of the game.')
    parser.add_argument('--assets', required=True, help='the asset folder (assets/Game)')
    parser.add_argument('--force', action='store_true', help='regenerate even when up to date')
    parser.add_argument('--only', choices=('textures', 'sounds'), help='only this part (no stamp)')
    parser.add_argument('--jobs', type=int, default=os.cpu_count() or 2, help='worker processes')
    opts = parser.parse_args(argv)
    assets = os.path.abspath(opts.assets)
    if not os.path.isdir(os.path.join(assets, 'DataTables')):
        print(f'artgen: {assets} has no DataTables folder; pass --assets assets/Game', file=sys.stderr)
        return 2
    problem = missing_tools()
    if problem:
        print(f'artgen: {problem}', file=sys.stderr)
        return 2
    start = time.time()
    try:
        manifest = load_manifest()
        tex_jobs, snd_jobs, sources = plan(assets, manifest)
    except (PlanError, tables.TableError) as e:
        print(f'artgen: {e}', file=sys.stderr)
        return 1
    digest = source_hash(sources)
    stamp_path = os.path.join(assets, STAMP)
    stamp = read_stamp(stamp_path)
    all_paths = [j[0] for j in tex_jobs] + [j[0] for j in snd_jobs]
    if (not opts.force and opts.only is None and stamp.get('hash') == digest
            and all(os.path.isfile(os.path.join(assets, p)) for p in all_paths)):
        os.utime(stamp_path, None)  # newer than its sources again, so the build stops asking
        print(f'artgen: {len(all_paths)} generated assets are up to date')
        return 0
    jobs = []
    if opts.only in (None, 'textures'):
        jobs += [(make_texture, j) for j in tex_jobs]
    if opts.only in (None, 'sounds'):
        jobs += [(make_sound, j) for j in snd_jobs]
    # the slow sounds first, so the pool stays busy to the end
    jobs.sort(key=lambda fj: (fj[0] is make_texture, fj[1][0]))
    written = 0
    files = {}
    ctx = multiprocessing.get_context('fork')
    try:
        with ctx.Pool(max(1, opts.jobs)) as pool:
            results = [pool.apply_async(fn, (job,)) for fn, job in jobs]
            for r in results:
                rel, data = r.get()
                if write_if_changed(os.path.join(assets, rel), data):
                    written += 1
                files[rel] = {'bytes': len(data), 'sha1': hashlib.sha1(data).hexdigest()}
    except (PlanError, OSError, ValueError, KeyError) as e:
        print(f'artgen: {e}', file=sys.stderr)
        return 1
    except Exception as e:  # a recipe failed: name it and stop without a stamp
        print(f'artgen: generation failed: {type(e).__name__}: {e}', file=sys.stderr)
        return 1
    total = sum(v['bytes'] for v in files.values())
    if opts.only is None:
        for rel in stamp.get('files', {}):
            if rel not in files and rel.startswith(GENERATED_ROOTS):
                try:
                    os.remove(os.path.join(assets, rel))
                    print(f'artgen: removed {rel} (no longer named)')
                except OSError:
                    pass
        text = json.dumps({'generator': 'tools/artgen/generate.py', 'hash': digest,
                           'files': dict(sorted(files.items()))}, indent=1) + '\n'
        # always rewritten, so its time stamp says when the assets were last checked
        fd, tmp = tempfile.mkstemp(dir=assets, prefix='.artgen-')
        with os.fdopen(fd, 'w', encoding='utf-8') as f:
            f.write(text)
        os.chmod(tmp, FILE_MODE)
        os.replace(tmp, stamp_path)
    n_tex = sum(1 for p in files if p.endswith('.png'))
    print(f'artgen: {n_tex} textures, {len(files) - n_tex} sounds and music '
          f'({total / 1e6:.2f} MB), {written} written, in {time.time() - start:.1f} s')
    return 0


if __name__ == '__main__':
    sys.exit(main())
