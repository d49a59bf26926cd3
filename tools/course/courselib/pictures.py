"""Word pictures: an emoji, one of our SVG drawings or a drawn figure on a soft rounded card."""
import math
import os
import subprocess
import tempfile

import cairo
from PIL import Image, ImageDraw, ImageFont

from . import draw as D

EMOJI_FONT = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf"
W, H = 450, 300  # the picture area of the word frame is 3:2
_emoji_font = None


def emoji_image(text, size=None):
    """Renders an emoji (ZWJ sequences too) at the font's native size, trimmed."""
    global _emoji_font
    if _emoji_font is None:
        _emoji_font = ImageFont.truetype(EMOJI_FONT, 109, layout_engine=ImageFont.Layout.RAQM)
    im = Image.new("RGBA", (300, 160), (0, 0, 0, 0))
    ImageDraw.Draw(im).text((10, 10), text, font=_emoji_font, embedded_color=True)
    box = im.getbbox()
    if box is None:
        raise ValueError("emoji %r renders nothing" % text)
    im = im.crop(box)
    if size:
        s = size / max(im.size)
        im = im.resize((max(1, round(im.width * s)), max(1, round(im.height * s))), Image.LANCZOS)
    return im


def group_image(spec, size):
    """Several emoji side by side, overlapping a little ("multi:" pictures, e.g. a family)."""
    parts = [emoji_image(ch) for ch in spec]
    h = max(p.height for p in parts)
    step = int(parts[0].width * 0.62)
    w = step * (len(parts) - 1) + parts[-1].width
    im = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    # the middle one in front
    order = sorted(range(len(parts)), key=lambda i: -abs(i - (len(parts) - 1) / 2))
    for i in order:
        im.alpha_composite(parts[i], (i * step, h - parts[i].height))
    s = size / max(im.size)
    return im.resize((max(1, round(im.width * s)), max(1, round(im.height * s))), Image.LANCZOS)


def art_image(spec, size):
    """An emoji or a group of emoji ("multi:..."), at most size pixels on its longer side."""
    if spec.startswith("multi:"):
        return group_image(spec[6:].split(), size)
    return emoji_image(spec, size)


def svg_image(path, w, h):
    with tempfile.TemporaryDirectory() as tmp:
        out = os.path.join(tmp, "o.png")
        subprocess.run(["rsvg-convert", "-a", "-w", str(w), "-h", str(h), "-o", out, path],
                       check=True)
        return Image.open(out).convert("RGBA")


def _card(cr, colour):
    """The card behind every word picture: pale tint, white rim."""
    D.round_rect(cr, 6, 6, W - 12, H - 12, 36)
    g = cairo.RadialGradient(W / 2, H * 0.45, 20, W / 2, H / 2, W * 0.65)
    g.add_color_stop_rgb(0, 1, 1, 1)
    g.add_color_stop_rgb(1, *D.lighter(colour, 0.55))
    cr.set_source(g)
    cr.fill_preserve()
    cr.set_source_rgb(*D.lighter(colour, 0.1))
    cr.set_line_width(8)
    cr.stroke()


def _ground_shadow(cr, cx, cy, rx):
    cr.save()
    cr.translate(cx, cy)
    cr.scale(rx, rx * 0.18)
    cr.arc(0, 0, 1, 0, 2 * math.pi)
    cr.restore()
    cr.set_source_rgba(0, 0, 0, 0.12)
    cr.fill()


