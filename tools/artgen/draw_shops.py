# Pictures of the shops: the card behind each row of the burger shop and the currency store, a
# cream card with a warm outline, a soft shadow and a round well on the left for the item.
from style import LINE_UI, drop_shadow, ellipse, hexc, highlight, new_canvas, rounded_rect, shape

CARD = hexc('#FFF4DC')
WELL = hexc('#F6DDB0')


def shop_row(args):
    """Row card (size, default 800 x 236) with the picture well at the left end (its centre
    well_x from the left edge when given)."""
    w, h = args.get('size', (800, 236))
    surf, ctx = new_canvas(w, h)
    radius = min(36, h * 0.2)

    def card(c):
        rounded_rect(c, 6, 4, w - 12, h - 14, radius)
    drop_shadow(ctx, card, dy=6)
    shape(ctx, card, CARD, line=LINE_UI * 0.6, top_light=0.12, bottom_dark=0.10,
          inner=lambda c: highlight(c, w * 0.5, 16, w * 0.38, 5, 0.35))
    well = min(h * 0.42, w * 0.14)
    centre = args.get('well_x', 20 + well)
    shape(ctx, lambda c: ellipse(c, centre, (h - 10) / 2, well, well), WELL, line=LINE_UI * 0.35,
          top_light=0.0, bottom_dark=0.0)
    return surf


RECIPES = {
    'shop_row': shop_row,
}
