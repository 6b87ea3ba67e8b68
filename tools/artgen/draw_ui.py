# UI pictures: panels and buttons (drawn for nine-slice stretching), white glyph icons, badges,
# tabs and toggles, coins, diamonds and gifts with their store piles, tags, markers, the count-down
# ring, the time panel, the logo emblem, the guide's finger, the chef and his speech bubble.
import math
import random

import cairo

from style import (LINE_UI, OUTLINE, PALETTE as P, darken, drop_shadow, ellipse, hexc, highlight,
                   lighten, new_canvas, paste, rounded_rect, set_color, shape, star_path,
                   stroke_line, with_alpha)
import draw_burger

WHITE = hexc('#FFFFFF')


def _col(args, default):
    c = args.get('color', default)
    return P[c] if c in P else hexc(c)


# ---------------------------------------------------------------- frames and buttons

def panel(args):
    """Dialog panel (240 x 240, corners 60 px for nine-slice); kind 'frame' (cream with an orange
    rim) or 'inner' (a lighter inset)."""
    w, h = args.get('size', (240, 240))
    kind = args.get('kind', 'frame')
    surf, ctx = new_canvas(w, h)
    if kind == 'inner':
        shape(ctx, lambda c: rounded_rect(c, 4, 4, w - 8, h - 8, 30), _col(args, '#FFE9C4'),
              line=LINE_UI * 0.6, top_light=0.0, bottom_dark=0.0,
              inner=lambda c: _top_inner_shadow(c, h))
        return surf
    drop_shadow(ctx, lambda c: rounded_rect(c, 6, 6, w - 12, h - 14, 48), dy=6)
    shape(ctx, lambda c: rounded_rect(c, 4, 4, w - 8, h - 14, 48), _col(args, 'orange'),
          line=LINE_UI, top_light=0.4, bottom_dark=0.25)
    shape(ctx, lambda c: rounded_rect(c, 22, 22, w - 44, h - 50, 32), P['cream'], line=LINE_UI * 0.6,
          top_light=0.15, bottom_dark=0.08)
    return surf


def _top_inner_shadow(c, h):
    g = cairo.LinearGradient(0, 0, 0, h * 0.3)
    g.add_color_stop_rgba(0, 0.55, 0.35, 0.15, 0.25)
    g.add_color_stop_rgba(1, 0.55, 0.35, 0.15, 0.0)
    c.set_source(g)
    c.paint()


def button(args):
    """Pill button (240 x 110, ends 50 px for nine-slice) with a darker lip underneath."""
    w, h = args.get('size', (240, 110))
    col = _col(args, 'green')
    surf, ctx = new_canvas(w, h)
    r = (h - 20) / 2.0
    shape(ctx, lambda c: rounded_rect(c, 4, 14, w - 8, h - 18, r), darken(col, 0.3), line=LINE_UI,
          shade=False)
    shape(ctx, lambda c: rounded_rect(c, 4, 4, w - 8, h - 20, r), col, line=LINE_UI,
          top_light=0.3, bottom_dark=0.12,
          inner=lambda c: highlight(c, w * 0.32, 22, w * 0.22, 8, 0.6))
    return surf


def round_button(args):
    size = int(args.get('size', [120, 120])[0])
    col = _col(args, 'orange')
    surf, ctx = new_canvas(size, size)
    c0 = size / 2.0
    r = c0 - 6
    shape(ctx, lambda c: ellipse(c, c0, c0 + 4, r, r - 2), darken(col, 0.3), line=LINE_UI, shade=False)
    shape(ctx, lambda c: ellipse(c, c0, c0 - 2, r, r - 2), col, line=LINE_UI, top_light=0.3,
          bottom_dark=0.12, inner=lambda c: highlight(c, c0 - r * 0.35, c0 - r * 0.5, r * 0.35, r * 0.16, 0.6, -0.5))
    glyph = args.get('glyph')
    if glyph:
        g = icon({'kind': glyph, 'size': [int(size * 0.62)] * 2, 'seed': args['seed']})
        paste(ctx, g, c0, c0 - 2)
    return surf


def tab(args):
    """Shop tab (200 x 90), kind 'on' or 'off'."""
    w, h = args.get('size', (200, 90))
    on = args.get('kind', 'on') == 'on'
    surf, ctx = new_canvas(w, h)

    def path(c):
        c.move_to(4, h - 2)
        c.line_to(4, 30)
        c.curve_to(4, 8, 12, 4, 34, 4)
        c.line_to(w - 34, 4)
        c.curve_to(w - 12, 4, w - 4, 8, w - 4, 30)
        c.line_to(w - 4, h - 2)
        c.close_path()
    shape(ctx, path, P['cream'] if on else darken(P['orange'], 0.1), line=LINE_UI,
          top_light=0.3 if on else 0.15, bottom_dark=0.05 if on else 0.2)
    return surf