def _draw_colour(cr, hexcol):
    c = D.rgb(hexcol)
    # a paint splash with drops
    cx, cy = W / 2, H / 2 + 5
    cr.new_path()
    n = 14
    for i in range(n + 1):
        a = 2 * math.pi * i / n
        r = 95 + (18 if i % 2 == 0 else -6) * (1 + 0.3 * math.sin(i * 2.3))
        x, y = cx + r * math.cos(a) * 1.15, cy + r * math.sin(a)
        if i == 0:
            cr.move_to(x, y)
        else:
            pa = 2 * math.pi * (i - 0.5) / n
            pr = r * 1.08
            cr.curve_to(cx + pr * math.cos(pa) * 1.15, cy + pr * math.sin(pa), x, y, x, y)
    cr.close_path()
    D.fill_stroke(cr, c, 6, box=(cx - 120, cy - 110, 240, 220))
    for dx, dy, r in ((-165, -70, 16), (160, 80, 12), (150, -95, 9), (-150, 95, 10)):
        cr.arc(cx + dx, cy + dy, r, 0, 2 * math.pi)
        D.fill_stroke(cr, c, 4, gradient=False)
    cr.arc(cx - 35, cy - 40, 22, 0, 2 * math.pi)
    cr.set_source_rgba(1, 1, 1, 0.45)
    cr.fill()


def shape_path(cr, kind, cx, cy, r):
    if kind == "circle":
        cr.arc(cx, cy, r, 0, 2 * math.pi)
    elif kind == "square":
        D.round_rect(cr, cx - r, cy - r, 2 * r, 2 * r, r * 0.08)
    elif kind == "rectangle":
        D.round_rect(cr, cx - r * 1.5, cy - r * 0.8, 3 * r, 1.6 * r, r * 0.08)
    elif kind == "triangle":
        cr.move_to(cx, cy - r * 1.05)
        cr.line_to(cx + r * 1.15, cy + r * 0.85)
        cr.line_to(cx - r * 1.15, cy + r * 0.85)
        cr.close_path()
    elif kind == "star":
        D.star_path(cr, cx, cy + r * 0.1, r * 1.15, r * 0.5)
    elif kind == "heart":
        cr.move_to(cx, cy + r)
        cr.curve_to(cx - r * 1.6, cy - r * 0.1, cx - r * 0.8, cy - r * 1.3, cx, cy - r * 0.45)
        cr.curve_to(cx + r * 0.8, cy - r * 1.3, cx + r * 1.6, cy - r * 0.1, cx, cy + r)
        cr.close_path()
    else:
        raise ValueError("unknown shape %r" % kind)


SHAPE_COLOURS = {"circle": "red", "square": "sky", "triangle": "green", "rectangle": "orange",
                 "star": "sun", "heart": "pink"}


def _draw_shape(cr, kind):
    _ground_shadow(cr, W / 2, H - 40, 110)
    shape_path(cr, kind, W / 2, H / 2 - 5, 95)
    D.fill_stroke(cr, SHAPE_COLOURS[kind], 7, box=(W / 2 - 100, H / 2 - 100, 200, 200))


def _box(cr, x, y, w, h):
    cr.rectangle(x, y, w, h)
    D.fill_stroke(cr, "#D7A86E", 6, box=(x, y, w, h))
    cr.move_to(x, y + h * 0.25)
    cr.line_to(x + w, y + h * 0.25)
    cr.set_source_rgb(*D.rgb("ink"))
    cr.set_line_width(4)
    cr.stroke()


def _ball(cr, cx, cy, r):
    cr.arc(cx, cy, r, 0, 2 * math.pi)
    D.fill_stroke(cr, "red", 5, box=(cx - r, cy - r, 2 * r, 2 * r))
    cr.arc(cx, cy, r * 0.55, -2.4, -0.7)
    cr.set_source_rgb(1, 1, 1)
    cr.set_line_width(r * 0.18)
    cr.stroke()


