# Kitchen effects: the exhaust hood and pipe, particle pictures (stars, sparkles, confetti, glow,
# smoke, emoji faces), the score and Crazy banners and auras, and the miss mark of a spoiled burger.
import math
import random

import cairo

from style import (LINE, LINE_SMALL, OUTLINE, PALETTE as P, darken, ellipse, hexc, highlight,
                   lighten, new_canvas, rounded_rect, rounded_star_points, set_color, shape,
                   smooth_closed, stroke_line, with_alpha)


def exhaust(args):
    """Exhaust hood (240 x 120, 1.2 units high): a pipe from the top edge widening to a mouth."""
    w, h = args.get('size', (240, 120))
    metal = hexc(args.get('color', '#B7C3CE'))
    surf, ctx = new_canvas(w, h)
    cx = w / 2.0

    def pipe(c):
        c.rectangle(cx - 26, -4, 52, 50)
    shape(ctx, pipe, darken(metal, 0.1), top_light=0.0, bottom_dark=0.2,
          inner=lambda c: _pipe_rings(c, cx, metal))

    def hood(c):
        c.move_to(cx - 30, 40)
        c.line_to(cx + 30, 40)
        c.curve_to(cx + 60, 52, w - 10, 72, w - 6, 96)
        c.line_to(6, 96)
        c.curve_to(10, 72, cx - 60, 52, cx - 30, 40)
        c.close_path()

    def hood_inner(c):
        highlight(c, cx - 40, 62, 40, 7, 0.5, -0.35)
        for x in (cx - 50, cx, cx + 50):
            ellipse(c, x, 84, 3.5, 3.5)
            set_color(c, P['orange'])
            c.fill_preserve()
            c.set_line_width(1.4)
            set_color(c, OUTLINE)
            c.stroke()
    shape(ctx, hood, metal, inner=hood_inner, top_light=0.35, bottom_dark=0.25)

    def mouth(c):
        rounded_rect(c, 4, 92, w - 8, 22, 10)

    def mouth_inner(c):
        set_color(c, hexc('#2E2A33'))
        ellipse(c, cx, 104, w / 2.0 - 18, 7)
        c.fill()
    shape(ctx, mouth, P['orange'], inner=mouth_inner, top_light=0.35, bottom_dark=0.3)
    return surf


def _pipe_rings(c, cx, metal):
    for y in (10, 30):
        rounded_rect(c, cx - 30, y, 60, 8, 3)
        set_color(c, darken(metal, 0.25))
        c.fill_preserve()
        c.set_line_width(2)
        set_color(c, OUTLINE)
        c.stroke()


def exhaust_pipe(args):
    """Straight pipe piece above the hood (60 x 100), seamless top to bottom."""
    w, h = args.get('size', (60, 100))
    metal = hexc(args.get('color', '#A9B6C2'))
    surf, ctx = new_canvas(w, h)
    set_color(ctx, metal)
    ctx.rectangle(4, 0, w - 8, h)
    ctx.fill()
    g = cairo.LinearGradient(4, 0, w - 4, 0)
    g.add_color_stop_rgba(0, 0, 0, 0, 0.2)
    g.add_color_stop_rgba(0.3, 1, 1, 1, 0.4)
    g.add_color_stop_rgba(1, 0, 0, 0, 0.3)
    ctx.set_source(g)
    ctx.rectangle(4, 0, w - 8, h)
    ctx.fill()
    rounded_rect(ctx, 1.5, 44, w - 3, 12, 4)
    set_color(ctx, darken(metal, 0.2))
    ctx.fill_preserve()
    ctx.set_line_width(2)
    set_color(ctx, OUTLINE)
    ctx.stroke()
    for x in (5.5, w - 5.5):
        stroke_line(ctx, [(x, -2), (x, h + 2)], LINE, OUTLINE)
    return surf


# ---------------------------------------------------------------- particles