def toggle(args):
    """Switch (120 x 64), kind 'on' (green, knob right) or 'off' (grey, knob left)."""
    w, h = args.get('size', (120, 64))
    on = args.get('kind', 'on') == 'on'
    surf, ctx = new_canvas(w, h)
    shape(ctx, lambda c: rounded_rect(c, 4, 4, w - 8, h - 8, (h - 8) / 2.0),
          P['green'] if on else hexc('#B9B2A8'), line=LINE_UI, top_light=0.0, bottom_dark=0.0,
          inner=lambda c: _top_inner_shadow(c, h * 2))
    kx = w - h / 2.0 if on else h / 2.0
    shape(ctx, lambda c: ellipse(c, kx, h / 2.0, h / 2.0 - 9, h / 2.0 - 9), WHITE, line=LINE_UI * 0.8,
          top_light=0.2, bottom_dark=0.2)
    return surf


def badge(args):
    """Notice badge: kind 'dot' (red dot with '!'), 'new' (a star burst)."""
    kind = args.get('kind', 'dot')
    size = int(args.get('size', [56, 56])[0])
    surf, ctx = new_canvas(size, size)
    c0 = size / 2.0
    if kind == 'new':
        shape(ctx, lambda c: star_path(c, c0, c0, c0 - 4, c0 * 0.7, points=12, rot=0),
              _col(args, 'red'), line=LINE_UI * 0.7, top_light=0.3)
        return surf
    shape(ctx, lambda c: ellipse(c, c0, c0, c0 - 4, c0 - 4), _col(args, 'red'), line=LINE_UI * 0.7,
          top_light=0.35, bottom_dark=0.2)
    shape(ctx, lambda c: rounded_rect(c, c0 - 4, c0 * 0.45, 8, c0 * 0.75, 4), WHITE, line=0, shade=False)
    shape(ctx, lambda c: ellipse(c, c0, c0 * 1.45, 4.5, 4.5), WHITE, line=0, shade=False)
    return surf


# ---------------------------------------------------------------- glyph icons

def _glyph(kind, c, s):
    """Draws the path of a white glyph on a 96 x 96 grid scaled by s; returns extra strokes."""
    def R(x, y, w, h, r=6):
        rounded_rect(c, x * s, y * s, w * s, h * s, r * s)

    def E(x, y, rx, ry=None):
        ellipse(c, x * s, y * s, rx * s, (ry if ry is not None else rx) * s)

    def poly(pts):
        c.move_to(pts[0][0] * s, pts[0][1] * s)
        for x, y in pts[1:]:
            c.line_to(x * s, y * s)
        c.close_path()

    if kind == 'pause':
        R(24, 18, 18, 60)
        R(54, 18, 18, 60)
    elif kind == 'play':
        poly([(30, 16), (78, 48), (30, 80)])
    elif kind == 'home':
        poly([(48, 12), (86, 46), (74, 46), (74, 82), (22, 82), (22, 46), (10, 46)])
    elif kind == 'restart':
        c.arc(48 * s, 50 * s, 30 * s, -math.pi * 0.35, math.pi * 1.35)
        c.arc_negative(48 * s, 50 * s, 16 * s, math.pi * 1.35, -math.pi * 0.35)
        c.close_path()
        poly([(60, 8), (84, 26), (58, 40)])
    elif kind == 'settings':
        for i in range(16):
            a0 = 2 * math.pi * i / 16
            r = 40 if i % 2 == 0 else 31
            a1 = 2 * math.pi * (i + 1) / 16
            if i == 0:
                c.move_to(48 * s + r * s * math.cos(a0), 48 * s + r * s * math.sin(a0))
            c.arc(48 * s, 48 * s, r * s, a0, a1)
        c.close_path()
        c.new_sub_path()
        c.arc_negative(48 * s, 48 * s, 13 * s, 2 * math.pi, 0)
    elif kind == 'close':
        for a in (math.pi / 4, -math.pi / 4):
            c.save()
            c.translate(48 * s, 48 * s)
            c.rotate(a)
            rounded_rect(c, -36 * s, -9 * s, 72 * s, 18 * s, 8 * s)
            c.restore()
    elif kind in ('sound_on', 'sound_off'):
        poly([(12, 36), (30, 36), (52, 16), (52, 80), (30, 60), (12, 60)])
    elif kind in ('music_on', 'music_off'):
        E(30, 72, 13, 10)
        E(70, 64, 13, 10)
        poly([(38, 72), (38, 20), (82, 10), (82, 64), (76, 64), (76, 26), (44, 32), (44, 72)])
    elif kind in ('vibrate_on', 'vibrate_off'):
        R(32, 12, 32, 72, 8)
    elif kind == 'lock':
        R(18, 42, 60, 44, 10)
        c.new_sub_path()
        c.arc(48 * s, 40 * s, 20 * s, math.pi, 2 * math.pi)
        c.line_to(60 * s, 44 * s)
        c.arc_negative(48 * s, 40 * s, 12 * s, 2 * math.pi, math.pi)
        c.line_to(28 * s, 44 * s)
        c.close_path()
    elif kind == 'check':
        poly([(10, 50), (24, 36), (40, 52), (74, 16), (88, 30), (40, 80)])
    elif kind == 'plus':
        poly([(38, 12), (58, 12), (58, 38), (84, 38), (84, 58), (58, 58), (58, 84), (38, 84),
              (38, 58), (12, 58), (12, 38), (38, 38)])
    elif kind == 'arrow_left':
        poly([(62, 10), (78, 24), (50, 48), (78, 72), (62, 86), (20, 48)])
    elif kind == 'arrow_right':
        poly([(34, 10), (76, 48), (34, 86), (18, 72), (46, 48), (18, 24)])
    elif kind == 'clock':
        E(48, 52, 36)
    elif kind == 'video':
        R(8, 24, 58, 48, 10)
        poly([(70, 40), (90, 26), (90, 70), (70, 56)])
    elif kind == 'star':
        star_path(c, 48 * s, 52 * s, 42 * s, 19 * s)
    elif kind == 'trophy':
        c.move_to(22 * s, 12 * s)
        c.line_to(74 * s, 12 * s)
        c.curve_to(74 * s, 50 * s, 62 * s, 60 * s, 54 * s, 62 * s)
        c.line_to(54 * s, 72 * s)
        c.line_to(68 * s, 72 * s)
        c.line_to(68 * s, 86 * s)
        c.line_to(28 * s, 86 * s)
        c.line_to(28 * s, 72 * s)
        c.line_to(42 * s, 72 * s)
        c.line_to(42 * s, 62 * s)
        c.curve_to(34 * s, 60 * s, 22 * s, 50 * s, 22 * s, 12 * s)
        c.close_path()
    elif kind == 'moon':
        c.arc(48 * s, 48 * s, 36 * s, math.pi * 0.25, math.pi * 1.75)
        c.arc_negative(64 * s, 36 * s, 28 * s, math.pi * 1.45, math.pi * 0.55)
        c.close_path()
    elif kind == 'bag':
        R(14, 34, 68, 52, 10)
        c.new_sub_path()
        c.arc(48 * s, 34 * s, 20 * s, math.pi, 2 * math.pi)
        c.line_to(60 * s, 34 * s)
        c.arc_negative(48 * s, 34 * s, 12 * s, 2 * math.pi, math.pi)
        c.close_path()
    else:
        raise KeyError(kind)


