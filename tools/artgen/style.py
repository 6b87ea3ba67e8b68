# The shared look of every generated picture: palette, line widths, sizes and the cairo helpers
# (outlined and shaded shapes, wobbly blobs, seamless tiling, pasting one picture into another).
import io
import math
import zlib

import cairo

PX_PER_UNIT = 100          # every world-space sprite is drawn at 100 pixels per world unit
LINE = 3.0                 # outline of kitchen sprites (ingredients, plates, conveyors, effects)
LINE_SMALL = 2.0           # outline of pieces 30 px or smaller (gears, belt end caps, particles)
LINE_UI = 5.0              # outline of UI pictures (frames, buttons, icons, scene pictures)


def hexc(text, alpha=1.0):
    """'#RRGGBB' -> (r, g, b, a) in 0..1."""
    t = text.lstrip('#')
    return (int(t[0:2], 16) / 255.0, int(t[2:4], 16) / 255.0, int(t[4:6], 16) / 255.0, alpha)


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(4))


def with_alpha(c, alpha):
    return (c[0], c[1], c[2], alpha)


OUTLINE = hexc('#3B2416')       # the one outline colour: a warm, almost black brown
WHITE = hexc('#FFFFFF')
INK = hexc('#1E120A')
SHADOW = hexc('#3B2416', 0.28)  # drop shadows under UI pieces


def lighten(c, t):
    return mix(c, WHITE, t)


def darken(c, t):
    return mix(c, INK, t)


# Warm cartoon palette, shared by every recipe (README lists it as the style guide).
PALETTE = {
    'bun': hexc('#E9A04A'), 'bun_light': hexc('#F8CF84'), 'bun_crumb': hexc('#FBE3B0'),
    'sesame': hexc('#FFF6DC'),
    'wheat': hexc('#B9743B'), 'wheat_light': hexc('#D9A066'), 'oat': hexc('#F3DDB0'),
    'beef': hexc('#7B4226'), 'beef_dark': hexc('#4F2715'),
    'egg_white': hexc('#FFFDF4'), 'yolk': hexc('#FFB428'),
    'bacon': hexc('#C2483A'), 'bacon_fat': hexc('#F9D6C0'),
    'ham': hexc('#F2939A'), 'ham_rim': hexc('#FBD3CF'),
    'sausage': hexc('#B9532E'),
    'cheese': hexc('#FFC83A'), 'swiss': hexc('#FFE07C'),
    'lettuce': hexc('#84C743'), 'lettuce_dark': hexc('#4E9A2C'),
    'cucumber_skin': hexc('#3F8C35'), 'cucumber_flesh': hexc('#D4EE9E'),
    'mushroom': hexc('#B97E4F'), 'mushroom_flesh': hexc('#F4E3C6'),
    'tomato': hexc('#E4432F'), 'tomato_flesh': hexc('#F47C5C'),
    'onion': hexc('#F6EAF2'), 'onion_skin': hexc('#B1579B'),
    'cream': hexc('#FFF4DC'), 'paper': hexc('#FFFBF1'),
    'orange': hexc('#FF9C33'), 'red': hexc('#E8513F'), 'green': hexc('#67BE45'),
    'blue': hexc('#45A6E0'), 'purple': hexc('#9A6CD4'), 'yellow': hexc('#FFD23F'),
    'pink': hexc('#F78FB3'), 'gold': hexc('#F6C33B'), 'gold_dark': hexc('#C98E16'),
    'wood': hexc('#C98A52'), 'wood_dark': hexc('#8B5A30'),
    'steel': hexc('#B7C3CE'), 'steel_dark': hexc('#6D7B88'),
    'wall': hexc('#FCE8C6'), 'tile': hexc('#F6D9A9'), 'counter': hexc('#D9824A'),
    'chalk': hexc('#34483F'), 'diamond': hexc('#58D0F0'),
}


def seed_of(text, salt=0):
    """A stable 32-bit seed for a name (the same name always draws the same picture)."""
    return (zlib.crc32(text.encode('utf-8')) ^ (salt * 0x9E3779B1)) & 0xFFFFFFFF


def new_canvas(w, h):
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, int(w), int(h))
    ctx = cairo.Context(surface)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    return surface, ctx


def png_bytes(surface):
    buf = io.BytesIO()
    surface.write_to_png(buf)
    return buf.getvalue()


def set_color(ctx, c):
    ctx.set_source_rgba(*c)


def rounded_rect(ctx, x, y, w, h, r):
    r = max(0.0, min(r, w / 2.0, h / 2.0))
    ctx.new_sub_path()
    ctx.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    ctx.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    ctx.arc(x + r, y + r, r, math.pi, 1.5 * math.pi)
    ctx.close_path()


def ellipse(ctx, cx, cy, rx, ry):
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(max(rx, 0.01), max(ry, 0.01))
    ctx.new_sub_path()
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.restore()
    ctx.close_path()


def smooth_closed(ctx, pts):
    """A closed Catmull-Rom curve through the points, as cubic Beziers."""
    n = len(pts)
    ctx.move_to(*pts[0])
    for i in range(n):
        p0, p1, p2, p3 = pts[i - 1], pts[i], pts[(i + 1) % n], pts[(i + 2) % n]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6.0, p1[1] + (p2[1] - p0[1]) / 6.0)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6.0, p2[1] - (p3[1] - p1[1]) / 6.0)
        ctx.curve_to(c1[0], c1[1], c2[0], c2[1], p2[0], p2[1])
    ctx.close_path()