def particle_star(args):
    size = int(args.get('size', [64, 64])[0])
    surf, ctx = new_canvas(size, size)
    c0 = size / 2.0
    pts = rounded_star_points(c0, c0 + 1, c0 - 4, (c0 - 4) * 0.48)
    shape(ctx, lambda c: smooth_star(c, pts), hexc(args.get('color', '#FFD23F')),
          line=LINE_SMALL if size <= 48 else LINE, top_light=0.4, bottom_dark=0.2,
          inner=lambda c: highlight(c, c0 - size * 0.1, c0 - size * 0.12, size * 0.14, size * 0.08, 0.8, -0.5))
    return surf


def smooth_star(c, pts):
    """A star with slightly rounded tips."""
    n = len(pts)
    c.move_to((pts[0][0] + pts[1][0]) / 2, (pts[0][1] + pts[1][1]) / 2)
    for i in range(1, n + 1):
        p = pts[i % n]
        q = pts[(i + 1) % n]
        c.curve_to(p[0], p[1], p[0], p[1], (p[0] + q[0]) / 2, (p[1] + q[1]) / 2)
    c.close_path()


def particle_sparkle(args):
    size = int(args.get('size', [48, 48])[0])
    surf, ctx = new_canvas(size, size)
    c0 = size / 2.0
    g = cairo.RadialGradient(c0, c0, 0, c0, c0, c0)
    g.add_color_stop_rgba(0, 1, 1, 0.85, 0.9)
    g.add_color_stop_rgba(0.25, 1, 0.95, 0.6, 0.35)
    g.add_color_stop_rgba(1, 1, 0.9, 0.5, 0)
    ctx.set_source(g)
    ctx.paint()
    for a in range(4):
        ang = a * math.pi / 2 - math.pi / 2
        tip = (c0 + (c0 - 1) * math.cos(ang), c0 + (c0 - 1) * math.sin(ang))
        nxt = (c0 + (c0 - 1) * math.cos(ang + math.pi / 2), c0 + (c0 - 1) * math.sin(ang + math.pi / 2))
        if a == 0:
            ctx.move_to(*tip)
        ctx.curve_to(c0, c0, c0, c0, nxt[0], nxt[1])
    ctx.close_path()
    set_color(ctx, hexc('#FFFBE6'))
    ctx.fill()
    return surf


def particle_confetti(args):
    w, h = args.get('size', (28, 14))
    surf, ctx = new_canvas(w, h)
    shape(ctx, lambda c: rounded_rect(c, 2, 2, w - 4, h - 4, 3), hexc(args.get('color', '#E8513F')),
          line=LINE_SMALL, top_light=0.45, bottom_dark=0.2)
    return surf


def particle_glow(args):
    size = int(args.get('size', [64, 64])[0])
    surf, ctx = new_canvas(size, size)
    c0 = size / 2.0
    col = hexc(args.get('color', '#FFFFFF'))
    g = cairo.RadialGradient(c0, c0, 0, c0, c0, c0)
    g.add_color_stop_rgba(0, col[0], col[1], col[2], 1.0)
    g.add_color_stop_rgba(0.35, col[0], col[1], col[2], 0.55)
    g.add_color_stop_rgba(1, col[0], col[1], col[2], 0.0)
    ctx.set_source(g)
    ctx.paint()
    return surf


def particle_swirl(args):
    """An air swirl for the exhaust (96 x 48)."""
    w, h = args.get('size', (96, 48))
    surf, ctx = new_canvas(w, h)
    r = h * 0.26
    for width, col in ((9, hexc('#7FC8EE', 0.9)), (5, hexc('#FFFFFF', 0.95))):
        for y, x1, curl in ((h * 0.68, w * 0.62, True), (h * 0.36, w * 0.42, False)):
            ctx.new_path()
            ctx.move_to(6 if curl else 16, y)
            ctx.line_to(x1, y)
            if curl:
                ctx.arc_negative(x1, y - r, r, math.pi / 2, -math.pi * 0.75)
            ctx.set_line_width(width)
            set_color(ctx, col)
            ctx.stroke()
    return surf


