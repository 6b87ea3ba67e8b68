# Buns and ingredients, seen from the front as the layers of a burger (about 1.7 units wide and
# 0.25 to 0.8 units high); each layer reads best in its lower part, which stays visible when the
# next layer is stacked 0.19 units above it.
import math
import random

import cairo

from style import (PALETTE as P, blob_points, darken, ellipse, hexc, highlight, lighten,
                   new_canvas, paste, set_color, shape, smooth_closed, with_alpha)


def _rng(args):
    return random.Random(args['seed'])


def _color(args, key, default):
    return hexc(args[key]) if key in args else default


# ---------------------------------------------------------------- buns

def bun_top(args):
    """Top bun: a golden dome with a pale cut edge; topping 'sesame' or 'oats'."""
    w, h = args.get('size', (180, 80))
    rng = _rng(args)
    base = _color(args, 'color', P['bun'])
    surf, ctx = new_canvas(w, h)
    x0, x1, yt, yb = 5.0, w - 5.0, 6.0, h - 9.0
    cx = w / 2.0

    def dome(c):
        c.move_to(x0, yb - 4)
        c.curve_to(x0 - 1, yt + 22, x0 + 34, yt, cx, yt)
        c.curve_to(x1 - 34, yt, x1 + 1, yt + 22, x1, yb - 4)
        c.curve_to(x1, yb + 3, x1 - 8, yb + 4, cx, yb + 4)
        c.curve_to(x0 + 8, yb + 4, x0, yb + 3, x0, yb - 4)
        c.close_path()

    def inner(c):
        # pale crumb edge along the bottom, where the bun was cut
        set_color(c, _color(args, 'crumb', P['bun_crumb']))
        c.rectangle(0, yb - 5, w, 12)
        c.fill()
        set_color(c, with_alpha(darken(base, 0.35), 0.55))
        c.set_line_width(2)
        c.move_to(0, yb - 5)
        c.line_to(w, yb - 5)
        c.stroke()
        highlight(c, cx - w * 0.18, yt + 16, w * 0.22, 9, 0.55, -0.08)
        topping = args.get('topping', 'sesame')
        for _ in range(int(args.get('seeds', 16))):
            sx = rng.uniform(x0 + 16, x1 - 16)
            frac = abs(sx - cx) / (cx - x0)
            top = yt + 6 + 22 * frac * frac
            sy = rng.uniform(top, yb - 16)
            ang = rng.uniform(-0.9, 0.9)
            if topping == 'oats':
                _seed(c, sx, sy, 6.5, 2.6, ang, _color(args, 'seed_color', P['oat']),
                      darken(base, 0.45))
            else:
                _seed(c, sx, sy, 4.2, 2.3, ang, _color(args, 'seed_color', P['sesame']),
                      darken(base, 0.35))

    shape(ctx, dome, base, inner=inner, top_light=0.25, bottom_dark=0.18)
    return surf


def _seed(ctx, x, y, rx, ry, angle, fill, edge):
    ctx.save()
    ctx.translate(x, y)
    ctx.rotate(angle)
    ellipse(ctx, 0, 0, rx, ry)
    set_color(ctx, fill)
    ctx.fill_preserve()
    ctx.set_line_width(1.2)
    set_color(ctx, edge)
    ctx.stroke()
    ctx.restore()


