# Conveyor pieces of each conveyor style (background, belts, end pieces, gear), the shop icon of a
# style and the desk conveyor. Belts repeat every 1 world unit (100 px) along their running
# direction and tile without a seam, since they scroll by texture offset.
import math

import cairo

from style import (LINE, LINE_SMALL, OUTLINE, darken, ellipse, hexc, highlight, lighten,
                   new_canvas, paste, rounded_rect, set_color, shade_inside, shape, stroke_line,
                   tile_wrapped, with_alpha)

CELL = 200            # one cell: 2 units
BELT_H = 124          # horizontal belt height: 1.24 units
SIDE_W, SIDE_H = 15, 142
GEAR = 30
VBELT_W = 164
VTOP_H, VBOTTOM_H = 8, 26
PERIOD = 100          # belt texture length along the run: 1 unit
SLAT = 25             # four slats per texture length

DEFAULT_STYLE = {
    'frame': '#B7C3CE', 'frame_dark': '#6D7B88', 'belt': '#56606B', 'slat': '#7E8A96',
    'gear': '#A9B6C2', 'accent': '#FF9C33', 'pattern': 'slats',
}


def _style(args):
    s = dict(DEFAULT_STYLE)
    s.update(args.get('style_colors', {}))
    return {k: (hexc(v) if isinstance(v, str) and v.startswith('#') else v) for k, v in s.items()}


# ---------------------------------------------------------------- horizontal pieces

def h_background(args):
    """Housing of a horizontal conveyor, one cell (200 x 200). Drawn stretched over the whole
    conveyor, so it only varies from top to bottom."""
    st = _style(args)
    surf, ctx = new_canvas(CELL, CELL)
    w = CELL
    # slot behind the belt
    set_color(ctx, darken(st['frame_dark'], 0.35))
    ctx.rectangle(0, 36, w, 130)
    ctx.fill()
    # top rail
    def rail(c):
        c.rectangle(-4, 22, w + 8, 18)
    shape(ctx, rail, st['frame'], top_light=0.45, bottom_dark=0.2)
    # lower skirt with the recessed gear channel
    def skirt(c):
        c.rectangle(-4, 158, w + 8, 40)

    def skirt_inner(c):
        set_color(c, darken(st['frame_dark'], 0.25))
        c.rectangle(0, 164, w, 32)
        c.fill()
        g = cairo.LinearGradient(0, 164, 0, 196)
        g.add_color_stop_rgba(0, 0, 0, 0, 0.35)
        g.add_color_stop_rgba(0.4, 0, 0, 0, 0.0)
        c.set_source(g)
        c.rectangle(0, 164, w, 32)
        c.fill()
        stroke_line(c, [(-2, 164), (w + 2, 164)], 2.0, OUTLINE)
    shape(ctx, skirt, st['frame'], inner=skirt_inner, top_light=0.35, bottom_dark=0.25)
    return surf


def _belt_surface(ctx, st, w, h, axis):
    """Belt pattern over a w x h area whose running axis is 'x' or 'y'; repeats every PERIOD."""
    pattern = st['pattern']
    along = w if axis == 'x' else h

    def bar(c, pos, width, color):
        if axis == 'x':
            c.rectangle(pos, 0, width, h)
        else:
            c.rectangle(0, pos, w, width)
        set_color(c, color)
        c.fill()

    def line(c, pos, width, color):
        if axis == 'x':
            stroke_line(c, [(pos, -2), (pos, h + 2)], width, color)
        else:
            stroke_line(c, [(-2, pos), (w + 2, pos)], width, color)

    set_color(ctx, st['belt'])
    ctx.rectangle(0, 0, w, h)
    ctx.fill()

    def draw(c):
        for k in range(PERIOD // SLAT):
            p = k * SLAT
            if pattern == 'planks':
                bar(c, p, SLAT, st['belt'] if k % 2 == 0 else st['slat'])
                for g in range(3):
                    off = p + 6 + g * 6
                    if axis == 'x':
                        pts = [(off + 1.5 * math.sin(t * 0.35 + k), t) for t in range(0, h + 1, 6)]
                    else:
                        pts = [(t, off + 1.5 * math.sin(t * 0.35 + k)) for t in range(0, w + 1, 6)]
                    stroke_line(c, pts, 1.2, with_alpha(darken(st['belt'], 0.35), 0.45))
                line(c, p, 2.4, with_alpha(OUTLINE, 0.85))
            else:
                bar(c, p + 3, SLAT - 6, st['slat'])
                line(c, p + 3, 1.6, with_alpha(lighten(st['slat'], 0.5), 0.9))
                line(c, p, 2.6, with_alpha(OUTLINE, 0.9))
                if pattern == 'shine':
                    line(c, p + 9, 3.0, with_alpha(lighten(st['slat'], 0.75), 0.8))

    if pattern == 'stripes':
        # diagonal candy stripes, one per slat, drawn past both ends so the slant wraps
        def draw_stripes(c):
            span = h if axis == 'x' else w
            for k in range(-(span // SLAT) - 2, along // SLAT + 3):
                p = k * SLAT
                set_color(c, st['slat'])
                if axis == 'x':
                    c.move_to(p, 0)
                    c.line_to(p + 12, 0)
                    c.line_to(p + 12 - h * 0.5, h)
                    c.line_to(p - h * 0.5, h)
                else:
                    c.move_to(0, p)
                    c.line_to(0, p + 12)
                    c.line_to(w, p + 12 - w * 0.5)
                    c.line_to(w, p - w * 0.5)
                c.close_path()
                c.fill()
        ctx.save()
        ctx.rectangle(0, 0, w, h)
        ctx.clip()
        draw_stripes(ctx)
        ctx.restore()
        for k in range(PERIOD // SLAT):
            line(ctx, k * SLAT, 1.4, with_alpha(darken(st['slat'], 0.3), 0.5))
    else:
        ctx.save()
        ctx.rectangle(0, 0, w, h)
        ctx.clip()
        tile_wrapped(ctx, PERIOD, axis, draw)
        ctx.restore()


def h_belt(args):
    """Horizontal belt, 1 unit long (100 x 124), seamless left to right."""
    st = _style(args)
    w, h = PERIOD, BELT_H
    surf, ctx = new_canvas(w, h)
    lip = 22
    ctx.save()
    ctx.rectangle(0, 2, w, h - lip - 2)
    ctx.clip()
    ctx.translate(0, 2)
    _belt_surface(ctx, st, w, h - lip - 2, 'x')
    ctx.restore()
    ctx.save()
    ctx.rectangle(0, 2, w, h - lip - 2)
    ctx.clip()
    shade_inside(ctx, 0.28, 0.2, 0.3)
    ctx.restore()
    # front lip: the belt's thickness going round the roller
    lip_color = darken(st['belt'], 0.3) if st['pattern'] != 'stripes' else darken(st['slat'], 0.15)
    set_color(ctx, lip_color)
    ctx.rectangle(0, h - lip, w, lip - 2)
    ctx.fill()
    for k in range(PERIOD // SLAT):
        x = k * SLAT + SLAT / 2.0
        set_color(ctx, with_alpha(darken(lip_color, 0.35), 0.9))
        rounded_rect(ctx, x - 5, h - lip + 6, 10, lip - 12, 3)
        ctx.fill()
    g = cairo.LinearGradient(0, h - lip, 0, h)
    g.add_color_stop_rgba(0, 1, 1, 1, 0.18)
    g.add_color_stop_rgba(1, 0, 0, 0, 0.25)
    ctx.set_source(g)
    ctx.rectangle(0, h - lip, w, lip - 2)
    ctx.fill()
    stroke_line(ctx, [(-2, h - lip), (w + 2, h - lip)], 2.0, OUTLINE)
    stroke_line(ctx, [(-2, 1.5), (w + 2, 1.5)], LINE, OUTLINE)
    stroke_line(ctx, [(-2, h - 1.5), (w + 2, h - 1.5)], LINE, OUTLINE)
    return surf


def h_side(args):
    """End piece of a horizontal belt (15 x 142); 'side' is 'left' or 'right'."""
    st = _style(args)
    surf, ctx = new_canvas(SIDE_W, SIDE_H)
    right = args.get('side', 'left') == 'right'
    if right:
        ctx.translate(SIDE_W, 0)
        ctx.scale(-1, 1)

    def cap(c):
        rounded_rect(c, 1.2, 1.2, SIDE_W - 2.4, SIDE_H - 2.4, 5)

    def inner(c):
        g = cairo.LinearGradient(0, 0, SIDE_W, 0)
        g.add_color_stop_rgba(0, 1, 1, 1, 0.35)
        g.add_color_stop_rgba(0.5, 1, 1, 1, 0.0)
        g.add_color_stop_rgba(1, 0, 0, 0, 0.25)
        c.set_source(g)
        c.paint()
        for y in (14, SIDE_H - 16):
            ellipse(c, SIDE_W / 2.0, y, 3.2, 3.2)
            set_color(c, st['accent'])
            c.fill_preserve()
            c.set_line_width(1.2)
            set_color(c, OUTLINE)
            c.stroke()

    shape(ctx, cap, st['frame_dark'], line=LINE_SMALL, inner=inner, shade=False)
    return surf


def gear(args):
    """Gear (30 x 30), round so that it can turn."""
    st = _style(args)
    surf, ctx = new_canvas(GEAR, GEAR)
    c0 = GEAR / 2.0
    teeth = 8
    r_out, r_in = 13.6, 10.4

    def body(c):
        for i in range(teeth * 2):
            a0 = 2 * math.pi * i / (teeth * 2)
            a1 = 2 * math.pi * (i + 1) / (teeth * 2)
            r = r_out if i % 2 == 0 else r_in
            if i == 0:
                c.move_to(c0 + r * math.cos(a0 + 0.06), c0 + r * math.sin(a0 + 0.06))
            c.arc(c0, c0, r, a0 + 0.06, a1 - 0.06)
        c.close_path()
        c.new_sub_path()
        c.arc_negative(c0, c0, 3.0, 2 * math.pi, 0)

    def inner(c):
        g = cairo.RadialGradient(c0 - 3, c0 - 3, 1, c0, c0, r_out)
        g.add_color_stop_rgba(0, 1, 1, 1, 0.45)
        g.add_color_stop_rgba(0.55, 1, 1, 1, 0.05)
        g.add_color_stop_rgba(1, 0, 0, 0, 0.25)
        c.set_source(g)
        c.paint()
        if st['pattern'] == 'stripes':
            set_color(c, st['slat'])
            for k in range(3):
                a = 2 * math.pi * k / 3
                c.move_to(c0, c0)
                c.arc(c0, c0, r_out, a, a + 0.7)
                c.close_path()
                c.fill()
        set_color(c, with_alpha(darken(st['gear'], 0.35), 0.9))
        c.set_line_width(1.4)
        c.arc(c0, c0, 6.2, 0, 2 * math.pi)
        c.stroke()

    shape(ctx, body, st['gear'], line=LINE_SMALL, inner=inner, shade=False)
    return surf


# ---------------------------------------------------------------- vertical pieces

def v_belt(args):
    """Vertical belt, 1 unit long (164 x 100), seamless top to bottom, with side rails."""
    st = _style(args)
    w, h = VBELT_W, PERIOD
    rail = 14
    surf, ctx = new_canvas(w, h)
    ctx.save()
    ctx.rectangle(rail, 0, w - 2 * rail, h)
    ctx.clip()
    ctx.translate(rail, 0)
    _belt_surface(ctx, st, w - 2 * rail, h, 'y')
    ctx.restore()
    g = cairo.LinearGradient(rail, 0, w - rail, 0)
    g.add_color_stop_rgba(0, 0, 0, 0, 0.25)
    g.add_color_stop_rgba(0.2, 1, 1, 1, 0.12)
    g.add_color_stop_rgba(0.6, 1, 1, 1, 0.0)
    g.add_color_stop_rgba(1, 0, 0, 0, 0.25)
    ctx.set_source(g)
    ctx.rectangle(rail, 0, w - 2 * rail, h)
    ctx.fill()
    for x0 in (0, w - rail):
        set_color(ctx, st['frame'])
        ctx.rectangle(x0, 0, rail, h)
        ctx.fill()
        g = cairo.LinearGradient(x0, 0, x0 + rail, 0)
        g.add_color_stop_rgba(0, 1, 1, 1, 0.4)
        g.add_color_stop_rgba(1, 0, 0, 0, 0.2)
        ctx.set_source(g)
        ctx.rectangle(x0, 0, rail, h)
        ctx.fill()

        def bolts(c, x0=x0):
            for y in (25, 75):
                ellipse(c, x0 + rail / 2.0, y, 2.6, 2.6)
                set_color(c, st['accent'])
                c.fill_preserve()
                c.set_line_width(1.2)
                set_color(c, OUTLINE)
                c.stroke()
        tile_wrapped(ctx, PERIOD, 'y', bolts)
    for x in (1.5, rail, w - rail, w - 1.5):
        stroke_line(ctx, [(x, -2), (x, h + 2)], LINE if x in (1.5, w - 1.5) else 2.0, OUTLINE)
    return surf


def v_top(args):
    """Top end of a vertical belt (164 x 8)."""
    st = _style(args)
    surf, ctx = new_canvas(VBELT_W, VTOP_H)
    shape(ctx, lambda c: rounded_rect(c, 1, 1, VBELT_W - 2, VTOP_H - 2, 3), st['frame_dark'],
          line=LINE_SMALL, top_light=0.4, bottom_dark=0.1)
    return surf


def v_bottom(args):
    """Bottom end (foot) of a vertical belt (164 x 26)."""
    st = _style(args)
    surf, ctx = new_canvas(VBELT_W, VBOTTOM_H)

    def foot(c):
        c.move_to(1.5, 1.5)
        c.line_to(VBELT_W - 1.5, 1.5)
        c.line_to(VBELT_W - 1.5, VBOTTOM_H - 9)
        c.curve_to(VBELT_W - 1.5, VBOTTOM_H - 1.5, VBELT_W - 8, VBOTTOM_H - 1.5,
                   VBELT_W - 12, VBOTTOM_H - 1.5)
        c.line_to(12, VBOTTOM_H - 1.5)
        c.curve_to(8, VBOTTOM_H - 1.5, 1.5, VBOTTOM_H - 1.5, 1.5, VBOTTOM_H - 9)
        c.close_path()

    def inner(c):
        for x in (22, VBELT_W - 22):
            ellipse(c, x, VBOTTOM_H / 2.0, 3.2, 3.2)
            set_color(c, st['accent'])
            c.fill_preserve()
            c.set_line_width(1.2)
            set_color(c, OUTLINE)
            c.stroke()
        stroke_line(c, [(30, 8), (VBELT_W - 30, 8)], 2.0, with_alpha(lighten(st['frame_dark'], 0.4), 0.8))

    shape(ctx, foot, st['frame_dark'], line=LINE_SMALL, inner=inner, top_light=0.35, bottom_dark=0.3)
    return surf


# ---------------------------------------------------------------- composition and icon

def compose_horizontal(args, cells=1):
    """A horizontal conveyor of the given cells, assembled the way the kitchen places its pieces."""
    w, h = CELL * cells, CELL
    surf, ctx = new_canvas(w, h)
    bg = h_background(args)
    ctx.save()
    ctx.scale(cells, 1)
    ctx.set_source_surface(bg, 0, 0)
    ctx.paint()
    ctx.restore()
    belt = h_belt(args)
    belt_w = w - 2 * SIDE_W
    pat = cairo.SurfacePattern(belt)
    pat.set_extend(cairo.EXTEND_REPEAT)
    m = cairo.Matrix()
    m.translate(-SIDE_W, -(h / 2.0 - BELT_H / 2.0))
    pat.set_matrix(m)
    ctx.set_source(pat)
    ctx.rectangle(SIDE_W, h / 2.0 - BELT_H / 2.0, belt_w, BELT_H)
    ctx.fill()
    cy_side = h / 2.0 + 9
    for side, x in (('left', SIDE_W / 2.0), ('right', w - SIDE_W / 2.0)):
        a = dict(args)
        a['side'] = side
        paste(ctx, h_side(a), x, cy_side)
    g = gear(args)
    n = cells
    for i in range(1, 2 * n + 1):
        gx = w / 2.0 + (-n + i * (2.0 * n) / (2 * n + 1)) * 100
        paste(ctx, g, gx, h / 2.0 + 80)
    return surf


def icon(args):
    """Shop picture of a conveyor style (240 x 240): a short conveyor on a round tile."""
    st = _style(args)
    size = int(args.get('size', [240, 240])[0])
    surf, ctx = new_canvas(size, size)
    c0 = size / 2.0
    ellipse(ctx, c0, c0, c0 - 6, c0 - 6)
    set_color(ctx, lighten(st['frame'], 0.55))
    ctx.fill_preserve()
    ctx.set_line_width(LINE)
    set_color(ctx, OUTLINE)
    ctx.stroke()
    conv = compose_horizontal(args, 1)
    paste(ctx, conv, c0, c0 - 4, size / 240.0 * 0.8)
    highlight(ctx, c0 - 50, c0 - 70, 40, 16, 0.5, -0.4)
    return surf


def desk_conveyor(args):
    """Desk conveyor under the plates (100 x 90), seamless left to right."""
    surf, ctx = new_canvas(PERIOD, 90)
    top = hexc(args.get('top', '#C9D3DC'))
    face = hexc(args.get('face', '#7D8A97'))
    trim = hexc(args.get('trim', '#FF9C33'))
    w = PERIOD
    set_color(ctx, top)
    ctx.rectangle(0, 2, w, 28)
    ctx.fill()

    def slats(c):
        for k in range(PERIOD // SLAT):
            x = k * SLAT
            stroke_line(c, [(x + 4, 4), (x - 4, 29)], 2.2, with_alpha(darken(top, 0.4), 0.8))
            stroke_line(c, [(x + 7, 4), (x - 1, 29)], 1.4, with_alpha(lighten(top, 0.6), 0.8))
    ctx.save()
    ctx.rectangle(0, 2, w, 28)
    ctx.clip()
    tile_wrapped(ctx, PERIOD, 'x', slats)
    shade_inside(ctx, 0.35, 0.15, 0.4)
    ctx.restore()
    set_color(ctx, face)
    ctx.rectangle(0, 30, w, 48)
    ctx.fill()
    ctx.save()
    ctx.rectangle(0, 30, w, 48)
    ctx.clip()
    shade_inside(ctx, 0.25, 0.3, 0.3)
    ctx.restore()
    for x in (25, 75):
        ellipse(ctx, x, 54, 15, 15)
        set_color(ctx, darken(face, 0.3))
        ctx.fill_preserve()
        ctx.set_line_width(2.0)
        set_color(ctx, OUTLINE)
        ctx.stroke()
        ellipse(ctx, x, 54, 6, 6)
        set_color(ctx, lighten(face, 0.4))
        ctx.fill_preserve()
        ctx.set_line_width(1.5)
        set_color(ctx, OUTLINE)
        ctx.stroke()
    set_color(ctx, trim)
    ctx.rectangle(0, 78, w, 10)
    ctx.fill()
    for y, lw in ((1.5, LINE), (30, 2.0), (78, 2.0), (88.5, LINE)):
        stroke_line(ctx, [(-2, y), (w + 2, y)], lw, OUTLINE)
    return surf


RECIPES = {
    'conveyor_hbackground': h_background, 'conveyor_hbelt': h_belt, 'conveyor_hside': h_side,
    'conveyor_gear': gear, 'conveyor_vbelt': v_belt, 'conveyor_vtop': v_top,
    'conveyor_vbottom': v_bottom, 'conveyor_icon': icon, 'desk_conveyor': desk_conveyor,
}