def icon(args):
    """A white glyph icon with the dark outline (96 x 96 unless sized); kinds listed in README."""
    kind = args.get('kind', 'star')
    size = int(args.get('size', [96, 96])[0])
    s = size / 96.0
    surf, ctx = new_canvas(size, size)
    fill = _col(args, '#FFFFFF')
    line = max(2.0, LINE_UI * s)
    special = {'coin': coin, 'diamond': diamond, 'gift': gift}
    if kind in special:
        return special[kind]({'size': [size, size], 'seed': args['seed']})
    if kind == 'burger':
        b = draw_burger.burger_picture({'seed': args['seed'], 'size': (200, 180)})
        paste(ctx, b, size / 2.0, size / 2.0, size / 200.0 * 0.95)
        return surf
    if kind.startswith('upgrade_'):
        base = {'upgrade_time': ('clock', P['blue']), 'upgrade_perfect': ('star', P['yellow']),
                'upgrade_offline': ('moon', P['purple'])}[kind]
        g = icon({'kind': base[0], 'size': [size, size], 'seed': args['seed'],
                  'color': '#%02X%02X%02X' % tuple(int(v * 255) for v in base[1][:3])})
        paste(ctx, g, size * 0.46, size * 0.5, 0.86)
        p = icon({'kind': 'plus', 'size': [int(size * 0.45)] * 2, 'seed': args['seed'],
                  'color': '#67BE45'})
        paste(ctx, p, size * 0.76, size * 0.76)
        return surf
    shape(ctx, lambda c: _glyph(kind, c, s), fill, line=line, top_light=0.0, bottom_dark=0.18)
    ink = OUTLINE
    if kind == 'clock':
        stroke_line(ctx, [(48 * s, 52 * s), (48 * s, 30 * s)], 6 * s, ink)
        stroke_line(ctx, [(48 * s, 52 * s), (64 * s, 60 * s)], 6 * s, ink)
        stroke_line(ctx, [(40 * s, 10 * s), (56 * s, 10 * s)], 7 * s, ink)
    elif kind in ('sound_on', 'music_on', 'vibrate_on'):
        if kind == 'sound_on':
            for r in (14, 26):
                ctx.new_path()
                ctx.arc(56 * s, 48 * s, r * s, -0.8, 0.8)
                ctx.set_line_width(6 * s)
                set_color(ctx, fill)
                ctx.stroke_preserve()
                ctx.set_line_width(2 * s)
                set_color(ctx, ink)
                ctx.stroke()
        if kind == 'vibrate_on':
            for x, d in ((20, -1), (76, 1)):
                for width, col in ((9 * s, ink), (4 * s, fill)):
                    stroke_line(ctx, [(x * s, 30 * s), ((x + 6 * d) * s, 48 * s), (x * s, 66 * s)],
                                width, col)
            stroke_line(ctx, [(42 * s, 74 * s), (54 * s, 74 * s)], 4 * s, ink)
    elif kind in ('sound_off', 'music_off', 'vibrate_off'):
        stroke_line(ctx, [(14 * s, 84 * s), (84 * s, 14 * s)], 14 * s, ink)
        stroke_line(ctx, [(14 * s, 84 * s), (84 * s, 14 * s)], 6 * s, P['red'])
    elif kind == 'lock':
        ellipse(ctx, 48 * s, 62 * s, 6 * s, 6 * s)
        set_color(ctx, ink)
        ctx.fill()
    return surf


# ---------------------------------------------------------------- currency and rewards

def coin(args):
    size = int(args.get('size', [96, 96])[0])
    surf, ctx = new_canvas(size, size)
    _draw_coin(ctx, size / 2.0, size / 2.0, size / 2.0 - max(3, size * 0.05))
    return surf


def _draw_coin(ctx, cx, cy, r, tilt=1.0):
    line = max(2.0, min(LINE_UI, r * 0.11))
    shape(ctx, lambda c: ellipse(c, cx, cy + r * 0.08, r, r * tilt), P['gold_dark'], line=line,
          shade=False)
    shape(ctx, lambda c: ellipse(c, cx, cy, r, r * tilt), P['gold'], line=line, top_light=0.35,
          bottom_dark=0.15)
    shape(ctx, lambda c: ellipse(c, cx, cy, r * 0.7, r * 0.7 * tilt), lighten(P['gold'], 0.2),
          line=line * 0.6, shade=False)
    shape(ctx, lambda c: star_path(c, cx, cy + r * 0.03, r * 0.42, r * 0.19), darken(P['gold'], 0.1),
          line=line * 0.5, shade=False)
    highlight(ctx, cx - r * 0.35, cy - r * 0.45, r * 0.32, r * 0.14, 0.7, -0.6)


def diamond(args):
    size = int(args.get('size', [96, 96])[0])
    surf, ctx = new_canvas(size, size)
    _draw_diamond(ctx, size / 2.0, size / 2.0, size / 2.0 - max(3, size * 0.05))
    return surf