def bun_bottom(args):
    """Bottom bun: a flat heel, pale cut face on top and a golden crust below."""
    w, h = args.get('size', (176, 46))
    rng = _rng(args)
    base = _color(args, 'color', P['bun'])
    crumb = _color(args, 'crumb', P['bun_crumb'])
    surf, ctx = new_canvas(w, h)
    x0, x1, yt, yb = 5.0, w - 5.0, 6.0, h - 5.0

    def heel(c):
        c.move_to(x0 + 6, yt + 2)
        c.curve_to(x0 + 40, yt - 1, x1 - 40, yt - 1, x1 - 6, yt + 2)
        c.curve_to(x1 + 2, yt + 4, x1 + 1, yt + 14, x1 - 2, yb - 12)
        c.curve_to(x1 - 6, yb, x1 - 30, yb, w / 2.0, yb)
        c.curve_to(x0 + 30, yb, x0 + 6, yb, x0 + 2, yb - 12)
        c.curve_to(x0 - 1, yt + 14, x0 - 2, yt + 4, x0 + 6, yt + 2)
        c.close_path()

    def inner(c):
        set_color(c, crumb)
        c.rectangle(0, 0, w, yt + 11)
        c.fill()
        set_color(c, with_alpha(darken(base, 0.35), 0.6))
        c.set_line_width(2)
        c.move_to(0, yt + 11)
        c.line_to(w, yt + 11)
        c.stroke()
        for _ in range(14):
            set_color(c, with_alpha(darken(crumb, 0.25), 0.6))
            ellipse(c, rng.uniform(x0 + 10, x1 - 10), rng.uniform(yt + 3, yt + 8), 1.6, 1.0)
            c.fill()
        if args.get('topping') == 'oats':
            for _ in range(7):
                _seed(c, rng.uniform(x0 + 14, x1 - 14), rng.uniform(yt + 16, yb - 8), 5.5, 2.2,
                      rng.uniform(-0.6, 0.6), P['oat'], darken(base, 0.45))
        highlight(c, w * 0.3, yt + 20, w * 0.18, 5, 0.35)

    shape(ctx, heel, base, inner=inner, top_light=0.1, bottom_dark=0.3)
    return surf


# ---------------------------------------------------------------- main ingredients

def beef(args):
    """Beef patty: a bumpy brown disc with grill marks."""
    w, h = args.get('size', (176, 42))
    rng = _rng(args)
    base = _color(args, 'color', P['beef'])
    surf, ctx = new_canvas(w, h)
    pts = blob_points(w / 2.0, h / 2.0 + 1, w / 2.0 - 6, h / 2.0 - 6, rng, count=40, rough=0.045,
                      square=4.5)

    def inner(c):
        set_color(c, with_alpha(P['beef_dark'], 0.75))
        c.set_line_width(4)
        for i in range(7):
            x = 22 + i * (w - 44) / 6.0
            c.move_to(x - 8, h * 0.78)
            c.line_to(x + 8, h * 0.22)
            c.stroke()
        for _ in range(26):
            set_color(c, with_alpha(lighten(base, 0.35), 0.7))
            ellipse(c, rng.uniform(10, w - 10), rng.uniform(8, h - 10), rng.uniform(1.2, 2.4), 1.2)
            c.fill()
        highlight(c, w * 0.35, h * 0.3, w * 0.25, 4, 0.32)

    shape(ctx, lambda c: smooth_closed(c, pts), base, inner=inner, top_light=0.22, bottom_dark=0.3)
    return surf


def egg(args):
    """Fried egg: a wavy white with a glossy round yolk."""
    w, h = args.get('size', (172, 50))
    rng = _rng(args)
    surf, ctx = new_canvas(w, h)
    cy = h - 17.0
    pts = []
    n = 30
    for i in range(n):
        a = 2 * math.pi * i / n
        r = 1.0 + 0.07 * math.sin(3 * a + rng.uniform(0, 0.6)) + 0.03 * (rng.random() - 0.5)
        pts.append((w / 2.0 + (w / 2.0 - 7) * math.cos(a) * r, cy + 12.5 * math.sin(a) * r))
    shape(ctx, lambda c: smooth_closed(c, pts), P['egg_white'], top_light=0.2, bottom_dark=0.14)
    yx, yr = w * 0.45, 20.0
    yy = cy - 9

    def yolk(c):
        c.move_to(yx - yr, yy + 6)
        c.curve_to(yx - yr, yy - yr * 1.05, yx + yr, yy - yr * 1.05, yx + yr, yy + 6)
        c.curve_to(yx + yr * 0.6, yy + 10, yx - yr * 0.6, yy + 10, yx - yr, yy + 6)
        c.close_path()

    def shine(c):
        highlight(c, yx - 6, yy - 7, 7, 4.5, 0.85, -0.4)

    shape(ctx, yolk, P['yolk'], inner=shine, top_light=0.15, bottom_dark=0.3)
    return surf