def particle_smoke(args):
    size = int(args.get('size', [64, 64])[0])
    surf, ctx = new_canvas(size, size)
    c0 = size / 2.0

    def puff(c):
        for dx, dy, r in ((-10, 4, 14), (8, 5, 15), (0, -7, 16), (-4, 10, 12), (12, -2, 11)):
            c.new_sub_path()
            c.arc(c0 + dx * size / 64.0, c0 + dy * size / 64.0, r * size / 64.0, 0, 2 * math.pi)
    ctx.push_group()
    shape(ctx, puff, hexc('#F4F1EC'), line=0, shade=False)
    ctx.pop_group_to_source()
    ctx.paint()
    # outline only round the union
    tmp = cairo.ImageSurface(cairo.FORMAT_ARGB32, size, size)
    t = cairo.Context(tmp)
    puff(t)
    t.set_line_width(LINE_SMALL * 2)
    set_color(t, hexc('#9AA4AE'))
    t.stroke_preserve()
    t.set_operator(cairo.OPERATOR_CLEAR)
    t.fill()
    ctx.set_source_surface(tmp)
    ctx.paint()
    highlight(ctx, c0 - 6, c0 - 8, 10, 6, 0.7)
    return surf


def emoji(args):
    """Emoji faces of the Crazy phase (96 x 96): crazy, laugh or fire."""
    size = int(args.get('size', [96, 96])[0])
    kind = args.get('kind', 'crazy')
    surf, ctx = new_canvas(size, size)
    s = size / 96.0
    ctx.scale(s, s)
    if kind == 'fire':
        def flame(c):
            c.move_to(48, 6)
            c.curve_to(62, 26, 86, 40, 80, 64)
            c.curve_to(76, 84, 60, 92, 48, 92)
            c.curve_to(34, 92, 18, 84, 16, 64)
            c.curve_to(14, 48, 28, 40, 30, 24)
            c.curve_to(38, 34, 40, 40, 42, 44)
            c.curve_to(44, 30, 46, 18, 48, 6)
            c.close_path()

        def core(c):
            c.move_to(48, 44)
            c.curve_to(58, 56, 66, 64, 62, 76)
            c.curve_to(58, 86, 38, 86, 34, 76)
            c.curve_to(30, 66, 40, 58, 48, 44)
            c.close_path()
            set_color(c, P['yellow'])
            c.fill()
        shape(ctx, flame, P['orange'], inner=core, top_light=0.2, bottom_dark=0.25)
        return surf
    face = P['yellow']

    def head(c):
        ellipse(c, 48, 48, 42, 42)

    def features(c):
        g = cairo.RadialGradient(48, 48, 20, 48, 48, 44)
        g.add_color_stop_rgba(0, 1, 1, 1, 0)
        g.add_color_stop_rgba(1, 1, 0.55, 0.1, 0.35)
        c.set_source(g)
        c.paint()
        highlight(c, 34, 24, 16, 8, 0.6, -0.5)
    shape(ctx, head, face, inner=features, top_light=0.15, bottom_dark=0.15)
    set_color(ctx, OUTLINE)
    ctx.set_line_width(LINE)
    if kind == 'crazy':
        # one big eye, one small eye, wide grin with the tongue out
        for cx, cy, r, pr in ((33, 38, 12, 5), (64, 40, 8, 3.5)):
            ellipse(ctx, cx, cy, r, r)
            set_color(ctx, hexc('#FFFFFF'))
            ctx.fill_preserve()
            set_color(ctx, OUTLINE)
            ctx.stroke()
            ellipse(ctx, cx + 2, cy + 1, pr, pr)
            ctx.fill()
        ctx.move_to(26, 58)
        ctx.curve_to(36, 76, 62, 76, 72, 56)
        ctx.close_path()
        set_color(ctx, hexc('#7A2E2A'))
        ctx.fill_preserve()
        set_color(ctx, OUTLINE)
        ctx.stroke()
        ctx.move_to(50, 66)
        ctx.curve_to(50, 84, 68, 84, 66, 64)
        ctx.close_path()
        set_color(ctx, hexc('#F7788F'))
        ctx.fill_preserve()
        set_color(ctx, OUTLINE)
        ctx.stroke()
    else:  # laugh: happy closed eyes, open smile, tears of joy
        for cx in (32, 64):
            ctx.move_to(cx - 9, 42)
            ctx.curve_to(cx - 5, 32, cx + 5, 32, cx + 9, 42)
            ctx.stroke()
        ctx.move_to(24, 54)
        ctx.curve_to(30, 82, 66, 82, 72, 54)
        ctx.close_path()
        set_color(ctx, hexc('#7A2E2A'))
        ctx.fill_preserve()
        set_color(ctx, OUTLINE)
        ctx.stroke()
        for cx in (18, 78):
            ellipse(ctx, cx, 50, 5, 8)
            set_color(ctx, hexc('#7FD0F5'))
            ctx.fill_preserve()
            ctx.set_line_width(2)
            set_color(ctx, OUTLINE)
            ctx.stroke()
    return surf