def _draw_diamond(ctx, cx, cy, r):
    line = max(2.0, min(LINE_UI, r * 0.11))
    top, mid, bot = cy - r * 0.7, cy - r * 0.2, cy + r * 0.85
    outer = [(cx - r * 0.55, top), (cx + r * 0.55, top), (cx + r, mid), (cx, bot), (cx - r, mid)]

    def gem(c):
        c.move_to(*outer[0])
        for p in outer[1:]:
            c.line_to(*p)
        c.close_path()

    def facets(c):
        set_color(c, lighten(P['diamond'], 0.45))
        c.move_to(cx - r * 0.55, top)
        c.line_to(cx + r * 0.55, top)
        c.line_to(cx + r * 0.3, mid)
        c.line_to(cx - r * 0.3, mid)
        c.close_path()
        c.fill()
        set_color(c, darken(P['diamond'], 0.15))
        c.move_to(cx, bot)
        c.line_to(cx + r, mid)
        c.line_to(cx + r * 0.3, mid)
        c.close_path()
        c.fill()
        for a, b in (((cx - r, mid), (cx + r, mid)), ((cx - r * 0.3, mid), (cx, bot)),
                     ((cx + r * 0.3, mid), (cx, bot))):
            stroke_line(c, [a, b], line * 0.5, with_alpha(OUTLINE, 0.6))
        highlight(c, cx - r * 0.3, top + r * 0.18, r * 0.25, r * 0.1, 0.9)
    shape(ctx, gem, P['diamond'], line=line, inner=facets, shade=False)


def gift(args):
    size = int(args.get('size', [96, 96])[0])
    surf, ctx = new_canvas(size, size)
    s = size / 96.0
    ribbon = P['yellow']
    shape(ctx, lambda c: rounded_rect(c, 14 * s, 42 * s, 68 * s, 46 * s, 6 * s), P['red'],
          line=max(2, LINE_UI * s), top_light=0.2, bottom_dark=0.25,
          inner=lambda c: (set_color(c, ribbon), c.rectangle(42 * s, 0, 12 * s, size), c.fill()))
    shape(ctx, lambda c: rounded_rect(c, 8 * s, 30 * s, 80 * s, 18 * s, 5 * s), lighten(P['red'], 0.1),
          line=max(2, LINE_UI * s), top_light=0.3,
          inner=lambda c: (set_color(c, ribbon), c.rectangle(42 * s, 0, 12 * s, size), c.fill()))
    for d in (-1, 1):
        def loop(c, d=d):
            c.move_to(48 * s, 30 * s)
            c.curve_to((48 + 30 * d) * s, 4 * s, (48 + 34 * d) * s, 30 * s, 48 * s, 30 * s)
            c.close_path()
        shape(ctx, loop, ribbon, line=max(2, LINE_UI * s * 0.8), top_light=0.3)
    return surf


def currency_pile(args):
    """Store pack picture (220 x 180): kind 'coins' or 'diamonds', level 1 (a few) to 4 (a chest)."""
    w, h = args.get('size', (220, 180))
    kind = args.get('kind', 'coins')
    level = int(args.get('level', 1))
    rng = random.Random(args['seed'])
    surf, ctx = new_canvas(w, h)
    if level >= 4:
        wood = P['wood']
        shape(ctx, lambda c: rounded_rect(c, 24, 86, w - 48, 84, 10), wood, line=LINE_UI,
              top_light=0.2, bottom_dark=0.3,
              inner=lambda c: (set_color(c, P['gold']), c.rectangle(w / 2.0 - 12, 0, 24, h), c.fill()))
    counts = {1: 3, 2: 6, 3: 10, 4: 12}[min(level, 4)]
    r = 26 if kind == 'coins' else 28
    base_y = h - 30 if level < 4 else 96
    placed = []
    rows = [(0, 4), (1, 3), (2, 3), (3, 2)]
    k = 0
    for row, n in rows:
        for i in range(n):
            if k >= counts:
                break
            x = w / 2.0 + (i - (n - 1) / 2.0) * (r * 1.45) + rng.uniform(-3, 3)
            y = base_y - row * r * 0.95
            placed.append((x, y))
            k += 1
    for x, y in placed:
        if kind == 'coins':
            _draw_coin(ctx, x, y, r, 0.62 if y > base_y - 1 else 0.9)
        else:
            _draw_diamond(ctx, x, y, r)
    if level >= 4:
        highlight(ctx, w / 2.0, 70, 80, 20, 0.5)
    return surf


def tag(args):
    """A bonus tag (160 x 70) with a notch on the left."""
    w, h = args.get('size', (160, 70))
    surf, ctx = new_canvas(w, h)

    def path(c):
        c.move_to(4, h / 2.0)
        c.line_to(30, 6)
        c.line_to(w - 12, 6)
        c.curve_to(w - 4, 6, w - 4, 6, w - 4, 14)
        c.line_to(w - 4, h - 14)
        c.curve_to(w - 4, h - 6, w - 4, h - 6, w - 12, h - 6)
        c.line_to(30, h - 6)
        c.close_path()
        c.new_sub_path()
        c.arc_negative(30, h / 2.0, 6, 2 * math.pi, 0)
    shape(ctx, path, _col(args, 'red'), line=LINE_UI * 0.8, top_light=0.35, bottom_dark=0.2)
    return surf


