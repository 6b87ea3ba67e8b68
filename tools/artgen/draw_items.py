# Plates and packages (the tray under a burger, 2.88 units wide) and the flags planted on finished
# burgers. A flag's stick runs down its left edge, so it reads right with its pivot at (0, 0.5).
import math
import random

from style import (OUTLINE, PALETTE as P, darken, ellipse, hexc, highlight, lighten,
                   new_canvas, rounded_rect, set_color, shape, star_path, stroke_line, with_alpha)

PLATE_W, PLATE_H = 288, 80
SURFACE_Y, SURFACE_RY = 38.0, 14.0   # the top face of the tray; a bun centred on the plate sits on it


def _body_path(c, bottom=72.0, inset=22.0):
    c.move_to(5, SURFACE_Y)
    c.curve_to(6, SURFACE_Y + 20, inset, bottom, inset + 18, bottom)
    c.line_to(PLATE_W - inset - 18, bottom)
    c.curve_to(PLATE_W - inset, bottom, PLATE_W - 6, SURFACE_Y + 20, PLATE_W - 5, SURFACE_Y)
    c.close_path()


def _surface_path(c, shrink=0.0):
    ellipse(c, PLATE_W / 2.0, SURFACE_Y, PLATE_W / 2.0 - 5 - shrink, SURFACE_RY - shrink * 0.2)


def plate(args):
    """Plain ceramic plate (288 x 80), the plate's own picture."""
    surf, ctx = new_canvas(PLATE_W, PLATE_H)
    base = hexc(args.get('color', '#F4F1EA'))
    rim = hexc(args.get('rim', '#7CC3E8'))

    def body_inner(c):
        stroke_line(c, [(10, 56), (PLATE_W - 10, 56)], 5, with_alpha(rim, 0.8))

    shape(ctx, lambda c: _body_path(c, 70, 40), base, inner=body_inner, top_light=0.1, bottom_dark=0.3)

    def top_inner(c):
        set_color(c, darken(base, 0.08))
        _surface_path(c, 26)
        c.fill()
        set_color(c, with_alpha(rim, 0.9))
        c.set_line_width(3)
        _surface_path(c, 12)
        c.stroke()
        highlight(c, PLATE_W * 0.3, SURFACE_Y - 5, 50, 4, 0.6)

    shape(ctx, _surface_path, base, inner=top_inner, shade=False)
    return surf