def _draw_where(cr, kind):
    bx, by, bw, bh = 140, 120, 170, 130
    _ground_shadow(cr, W / 2, by + bh + 8, 150)
    if kind == "in":
        # an open box seen a little from above: back rim, the ball, then the front face
        cr.move_to(bx, by)
        cr.line_to(bx + 30, by - 34)
        cr.line_to(bx + bw + 30, by - 34)
        cr.line_to(bx + bw, by)
        cr.close_path()
        D.fill_stroke(cr, "#A8733F", 6, gradient=False)
        _ball(cr, W / 2 + 15, by - 8, 40)
        _box(cr, bx, by, bw, bh)
        cr.move_to(bx + bw, by)
        cr.line_to(bx + bw + 30, by - 34)
        cr.line_to(bx + bw + 30, by + bh - 34)
        cr.line_to(bx + bw, by + bh)
        cr.close_path()
        D.fill_stroke(cr, "#C48D55", 6, gradient=False)
    elif kind == "on":
        _box(cr, bx, by, bw, bh)
        _ball(cr, W / 2, by - 42, 40)
    elif kind == "under":
        # a table with the ball beneath it
        cr.rectangle(100, 95, 250, 24)
        D.fill_stroke(cr, "brown", 6, box=(100, 95, 250, 24))
        for lx in (118, 312):
            cr.rectangle(lx, 119, 20, 130)
            D.fill_stroke(cr, "brown", 6, box=(lx, 119, 20, 130))
        _ball(cr, W / 2, 210, 40)
    elif kind == "nextto":
        _box(cr, 110, by, bw, bh)
        _ball(cr, 345, by + bh - 42, 42)
    else:
        raise ValueError("unknown place %r" % kind)


