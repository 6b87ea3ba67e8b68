"""Draws the program's desktop icon: a burger on a rounded warm tile, at each icon size.

icon.py OUT_DIR writes OUT_DIR/<N>x<N>/apps/vedevuz.png (the icon theme's layout) for N in 256, 128 and 64."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from draw_burger import burger_picture  # noqa: E402
from style import PALETTE as P, darken, new_canvas, paste, rounded_rect, set_color  # noqa: E402

SIZES = (256, 128, 64)


def icon(size):
    surf, ctx = new_canvas(size, size)
    margin = size * 0.04
    tile = size - 2 * margin
    rounded_rect(ctx, margin, margin, tile, tile, size * 0.18)
    set_color(ctx, P['orange'])
    ctx.fill_preserve()
    ctx.set_line_width(max(1.0, size / 64.0))
    set_color(ctx, darken(P['orange'], 0.35))
    ctx.stroke()
    # The burger is drawn at a fixed size and scaled, so every icon size shows the same picture.
    burger = burger_picture({'size': (220, 200), 'seed': 11})
    scale = tile * 0.8 / burger.get_width()
    paste(ctx, burger, size / 2.0, size / 2.0 + size * 0.02, scale)
    return surf


def main(argv):
    if len(argv) != 2:
        sys.stderr.write('usage: icon.py OUT_DIR\n')
        return 2
    for size in SIZES:
        folder = os.path.join(argv[1], '%dx%d' % (size, size), 'apps')
        os.makedirs(folder, exist_ok=True)
        icon(size).write_to_png(os.path.join(folder, 'vedevuz.png'))
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