def package(args):
    """A package under the burger (288 x 80); kind: paper, checkered, giftbox or goldfoil."""
    kind = args.get('kind', 'paper')
    rng = random.Random(args['seed'])
    surf, ctx = new_canvas(PLATE_W, PLATE_H)
    if kind == 'paper':
        paper = P['paper']

        def doily(c):
            n = 36
            pts = []
            for i in range(n * 2):
                a = math.pi * i / n
                r = 1.0 if i % 2 == 0 else 0.93
                pts.append((PLATE_W / 2.0 + (PLATE_W / 2.0 - 5) * r * math.cos(a),
                            SURFACE_Y + 6 + (SURFACE_RY + 22) * r * math.sin(a) * 0.7))
            c.move_to(*pts[0])
            for p in pts[1:]:
                c.line_to(*p)
            c.close_path()

        def doily_inner(c):
            for i in range(18):
                a = math.pi * (i + 0.5) / 18
                ellipse(c, PLATE_W / 2.0 + 128 * math.cos(a), SURFACE_Y + 6 + 24 * math.sin(a), 3, 2)
                set_color(c, hexc('#E9DCC6'))
                c.fill()
        shape(ctx, doily, paper, inner=doily_inner, top_light=0.0, bottom_dark=0.22)

        def top_inner(c):
            set_color(c, hexc('#F3EAD9'))
            _surface_path(c, 20)
            c.fill()
        shape(ctx, _surface_path, paper, inner=top_inner, shade=False)
    elif kind == 'checkered':
        basket = hexc('#C98A4B')

        def basket_inner(c):
            for row in range(4):
                y = SURFACE_Y + 6 + row * 8
                for k in range(20):
                    x = 8 + k * 14 + (7 if row % 2 else 0)
                    rounded_rect(c, x, y, 12, 6, 3)
                    set_color(c, lighten(basket, 0.25) if (k + row) % 2 else darken(basket, 0.12))
                    c.fill()
        shape(ctx, lambda c: _body_path(c, 74, 20), basket, inner=basket_inner, top_light=0.1,
              bottom_dark=0.3)

        def check_inner(c):
            set_color(c, hexc('#FFFFFF'))
            c.paint()
            set_color(c, P['red'])
            for i in range(-2, 22):
                for j in range(0, 4):
                    if (i + j) % 2 == 0:
                        x = i * 16 - j * 8
                        y = SURFACE_Y - SURFACE_RY + j * 8
                        c.move_to(x, y)
                        c.line_to(x + 16, y)
                        c.line_to(x + 12, y + 8)
                        c.line_to(x - 4, y + 8)
                        c.close_path()
                        c.fill()
        shape(ctx, _surface_path, P['paper'], inner=check_inner, shade=False)
        # paper corners peeking over the basket rim
        for x, d in ((20, -1), (PLATE_W - 20, 1)):
            def corner(c, x=x, d=d):
                c.move_to(x - 14 * d, SURFACE_Y - 4)
                c.line_to(x + 10 * d, SURFACE_Y - 18)
                c.line_to(x + 12 * d, SURFACE_Y + 6)
                c.close_path()
            shape(ctx, corner, P['red'], line=2.4, shade=False)
    elif kind == 'giftbox':
        box = P['purple']

        def box_path(c):
            rounded_rect(c, 8, SURFACE_Y, PLATE_W - 16, 36, 6)

        def box_inner(c):
            set_color(c, P['yellow'])
            c.rectangle(PLATE_W / 2.0 - 13, 0, 26, PLATE_H)
            c.fill()
            for k in range(9):
                ellipse(c, 30 + k * 28 + (0 if k < 4 else 28), SURFACE_Y + 24, 3.2, 3.2)
                set_color(c, with_alpha(lighten(box, 0.55), 0.9))
                c.fill()
        shape(ctx, box_path, box, inner=box_inner, top_light=0.2, bottom_dark=0.3)

        def lid_inner(c):
            set_color(c, darken(lighten(box, 0.5), 0.05))
            _surface_path(c, 18)
            c.fill()
        shape(ctx, _surface_path, lighten(box, 0.35), inner=lid_inner, shade=False)
        # bow on the front
        bx, by = PLATE_W / 2.0, SURFACE_Y + 14
        for d in (-1, 1):
            def loop(c, d=d):
                c.move_to(bx, by)
                c.curve_to(bx + 30 * d, by - 16, bx + 34 * d, by + 14, bx, by + 2)
                c.close_path()
            shape(ctx, loop, P['yellow'], line=2.4, top_light=0.3, bottom_dark=0.2)
        shape(ctx, lambda c: ellipse(c, bx, by + 1, 7, 6), darken(P['yellow'], 0.1), line=2.4)
    else:  # goldfoil
        gold = P['gold']

        def foil(c):
            n = 24
            c.move_to(5, SURFACE_Y)
            for i in range(1, n):
                x = 5 + i * (PLATE_W - 10) / n
                c.line_to(x, SURFACE_Y + 28 + (4 if i % 2 else -2) + rng.uniform(-1, 1))
            c.line_to(PLATE_W - 5, SURFACE_Y)
            c.close_path()

        def foil_inner(c):
            for i in range(10):
                x = 20 + i * 27 + rng.uniform(-4, 4)
                stroke_line(c, [(x, SURFACE_Y), (x + rng.uniform(-8, 8), SURFACE_Y + 30)], 3,
                            with_alpha(lighten(gold, 0.7), 0.7))
                stroke_line(c, [(x + 8, SURFACE_Y + 4), (x + 10, SURFACE_Y + 28)], 2,
                            with_alpha(P['gold_dark'], 0.6))
        shape(ctx, foil, gold, inner=foil_inner, top_light=0.3, bottom_dark=0.3)

        def top_inner(c):
            set_color(c, lighten(gold, 0.25))
            _surface_path(c, 18)
            c.fill()
            highlight(c, PLATE_W * 0.35, SURFACE_Y - 4, 60, 4, 0.8)
        shape(ctx, _surface_path, gold, inner=top_inner, shade=False)
    return surf


