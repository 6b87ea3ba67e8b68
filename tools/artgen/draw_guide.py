"""The tutorial overlay's art: the corner piece of the dimmed mask's window."""
import math

from style import new_canvas


def mask_corner(args):
    """White (tinted by the mask) outside a quarter circle centred on the lower right corner:
    the top-left rounding of the mask's window, mirrored for the other corners (64 x 64)."""
    size = args.get('size', 64)
    surf, ctx = new_canvas(size, size)
    ctx.set_source_rgba(1, 1, 1, 1)
    ctx.rectangle(0, 0, size, size)
    ctx.arc(size, size, size, math.pi, 1.5 * math.pi)
    ctx.line_to(size, size)
    ctx.close_path()
    ctx.set_fill_rule(1)  # even-odd: the quarter disc stays clear
    ctx.fill()
    return surf


RECIPES = {
    'mask_corner': mask_corner,
}