def corner_ribbon(args):
    """'Best seller' corner ribbon (140 x 140) for the top-left corner of a store row."""
    size = int(args.get('size', [140, 140])[0])
    surf, ctx = new_canvas(size, size)

    def path(c):
        c.move_to(0, size * 0.45)
        c.line_to(size * 0.45, 0)
        c.line_to(size * 0.75, 0)
        c.line_to(0, size * 0.75)
        c.close_path()
    shape(ctx, path, _col(args, 'red'), line=LINE_UI * 0.8, top_light=0.3, bottom_dark=0.2)
    shape(ctx, lambda c: star_path(c, size * 0.3, size * 0.3, size * 0.1, size * 0.045, rot=-math.pi / 4),
          P['yellow'], line=2.5, shade=False)
    return surf


def marker(args):
    """Round marker of a target on a progress bar (96 x 96); kind 'item', 'claimed' (check
    stamp), 'claiming' (glowing rim) or 'end' (the lit trophy at the end of the bar)."""
    size = int(args.get('size', [96, 96])[0])
    kind = args.get('kind', 'item')
    surf, ctx = new_canvas(size, size)
    c0 = size / 2.0
    if kind == 'claiming':
        g = cairo.RadialGradient(c0, c0, c0 * 0.55, c0, c0, c0)
        g.add_color_stop_rgba(0, 1, 0.9, 0.4, 0.95)
        g.add_color_stop_rgba(1, 1, 0.8, 0.3, 0.0)
        ctx.set_source(g)
        ctx.paint()
        return surf
    if kind == 'claimed':
        shape(ctx, lambda c: ellipse(c, c0, c0, c0 - 5, c0 - 5), P['green'], line=LINE_UI,
              top_light=0.3)
        paste(ctx, icon({'kind': 'check', 'size': [int(size * 0.6)] * 2, 'seed': 1}), c0, c0)
        return surf
    if kind == 'end':
        shape(ctx, lambda c: ellipse(c, c0, c0, c0 - 5, c0 - 5), P['orange'], line=LINE_UI,
              top_light=0.35)
        paste(ctx, icon({'kind': 'trophy', 'size': [int(size * 0.62)] * 2, 'seed': 1,
                         'color': '#FFD23F'}), c0, c0)
        return surf
    shape(ctx, lambda c: ellipse(c, c0, c0, c0 - 5, c0 - 5), WHITE, line=LINE_UI, top_light=0.0,
          bottom_dark=0.15)
    shape(ctx, lambda c: ellipse(c, c0, c0, c0 - 14, c0 - 14), hexc('#FFF1D2'), line=0, shade=False)
    return surf


def countdown_ring(args):
    """Revive count-down ring (240 x 240), filled radially by the game."""
    size = int(args.get('size', [240, 240])[0])
    surf, ctx = new_canvas(size, size)
    c0 = size / 2.0

    def ring(c):
        c.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
        ellipse(c, c0, c0, c0 - 4, c0 - 4)
        ellipse(c, c0, c0, c0 - 30, c0 - 30)
    shape(ctx, ring, _col(args, 'green'), line=LINE_UI, top_light=0.35, bottom_dark=0.2)
    return surf


def time_panel(args):
    """Background of the level clock (360 x 120): a pill with a round socket for the clock."""
    w, h = args.get('size', (360, 120))
    surf, ctx = new_canvas(w, h)
    drop_shadow(ctx, lambda c: rounded_rect(c, 50, 18, w - 56, h - 32, (h - 32) / 2.0), dy=6)
    shape(ctx, lambda c: rounded_rect(c, 50, 16, w - 56, h - 34, (h - 34) / 2.0), P['cream'],
          line=LINE_UI, top_light=0.2, bottom_dark=0.15)
    shape(ctx, lambda c: ellipse(c, h / 2.0, h / 2.0, h / 2.0 - 5, h / 2.0 - 5), P['orange'],
          line=LINE_UI, top_light=0.35, bottom_dark=0.2)
    return surf