FLAG_W, FLAG_H = 72, 96


def flag(args):
    """A burger flag (72 x 96): stick down the left edge, emblem in the upper half; kind:
    plain, toothpick, star, chef or crown."""
    kind = args.get('kind', 'plain')
    cloth = hexc(args.get('color', '#E8513F'))
    surf, ctx = new_canvas(FLAG_W, FLAG_H)
    sx = 9.0

    def stick(c):
        c.move_to(sx - 2.6, 4)
        c.line_to(sx + 2.6, 4)
        c.line_to(sx + 2.6, FLAG_H - 14)
        c.line_to(sx, FLAG_H - 3)
        c.line_to(sx - 2.6, FLAG_H - 14)
        c.close_path()
    shape(ctx, stick, hexc('#E7C08A'), line=2.0, shade=False)
    top, bottom = 6.0, 46.0
    if kind == 'toothpick':
        # a curly cellophane frill on top of the pick
        for i, col in enumerate(('#E8513F', '#FFD23F', '#67BE45')):
            def frill(c, i=i):
                cx, cy = sx, 10 + i * 9
                pts = []
                for k in range(16):
                    a = 2 * math.pi * k / 16
                    r = 1.0 if k % 2 == 0 else 0.55
                    pts.append((cx + 8.5 * r * math.cos(a), cy + 6.5 * r * math.sin(a)))
                c.move_to(*pts[0])
                for p in pts[1:]:
                    c.line_to(*p)
                c.close_path()
            shape(ctx, frill, hexc(col), line=1.6, top_light=0.3, bottom_dark=0.2)
        return surf
    def cloth_path(c):
        c.move_to(sx + 2, top)
        c.curve_to(sx + 26, top - 4, sx + 44, top + 6, FLAG_W - 4, top + 2)
        c.line_to(FLAG_W - 4, bottom - 4)
        c.curve_to(sx + 44, bottom + 2, sx + 26, bottom - 8, sx + 2, bottom)
        c.close_path()

    def emblem(c):
        cx, cy = sx + 33, (top + bottom) / 2.0
        if kind == 'star':
            star_path(c, cx, cy, 14, 6)
            set_color(c, P['yellow'])
            c.fill_preserve()
            c.set_line_width(2)
            set_color(c, OUTLINE)
            c.stroke()
        elif kind == 'chef':
            # chef hat: puffy top and a band
            for dx, dy, r in ((-8, -2, 7), (0, -6, 8), (8, -2, 7)):
                ellipse(c, cx + dx, cy + dy, r, r)
            c.rectangle(cx - 10, cy - 2, 20, 12)
            set_color(c, WHITE_HAT)
            c.fill()
            stroke_line(c, [(cx - 10, cy + 10), (cx + 10, cy + 10)], 2, OUTLINE)
            stroke_line(c, [(cx - 10, cy + 5), (cx + 10, cy + 5)], 1.5, with_alpha(OUTLINE, 0.5))
        elif kind == 'crown':
            c.move_to(cx - 14, cy + 9)
            c.line_to(cx - 15, cy - 7)
            c.line_to(cx - 7, cy + 1)
            c.line_to(cx, cy - 11)
            c.line_to(cx + 7, cy + 1)
            c.line_to(cx + 15, cy - 7)
            c.line_to(cx + 14, cy + 9)
            c.close_path()
            set_color(c, P['gold'])
            c.fill_preserve()
            c.set_line_width(2)
            set_color(c, OUTLINE)
            c.stroke()
            for dx in (-7, 0, 7):
                ellipse(c, cx + dx, cy + 4, 1.8, 1.8)
                set_color(c, P['red'])
                c.fill()
        else:
            ellipse(c, cx, cy, 6, 6)
            set_color(c, with_alpha(WHITE_HAT, 0.9))
            c.fill()
        highlight(c, sx + 20, top + 8, 14, 4, 0.35)

    shape(ctx, cloth_path, cloth, inner=emblem, top_light=0.2, bottom_dark=0.2)
    return surf


WHITE_HAT = hexc('#FFFFFF')

RECIPES = {'plate': plate, 'package': package, 'flag': flag}