def bacon(args):
    """Bacon: two wavy rashers with pale fat streaks."""
    w, h = args.get('size', (180, 32))
    rng = _rng(args)
    surf, ctx = new_canvas(w, h)
    base = _color(args, 'color', P['bacon'])

    def rasher(yc, thick, phase, amp, color):
        xs = [6 + i * (w - 12) / 24.0 for i in range(25)]

        def edge(x, off):
            return yc + off + amp * math.sin((x / (w - 12)) * 3.2 * math.pi + phase)

        def path(c):
            c.move_to(xs[0], edge(xs[0], -thick / 2))
            for x in xs[1:]:
                c.line_to(x, edge(x, -thick / 2))
            c.curve_to(xs[-1] + 4, edge(xs[-1], -thick / 2), xs[-1] + 4, edge(xs[-1], thick / 2),
                       xs[-1], edge(xs[-1], thick / 2))
            for x in reversed(xs[:-1]):
                c.line_to(x, edge(x, thick / 2))
            c.curve_to(xs[0] - 4, edge(xs[0], thick / 2), xs[0] - 4, edge(xs[0], -thick / 2),
                       xs[0], edge(xs[0], -thick / 2))
            c.close_path()

        def inner(c):
            for off, wid in ((-thick * 0.18, 2.6), (thick * 0.22, 1.8)):
                set_color(c, with_alpha(P['bacon_fat'], 0.9))
                c.set_line_width(wid)
                c.move_to(xs[0], edge(xs[0], off))
                for x in xs[1:]:
                    c.line_to(x, edge(x, off))
                c.stroke()

        shape(ctx, path, color, inner=inner, top_light=0.2, bottom_dark=0.25)

    rasher(h * 0.42, 13, 0.8, 4.0, darken(base, 0.12))
    rasher(h * 0.60, 13, 0.0 + rng.uniform(0, 0.2), 4.5, base)
    return surf


def ham(args):
    """Ham: a pink slice with a pale fat rim and drooping ends."""
    w, h = args.get('size', (178, 34))
    rng = _rng(args)
    surf, ctx = new_canvas(w, h)
    x0, x1 = 5.0, w - 5.0
    yt = 7.0

    def slice_path(c):
        c.move_to(x0 + 2, h - 4)
        c.curve_to(x0, yt + 6, x0 + 20, yt, w / 2.0, yt)
        c.curve_to(x1 - 20, yt, x1, yt + 6, x1 - 2, h - 4)
        c.curve_to(x1 - 10, h - 6, x1 - 30, h - 8, w / 2.0, h - 8)
        c.curve_to(x0 + 30, h - 8, x0 + 10, h - 6, x0 + 2, h - 4)
        c.close_path()

    def inner(c):
        set_color(c, P['ham_rim'])
        c.set_line_width(7)
        slice_path(c)
        c.stroke()
        for _ in range(9):
            set_color(c, with_alpha(lighten(P['ham'], 0.5), 0.8))
            ellipse(c, rng.uniform(24, w - 24), rng.uniform(yt + 6, h - 14), rng.uniform(3, 6), 1.5)
            c.fill()

    shape(ctx, slice_path, _color(args, 'color', P['ham']), inner=inner, top_light=0.25,
          bottom_dark=0.2)
    return surf


def sausage(args):
    """Sausage: a long, slightly bent link with grill marks and a shine."""
    w, h = args.get('size', (180, 38))
    surf, ctx = new_canvas(w, h)
    base = _color(args, 'color', P['sausage'])
    r = (h - 12) / 2.0
    x0, x1 = 6 + r, w - 6 - r
    cy = h / 2.0 + 1

    def link(c):
        c.move_to(x0, cy - r + 2)
        c.curve_to(w * 0.35, cy - r - 3, w * 0.65, cy - r - 3, x1, cy - r + 2)
        c.arc(x1, cy + 2, r, -math.pi / 2, math.pi / 2)
        c.curve_to(w * 0.65, cy + r - 1, w * 0.35, cy + r - 1, x0, cy + r + 2)
        c.arc(x0, cy + 2, r, math.pi / 2, 1.5 * math.pi)
        c.close_path()

    def inner(c):
        set_color(c, with_alpha(darken(base, 0.45), 0.7))
        c.set_line_width(3.5)
        for i in range(6):
            x = 34 + i * (w - 68) / 5.0
            c.move_to(x - 6, cy + r * 0.7)
            c.line_to(x + 6, cy - r * 0.7)
            c.stroke()
        highlight(c, w * 0.42, cy - r * 0.45, w * 0.3, 3.2, 0.6)

    shape(ctx, link, base, inner=inner, top_light=0.2, bottom_dark=0.3)
    return surf


