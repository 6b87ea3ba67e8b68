# Pictures of the level reward and the unlock dialogs: a bowl of coins for the reward form and a
# sparkling star burst that sits behind an unlocked scene or item.
import math
import random

from style import (LINE_UI, PALETTE as P, darken, ellipse, highlight, lighten, new_canvas,
                   shape, star_path)
from draw_ui import _draw_coin


def reward_coin_bowl(args):
    """A wooden bowl heaped with coins (240 x 180)."""
    w, h = args.get('size', (240, 180))
    rng = random.Random(args['seed'])
    surf, ctx = new_canvas(w, h)
    r = 24
    # The heap: rows of coins, narrower towards the top, drawn back to front.
    rows = [(0, 6), (1, 5), (2, 4), (3, 2)]
    base_y = h - 66
    for row, n in reversed(rows):
        for i in range(n):
            x = w / 2.0 + (i - (n - 1) / 2.0) * (r * 1.35) + rng.uniform(-2, 2)
            y = base_y - row * r * 0.8 + rng.uniform(-2, 2)
            _draw_coin(ctx, x, y, r, 0.7)

    def bowl(c):
        c.move_to(18, h - 78)
        c.line_to(w - 18, h - 78)
        c.curve_to(w - 26, h - 18, w * 0.68, h - 8, w / 2.0, h - 8)
        c.curve_to(w * 0.32, h - 8, 26, h - 18, 18, h - 78)
        c.close_path()
    shape(ctx, bowl, P['wood'], line=LINE_UI, top_light=0.25, bottom_dark=0.3)
    shape(ctx, lambda c: ellipse(c, w / 2.0, h - 78, w / 2.0 - 18, 9), darken(P['wood'], 0.15),
          line=LINE_UI * 0.7, shade=False)
    highlight(ctx, w * 0.3, h - 52, 26, 8, 0.45, -0.2)
    return surf


def unlock_burst(args):
    """A soft many-pointed star with a few sparkles, behind an unlocked picture (320 x 320)."""
    w, h = args.get('size', (320, 320))
    surf, ctx = new_canvas(w, h)
    cx, cy = w / 2.0, h / 2.0
    color = P[args.get('color', 'yellow')]
    shape(ctx, lambda c: star_path(c, cx, cy, w * 0.47, w * 0.36, points=14), lighten(color, 0.25),
          line=LINE_UI, top_light=0.35, bottom_dark=0.1)
    shape(ctx, lambda c: ellipse(c, cx, cy, w * 0.33, h * 0.33), lighten(color, 0.55),
          line=LINE_UI * 0.6, shade=False)
    for k in range(4):
        a = math.pi / 4 + k * math.pi / 2
        sx, sy = cx + math.cos(a) * w * 0.41, cy + math.sin(a) * h * 0.41
        shape(ctx, lambda c, sx=sx, sy=sy: star_path(c, sx, sy, 14, 5, points=4, rot=0), P['paper'],
              line=2, shade=False)
    return surf


RECIPES = {
    'reward_coin_bowl': reward_coin_bowl,
    'unlock_burst': unlock_burst,
}
