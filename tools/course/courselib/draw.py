"""Cairo helpers shared by every picture of the course: one palette, one outline style."""
import math

import cairo
import numpy as np
from PIL import Image

# One bright palette for the whole course.
PALETTE = {
    "ink": (0.20, 0.18, 0.32),
    "white": (1, 1, 1),
    "cream": (0.98, 0.95, 0.90),
    "sky": (0.45, 0.78, 0.97),
    "skyDeep": (0.22, 0.55, 0.90),
    "sun": (1.00, 0.82, 0.25),
    "orange": (1.00, 0.58, 0.30),
    "red": (0.93, 0.33, 0.36),
    "pink": (0.96, 0.45, 0.65),
    "purple": (0.58, 0.45, 0.85),
    "green": (0.40, 0.76, 0.35),
    "leaf": (0.27, 0.62, 0.25),
    "teal": (0.22, 0.72, 0.70),
    "brown": (0.62, 0.42, 0.27),
    "grey": (0.62, 0.64, 0.70),
    "dark": (0.16, 0.16, 0.16),
}
# Cycle of badge colours (icons, part buttons).
CYCLE = ["red", "orange", "sun", "green", "teal", "sky", "purple", "pink"]
OUTLINE = 0.045  # outline width as a fraction of the smaller side


def rgb(name_or_tuple):
    if isinstance(name_or_tuple, str):
        if name_or_tuple.startswith("#"):
            h = name_or_tuple[1:]
            return tuple(int(h[i:i + 2], 16) / 255 for i in (0, 2, 4))
        return PALETTE[name_or_tuple]
    return name_or_tuple


def lighter(c, f=0.35):
    c = rgb(c)
    return tuple(v + (1 - v) * f for v in c)


def darker(c, f=0.25):
    c = rgb(c)
    return tuple(v * (1 - f) for v in c)


def surface(w, h):
    s = cairo.ImageSurface(cairo.FORMAT_ARGB32, int(w), int(h))
    return s, cairo.Context(s)


def to_image(surf):
    """Cairo's premultiplied BGRA to a straight-alpha RGBA PIL image."""
    surf.flush()
    w, h, stride = surf.get_width(), surf.get_height(), surf.get_stride()
    buf = np.frombuffer(surf.get_data(), dtype=np.uint8).reshape(h, stride)[:, :w * 4]
    px = buf.reshape(h, w, 4).astype(np.float32)
    b, g, r, a = px[..., 0], px[..., 1], px[..., 2], px[..., 3]
    safe = np.where(a > 0, a, 1)
    out = np.empty((h, w, 4), dtype=np.uint8)
    for i, ch in enumerate((r, g, b)):
        out[..., i] = np.clip(np.where(a > 0, ch * 255.0 / safe, 0) + 0.5, 0, 255).astype(np.uint8)
    out[..., 3] = a.astype(np.uint8)
    return Image.fromarray(out, "RGBA")


def from_image(img):
    """A straight-alpha RGBA PIL image to a cairo surface (premultiplied)."""
    img = img.convert("RGBA")
    w, h = img.size
    a = np.asarray(img, dtype=np.float32)
    alpha = a[..., 3:4] / 255.0
    pre = (a[..., :3] * alpha + 0.5).astype(np.uint8)
    bgra = np.empty((h, w, 4), dtype=np.uint8)
    bgra[..., 0] = pre[..., 2]
    bgra[..., 1] = pre[..., 1]
    bgra[..., 2] = pre[..., 0]
    bgra[..., 3] = a[..., 3].astype(np.uint8)
    s = cairo.ImageSurface(cairo.FORMAT_ARGB32, w, h)
    stride = s.get_stride()
    data = np.frombuffer(s.get_data(), dtype=np.uint8).reshape(h, stride)
    data[:, :w * 4] = bgra.reshape(h, w * 4)
    s.mark_dirty()
    return s


def save(surf, path):
    to_image(surf).save(path, optimize=False, compress_level=6)


def round_rect(cr, x, y, w, h, r):
    r = min(r, w / 2, h / 2)
    cr.new_sub_path()
    cr.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    cr.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    cr.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    cr.arc(x + r, y + r, r, math.pi, 3 * math.pi / 2)
    cr.close_path()


def star_path(cr, cx, cy, r_out, r_in, points=5, rot=-math.pi / 2):
    cr.new_sub_path()
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = rot + i * math.pi / points
        if i == 0:
            cr.move_to(cx + r * math.cos(a), cy + r * math.sin(a))
        else:
            cr.line_to(cx + r * math.cos(a), cy + r * math.sin(a))
    cr.close_path()


