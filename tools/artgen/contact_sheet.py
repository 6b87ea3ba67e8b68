#!/usr/bin/python3
# Draws every generated picture (or those under one folder) on one contact sheet PNG, each with its
# name and pixel size, on the kitchen's wall colour, to check that new art matches the old.
#   tools/artgen/contact_sheet.py --assets assets/Game --out /tmp/sheet.png [--under Textures/Item]
import sys

sys.dont_write_bytecode = True

import argparse
import math
import os

import cairo


def main(argv=None):
    parser = argparse.ArgumentParser(description='Contact sheet of the generated pictures.')
    parser.add_argument('--assets', required=True)
    parser.add_argument('--out', required=True)
    parser.add_argument('--under', default='', help='only pictures below this folder')
    parser.add_argument('--cell', type=int, default=220, help='cell size in pixels')
    parser.add_argument('--columns', type=int, default=8)
    opts = parser.parse_args(argv)
    root = os.path.join(os.path.abspath(opts.assets), opts.under)
    paths = []
    for folder, _, files in os.walk(root):
        paths += [os.path.join(folder, f) for f in files if f.endswith('.png')]
    paths.sort()
    if not paths:
        print(f'contact_sheet: no pictures under {root}', file=sys.stderr)
        return 1
    cell, cols = opts.cell, opts.columns
    rows = math.ceil(len(paths) / cols)
    label = 28
    sheet = cairo.ImageSurface(cairo.FORMAT_ARGB32, cols * cell, rows * (cell + label))
    ctx = cairo.Context(sheet)
    ctx.set_source_rgb(0.99, 0.91, 0.78)
    ctx.paint()
    ctx.select_font_face('DejaVu Sans', cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_NORMAL)
    for i, path in enumerate(paths):
        img = cairo.ImageSurface.create_from_png(path)
        w, h = img.get_width(), img.get_height()
        x0, y0 = (i % cols) * cell, (i // cols) * (cell + label)
        ctx.set_source_rgba(0, 0, 0, 0.06 if (i // cols + i) % 2 else 0.0)
        ctx.rectangle(x0, y0, cell, cell + label)
        ctx.fill()
        scale = min((cell - 12) / w, (cell - 12) / h, 2.0)
        ctx.save()
        ctx.translate(x0 + (cell - w * scale) / 2, y0 + (cell - h * scale) / 2)
        ctx.scale(scale, scale)
        ctx.set_source_surface(img, 0, 0)
        ctx.paint()
        ctx.restore()
        ctx.set_source_rgb(0.23, 0.14, 0.09)
        ctx.set_font_size(11)
        name = os.path.splitext(os.path.basename(path))[0]
        ctx.move_to(x0 + 4, y0 + cell + 11)
        ctx.show_text(name[:34])
        ctx.move_to(x0 + 4, y0 + cell + 24)
        ctx.show_text(f'{w}x{h}')
    sheet.write_to_png(opts.out)
    print(f'contact_sheet: {len(paths)} pictures -> {opts.out}')
    return 0


if __name__ == '__main__':
    sys.exit(main())