# ---------------------------------------------------------------- banners and auras

def banner(args):
    """A ribbon banner with folded ends (no text; the game writes on it)."""
    w, h = args.get('size', (420, 120))
    col = hexc(args.get('color', '#FF7A3D'))
    surf, ctx = new_canvas(w, h)
    tail = h * 0.28
    for d in (-1, 1):
        x_out = w / 2.0 + d * (w / 2.0 - 4)
        x_in = w / 2.0 + d * (w / 2.0 - 4 - tail * 1.6)

        def end(c, x_out=x_out, x_in=x_in, d=d):
            c.move_to(x_in, h * 0.3)
            c.line_to(x_out, h * 0.3)
            c.line_to(x_out - d * tail * 0.7, h * 0.58)
            c.line_to(x_out, h * 0.86)
            c.line_to(x_in, h * 0.86)
            c.close_path()
        shape(ctx, end, darken(col, 0.2), top_light=0.1, bottom_dark=0.2)

    def body(c):
        x0, x1 = tail * 1.2, w - tail * 1.2
        c.move_to(x0, h * 0.14)
        c.curve_to(w * 0.35, h * 0.04, w * 0.65, h * 0.04, x1, h * 0.14)
        c.line_to(x1, h * 0.74)
        c.curve_to(w * 0.65, h * 0.64, w * 0.35, h * 0.64, x0, h * 0.74)
        c.close_path()

    def inner(c):
        stroke_line(c, [(tail * 1.3, h * 0.22), (w / 2, h * 0.13), (w - tail * 1.3, h * 0.22)], 3,
                    with_alpha(lighten(col, 0.6), 0.7))
    shape(ctx, body, col, inner=inner, top_light=0.35, bottom_dark=0.25)
    return surf


def aura(args):
    """A soft flame ring behind a burger during the Crazy phase."""
    size = int(args.get('size', [320, 320])[0])
    rng = random.Random(args['seed'])
    surf, ctx = new_canvas(size, size)
    c0 = size / 2.0
    n = 18
    pts = []
    for i in range(n * 2):
        a = 2 * math.pi * i / (n * 2)
        r = c0 * (0.96 if i % 2 == 0 else 0.74) * (1 + 0.04 * (rng.random() - 0.5))
        pts.append((c0 + r * math.cos(a), c0 + r * math.sin(a)))
    for scale, col in ((1.0, hexc('#FF7A3D', 0.85)), (0.82, hexc('#FFD23F', 0.9))):
        ctx.save()
        ctx.translate(c0, c0)
        ctx.scale(scale, scale)
        ctx.translate(-c0, -c0)
        smooth_closed(ctx, pts)
        set_color(ctx, col)
        ctx.fill()
        ctx.restore()
    g = cairo.RadialGradient(c0, c0, 0, c0, c0, c0 * 0.7)
    g.add_color_stop_rgba(0, 1, 1, 0.9, 1)
    g.add_color_stop_rgba(1, 1, 0.95, 0.7, 0)
    ctx.set_source(g)
    ctx.paint()
    return surf


