# The kitchen backdrop (wall, top floor with awning, menu display, cupboard, curtain, doors, status,
# Crazy and score boards, blackboard, Crazy mask) and the scene pictures of the target board.
import math
import random

import cairo

from style import (LINE, LINE_UI, OUTLINE, PALETTE as P, darken, ellipse, hexc, highlight,
                   lighten, mix, new_canvas, paste, rounded_rect, set_color, shade_inside, shape,
                   star_path, stroke_line, with_alpha)
import draw_burger


def _wood_grain(c, x, y, w, h, color, rng, lines=6):
    for i in range(lines):
        yy = y + (i + 0.5) * h / lines + rng.uniform(-2, 2)
        pts = [(x + t, yy + 2.0 * math.sin(t * 0.02 + i)) for t in range(0, int(w) + 1, 20)]
        stroke_line(c, pts, 1.5, with_alpha(darken(color, 0.3), 0.35))


def kitchen_wall(args):
    """The wall behind the conveyors (1080 x 1920): soft wallpaper above, tiles below."""
    w, h = args.get('size', (1080, 1920))
    wall = hexc(args.get('color', '#FCE8C6'))
    tile = hexc(args.get('tile', '#F7DDB2'))
    surf, ctx = new_canvas(w, h)
    set_color(ctx, wall)
    ctx.paint()
    for x in range(0, w, 90):
        set_color(ctx, with_alpha(lighten(wall, 0.5), 0.5))
        ctx.rectangle(x, 0, 45, h * 0.42)
        ctx.fill()
    for y in range(0, h, 120):
        for x in range(0, w, 90):
            ellipse(ctx, x + 22, y + 60 + (30 if (x // 90) % 2 else 0), 5, 5)
            set_color(ctx, with_alpha(hexc('#F2C98F'), 0.45))
            ctx.fill()
    top = int(h * 0.42)
    set_color(ctx, tile)
    ctx.rectangle(0, top, w, h - top)
    ctx.fill()
    for y in range(top, h, 90):
        stroke_line(ctx, [(0, y), (w, y)], 3, with_alpha(darken(tile, 0.12), 0.8))
        off = 45 if ((y - top) // 90) % 2 else 0
        for x in range(-off, w, 90):
            stroke_line(ctx, [(x, y), (x, y + 90)], 3, with_alpha(darken(tile, 0.12), 0.8))
            highlight(ctx, x + 30, y + 24, 18, 6, 0.35)
    set_color(ctx, hexc('#E9A65C'))
    ctx.rectangle(0, top - 14, w, 18)
    ctx.fill()
    stroke_line(ctx, [(0, top - 14), (w, top - 14)], LINE, OUTLINE)
    stroke_line(ctx, [(0, top + 4), (w, top + 4)], LINE, OUTLINE)
    return surf


def top_floor(args):
    """Top of the kitchen (1080 x 420): a beam with a scalloped striped awning and two lamps."""
    w, h = args.get('size', (1080, 420))
    a = hexc(args.get('color', '#E8513F'))
    b = hexc(args.get('color2', '#FFF4DC'))
    rng = random.Random(args['seed'])
    surf, ctx = new_canvas(w, h)
    for x, ln in ((230, 250), (850, 250)):
        stroke_line(ctx, [(x, 120), (x, ln)], 4, OUTLINE)

        def shade_lamp(c, x=x, ln=ln):
            c.move_to(x - 16, ln)
            c.line_to(x + 16, ln)
            c.line_to(x + 52, ln + 56)
            c.line_to(x - 52, ln + 56)
            c.close_path()
        g = cairo.RadialGradient(x, ln + 80, 10, x, ln + 80, 150)
        g.add_color_stop_rgba(0, 1, 0.95, 0.6, 0.55)
        g.add_color_stop_rgba(1, 1, 0.95, 0.6, 0)
        ctx.set_source(g)
        ctx.arc(x, ln + 80, 150, 0, 2 * math.pi)
        ctx.fill()
        shape(ctx, shade_lamp, P['green'], top_light=0.35, bottom_dark=0.25)
        shape(ctx, lambda c, x=x, ln=ln: ellipse(c, x, ln + 60, 16, 10), hexc('#FFF3B0'),
              shade=False)
    stripe = 90
    depth = 150

    def awning(c):
        c.move_to(-4, 0)
        c.line_to(w + 4, 0)
        c.line_to(w + 4, depth)
        for x in range(w, -stripe, -stripe):
            c.curve_to(x - stripe * 0.1, depth + 36, x - stripe * 0.9, depth + 36, x - stripe, depth)
        c.close_path()

    def stripes(c):
        for i, x in enumerate(range(0, w, stripe)):
            set_color(c, a if i % 2 == 0 else b)
            c.rectangle(x, 0, stripe, depth + 40)
            c.fill()
        g = cairo.LinearGradient(0, 0, 0, depth + 40)
        g.add_color_stop_rgba(0, 0, 0, 0, 0.0)
        g.add_color_stop_rgba(0.8, 0, 0, 0, 0.06)
        g.add_color_stop_rgba(1, 0, 0, 0, 0.22)
        c.set_source(g)
        c.paint()
    shape(ctx, awning, a, inner=stripes, shade=False)
    wood = P['wood']

    def beam(c):
        c.rectangle(-4, 0, w + 8, 46)
    shape(ctx, beam, wood, top_light=0.3, bottom_dark=0.3,
          inner=lambda c: _wood_grain(c, 0, 0, w, 46, wood, rng, 3))
    return surf


def display_board(args):
    """The hanging menu display (640 x 260): a chalk board with burger doodles."""
    w, h = args.get('size', (640, 260))
    rng = random.Random(args['seed'])
    surf, ctx = new_canvas(w, h)
    for x in (110, w - 110):
        stroke_line(ctx, [(x, 0), (x, 40)], 4, OUTLINE)
    wood = P['wood']
    shape(ctx, lambda c: rounded_rect(c, 6, 30, w - 12, h - 40, 22), wood, top_light=0.3,
          bottom_dark=0.3, inner=lambda c: _wood_grain(c, 0, 30, w, h - 40, wood, rng, 8))
    shape(ctx, lambda c: rounded_rect(c, 28, 52, w - 56, h - 84, 12), P['chalk'], top_light=0.08,
          bottom_dark=0.2)
    burger = draw_burger.burger_picture({'seed': 3, 'size': (200, 170)})
    for i, x in enumerate((150, w / 2.0, w - 150)):
        paste(ctx, burger, x, h / 2.0 + 8, 0.62 + 0.08 * (i == 1))
        for k in range(3):
            ellipse(ctx, x - 20 + k * 20, h - 52, 4, 4)
            set_color(ctx, with_alpha(hexc('#FFFFFF'), 0.75))
            ctx.fill()
    return surf


def cupboard(args):
    """The cupboard under the desk conveyor (1080 x 460): wooden doors and a top edge."""
    w, h = args.get('size', (1080, 460))
    wood = hexc(args.get('color', '#D9824A'))
    rng = random.Random(args['seed'])
    surf, ctx = new_canvas(w, h)
    shape(ctx, lambda c: c.rectangle(-4, 20, w + 8, h), wood, top_light=0.15, bottom_dark=0.3,
          inner=lambda c: _wood_grain(c, 0, 20, w, h, wood, rng, 12))
    doors = 4
    dw = (w - 60) / doors
    for i in range(doors):
        x = 30 + i * dw
        shape(ctx, lambda c, x=x: rounded_rect(c, x + 8, 70, dw - 16, h - 100, 14),
              lighten(wood, 0.12), top_light=0.25, bottom_dark=0.2)
        shape(ctx, lambda c, x=x: rounded_rect(c, x + 30, 100, dw - 60, h - 160, 10),
              darken(wood, 0.06), shade=False)
        hx = x + (dw - 26 if i % 2 == 0 else 26)
        shape(ctx, lambda c, hx=hx: ellipse(c, hx, 70 + (h - 100) / 2.0, 9, 9), P['gold'],
              top_light=0.5)
    shape(ctx, lambda c: c.rectangle(-4, 0, w + 8, 36), lighten(wood, 0.25), top_light=0.4,
          bottom_dark=0.2)
    return surf


def curtain(args):
    """The shop curtain that closes over the cupboard (1080 x 560), folds in two colours."""
    w, h = args.get('size', (1080, 560))
    a = hexc(args.get('color', '#E8513F'))
    b = hexc(args.get('color2', '#FFF4DC'))
    surf, ctx = new_canvas(w, h)
    fold = 72

    def cloth(c):
        c.move_to(-4, 0)
        c.line_to(w + 4, 0)
        c.line_to(w + 4, h - 30)
        for x in range(w, -fold, -fold):
            c.curve_to(x - fold * 0.25, h - 4, x - fold * 0.75, h - 4, x - fold, h - 30)
        c.close_path()

    def folds(c):
        for i, x in enumerate(range(0, w, fold)):
            set_color(c, a if i % 2 == 0 else b)
            c.rectangle(x, 0, fold, h)
            c.fill()
            g = cairo.LinearGradient(x, 0, x + fold, 0)
            g.add_color_stop_rgba(0, 0, 0, 0, 0.18)
            g.add_color_stop_rgba(0.4, 1, 1, 1, 0.15)
            g.add_color_stop_rgba(1, 0, 0, 0, 0.2)
            c.set_source(g)
            c.rectangle(x, 0, fold, h)
            c.fill()
    shape(ctx, cloth, a, inner=folds, shade=False)
    shape(ctx, lambda c: rounded_rect(c, -4, 0, w + 8, 34, 8), P['gold'], top_light=0.45,
          bottom_dark=0.25)
    return surf


def door(args):
    """One half of the kitchen's swing doors (540 x 1920); side 'left' or 'right'."""
    w, h = args.get('size', (540, 1920))
    col = hexc(args.get('color', '#E9803F'))
    rng = random.Random(args['seed'])
    surf, ctx = new_canvas(w, h)
    if args.get('side', 'left') == 'right':
        ctx.translate(w, 0)
        ctx.scale(-1, 1)
    shape(ctx, lambda c: c.rectangle(-4, -4, w + 2, h + 8), col, line=LINE_UI * 1.4,
          top_light=0.15, bottom_dark=0.25, inner=lambda c: _wood_grain(c, 0, 0, w, h, col, rng, 40))
    for y0, y1 in ((120, 760), (900, 1500)):
        shape(ctx, lambda c, y0=y0, y1=y1: rounded_rect(c, 60, y0, w - 110, y1 - y0, 30),
              lighten(col, 0.12), line=LINE_UI, top_light=0.2, bottom_dark=0.2)
    cx, cy = w / 2.0 + 10, 440

    def window(c):
        ellipse(c, cx, cy, 150, 150)

    def glass(c):
        g = cairo.LinearGradient(cx - 150, cy - 150, cx + 150, cy + 150)
        g.add_color_stop_rgba(0, 0.75, 0.9, 1, 1)
        g.add_color_stop_rgba(1, 0.45, 0.7, 0.9, 1)
        c.set_source(g)
        c.paint()
        stroke_line(c, [(cx - 90, cy + 40), (cx + 30, cy - 90)], 18, with_alpha(hexc('#FFFFFF'), 0.6))
        stroke_line(c, [(cx - 50, cy + 80), (cx + 70, cy - 50)], 8, with_alpha(hexc('#FFFFFF'), 0.5))
    shape(ctx, lambda c: ellipse(c, cx, cy, 175, 175), hexc('#B7C3CE'), line=LINE_UI, top_light=0.4)
    shape(ctx, window, hexc('#9FD3F2'), line=LINE_UI, inner=glass, shade=False)
    shape(ctx, lambda c: rounded_rect(c, 40, 1640, w - 70, 200, 20), hexc('#B7C3CE'), line=LINE_UI,
          top_light=0.45, bottom_dark=0.25)
    shape(ctx, lambda c: rounded_rect(c, w - 60, 980, 30, 260, 15), P['gold'], line=LINE_UI,
          top_light=0.5)
    return surf


def board(args):
    """A board: kind 'status' (hanging wooden sign), 'crazy' (frame of the Crazy meter), 'score'
    (dark board with a gold rim), or 'blackboard' (chalk board in a wooden frame)."""
    kind = args.get('kind', 'status')
    sizes = {'status': (420, 180), 'crazy': (520, 150), 'score': (400, 150), 'blackboard': (380, 230)}
    w, h = args.get('size', sizes[kind])
    rng = random.Random(args['seed'])
    surf, ctx = new_canvas(w, h)
    if kind == 'status':
        for x in (80, w - 80):
            stroke_line(ctx, [(x, 0), (x, 50)], 4, OUTLINE)
            shape(ctx, lambda c, x=x: ellipse(c, x, 52, 8, 8), P['gold'], top_light=0.5)
        wood = P['wood']
        shape(ctx, lambda c: rounded_rect(c, 6, 46, w - 12, h - 54, 26), wood, top_light=0.3,
              bottom_dark=0.3, inner=lambda c: _wood_grain(c, 0, 46, w, h - 54, wood, rng, 5))
        shape(ctx, lambda c: rounded_rect(c, 24, 62, w - 48, h - 88, 16), P['cream'],
              top_light=0.2, bottom_dark=0.15)
    elif kind == 'crazy':
        shape(ctx, lambda c: rounded_rect(c, 4, 4, w - 8, h - 14, 36), P['purple'], top_light=0.35,
              bottom_dark=0.3)
        shape(ctx, lambda c: rounded_rect(c, 22, 22, w - 44, h - 50, 24), darken(P['purple'], 0.35),
              top_light=0.0, bottom_dark=0.1)
        for x in (30, w - 30):
            shape(ctx, lambda c, x=x: star_path(c, x, 22, 16, 7), P['yellow'], line=2.5)
    elif kind == 'score':
        shape(ctx, lambda c: rounded_rect(c, 4, 4, w - 8, h - 12, 30), P['gold'], top_light=0.45,
              bottom_dark=0.3)
        shape(ctx, lambda c: rounded_rect(c, 18, 18, w - 36, h - 40, 20), hexc('#4A2C1A'),
              top_light=0.1, bottom_dark=0.2)
        shape(ctx, lambda c: star_path(c, 48, h / 2.0 - 4, 22, 10), P['yellow'], line=2.5)
    else:
        wood = P['wood']
        shape(ctx, lambda c: rounded_rect(c, 4, 4, w - 8, h - 8, 20), wood, top_light=0.3,
              bottom_dark=0.3, inner=lambda c: _wood_grain(c, 0, 0, w, h, wood, rng, 6))
        shape(ctx, lambda c: rounded_rect(c, 22, 22, w - 44, h - 44, 10), P['chalk'],
              top_light=0.06, bottom_dark=0.2,
              inner=lambda c: [stroke_line(c, [(40 + rng.uniform(0, w - 120), 40 + rng.uniform(0, h - 90)),
                                                (60 + rng.uniform(0, w - 120), 50 + rng.uniform(0, h - 90))],
                                           3, with_alpha(hexc('#FFFFFF'), 0.12)) for _ in range(6)])
    return surf


def slider(args):
    """Track or fill of a meter (kind 'track' or 'fill'), drawn to be stretched sideways."""
    w, h = args.get('size', (400, 40))
    kind = args.get('kind', 'track')
    surf, ctx = new_canvas(w, h)
    if kind == 'track':
        shape(ctx, lambda c: rounded_rect(c, 3, 3, w - 6, h - 6, (h - 6) / 2.0), hexc('#3B2A4A'),
              top_light=0.0, bottom_dark=0.0,
              inner=lambda c: shade_inside(c, 0.0, 0.0) or _inner_shadow(c, w, h))
    else:
        a = hexc(args.get('color', '#FF7A3D'))
        b = hexc(args.get('color2', '#FFD23F'))

        def fill(c):
            rounded_rect(c, 3, 3, w - 6, h - 6, (h - 6) / 2.0)

        def inner(c):
            g = cairo.LinearGradient(0, 0, w, 0)
            g.add_color_stop_rgba(0, *a)
            g.add_color_stop_rgba(1, *b)
            c.set_source(g)
            c.paint()
            highlight(c, w / 2.0, h * 0.3, w * 0.45, h * 0.15, 0.6)
        shape(ctx, fill, a, inner=inner, top_light=0.2, bottom_dark=0.25)
    return surf


def _inner_shadow(c, w, h):
    g = cairo.LinearGradient(0, 0, 0, h)
    g.add_color_stop_rgba(0, 0, 0, 0, 0.45)
    g.add_color_stop_rgba(0.5, 0, 0, 0, 0.0)
    c.set_source(g)
    c.paint()


def crazy_mask(args):
    """Glow over the whole kitchen in the Crazy phase (270 x 480, drawn stretched)."""
    w, h = args.get('size', (270, 480))
    surf, ctx = new_canvas(w, h)
    ctx.save()
    ctx.scale(1.0, h / float(w))
    g = cairo.RadialGradient(w / 2.0, w / 2.0, w * 0.3, w / 2.0, w / 2.0, w * 0.75)
    g.add_color_stop_rgba(0, 1, 0.5, 0.7, 0.0)
    g.add_color_stop_rgba(0.6, 1, 0.45, 0.3, 0.25)
    g.add_color_stop_rgba(1, 1, 0.3, 0.5, 0.6)
    ctx.set_source(g)
    ctx.paint()
    ctx.restore()
    return surf


# ---------------------------------------------------------------- scene pictures

TIMES = {
    'morning': ('#9ED8F5', '#FFE3B8', '#FFD86B'),
    'noon': ('#5DB8EE', '#BDE7FA', '#FFE46B'),
    'sunset': ('#8C6CC8', '#FFA36B', '#FF7A3D'),
    'night': ('#1F2D5C', '#4C4E8C', '#FFF2C2'),
}


def scene_picture(args):
    """The picture of a scene on the target board (480 x 300): the burger shop at a time of day."""
    w, h = args.get('size', (480, 300))
    index = int(args.get('index', 1))
    time = args.get('time', ['morning', 'noon', 'sunset', 'night'][min(3, (index - 1) // 2)])
    sky_top, sky_low, sun = (hexc(c) for c in TIMES[time])
    shop_colors = ['#E8513F', '#45A6E0', '#67BE45', '#9A6CD4', '#FF9C33', '#F78FB3', '#2FB5A5', '#F6C33B']
    shop = hexc(args.get('color', shop_colors[(index - 1) % len(shop_colors)]))
    rng = random.Random(args['seed'])
    surf, ctx = new_canvas(w, h)

    def frame(c):
        rounded_rect(c, 4, 4, w - 8, h - 8, 28)

    def inner(c):
        g = cairo.LinearGradient(0, 0, 0, h * 0.75)
        g.add_color_stop_rgba(0, *sky_top)
        g.add_color_stop_rgba(1, *sky_low)
        c.set_source(g)
        c.paint()
        if time == 'night':
            for _ in range(30):
                ellipse(c, rng.uniform(10, w - 10), rng.uniform(10, h * 0.5), 1.6, 1.6)
                set_color(c, hexc('#FFFFFF', 0.9))
                c.fill()
            shape(c, lambda q: ellipse(q, w * 0.82, h * 0.2, 24, 24), sun, line=3, shade=False)
            shape(c, lambda q: ellipse(q, w * 0.82 + 10, h * 0.2 - 6, 20, 20), sky_top, line=0,
                  shade=False)
        else:
            sy = h * (0.55 if time == 'sunset' else 0.22)
            g2 = cairo.RadialGradient(w * 0.8, sy, 10, w * 0.8, sy, 90)
            g2.add_color_stop_rgba(0, sun[0], sun[1], sun[2], 0.6)
            g2.add_color_stop_rgba(1, sun[0], sun[1], sun[2], 0)
            c.set_source(g2)
            c.paint()
            shape(c, lambda q: ellipse(q, w * 0.8, sy, 28, 28), sun, line=3, shade=False)
        # hills and ground
        hill = mix(hexc('#67BE45'), sky_top, 0.35 if time == 'night' else 0.1)
        for k, (hx, hr) in enumerate(((w * 0.15, 140), (w * 0.7, 180))):
            shape(c, lambda q, hx=hx, hr=hr: ellipse(q, hx, h * 0.78, hr, 70), darken(hill, 0.1 * k),
                  line=3, shade=False)
        set_color(c, mix(hexc('#E7C9A0'), sky_top, 0.3 if time == 'night' else 0.0))
        c.rectangle(0, h * 0.78, w, h)
        c.fill()
        stroke_line(c, [(0, h * 0.78), (w, h * 0.78)], 3, OUTLINE)
        # the shop
        sx, sw, sy0 = w * 0.24, w * 0.46, h * 0.36
        shape(c, lambda q: q.rectangle(sx, sy0, sw, h * 0.78 - sy0), P['cream'], line=3,
              top_light=0.1, bottom_dark=0.15)
        win = hexc('#FFE9A8') if time == 'night' else hexc('#BFE6F7')
        shape(c, lambda q: rounded_rect(q, sx + 16, sy0 + 40, sw * 0.5, h * 0.78 - sy0 - 52, 8), win,
              line=3, shade=False)
        shape(c, lambda q: rounded_rect(q, sx + sw * 0.62, sy0 + 48, sw * 0.3, h * 0.78 - sy0 - 48, 6),
              darken(shop, 0.2), line=3, top_light=0.2)

        def awn(q):
            q.move_to(sx - 10, sy0 + 4)
            q.line_to(sx + sw + 10, sy0 + 4)
            q.line_to(sx + sw + 10, sy0 + 26)
            for i in range(6, 0, -1):
                x = sx - 10 + i * (sw + 20) / 6.0
                q.curve_to(x - 4, sy0 + 38, x - (sw + 20) / 6.0 + 4, sy0 + 38,
                           x - (sw + 20) / 6.0, sy0 + 26)
            q.close_path()

        def awn_inner(q):
            for i in range(7):
                set_color(q, shop if i % 2 == 0 else P['cream'])
                q.rectangle(sx - 10 + i * (sw + 20) / 6.0, sy0, (sw + 20) / 6.0, 40)
                q.fill()
        shape(c, awn, shop, line=3, inner=awn_inner, shade=False)
        burger = draw_burger.burger_picture({'seed': index, 'size': (200, 170)})
        paste(c, burger, sx + sw / 2.0, sy0 - 34, 0.42)
        for _ in range(3 + index % 3):
            tx = rng.choice([rng.uniform(20, sx - 30), rng.uniform(sx + sw + 30, w - 20)])
            shape(c, lambda q, tx=tx: q.rectangle(tx - 5, h * 0.62, 10, h * 0.16), P['wood_dark'],
                  line=2.5, shade=False)
            shape(c, lambda q, tx=tx: ellipse(q, tx, h * 0.58, 26, 30), darken(hill, 0.2), line=3,
                  top_light=0.25)
        if time == 'night':
            set_color(c, hexc('#1F2D5C', 0.25))
            c.paint()
    shape(ctx, frame, sky_top, line=LINE_UI, inner=inner, shade=False)
    return surf


RECIPES = {
    'kitchen_wall': kitchen_wall, 'top_floor': top_floor, 'display_board': display_board,
    'cupboard': cupboard, 'curtain': curtain, 'door': door, 'board': board, 'slider': slider,
    'crazy_mask': crazy_mask, 'scene_picture': scene_picture,
}
