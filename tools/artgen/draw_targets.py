# Target board pictures: the card behind each scene page (an orange rim round a cream page with a
# band of kitchen wall tiles under the title), the best-score plate, and the chef's speech bubble
# whose tail points left at the chef.
from style import (LINE_UI, PALETTE as P, darken, drop_shadow, hexc, highlight, lighten, new_canvas,
                   rounded_rect, set_color, shape)


def _col(args, key, default):
    c = args.get(key, default)
    return P[c] if c in P else hexc(c)


def _tiles(c, x0, y0, w, h, size):
    # Square wall tiles in two soft tones with thin grout lines.
    light, dark = P['tile'], darken(P['tile'], 0.05)
    for row in range(int(h // size) + 1):
        for col in range(int(w // size) + 1):
            set_color(c, light if (row + col) % 2 == 0 else dark)
            c.rectangle(x0 + col * size, y0 + row * size, size, size)
            c.fill()
    set_color(c, darken(P['tile'], 0.18))
    c.set_line_width(2.0)
    for col in range(int(w // size) + 2):
        c.move_to(x0 + col * size, y0)
        c.line_to(x0 + col * size, y0 + h)
    for row in range(int(h // size) + 2):
        c.move_to(x0, y0 + row * size)
        c.line_to(x0 + w, y0 + row * size)
    c.stroke()


def target_card(args):
    """A scene page (980 x 1160): orange rim, cream page, a tiled band at the top."""
    w, h = args.get('size', (980, 1160))
    surf, ctx = new_canvas(w, h)
    rim = _col(args, 'color', 'orange')
    drop_shadow(ctx, lambda c: rounded_rect(c, 8, 8, w - 16, h - 18, 64), dy=8)
    shape(ctx, lambda c: rounded_rect(c, 4, 4, w - 8, h - 16, 64), rim, line=LINE_UI, top_light=0.35,
          bottom_dark=0.25)
    inset = 26

    def page(c):
        rounded_rect(c, inset, inset, w - 2 * inset, h - 16 - 2 * inset, 42)

    def band(c):
        _tiles(c, inset, inset, w - 2 * inset, 150, 50)
        set_color(c, darken(P['cream'], 0.12))
        c.rectangle(inset, inset + 150, w - 2 * inset, 8)
        c.fill()

    shape(ctx, page, P['cream'], line=LINE_UI * 0.7, top_light=0.0, bottom_dark=0.1, inner=band)
    highlight(ctx, w * 0.25, 14, w * 0.16, 5, 0.5)
    return surf


def score_plate(args):
    """The best-score plate (700 x 110): a light pill with a thin rim."""
    w, h = args.get('size', (700, 110))
    surf, ctx = new_canvas(w, h)
    shape(ctx, lambda c: rounded_rect(c, 4, 4, w - 8, h - 8, (h - 8) / 2.0), _col(args, 'color', '#FFE9C4'),
          line=LINE_UI * 0.6, top_light=0.25, bottom_dark=0.08)
    return surf


def left_bubble(args):
    """A speech bubble (770 x 230) whose tail points left, towards a speaker beside it."""
    w, h = args.get('size', (770, 230))
    surf, ctx = new_canvas(w, h)
    tail = 44
    r = 48

    def bubble(c):
        x0, y0, x1, y1 = tail + 4, 4, w - 4, h - 8
        c.move_to(x0 + r, y0)
        c.line_to(x1 - r, y0)
        c.arc(x1 - r, y0 + r, r, -1.5708, 0)
        c.line_to(x1, y1 - r)
        c.arc(x1 - r, y1 - r, r, 0, 1.5708)
        c.line_to(x0 + r, y1)
        c.arc(x0 + r, y1 - r, r, 1.5708, 3.1416)
        # The tail leaves the left side low down and points at the speaker.
        c.line_to(x0, y1 - 40)
        c.line_to(4, y1 - 30)
        c.line_to(x0, y1 - 84)
        c.line_to(x0, y0 + r)
        c.arc(x0 + r, y0 + r, r, 3.1416, 4.7124)
        c.close_path()

    drop_shadow(ctx, bubble, dy=6)
    shape(ctx, bubble, lighten(P['cream'], 0.6), line=LINE_UI, top_light=0.0, bottom_dark=0.08)
    return surf


RECIPES = {
    'target_card': target_card,
    'score_plate': score_plate,
    'left_bubble': left_bubble,
}