# ---------------------------------------------------------------- auxiliary ingredients

def cheese(args):
    """Cheese slice: a melting square slice with drips; 'holes' gives the Swiss variant."""
    w, h = args.get('size', (186, 46))
    rng = _rng(args)
    surf, ctx = new_canvas(w, h)
    base = _color(args, 'color', P['cheese'])
    holes = bool(args.get('holes', False))
    top, band = 7.0, 13.0
    drips = [(0.2, 16, 12), (0.46, 24, 11), (0.72, 15, 13)]
    rounded = holes

    def slice_path(c):
        c.move_to(5, top + 2)
        c.line_to(w - 5, top + 2)
        c.line_to(w - 3, top + band + 14)      # right corner hangs down
        c.line_to(w - 18, top + band)
        for fx, depth, half in reversed(drips):
            x = w * fx
            c.line_to(x + half, top + band)
            if rounded:
                c.curve_to(x + half, top + band + depth, x - half, top + band + depth,
                           x - half, top + band)
            else:
                c.line_to(x, top + band + depth)
                c.line_to(x - half, top + band)
        c.line_to(18, top + band)
        c.line_to(3, top + band + 14)          # left corner hangs down
        c.close_path()

    def inner(c):
        highlight(c, w * 0.4, top + 5, w * 0.3, 3, 0.5)
        if holes:
            for fx in (0.12, 0.34, 0.58, 0.83):
                x = w * fx + rng.uniform(-6, 6)
                set_color(c, darken(base, 0.2))
                ellipse(c, x, top + band * 0.55, rng.uniform(5, 7), 3.4)
                c.fill()

    shape(ctx, slice_path, base, inner=inner, top_light=0.25, bottom_dark=0.18)
    return surf


def lettuce(args):
    """Lettuce: a ruffled leaf with wavy hanging edges and pale veins."""
    w, h = args.get('size', (190, 40))
    rng = _rng(args)
    surf, ctx = new_canvas(w, h)

    def leaf(yt, depth, waves, color, phase):
        def path(c):
            c.move_to(5, yt + 4)
            for i in range(1, 13):
                x = 5 + i * (w - 10) / 12.0
                c.line_to(x, yt + 2.5 * math.sin(i * 1.7 + phase))
            x_step = (w - 10) / float(waves)
            x = w - 5
            c.line_to(x, yt + depth * 0.5)
            for i in range(waves):
                nx = x - x_step
                dip = depth * (0.75 + 0.25 * math.sin(i * 2.3 + phase))
                c.curve_to(x - x_step * 0.2, yt + dip + 6, nx + x_step * 0.2, yt + dip + 6,
                           nx, yt + depth * 0.55)
                x = nx
            c.close_path()

        def inner(c):
            set_color(c, with_alpha(lighten(color, 0.45), 0.85))
            c.set_line_width(1.8)
            for i in range(waves):
                x = 5 + (i + 0.5) * (w - 10) / float(waves)
                c.move_to(x, yt + 3)
                c.line_to(x + rng.uniform(-3, 3), yt + depth * 0.8)
                c.stroke()

        shape(ctx, path, color, inner=inner, top_light=0.28, bottom_dark=0.22)

    leaf(9, 20, 7, P['lettuce_dark'], 1.1)
    leaf(6, 24, 8, _color(args, 'color', P['lettuce']), 0.0)
    return surf