def _draw_number(cr, n):
    n = int(n)
    D.text_centered(cr, str(n), 120, H / 2, 170, colour=D.CYCLE[n % len(D.CYCLE)], outline_w=10)
    cols, rows = (5, 2) if n > 5 else (n, 1)
    r = 16
    for i in range(n):
        cx = 250 + (i % 5) * 38 + (5 - cols) * 19
        cy = H / 2 + (i // 5 - (rows - 1) / 2) * 48
        D.star_path(cr, cx, cy, r + 4, r * 0.55)
        D.fill_stroke(cr, "sun", 3, gradient=False)


def _draw_day(cr, day):
    x, y, w, h = 135, 40, 180, 210
    D.round_rect(cr, x, y, w, h, 22)
    D.fill_stroke(cr, "white", 6, gradient=False)
    cr.save()
    D.round_rect(cr, x, y, w, h, 22)
    cr.clip()
    cr.rectangle(x, y, w, 70)
    cr.set_source_rgb(*D.rgb("red"))
    cr.fill()
    cr.restore()
    D.round_rect(cr, x, y, w, h, 22)
    cr.set_source_rgb(*D.rgb("ink"))
    cr.set_line_width(6)
    cr.stroke()
    for rx in (x + 45, x + w - 45):
        cr.arc(rx, y, 9, 0, 2 * math.pi)
        D.fill_stroke(cr, "grey", 4, gradient=False)
    D.text_centered(cr, day, x + w / 2, y + 36, 42, colour="white", outline=None)
    days = ["Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"]
    D.text_centered(cr, str(days.index(day) + 1), x + w / 2, y + 140, 96, colour="skyDeep", outline=None)


def _draw_size(cr, kind):
    _ground_shadow(cr, W / 2, H - 38, 170)
    if kind in ("big", "small"):
        big = kind == "big"
        # the word's own figure is bright, the other one greyed
        for cx, r, on in ((160, 95, big), (340, 45, not big)):
            cr.arc(cx, H - 45 - r, r, 0, 2 * math.pi)
            D.fill_stroke(cr, "sky" if on else "#D0D4DC", 6,
                          box=(cx - r, H - 45 - 2 * r, 2 * r, 2 * r))
            if on:
                cr.arc(cx - r * 0.3, H - 45 - r * 1.3, r * 0.18, 0, 2 * math.pi)
                cr.set_source_rgba(1, 1, 1, 0.6)
                cr.fill()
    else:  # short: a short pencil beside a long one
        for x, h, on in ((150, 80, True), (290, 210, False)):
            col = "sun" if on else "#D0D4DC"
            cr.rectangle(x, H - 45 - h, 44, h - 30)
            D.fill_stroke(cr, col, 5, box=(x, H - 45 - h, 44, h))
            cr.move_to(x, H - 75)
            cr.line_to(x + 22, H - 42)
            cr.line_to(x + 44, H - 75)
            cr.close_path()
            D.fill_stroke(cr, "#F3D3A0", 5, gradient=False)


def _draw_text(cr, text):
    # a written word or a letter, for reading: large, outlined, on the card
    D.text_centered(cr, text, W / 2, H / 2, 190 if len(text) < 3 else 150, colour="skyDeep",
                    outline_w=10, max_w=W - 60)


def word_picture(spec, art_dir, tint="sky"):
    """Returns the word picture (PIL RGBA, W x H) for a picture spec of the word table."""
    s, cr = D.surface(W, H)
    _card(cr, tint)
    if spec.startswith("draw:"):
        _, kind, arg = spec.split(":", 2)
        {"colour": _draw_colour, "shape": _draw_shape, "where": _draw_where,
         "number": _draw_number, "day": _draw_day, "size": _draw_size, "text": _draw_text}[kind](cr, arg)
        return D.to_image(s)
    if spec.startswith("svg:"):
        art = svg_image(os.path.join(art_dir, spec[4:] + ".svg"), 240, 240)
    else:
        art = art_image(spec, 300 if spec.startswith("multi:") else 230)
    _ground_shadow(cr, W / 2, H / 2 + art.height / 2 + 6, art.width * 0.42)
    D.paint_image(cr, art, (W - art.width) / 2, (H - art.height) / 2 - 4, art.width, art.height)
    return D.to_image(s)


def written_word_picture(text, tint="sky"):
    """The picture of a written word (the word cards of the memory game): the word on the card."""
    s, cr = D.surface(W, H)
    _card(cr, tint)
    D.text_centered(cr, text, W / 2, H / 2, 110, colour=D.darker(tint, 0.2), outline=None, max_w=W * 0.82)
    return D.to_image(s)


def rocket_word_picture():
    """The rocket of the rocket-word slide (2:1), lying on its side with three round-cornered
    windows where the program puts its letter boxes: at 0.357, 0.551 and 0.742 of the width,
    0.09 of the width wide, from 0.303 to 0.383 of the width down."""
    rw, rh = 900, 450
    s, cr = D.surface(rw, rh)
    cy = 0.343 * rw
    # flame, fins, body, nose
    for r, col in ((95, "#FF7043"), (60, "sun")):
        cr.move_to(150, cy - r * 0.6)
        cr.curve_to(60, cy - r * 0.5, 150 - r * 1.4, cy, 150 - r * 1.4, cy)
        cr.curve_to(150 - r * 1.4, cy, 60, cy + r * 0.5, 150, cy + r * 0.6)
        cr.close_path()
        D.fill_stroke(cr, col, 4, gradient=False)
    for sign in (-1, 1):
        cr.move_to(190, cy + sign * 80)
        cr.line_to(120, cy + sign * 135)
        cr.line_to(300, cy + sign * 95)
        cr.close_path()
        D.fill_stroke(cr, "red", 6)
    D.round_rect(cr, 150, cy - 110, 660, 220, 100)
    D.fill_stroke(cr, "white", 8, box=(150, cy - 110, 660, 220))
    cr.move_to(800, cy - 100)
    cr.curve_to(850, cy - 90, 880, cy - 30, 895, cy)
    cr.curve_to(880, cy + 30, 850, cy + 90, 800, cy + 100)
    cr.close_path()
    D.fill_stroke(cr, "red", 8)
    bw, bh, top = 0.09 * rw, 0.08 * rw, rw / 3.3
    for x in (rw / 2.8, rw / 2.8 + 2.15 * bw, rw / 2.8 + 4.27 * bw):
        D.round_rect(cr, x - 8, top - 8, bw + 16, bh + 16, 14)
        D.fill_stroke(cr, "skyDeep", 6, gradient=False)
    return D.to_image(s)