def glow_ring(args):
    size = int(args.get('size', [256, 256])[0])
    surf, ctx = new_canvas(size, size)
    c0 = size / 2.0
    g = cairo.RadialGradient(c0, c0, c0 * 0.45, c0, c0, c0)
    g.add_color_stop_rgba(0, 1, 0.95, 0.7, 0)
    g.add_color_stop_rgba(0.45, 1, 0.9, 0.5, 0.85)
    g.add_color_stop_rgba(1, 1, 0.8, 0.3, 0)
    ctx.set_source(g)
    ctx.paint()
    return surf


def rays(args):
    """Sun rays behind rewards (256 x 256)."""
    size = int(args.get('size', [256, 256])[0])
    surf, ctx = new_canvas(size, size)
    c0 = size / 2.0
    n = 12
    for i in range(n):
        a = 2 * math.pi * i / n
        ctx.move_to(c0, c0)
        ctx.arc(c0, c0, c0, a - 0.12, a + 0.12)
        ctx.close_path()
    g = cairo.RadialGradient(c0, c0, 0, c0, c0, c0)
    g.add_color_stop_rgba(0, 1, 0.95, 0.6, 0.9)
    g.add_color_stop_rgba(1, 1, 0.85, 0.4, 0.0)
    ctx.set_source(g)
    ctx.fill()
    return surf


def miss_mark(args):
    """The miss mark over a spoiled burger (140 x 140): a red cross on a round cream badge."""
    size = int(args.get('size', [140, 140])[0])
    col = hexc(args.get('color', '#E8513F'))
    surf, ctx = new_canvas(size, size)
    s = size / 140.0
    ctx.scale(s, s)
    c0 = 70.0
    shape(ctx, lambda c: ellipse(c, c0, c0, 62, 62), P['cream'], line=LINE + 2, top_light=0.3, bottom_dark=0.18)

    def cross(c):
        t, arm = 11.0, 40.0  # half the bar width, half the bar length
        pts = [(t, t), (t, arm), (-t, arm), (-t, t), (-arm, t), (-arm, -t), (-t, -t), (-t, -arm),
               (t, -arm), (t, -t), (arm, -t), (arm, t)]
        r = math.sqrt(0.5)
        for i, (x, y) in enumerate(pts):
            px, py = c0 + (x - y) * r, c0 + (x + y) * r
            if i == 0:
                c.move_to(px, py)
            else:
                c.line_to(px, py)
        c.close_path()

    def glint(c):
        highlight(c, c0 - 16, c0 - 18, 12, 5, 0.5, -0.8)
    shape(ctx, cross, col, line=LINE + 1, inner=glint, top_light=0.3, bottom_dark=0.25)
    return surf


def bubble(args):
    """A rounded pill behind the points of a burger."""
    w, h = args.get('size', (160, 80))
    col = hexc(args.get('color', '#FFFFFF'))
    surf, ctx = new_canvas(w, h)
    shape(ctx, lambda c: rounded_rect(c, 3, 3, w - 6, h - 10, (h - 10) / 2.0), col,
          top_light=0.3, bottom_dark=0.15)
    return surf


RECIPES = {
    'exhaust': exhaust, 'exhaust_pipe': exhaust_pipe, 'particle_star': particle_star,
    'particle_sparkle': particle_sparkle, 'particle_confetti': particle_confetti,
    'particle_glow': particle_glow, 'particle_swirl': particle_swirl,
    'particle_smoke': particle_smoke, 'emoji': emoji, 'banner': banner, 'aura': aura,
    'glow_ring': glow_ring, 'rays': rays, 'bubble': bubble, 'miss_mark': miss_mark,
}