def fill_stroke(cr, fill, width, ink="ink", gradient=True, box=None):
    """Fills the current path (a soft top-light gradient when box is known) and outlines it."""
    f = rgb(fill)
    if gradient and box is not None:
        x, y, w, h = box
        g = cairo.LinearGradient(x, y, x, y + h)
        g.add_color_stop_rgb(0, *lighter(f, 0.30))
        g.add_color_stop_rgb(1, *darker(f, 0.08))
        cr.set_source(g)
    else:
        cr.set_source_rgb(*f)
    cr.fill_preserve()
    if width > 0:
        cr.set_source_rgb(*rgb(ink))
        cr.set_line_width(width)
        cr.set_line_join(cairo.LINE_JOIN_ROUND)
        cr.set_line_cap(cairo.LINE_CAP_ROUND)
        cr.stroke()
    else:
        cr.new_path()


def shine(cr, x, y, w, h, r):
    """The glossy highlight on the upper part of a badge."""
    cr.save()
    round_rect(cr, x + w * 0.08, y + h * 0.07, w * 0.84, h * 0.36, r * 0.7)
    g = cairo.LinearGradient(0, y, 0, y + h * 0.45)
    g.add_color_stop_rgba(0, 1, 1, 1, 0.55)
    g.add_color_stop_rgba(1, 1, 1, 1, 0.0)
    cr.set_source(g)
    cr.fill()
    cr.restore()


def badge(cr, x, y, w, h, colour, radius=None, outline=None):
    """A rounded, outlined, glossy panel: the base shape of buttons, cards and icons."""
    m = min(w, h)
    ow = outline if outline is not None else max(2.0, m * OUTLINE)
    r = radius if radius is not None else m * 0.22
    cr.save()
    # soft shadow
    round_rect(cr, x + ow * 0.6, y + ow * 1.2, w - ow, h - ow, r)
    cr.set_source_rgba(0, 0, 0, 0.18)
    cr.fill()
    round_rect(cr, x + ow / 2, y + ow / 2, w - ow * 1.6, h - ow * 1.6, r)
    fill_stroke(cr, colour, ow, box=(x, y, w, h))
    shine(cr, x + ow, y + ow, w - ow * 2.6, h - ow * 2.6, r)
    cr.restore()


def font(cr, size, bold=True, family="Comic Neue", italic=False):
    cr.select_font_face(family, cairo.FONT_SLANT_ITALIC if italic else cairo.FONT_SLANT_NORMAL,
                        cairo.FONT_WEIGHT_BOLD if bold else cairo.FONT_WEIGHT_NORMAL)
    cr.set_font_size(size)


def text_centered(cr, text, cx, cy, size, colour="white", outline="ink", outline_w=None,
                  family="Comic Neue", bold=True, max_w=None):
    """Draws one line of text centred on (cx, cy), shrunk to max_w, with an optional outline."""
    font(cr, size, bold, family)
    ext = cr.text_extents(text)
    if max_w and ext.width > max_w:
        size *= max_w / ext.width
        font(cr, size, bold, family)
        ext = cr.text_extents(text)
    x = cx - ext.width / 2 - ext.x_bearing
    y = cy - ext.height / 2 - ext.y_bearing
    cr.new_path()
    cr.move_to(x, y)
    cr.text_path(text)
    if outline:
        cr.set_source_rgb(*rgb(outline))
        cr.set_line_width(outline_w if outline_w is not None else max(1.5, size * 0.12))
        cr.set_line_join(cairo.LINE_JOIN_ROUND)
        cr.stroke_preserve()
    cr.set_source_rgb(*rgb(colour))
    cr.fill()
    return size


def paint_image(cr, img, x, y, w, h, alpha=1.0):
    """Draws a PIL image scaled into the box (x, y, w, h)."""
    s = from_image(img)
    cr.save()
    cr.translate(x, y)
    cr.scale(w / img.width, h / img.height)
    cr.set_source_surface(s, 0, 0)
    cr.get_source().set_filter(cairo.FILTER_GOOD)
    cr.paint_with_alpha(alpha)
    cr.restore()


def cloud_path(cr, x, y, w, h):
    cr.new_sub_path()
    cr.move_to(x + w * 0.15, y + h)
    cr.curve_to(x - w * 0.05, y + h, x - w * 0.02, y + h * 0.45, x + w * 0.2, y + h * 0.5)
    cr.curve_to(x + w * 0.2, y + h * 0.05, x + w * 0.55, y - h * 0.05, x + w * 0.6, y + h * 0.35)
    cr.curve_to(x + w * 0.7, y + h * 0.1, x + w * 1.02, y + h * 0.25, x + w * 0.88, y + h * 0.58)
    cr.curve_to(x + w * 1.05, y + h * 0.6, x + w * 1.05, y + h, x + w * 0.85, y + h)
    cr.close_path()
