# Pictures of the settings dialog: the full-screen and language icons of its rows, and the ring
# that marks the chosen language's button.
import math

import cairo

from style import (LINE_UI, OUTLINE, PALETTE as P, ellipse, new_canvas, rounded_rect, set_color, shape,
                   stroke_line)


WHITE = (1.0, 1.0, 1.0, 1.0)


def settings_icon(args):
    """A white glyph on the 96 x 96 icon grid (sized by 'size'): 'fullscreen' or 'language'."""
    kind = args.get('kind', 'fullscreen')
    size = int(args.get('size', [96, 96])[0])
    s = size / 96.0
    surf, ctx = new_canvas(size, size)
    line = max(2.0, LINE_UI * s)
    if kind == 'fullscreen':
        # Four corner brackets around a screen.
        shape(ctx, lambda c: rounded_rect(c, 26 * s, 30 * s, 44 * s, 36 * s, 6 * s), WHITE, line=line,
              top_light=0.0, bottom_dark=0.18)
        for (x, y, dx, dy) in ((10, 10, 1, 1), (86, 10, -1, 1), (10, 86, 1, -1), (86, 86, -1, -1)):
            pts = [(x * s, (y + 20 * dy) * s), (x * s, y * s), ((x + 20 * dx) * s, y * s)]
            stroke_line(ctx, pts, 14 * s, OUTLINE)
            stroke_line(ctx, pts, 6 * s, WHITE)
    elif kind == 'language':
        # A globe: disc, equator, two meridians.
        shape(ctx, lambda c: ellipse(c, 48 * s, 48 * s, 38 * s, 38 * s), WHITE, line=line, top_light=0.0,
              bottom_dark=0.18)
        ink = OUTLINE
        stroke_line(ctx, [(12 * s, 48 * s), (84 * s, 48 * s)], 4 * s, ink)
        for rx in (16, 30):
            ctx.new_path()
            ctx.save()
            ctx.translate(48 * s, 48 * s)
            ctx.scale(rx / 38.0, 1.0)
            ctx.arc(0, 0, 38 * s, 0, 2 * math.pi)
            ctx.restore()
            ctx.set_line_width(4 * s)
            set_color(ctx, ink)
            ctx.stroke()
        for y in (28, 68):
            half = math.sqrt(38 ** 2 - (y - 48) ** 2) - 3
            stroke_line(ctx, [((48 - half) * s, y * s), ((48 + half) * s, y * s)], 3 * s, ink)
    else:
        raise KeyError(kind)
    return surf


def selection_ring(args):
    """A rounded yellow ring with the outline on both edges, stretched round a button (240 x 110,
    ends 50 px)."""
    w, h = args.get('size', (240, 110))
    surf, ctx = new_canvas(w, h)
    r = h / 2.0 - 2
    band = 9.0

    def ring(c):
        rounded_rect(c, 2, 2, w - 4, h - 4, r)
        c.new_sub_path()
        rounded_rect(c, 2 + band, 2 + band, w - 4 - 2 * band, h - 4 - 2 * band, r - band)

    ctx.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)  # the inner rectangle is the hole
    shape(ctx, ring, P['yellow'], line=3, top_light=0.3, bottom_dark=0.15)
    return surf


RECIPES = {
    'settings_icon': settings_icon,
    'selection_ring': selection_ring,
}
