# Pictures of the upgrades board on the main menu: the sheet tab and the inset under its icon.
# Both are drawn white (with the warm outline) because the game tints them: the selected sheet
# yellow, the others orange.
from style import LINE_UI, new_canvas, rounded_rect, shape, hexc, highlight

WHITE = hexc('#FFFFFF')


def upgrade_tab(args):
    """Sheet tab (200 x 132): rounded top corners, square bottom that tucks under the panel."""
    w, h = args.get('size', (200, 132))
    surf, ctx = new_canvas(w, h)

    def path(c):
        c.move_to(4, h - 2)
        c.line_to(4, 34)
        c.curve_to(4, 10, 12, 4, 36, 4)
        c.line_to(w - 36, 4)
        c.curve_to(w - 12, 4, w - 4, 10, w - 4, 34)
        c.line_to(w - 4, h - 2)
        c.close_path()
    shape(ctx, path, WHITE, line=LINE_UI, top_light=0.0, bottom_dark=0.18,
          inner=lambda c: highlight(c, w * 0.3, 18, w * 0.18, 6, 0.5))
    return surf


def upgrade_tab_inner(args):
    """The rounded inset (150 x 84) that holds a tab's icon."""
    w, h = args.get('size', (150, 84))
    surf, ctx = new_canvas(w, h)
    shape(ctx, lambda c: rounded_rect(c, 3, 3, w - 6, h - 6, 26), WHITE, line=LINE_UI * 0.5,
          top_light=0.0, bottom_dark=0.12)
    return surf


RECIPES = {
    'upgrade_tab': upgrade_tab,
    'upgrade_tab_inner': upgrade_tab_inner,
}