def cucumber(args):
    """Cucumber: a row of overlapping slices with dark skin, pale flesh and seeds."""
    w, h = args.get('size', (176, 32))
    rng = _rng(args)
    surf, ctx = new_canvas(w, h)
    count = 5
    rx, ry = 21.0, 11.0
    for i in range(count):
        cx = 6 + rx + i * (w - 12 - 2 * rx) / (count - 1)
        cy = h / 2.0 + rng.uniform(-2.5, 2.5)

        def ring(c, cx=cx, cy=cy):
            ellipse(c, cx, cy, rx, ry)

        def inner(c, cx=cx, cy=cy):
            set_color(c, P['cucumber_flesh'])
            ellipse(c, cx, cy, rx - 4, ry - 3)
            c.fill()
            set_color(c, with_alpha(lighten(P['cucumber_flesh'], 0.6), 0.9))
            ellipse(c, cx, cy, rx - 11, ry - 6.5)
            c.fill()
            for k in range(6):
                a = 2 * math.pi * k / 6 + 0.3
                set_color(c, hexc('#F6FBE6'))
                ellipse(c, cx + (rx - 13) * math.cos(a), cy + (ry - 6.5) * math.sin(a), 1.8, 1.2)
                c.fill()

        shape(ctx, ring, P['cucumber_skin'], inner=inner, top_light=0.15, bottom_dark=0.2)
    return surf


def mushroom(args):
    """Mushroom: slices cut through cap and stem, standing in a row."""
    w, h = args.get('size', (176, 38))
    rng = _rng(args)
    surf, ctx = new_canvas(w, h)
    count = 4
    sw = 44.0
    for i in range(count):
        cx = 6 + sw / 2 + i * (w - 12 - sw) / (count - 1) + rng.uniform(-2, 2)
        base_y = h - 5.0
        top_y = 5.0 + rng.uniform(0, 3)

        def piece(c, cx=cx, base_y=base_y, top_y=top_y):
            cap_y = top_y + 17
            c.move_to(cx - sw / 2, cap_y)
            c.curve_to(cx - sw / 2, top_y - 2, cx + sw / 2, top_y - 2, cx + sw / 2, cap_y)
            c.curve_to(cx + sw / 2 - 4, cap_y + 4, cx + 10, cap_y + 1, cx + 8, cap_y + 3)
            c.curve_to(cx + 9, base_y - 4, cx + 11, base_y, cx, base_y)
            c.curve_to(cx - 11, base_y, cx - 9, base_y - 4, cx - 8, cap_y + 3)
            c.curve_to(cx - 10, cap_y + 1, cx - sw / 2 + 4, cap_y + 4, cx - sw / 2, cap_y)
            c.close_path()

        def inner(c, cx=cx, top_y=top_y):
            set_color(c, darken(P['mushroom'], 0.1))
            c.set_line_width(9)
            c.move_to(cx - sw / 2, top_y + 17)
            c.curve_to(cx - sw / 2, top_y - 2, cx + sw / 2, top_y - 2, cx + sw / 2, top_y + 17)
            c.stroke()
            set_color(c, with_alpha(darken(P['mushroom_flesh'], 0.15), 0.8))
            c.set_line_width(1.4)
            for k in (-5, 0, 5):
                c.move_to(cx + k, top_y + 21)
                c.line_to(cx + k * 0.6, top_y + 29)
                c.stroke()

        shape(ctx, piece, P['mushroom_flesh'], inner=inner, top_light=0.12, bottom_dark=0.2)
    return surf


# ---------------------------------------------------------------- flavour ingredients

def tomato(args):
    """Tomato: overlapping slices, red skin, juicy flesh with seed chambers."""
    w, h = args.get('size', (178, 32))
    rng = _rng(args)
    surf, ctx = new_canvas(w, h)
    count = 3
    rx, ry = 34.0, 11.5
    for i in range(count):
        cx = 6 + rx + i * (w - 12 - 2 * rx) / (count - 1)
        cy = h / 2.0 + (1.5 if i % 2 else -1.5)

        def disc(c, cx=cx, cy=cy):
            ellipse(c, cx, cy, rx, ry)

        def inner(c, cx=cx, cy=cy):
            set_color(c, P['tomato_flesh'])
            ellipse(c, cx, cy, rx - 4.5, ry - 3.5)
            c.fill()
            for k in range(4):
                a = math.pi / 4 + k * math.pi / 2
                px, py = cx + (rx - 17) * math.cos(a), cy + (ry - 7) * math.sin(a)
                set_color(c, hexc('#FBB08E'))
                ellipse(c, px, py, 8, 3.2)
                c.fill()
                set_color(c, hexc('#FFE58A'))
                for s in (-3.5, 0, 3.5):
                    ellipse(c, px + s, py + rng.uniform(-0.6, 0.6), 1.4, 1.0)
                    c.fill()
            set_color(c, with_alpha(P['tomato'], 0.8))
            ellipse(c, cx, cy, 4, 2)
            c.fill()

        shape(ctx, disc, _color(args, 'color', P['tomato']), inner=inner, top_light=0.22,
              bottom_dark=0.2)
    return surf


def onion(args):
    """Onion: rings of purple-edged white onion, overlapping."""
    w, h = args.get('size', (174, 28))
    surf, ctx = new_canvas(w, h)
    count = 3
    rx, ry = 33.0, 10.0
    for i in range(count):
        cx = 6 + rx + i * (w - 12 - 2 * rx) / (count - 1)
        cy = h / 2.0 + (1.2 if i % 2 == 0 else -1.2)
        for scale in (1.0, 0.62):
            orx, ory = rx * scale, ry * scale
            irx, iry = orx - 6, ory - 4.5

            def ring(c, cx=cx, cy=cy, orx=orx, ory=ory, irx=irx, iry=iry):
                c.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
                ellipse(c, cx, cy, orx, ory)
                ellipse(c, cx, cy, irx, iry)

            def inner(c, cx=cx, cy=cy, orx=orx, ory=ory):
                set_color(c, with_alpha(P['onion_skin'], 0.9))
                c.set_line_width(3)
                ellipse(c, cx, cy, orx - 1.5, ory - 1.2)
                c.stroke()

            shape(ctx, ring, P['onion'], line=2.4, inner=inner, top_light=0.2, bottom_dark=0.15)
    return surf


# ---------------------------------------------------------------- composed burger

BURGER_LAYERS = {
    'bun_top': bun_top, 'bun_bottom': bun_bottom, 'beef': beef, 'egg': egg, 'bacon': bacon,
    'ham': ham, 'sausage': sausage, 'cheese': cheese, 'lettuce': lettuce, 'cucumber': cucumber,
    'mushroom': mushroom, 'tomato': tomato, 'onion': onion,
}


def draw_burger(ctx, cx, bottom_y, scale, layers, step=19.0, seed=7):
    """Stacks layer recipes (bottom first) the way a plate does: centres 19 px apart."""
    surfaces = []
    for i, item in enumerate(layers):
        name, extra = (item, {}) if isinstance(item, str) else item
        args = dict(extra)
        args['seed'] = seed + i * 13
        surfaces.append(BURGER_LAYERS[name](args))
    y = bottom_y - surfaces[0].get_height() / 2.0 * scale
    for i, s in enumerate(surfaces):
        if i > 0:
            y -= step * scale
            if i == len(surfaces) - 1 and layers[i] == 'bun_top':
                y -= (s.get_height() / 2.0 - 14) * scale
        paste(ctx, s, cx, y, scale)


def burger_picture(args):
    """A whole burger, for icons, logos and scene signs."""
    w, h = args.get('size', (220, 200))
    surf, ctx = new_canvas(w, h)
    layers = args.get('layers', ['bun_bottom', 'lettuce', 'beef', 'cheese', 'tomato', 'bun_top'])
    scale = float(args.get('scale', w / 200.0))
    draw_burger(ctx, w / 2.0, h - 6, scale, layers, step=float(args.get('step', 22)),
                seed=args['seed'])
    return surf


RECIPES = {
    'bun_top': bun_top, 'bun_bottom': bun_bottom, 'beef': beef, 'egg': egg, 'bacon': bacon,
    'ham': ham, 'sausage': sausage, 'cheese': cheese, 'lettuce': lettuce, 'cucumber': cucumber,
    'mushroom': mushroom, 'tomato': tomato, 'onion': onion, 'burger': burger_picture,
}