def logo(args):
    """The game's emblem (600 x 420): a big burger on a sunburst with sparkles (no lettering)."""
    w, h = args.get('size', (600, 420))
    rng = random.Random(args['seed'])
    surf, ctx = new_canvas(w, h)
    cx, cy = w / 2.0, h / 2.0
    for i in range(16):
        a = 2 * math.pi * i / 16
        ctx.move_to(cx, cy)
        ctx.arc(cx, cy, h * 0.5, a - 0.1, a + 0.1)
        ctx.close_path()
    set_color(ctx, hexc('#FFD23F', 0.55))
    ctx.fill()
    shape(ctx, lambda c: ellipse(c, cx, cy, h * 0.36, h * 0.36), P['orange'], line=LINE_UI,
          top_light=0.35, bottom_dark=0.2)
    b = draw_burger.burger_picture({'seed': 5, 'size': (220, 200),
                                    'layers': ['bun_bottom', 'lettuce', 'beef', 'cheese', 'tomato',
                                               'bun_top']})
    paste(ctx, b, cx, cy - 6, 1.2)
    for i in range(6):
        a = math.pi * (0.15 + i / 3.0) + rng.uniform(-0.2, 0.2)
        r = h * rng.uniform(0.4, 0.47)
        x, y = cx + r * 1.3 * math.cos(a), cy + r * math.sin(a)
        size = rng.uniform(12, 20)
        shape(ctx, lambda c, x=x, y=y, size=size: star_path(c, x, y, size, size * 0.38, points=4, rot=0),
              hexc('#FFFBE6'), line=2.5, shade=False)
    return surf


def finger(args):
    """The guide's pointing hand (150 x 190), fingertip at the top centre."""
    w, h = args.get('size', (150, 190))
    surf, ctx = new_canvas(w, h)
    skin = hexc(args.get('color', '#FFD7B0'))

    def hand(c):
        c.move_to(60, 18)
        c.curve_to(60, 4, 84, 4, 84, 18)
        c.line_to(84, 80)
        c.curve_to(96, 72, 110, 76, 110, 88)
        c.curve_to(120, 82, 134, 88, 132, 102)
        c.curve_to(146, 100, 146, 116, 144, 130)
        c.curve_to(140, 160, 124, 176, 96, 180)
        c.line_to(70, 180)
        c.curve_to(48, 178, 30, 160, 20, 130)
        c.line_to(10, 104)
        c.curve_to(6, 92, 22, 84, 32, 96)
        c.line_to(60, 124)
        c.close_path()

    def inner(c):
        for x in (96, 120):
            stroke_line(c, [(x, 90), (x, 112)], 3, with_alpha(darken(skin, 0.3), 0.7))
        highlight(c, 70, 30, 8, 14, 0.6)
    shape(ctx, hand, skin, line=LINE_UI, inner=inner, top_light=0.25, bottom_dark=0.2)
    shape(ctx, lambda c: rounded_rect(c, 62, 152, 70, 34, 10), P['blue'], line=LINE_UI,
          top_light=0.3)
    return surf


def chef(args):
    """The friendly chef uncle who speaks in the guide (320 x 320)."""
    size = int(args.get('size', [320, 320])[0])
    surf, ctx = new_canvas(size, size)
    s = size / 320.0
    ctx.scale(s, s)
    skin = hexc('#FFCFA3')
    shape(ctx, lambda c: (c.move_to(40, 320), c.curve_to(40, 240, 280, 240, 280, 320), c.close_path()),
          WHITE, line=LINE_UI, top_light=0.1, bottom_dark=0.15)
    shape(ctx, lambda c: (c.move_to(130, 262), c.line_to(160, 300), c.line_to(190, 262), c.close_path()),
          P['red'], line=LINE_UI, shade=False)
    shape(ctx, lambda c: ellipse(c, 160, 170, 92, 96), skin, line=LINE_UI, top_light=0.2, bottom_dark=0.2)
    for x in (70, 250):
        shape(ctx, lambda c, x=x: ellipse(c, x, 176, 16, 22), skin, line=LINE_UI, shade=False)
    for x in (126, 194):
        shape(ctx, lambda c, x=x: ellipse(c, x, 160, 11, 13), OUTLINE, line=0, shade=False)
        highlight(ctx, x - 3, 155, 4, 4, 1.0)
        shape(ctx, lambda c, x=x: ellipse(c, x + (-14 if x < 160 else 14), 196, 16, 9),
              hexc('#F79A8C', 0.7), line=0, shade=False)
    shape(ctx, lambda c: ellipse(c, 160, 188, 14, 12), darken(skin, 0.1), line=LINE_UI * 0.7, shade=False)

    def moustache(c):
        c.move_to(160, 204)
        c.curve_to(150, 194, 116, 196, 104, 214)
        c.curve_to(124, 214, 140, 224, 160, 212)
        c.curve_to(180, 224, 196, 214, 216, 214)
        c.curve_to(204, 196, 170, 194, 160, 204)
        c.close_path()
    shape(ctx, moustache, hexc('#7A4A2A'), line=LINE_UI * 0.8, top_light=0.2)
    shape(ctx, lambda c: (c.move_to(140, 226), c.curve_to(148, 244, 172, 244, 180, 226), c.close_path()),
          hexc('#B0463E'), line=LINE_UI * 0.7, shade=False)

    def hat(c):
        c.move_to(86, 110)
        c.curve_to(40, 100, 50, 30, 100, 44)
        c.curve_to(110, 6, 170, 0, 186, 34)
        c.curve_to(230, 14, 282, 60, 234, 110)
        c.close_path()
    shape(ctx, hat, WHITE, line=LINE_UI, top_light=0.1, bottom_dark=0.15)
    shape(ctx, lambda c: rounded_rect(c, 84, 96, 152, 34, 12), WHITE, line=LINE_UI, top_light=0.1,
          bottom_dark=0.2)
    return surf