def blob_points(cx, cy, rx, ry, rng, count=28, rough=0.05, square=3.0):
    """Points round a superellipse (square > 2 flattens it towards a rounded box), radius jittered."""
    pts = []
    for i in range(count):
        a = 2 * math.pi * i / count
        ca, sa = math.cos(a), math.sin(a)
        k = (abs(ca) ** square + abs(sa) ** square) ** (-1.0 / square)
        j = 1.0 + rough * (rng.random() * 2 - 1)
        pts.append((cx + rx * k * ca * j, cy + ry * k * sa * j))
    return pts


def shade_inside(ctx, top_light=0.30, bottom_dark=0.22, light_stop=0.40):
    """Soft vertical shading of the current clip: light at the top, darker at the bottom."""
    x0, y0, x1, y1 = ctx.clip_extents()
    g = cairo.LinearGradient(0, y0, 0, y1)
    g.add_color_stop_rgba(0.0, 1, 1, 1, top_light)
    g.add_color_stop_rgba(light_stop, 1, 1, 1, 0.0)
    g.add_color_stop_rgba(0.62, INK[0], INK[1], INK[2], 0.0)
    g.add_color_stop_rgba(1.0, INK[0], INK[1], INK[2], bottom_dark)
    ctx.set_source(g)
    ctx.paint()


def shape(ctx, path_fn, color, line=LINE, shade=True, outline=OUTLINE, inner=None,
          top_light=0.30, bottom_dark=0.22):
    """Fills the path drawn by path_fn(ctx), shades it softly, lets inner(ctx) draw details clipped
    to it, then strokes the outline on top."""
    ctx.save()
    ctx.new_path()
    path_fn(ctx)
    set_color(ctx, color)
    ctx.fill_preserve()
    ctx.clip()
    if inner is not None:
        inner(ctx)
    if shade:
        shade_inside(ctx, top_light, bottom_dark)
    ctx.restore()
    if line and outline is not None:
        ctx.save()
        ctx.new_path()
        path_fn(ctx)
        ctx.set_line_width(line)
        set_color(ctx, outline)
        ctx.stroke()
        ctx.restore()


def highlight(ctx, cx, cy, rx, ry, alpha=0.45, angle=0.0):
    """A soft white glint."""
    ctx.save()
    ctx.translate(cx, cy)
    ctx.rotate(angle)
    ctx.scale(max(rx, 0.01), max(ry, 0.01))
    g = cairo.RadialGradient(0, 0, 0, 0, 0, 1)
    g.add_color_stop_rgba(0, 1, 1, 1, alpha)
    g.add_color_stop_rgba(0.6, 1, 1, 1, alpha * 0.6)
    g.add_color_stop_rgba(1, 1, 1, 1, 0)
    ctx.set_source(g)
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.fill()
    ctx.restore()


def stroke_line(ctx, pts, width, color):
    ctx.save()
    ctx.new_path()
    ctx.move_to(*pts[0])
    for p in pts[1:]:
        ctx.line_to(*p)
    ctx.set_line_width(width)
    set_color(ctx, color)
    ctx.stroke()
    ctx.restore()


def tile_wrapped(ctx, period, axis, draw_fn):
    """Draws draw_fn three times, shifted by -period, 0, +period along axis ('x' or 'y'), so a
    picture whose length is period tiles without a seam."""
    for k in (-1, 0, 1):
        ctx.save()
        if axis == 'x':
            ctx.translate(k * period, 0)
        else:
            ctx.translate(0, k * period)
        draw_fn(ctx)
        ctx.restore()


def paste(ctx, surface, x, y, scale=1.0, alpha=1.0, center=True, angle=0.0):
    """Draws another picture into ctx, at (x, y) (its centre when center), scaled and rotated."""
    w, h = surface.get_width(), surface.get_height()
    ctx.save()
    ctx.translate(x, y)
    ctx.rotate(angle)
    ctx.scale(scale, scale)
    if center:
        ctx.translate(-w / 2.0, -h / 2.0)
    ctx.set_source_surface(surface, 0, 0)
    ctx.get_source().set_filter(cairo.FILTER_GOOD)
    ctx.paint_with_alpha(alpha)
    ctx.restore()


def drop_shadow(ctx, path_fn, dx=0.0, dy=6.0, color=SHADOW):
    ctx.save()
    ctx.translate(dx, dy)
    ctx.new_path()
    path_fn(ctx)
    set_color(ctx, color)
    ctx.fill()
    ctx.restore()


def star_path(ctx, cx, cy, r_out, r_in, points=5, rot=-math.pi / 2):
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = rot + math.pi * i / points
        x, y = cx + r * math.cos(a), cy + r * math.sin(a)
        if i == 0:
            ctx.move_to(x, y)
        else:
            ctx.line_to(x, y)
    ctx.close_path()


def rounded_star_points(cx, cy, r_out, r_in, points=5, rot=-math.pi / 2):
    pts = []
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = rot + math.pi * i / points
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts
