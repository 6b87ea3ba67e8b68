# Main menu pictures: the white glyph icons of the upgrades button (a rising arrow over steps)
# and of the stages button (a flag on a hill), drawn like the other UI glyph icons.
import math

from style import LINE_UI, OUTLINE, PALETTE as P, hexc, new_canvas, shape, stroke_line


def _col(args, default):
    c = args.get('color', default)
    return P[c] if c in P else hexc(c)


def _upgrade(c, s):
    # Three steps rising to the right, and an arrow above them pointing up.
    c.move_to(10 * s, 86 * s)
    for x, y in ((10, 68), (32, 68), (32, 54), (54, 54), (54, 40), (86, 40), (86, 86)):
        c.line_to(x * s, y * s)
    c.close_path()
    c.new_sub_path()
    for i, (x, y) in enumerate(((20, 40), (38, 10), (56, 40), (45, 40), (45, 48), (31, 48), (31, 40))):
        (c.move_to if i == 0 else c.line_to)(x * s, y * s)
    c.close_path()


def _stage(c, s):
    # A hill with a flag pole on its top and a waving flag.
    c.move_to(6 * s, 88 * s)
    c.curve_to(20 * s, 58 * s, 76 * s, 58 * s, 90 * s, 88 * s)
    c.close_path()
    c.new_sub_path()
    c.rectangle(44 * s, 14 * s, 7 * s, 52 * s)
    c.new_sub_path()
    c.move_to(51 * s, 14 * s)
    c.curve_to(62 * s, 8 * s, 70 * s, 22 * s, 84 * s, 16 * s)
    c.line_to(84 * s, 40 * s)
    c.curve_to(70 * s, 46 * s, 62 * s, 32 * s, 51 * s, 38 * s)
    c.close_path()


GLYPHS = {'upgrade': _upgrade, 'stage': _stage}


def menu_icon(args):
    """A white menu glyph with the dark outline (96 x 96 unless sized): kinds upgrade, stage."""
    kind = args.get('kind', 'upgrade')
    size = int(args.get('size', [96, 96])[0])
    s = size / 96.0
    surf, ctx = new_canvas(size, size)
    fill = _col(args, '#FFFFFF')
    shape(ctx, lambda c: GLYPHS[kind](c, s), fill, line=max(2.0, LINE_UI * s), top_light=0.0, bottom_dark=0.18)
    if kind == 'stage':
        # A star on the flag: the next stage to reach.
        cx, cy, r = 67 * s, 27 * s, 6 * s
        pts = [(cx + (r if i % 2 == 0 else r * 0.45) * math.cos(-math.pi / 2 + i * math.pi / 5),
                cy + (r if i % 2 == 0 else r * 0.45) * math.sin(-math.pi / 2 + i * math.pi / 5)) for i in range(11)]
        stroke_line(ctx, pts, 2.5 * s, OUTLINE)
    return surf


RECIPES = {
    'menu_icon': menu_icon,
}