def speech_bubble(args):
    """A speech bubble (420 x 220) with its tail at the lower left (nine-slice corners 60 px)."""
    w, h = args.get('size', (420, 220))
    surf, ctx = new_canvas(w, h)

    def path(c):
        rounded_rect(c, 6, 6, w - 12, h - 46, 40)
        c.move_to(60, h - 44)
        c.line_to(44, h - 6)
        c.line_to(104, h - 44)
        c.close_path()
    ctx.push_group()
    drop_shadow(ctx, path, dy=5)
    ctx.pop_group_to_source()
    ctx.paint()
    # outline of the union of body and tail
    tmp = cairo.ImageSurface(cairo.FORMAT_ARGB32, w, h)
    t = cairo.Context(tmp)
    t.set_line_join(cairo.LINE_JOIN_ROUND)
    path(t)
    t.set_line_width(LINE_UI * 2)
    set_color(t, OUTLINE)
    t.stroke_preserve()
    set_color(t, WHITE)
    t.fill()
    ctx.set_source_surface(tmp)
    ctx.paint()
    return surf


def medal(args):
    """The new-record medal (200 x 220): a gold star medal on a ribbon."""
    w, h = args.get('size', (200, 220))
    surf, ctx = new_canvas(w, h)
    for d, col in ((-1, P['red']), (1, P['blue'])):
        shape(ctx, lambda c, d=d: (c.move_to(w / 2.0, 110), c.line_to(w / 2.0 + d * 70, 4),
                                   c.line_to(w / 2.0 + d * 20, 4), c.line_to(w / 2.0 + d * 4, 80),
                                   c.close_path()), col, line=LINE_UI, top_light=0.2)
    _draw_coin(ctx, w / 2.0, 140, 70)
    return surf


def lock_overlay(args):
    """Dims a locked scene picture (480 x 300) and shows a padlock."""
    w, h = args.get('size', (480, 300))
    surf, ctx = new_canvas(w, h)
    rounded_rect(ctx, 4, 4, w - 8, h - 8, 28)
    set_color(ctx, hexc('#2A1C14', 0.55))
    ctx.fill()
    paste(ctx, icon({'kind': 'lock', 'size': [150, 150], 'seed': 1}), w / 2.0, h / 2.0)
    return surf


def shadow(args):
    """Soft dark rounded box (96 x 96, corners 40 px) for dimming behind dialogs and rows."""
    size = int(args.get('size', [96, 96])[0])
    surf, ctx = new_canvas(size, size)
    rounded_rect(ctx, 0, 0, size, size, 40)
    set_color(ctx, hexc('#2A1C14', 0.6))
    ctx.fill()
    return surf


RECIPES = {
    'panel': panel, 'button': button, 'round_button': round_button, 'tab': tab, 'toggle': toggle,
    'badge': badge, 'icon': icon, 'coin': coin, 'diamond': diamond, 'gift': gift,
    'currency_pile': currency_pile, 'tag': tag, 'corner_ribbon': corner_ribbon, 'marker': marker,
    'countdown_ring': countdown_ring, 'time_panel': time_panel, 'logo': logo, 'finger': finger,
    'chef': chef, 'speech_bubble': speech_bubble, 'medal': medal, 'lock_overlay': lock_overlay,
    'shadow': shadow,
}
