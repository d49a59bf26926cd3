"""The single textures of data/images: backgrounds, panels, buttons and game sprites, all drawn
with cairo in the course's one style (bright fills, dark rounded outline, soft gloss)."""
import math
import random

import cairo

from . import draw as D

INK = D.PALETTE["ink"]


def _lw(cr, w):
    cr.set_line_width(w)
    cr.set_line_join(cairo.LINE_JOIN_ROUND)
    cr.set_line_cap(cairo.LINE_CAP_ROUND)


def _ink_stroke(cr, w, col="ink"):
    cr.set_source_rgb(*D.rgb(col))
    _lw(cr, w)
    cr.stroke()


# --- scenery ---------------------------------------------------------------------------------

def sky(cr, w, h, top="skyDeep", bottom="#CFEFFF"):
    g = cairo.LinearGradient(0, 0, 0, h)
    g.add_color_stop_rgb(0, *D.rgb(top))
    g.add_color_stop_rgb(1, *D.rgb(bottom))
    cr.rectangle(0, 0, w, h)
    cr.set_source(g)
    cr.fill()


def hill(cr, w, h, base, peaks, col, outline=True):
    """A rolling hill through the points peaks [(x fraction, y fraction)] down to the bottom."""
    cr.move_to(-10, h + 10)
    pts = [(-0.02, base)] + list(peaks) + [(1.02, base)]
    cr.line_to(pts[0][0] * w, pts[0][1] * h)
    for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
        mx = (x0 + x1) / 2 * w
        cr.curve_to(mx, y0 * h, mx, y1 * h, x1 * w, y1 * h)
    cr.line_to(w + 10, h + 10)
    cr.close_path()
    g = cairo.LinearGradient(0, min(p[1] for p in pts) * h, 0, h)
    g.add_color_stop_rgb(0, *D.lighter(col, 0.15))
    g.add_color_stop_rgb(1, *D.darker(col, 0.15))
    cr.set_source(g)
    if outline:
        cr.fill_preserve()
        _ink_stroke(cr, max(3, w / 320))
    else:
        cr.fill()


def tree(cr, x, y, s, col="leaf"):
    cr.rectangle(x - s * 0.09, y - s * 0.45, s * 0.18, s * 0.45)
    D.fill_stroke(cr, "brown", s * 0.05, gradient=False)
    for dx, dy, r in ((0, -0.75, 0.36), (-0.22, -0.55, 0.26), (0.22, -0.55, 0.26)):
        cr.new_sub_path()
        cr.arc(x + dx * s, y + dy * s, r * s, 0, 2 * math.pi)
    D.fill_stroke(cr, col, s * 0.05, box=(x - s * 0.5, y - s * 1.1, s, s * 0.8))


def flower(cr, x, y, s, col):
    for i in range(5):
        a = i * 2 * math.pi / 5
        cr.new_sub_path()
        cr.arc(x + math.cos(a) * s * 0.5, y + math.sin(a) * s * 0.5, s * 0.4, 0, 2 * math.pi)
    D.fill_stroke(cr, col, s * 0.12, gradient=False)
    cr.arc(x, y, s * 0.35, 0, 2 * math.pi)
    D.fill_stroke(cr, "sun", s * 0.12, gradient=False)


def landscape(cr, w, h, rng, horizon=0.55, with_sky=False, house=False, back=None):
    if with_sky:
        sky(cr, w, h)
    hill(cr, w, h, horizon + 0.1, back or [(0.2, horizon), (0.5, horizon + 0.08), (0.8, horizon - 0.02)], "#8BD16A")
    hill(cr, w, h, horizon + 0.25, [(0.15, horizon + 0.2), (0.45, horizon + 0.14), (0.75, horizon + 0.22)], "green")
    for i in range(7):
        x = rng.uniform(0.03, 0.97) * w
        if 0.38 * w < x < 0.62 * w and not house:
            continue
        tree(cr, x, (horizon + rng.uniform(0.06, 0.1)) * h, h * rng.uniform(0.10, 0.15))
    hill(cr, w, h, 0.95, [(0.3, 0.86), (0.7, 0.9)], "#5DB84A")
    for i in range(28):
        flower(cr, rng.uniform(0, 1) * w, rng.uniform(0.82, 0.97) * h, h * 0.012,
               rng.choice(["red", "pink", "white", "purple", "orange"]))


def school_house(cr, x, y, s):
    cr.rectangle(x, y - s * 0.6, s, s * 0.6)
    D.fill_stroke(cr, "#FFE0B2", s * 0.02, gradient=False)
    cr.move_to(x - s * 0.08, y - s * 0.58)
    cr.line_to(x + s / 2, y - s * 0.95)
    cr.line_to(x + s * 1.08, y - s * 0.58)
    cr.close_path()
    D.fill_stroke(cr, "red", s * 0.02, box=(x, y - s, s, s * 0.4))
    cr.rectangle(x + s * 0.42, y - s * 0.3, s * 0.16, s * 0.3)
    D.fill_stroke(cr, "brown", s * 0.02, gradient=False)
    for wx in (0.12, 0.7):
        cr.rectangle(x + s * wx, y - s * 0.45, s * 0.18, s * 0.15)
        D.fill_stroke(cr, "sky", s * 0.02, gradient=False)
    cr.arc(x + s / 2, y - s * 0.72, s * 0.07, 0, 2 * math.pi)
    D.fill_stroke(cr, "white", s * 0.015, gradient=False)


def t_activitySky(cr, w, h):
    sky(cr, w, h)


def t_activityBG(cr, w, h):
    # the middle hill is high: the rising sun starts hidden behind it at (0.5 w, 0.7 h)
    landscape(cr, w, h, random.Random(3), horizon=0.6, back=[(0.12, 0.6), (0.5, 0.47), (0.88, 0.57)])


def t_homeBG(cr, w, h):
    rng = random.Random(11)
    landscape(cr, w, h, rng, horizon=0.62, house=True)
    school_house(cr, w * 0.04, h * 0.93, h * 0.22)


def t_activityClouds(cr, w, h):
    rng = random.Random(5)
    x = 10
    while x < w - h * 1.6:
        cw = h * rng.uniform(1.1, 1.5)
        ch = cw * 0.5
        D.cloud_path(cr, x, rng.uniform(0.04, 0.96 - ch / h) * h, cw, ch)
        cr.set_source_rgba(1, 1, 1, 0.95)
        cr.fill_preserve()
        cr.set_source_rgba(*D.lighter("skyDeep", 0.4), 1)
        _lw(cr, 4)
        cr.stroke()
        x += cw + rng.uniform(0.4, 1.4) * h


def sun_face(cr, cx, cy, r):
    g = cairo.RadialGradient(cx - r * 0.3, cy - r * 0.3, r * 0.1, cx, cy, r)
    g.add_color_stop_rgb(0, 1, 0.95, 0.6)
    g.add_color_stop_rgb(1, *D.rgb("sun"))
    cr.arc(cx, cy, r, 0, 2 * math.pi)
    cr.set_source(g)
    cr.fill_preserve()
    _ink_stroke(cr, r * 0.06, "orange")
    for ex in (-0.33, 0.33):
        cr.arc(cx + ex * r, cy - r * 0.12, r * 0.09, 0, 2 * math.pi)
        cr.set_source_rgb(*INK)
        cr.fill()
    cr.arc(cx, cy + r * 0.05, r * 0.45, 0.2 * math.pi, 0.8 * math.pi)
    _ink_stroke(cr, r * 0.07)
    for ex in (-0.55, 0.55):
        cr.arc(cx + ex * r, cy + r * 0.22, r * 0.13, 0, 2 * math.pi)
        cr.set_source_rgba(1, 0.45, 0.45, 0.5)
        cr.fill()


def t_activitySun(cr, w, h):
    sun_face(cr, w / 2, h / 2, w * 0.46)


def t_sunRays(cr, w, h):
    cx, cy = w / 2, h / 2
    for i in range(16):
        a0 = i * 2 * math.pi / 16
        r1 = w * (0.5 if i % 2 == 0 else 0.42)
        cr.move_to(cx + math.cos(a0 - 0.09) * w * 0.2, cy + math.sin(a0 - 0.09) * w * 0.2)
        cr.line_to(cx + math.cos(a0) * r1, cy + math.sin(a0) * r1)
        cr.line_to(cx + math.cos(a0 + 0.09) * w * 0.2, cy + math.sin(a0 + 0.09) * w * 0.2)
        cr.close_path()
    cr.set_source_rgba(1, 0.78, 0.2, 0.85)
    cr.fill()


def t_activityBridge(cr, w, h):
    # a low arched wooden bridge with railings: nothing of it rises above a quarter of its
    # height, where the activities menu's icons end
    top = h * 0.45  # control height of the deck's arch (its crest lies lower)
    cr.move_to(0, h)
    cr.curve_to(w * 0.25, top, w * 0.75, top, w, h)
    cr.line_to(w, h * 0.9)
    cr.curve_to(w * 0.75, top - h * 0.12, w * 0.25, top - h * 0.12, 0, h * 0.9)
    cr.close_path()
    D.fill_stroke(cr, "#B07442", max(3, h * 0.02), box=(0, top, w, h - top))
    for i in range(1, 12):
        t = i / 12
        x = w * t
        yb = (1 - t) ** 3 * h * 0.9 + 3 * (1 - t) ** 2 * t * (top - h * 0.12) + 3 * (1 - t) * t * t * (top - h * 0.12) + t ** 3 * h * 0.9
        cr.move_to(x, yb)
        cr.line_to(x, yb - h * 0.22)
        _ink_stroke(cr, max(3, h * 0.025), "#7A4B26")
    cr.move_to(0, h * 0.7)
    cr.curve_to(w * 0.25, top - h * 0.33, w * 0.75, top - h * 0.33, w, h * 0.7)
    _ink_stroke(cr, max(4, h * 0.04), "#8D5A32")


def t_activitySign(cr, w, h):
    cr.rectangle(w * 0.45, h * 0.45, w * 0.1, h * 0.55)
    D.fill_stroke(cr, "brown", 5, gradient=False)
    D.badge(cr, w * 0.05, h * 0.05, w * 0.9, h * 0.5, "#E0A66C", radius=h * 0.08)
    D.text_centered(cr, "Activities", w / 2, h * 0.29, h * 0.22, colour="white", max_w=w * 0.75)


# --- player and menu backgrounds -------------------------------------------------------------

def confetti(cr, w, h, rng, n=60, alpha=0.35):
    for _ in range(n):
        x, y, r = rng.uniform(0, w), rng.uniform(0, h), rng.uniform(6, 18)
        c = D.rgb(rng.choice(D.CYCLE))
        kind = rng.randrange(3)
        if kind == 0:
            cr.arc(x, y, r, 0, 2 * math.pi)
        elif kind == 1:
            D.star_path(cr, x, y, r * 1.3, r * 0.6, rot=rng.uniform(0, 6))
        else:
            D.round_rect(cr, x - r, y - r / 2, 2 * r, r, r / 2)
        cr.set_source_rgba(c[0], c[1], c[2], alpha)
        cr.fill()


def t_contentBG0(cr, w, h):
    g = cairo.LinearGradient(0, 0, w, h)
    g.add_color_stop_rgb(0, *D.rgb("#FFF6E5"))
    g.add_color_stop_rgb(1, *D.rgb("#E6F6FF"))
    cr.rectangle(0, 0, w, h)
    cr.set_source(g)
    cr.fill()
    confetti(cr, w, h, random.Random(2), 70, 0.18)


def t_contentBG(cr, w, h):
    t_contentBG0(cr, w, h)
    # a soft board behind the content area (w/6 .. 0.97w, h/13 .. h - h/12)
    D.round_rect(cr, w / 6 - 14, h / 13 - 14, 0.8 * w + 28, h - h / 6 + 28, 30)
    cr.set_source_rgba(1, 1, 1, 0.75)
    cr.fill_preserve()
    cr.set_source_rgba(*D.lighter("sky", 0.2), 1)
    _lw(cr, 6)
    cr.stroke()


def t_dictionaryBG(cr, w, h):
    sky(cr, w, h, "#7E57C2", "#B39DDB")
    confetti(cr, w, h, random.Random(4), 90, 0.3)
    hill(cr, w, h, 0.92, [(0.3, 0.85), (0.7, 0.88)], "green")


def t_gameBG(cr, w, h):
    sky(cr, w, h, "#4FC3F7", "#E1F5FE")
    landscape(cr, w, h, random.Random(8), horizon=0.7)


def t_rocketGameBG(cr, w, h):
    space(cr, w, h, 21)
    hill(cr, w, h, 0.95, [(0.25, 0.88), (0.6, 0.93), (0.85, 0.9)], "#7E57C2")


def space(cr, w, h, seed):
    g = cairo.LinearGradient(0, 0, 0, h)
    g.add_color_stop_rgb(0, *D.rgb("#1A1446"))
    g.add_color_stop_rgb(1, *D.rgb("#3B2A7A"))
    cr.rectangle(0, 0, w, h)
    cr.set_source(g)
    cr.fill()
    rng = random.Random(seed)
    for _ in range(160):
        x, y, r = rng.uniform(0, w), rng.uniform(0, h), rng.uniform(1, 3.2)
        cr.arc(x, y, r, 0, 2 * math.pi)
        cr.set_source_rgba(1, 1, 0.9, rng.uniform(0.5, 1))
        cr.fill()
    for cx, cy, r, col in ((0.85, 0.2, 0.07, "orange"), (0.15, 0.35, 0.04, "teal")):
        cr.arc(cx * w, cy * h, r * w, 0, 2 * math.pi)
        D.fill_stroke(cr, col, 4, box=(cx * w - r * w, cy * h - r * w, 2 * r * w, 2 * r * w))


def t_spaceShipGameBG(cr, w, h):
    space(cr, w, h, 33)


def t_helicopterGameBG(cr, w, h):
    sky(cr, w, h, "#29B6F6", "#FFF3E0")
    rng = random.Random(9)
    for i in range(5):
        D.cloud_path(cr, rng.uniform(0, w * 0.9), rng.uniform(0.05, 0.35) * h, w * 0.16, w * 0.08)
        cr.set_source_rgba(1, 1, 1, 0.9)
        cr.fill()
    # the sea with a little island
    cr.rectangle(0, h * 0.78, w, h * 0.22)
    g = cairo.LinearGradient(0, h * 0.78, 0, h)
    g.add_color_stop_rgb(0, *D.rgb("#4DD0E1"))
    g.add_color_stop_rgb(1, *D.rgb("#00838F"))
    cr.set_source(g)
    cr.fill()
    for i in range(20):
        x = rng.uniform(0, w)
        y = rng.uniform(0.8, 0.98) * h
        cr.move_to(x, y)
        cr.curve_to(x + 10, y - 6, x + 20, y - 6, x + 30, y)
        cr.set_source_rgba(1, 1, 1, 0.6)
        _lw(cr, 3)
        cr.stroke()


# --- panels ----------------------------------------------------------------------------------

def panel(cr, w, h, col, rim="white", r=None):
    r = r if r is not None else min(w, h) * 0.12
    ow = max(3, min(w, h) * 0.03)
    D.round_rect(cr, ow, ow, w - 2 * ow, h - 2 * ow, r)
    D.fill_stroke(cr, col, ow, ink=rim, box=(0, 0, w, h))


def t_alertBG(cr, w, h):
    # the games' question: its message is written in white
    panel(cr, w, h, "#3949AB", "sun")


def t_wordsListBG(cr, w, h):
    panel(cr, w, h, "#5C6BC0", "white")


def t_lettersBG(cr, w, h):
    panel(cr, w, h, "#FFF3E0", "#FFB74D")


def t_triesBG(cr, w, h):
    panel(cr, w, h, "#FFFFFF", "#80CBC4", r=h * 0.45)


def row_skin(cr, w, h, col):
    D.badge(cr, 2, 2, w - 4, h - 4, col, radius=h * 0.35, outline=max(3, h * 0.05))


def t_listBGselect(cr, w, h):
    row_skin(cr, w, h, "#29B6F6")


def t_listBG(cr, w, h):
    row_skin(cr, w, h, "#FF7043")


def t_listBGselect2(cr, w, h):
    row_skin(cr, w, h, "#26A69A")


def t_listBG2(cr, w, h):
    row_skin(cr, w, h, "#EC407A")


def t_sideBar(cr, w, h):
    D.round_rect(cr, 4, 4, w - 8, h - 8, w * 0.2)
    g = cairo.LinearGradient(0, 0, 0, h)
    g.add_color_stop_rgba(0, 1, 1, 1, 0.85)
    g.add_color_stop_rgba(1, *D.lighter("sky", 0.5), 0.85)
    cr.set_source(g)
    cr.fill_preserve()
    cr.set_source_rgb(*D.rgb("skyDeep"))
    _lw(cr, 6)
    cr.set_dash([18, 10])
    cr.stroke()
    cr.set_dash([])


def part_button(n):
    def fn(cr, w, h):
        D.badge(cr, 2, 2, w - 4, h - 4, D.CYCLE[(n - 1) % len(D.CYCLE)], radius=h * 0.45)
        D.star_path(cr, h * 0.45, h * 0.5, h * 0.26, h * 0.12)
        D.fill_stroke(cr, "white", 3, gradient=False)
    return fn


def t_tv(cr, w, h):
    # the screen area is at (w/8, h/10), 3/4 w wide and that / 1.5 high
    D.round_rect(cr, 6, 6, w - 12, h - 12, w * 0.08)
    D.fill_stroke(cr, "#FF8A65", 10, box=(0, 0, w, h))
    sx, sy, sw = w / 8, h / 10, w * 0.75
    sh = sw / 1.5
    D.round_rect(cr, sx - 8, sy - 8, sw + 16, sh + 16, 16)
    D.fill_stroke(cr, "white", 6, gradient=False)
    by = sy + sh + 18
    for i, c in enumerate(("sun", "green", "sky")):
        cr.arc(w * 0.35 + i * w * 0.15, by + (h - by) * 0.35, (h - by) * 0.22, 0, 2 * math.pi)
        D.fill_stroke(cr, c, 4, gradient=False)
    for dx in (-1, 1):
        cr.move_to(w / 2, 10)
        cr.line_to(w / 2 + dx * w * 0.12, -40)
    _ink_stroke(cr, 6)


def card(col, rim):
    def fn(cr, w, h):
        D.round_rect(cr, 5, 8, w - 10, h - 12, min(w, h) * 0.12)
        cr.set_source_rgba(0, 0, 0, 0.15)
        cr.fill()
        D.round_rect(cr, 4, 4, w - 10, h - 12, min(w, h) * 0.12)
        D.fill_stroke(cr, col, max(4, min(w, h) * 0.04), ink=rim, gradient=False)
    return fn


def t_cardFront(cr, w, h):
    card("#7E57C2", "white")(cr, w, h)
    rng = random.Random(1)
    for i in range(9):
        D.star_path(cr, rng.uniform(0.15, 0.85) * w, rng.uniform(0.15, 0.85) * h, w * 0.06, w * 0.03)
        cr.set_source_rgba(1, 1, 1, 0.35)
        cr.fill()
    D.text_centered(cr, "?", w / 2, h / 2, h * 0.55, colour="sun", outline_w=h * 0.04)


# --- buttons ---------------------------------------------------------------------------------

def round_button(col):
    def deco(icon):
        def fn(cr, w, h):
            s = min(w, h)
            cr.arc(w / 2 + s * 0.02, h / 2 + s * 0.04, s * 0.46, 0, 2 * math.pi)
            cr.set_source_rgba(0, 0, 0, 0.2)
            cr.fill()
            cr.arc(w / 2, h / 2, s * 0.45, 0, 2 * math.pi)
            D.fill_stroke(cr, col, s * 0.045, box=(0, 0, w, h))
            cr.save()
            cr.arc(w / 2, h / 2 - s * 0.12, s * 0.3, math.pi, 2 * math.pi)
            cr.set_source_rgba(1, 1, 1, 0.3)
            cr.fill()
            cr.restore()
            icon(cr, w / 2, h / 2, s * 0.45)
        return fn
    return deco


def _white(cr, lw=None):
    cr.set_source_rgb(1, 1, 1)
    if lw:
        cr.fill_preserve()
        _ink_stroke(cr, lw)
    else:
        cr.fill()


@round_button("red")
def t_exitButton(cr, cx, cy, r):
    for a in (1, -1):
        cr.move_to(cx - r * 0.42, cy - a * r * 0.42)
        cr.line_to(cx + r * 0.42, cy + a * r * 0.42)
    cr.set_source_rgb(1, 1, 1)
    _lw(cr, r * 0.22)
    cr.stroke()


@round_button("orange")
def t_homeButton(cr, cx, cy, r):
    cr.move_to(cx - r * 0.6, cy - r * 0.02)
    cr.line_to(cx, cy - r * 0.58)
    cr.line_to(cx + r * 0.6, cy - r * 0.02)
    cr.line_to(cx + r * 0.42, cy - r * 0.02)
    cr.line_to(cx + r * 0.42, cy + r * 0.5)
    cr.line_to(cx - r * 0.42, cy + r * 0.5)
    cr.line_to(cx - r * 0.42, cy - r * 0.02)
    cr.close_path()
    _white(cr, r * 0.06)
    cr.rectangle(cx - r * 0.12, cy + r * 0.15, r * 0.24, r * 0.35)
    cr.set_source_rgb(*D.rgb("orange"))
    cr.fill()


def arrow(cr, cx, cy, r, direction):
    d = direction
    cr.move_to(cx + d * r * 0.55, cy)
    cr.line_to(cx - d * r * 0.05, cy - r * 0.5)
    cr.line_to(cx - d * r * 0.05, cy - r * 0.22)
    cr.line_to(cx - d * r * 0.55, cy - r * 0.22)
    cr.line_to(cx - d * r * 0.55, cy + r * 0.22)
    cr.line_to(cx - d * r * 0.05, cy + r * 0.22)
    cr.line_to(cx - d * r * 0.05, cy + r * 0.5)
    cr.close_path()
    _white(cr, r * 0.06)


@round_button("green")
def t_forwardButton(cr, cx, cy, r):
    arrow(cr, cx, cy, r, 1)


@round_button("green")
def t_backwardButton(cr, cx, cy, r):
    arrow(cr, cx, cy, r, -1)


def t_refreshButton_icon(cr, cx, cy, r):
    # a round arrow, also the new-game button's icon
    cr.arc(cx, cy, r * 0.42, 0.3, 2 * math.pi - 0.6)
    cr.set_source_rgb(1, 1, 1)
    _lw(cr, r * 0.16)
    cr.stroke()
    a = 2 * math.pi - 0.6
    px, py = cx + math.cos(a) * r * 0.42, cy + math.sin(a) * r * 0.42
    cr.move_to(px + r * 0.28, py - r * 0.02)
    cr.line_to(px - r * 0.02, py - r * 0.3)
    cr.line_to(px - r * 0.06, py + r * 0.14)
    cr.close_path()
    cr.fill()


@round_button("sky")
def t_refreshButton(cr, cx, cy, r):
    t_refreshButton_icon(cr, cx, cy, r)


@round_button("green")
def t_playButton(cr, cx, cy, r):
    cr.move_to(cx - r * 0.28, cy - r * 0.45)
    cr.line_to(cx + r * 0.5, cy)
    cr.line_to(cx - r * 0.28, cy + r * 0.45)
    cr.close_path()
    _white(cr, r * 0.06)


@round_button("orange")
def t_pauseButton(cr, cx, cy, r):
    for dx in (-0.22, 0.22):
        D.round_rect(cr, cx + dx * r - r * 0.12, cy - r * 0.42, r * 0.24, r * 0.84, r * 0.06)
    _white(cr, r * 0.06)


def speaker(cr, cx, cy, r, waves=True):
    cr.move_to(cx - r * 0.55, cy - r * 0.18)
    cr.line_to(cx - r * 0.3, cy - r * 0.18)
    cr.line_to(cx + r * 0.05, cy - r * 0.48)
    cr.line_to(cx + r * 0.05, cy + r * 0.48)
    cr.line_to(cx - r * 0.3, cy + r * 0.18)
    cr.line_to(cx - r * 0.55, cy + r * 0.18)
    cr.close_path()
    _white(cr, r * 0.06)
    if waves:
        for k in (0.3, 0.52):
            cr.arc(cx + r * 0.05, cy, r * k, -0.8, 0.8)
            cr.set_source_rgb(1, 1, 1)
            _lw(cr, r * 0.1)
            cr.stroke()


@round_button("purple")
def t_listenAgain(cr, cx, cy, r):
    speaker(cr, cx, cy, r)


def music_note(cr, cx, cy, r):
    """Two joined quavers: the music button's picture."""
    cr.move_to(cx - r * 0.1, cy + r * 0.35)
    cr.line_to(cx - r * 0.1, cy - r * 0.45)
    cr.line_to(cx + r * 0.4, cy - r * 0.55)
    cr.line_to(cx + r * 0.4, cy + r * 0.25)
    cr.set_source_rgb(1, 1, 1)
    _lw(cr, r * 0.1)
    cr.stroke()
    for x, y in ((cx - r * 0.25, cy + r * 0.38), (cx + r * 0.25, cy + r * 0.28)):
        cr.save()
        cr.translate(x, y)
        cr.scale(1.3, 1)
        cr.arc(0, 0, r * 0.14, 0, 2 * math.pi)
        cr.restore()
        cr.fill()


@round_button("teal")
def t_soundButtonPlayed(cr, cx, cy, r):
    music_note(cr, cx, cy, r)


@round_button("grey")
def t_soundButtonMuted(cr, cx, cy, r):
    # the same note as the playing button, struck through; a rim of the button's colour keeps
    # the stroke apart from the note where they cross
    music_note(cr, cx, cy, r)
    cr.move_to(cx - r * 0.58, cy - r * 0.58)
    cr.line_to(cx + r * 0.58, cy + r * 0.58)
    cr.set_source_rgb(*D.darker("grey", 0.1))
    _lw(cr, r * 0.24)
    cr.stroke_preserve()
    cr.set_source_rgb(*D.rgb("red"))
    _lw(cr, r * 0.14)
    cr.stroke()


@round_button("red")
def t_objectivesButton(cr, cx, cy, r):
    for k, c in ((0.55, "white"), (0.38, "red"), (0.2, "white")):
        cr.arc(cx, cy, r * k, 0, 2 * math.pi)
        cr.set_source_rgb(*D.rgb(c))
        cr.fill()


@round_button("sky")
def t_readButton(cr, cx, cy, r):
    for d in (-1, 1):
        cr.move_to(cx, cy - r * 0.32)
        cr.curve_to(cx + d * r * 0.2, cy - r * 0.45, cx + d * r * 0.45, cy - r * 0.42, cx + d * r * 0.6, cy - r * 0.35)
        cr.line_to(cx + d * r * 0.6, cy + r * 0.4)
        cr.curve_to(cx + d * r * 0.45, cy + r * 0.32, cx + d * r * 0.2, cy + r * 0.35, cx, cy + r * 0.45)
        cr.close_path()
        _white(cr, r * 0.06)


def _eye(cr, cx, cy, r):
    cr.save()
    cr.translate(cx, cy)
    cr.scale(1, 0.6)
    cr.arc(0, 0, r * 0.6, 0, 2 * math.pi)
    cr.restore()
    _white(cr, r * 0.06)
    cr.arc(cx, cy, r * 0.22, 0, 2 * math.pi)
    cr.set_source_rgb(*INK)
    cr.fill()


def wide_button(col, icon, cards):
    """A button four times as wide as high (the memory game's controls): a glossy bar with
    the icon in a round badge at its left and small cards along the rest."""
    def fn(cr, w, h):
        D.badge(cr, 2, 2, w - 4, h - 4, col, radius=h * 0.45)
        r = h * 0.36
        cx, cy = h * 0.55, h / 2
        cr.arc(cx, cy, r, 0, 2 * math.pi)
        D.fill_stroke(cr, D.darker(col, 0.2), h * 0.04, gradient=False)
        icon(cr, cx, cy, r)
        cards(cr, h * 1.15, h * 0.2, w - h * 1.45, h * 0.6)
    return fn


def _card_row(cr, x, y, w, h, face_up):
    cw = h * 0.72
    step = (w - cw) / 3
    for i in range(4):
        cx = x + i * step
        D.round_rect(cr, cx, y, cw, h, h * 0.14)
        D.fill_stroke(cr, "white" if face_up else "#7E57C2", h * 0.07, gradient=False)
        mx, my = cx + cw / 2, y + h / 2
        if face_up:  # two pairs: the same mark on neighbours
            col = D.CYCLE[i // 2]
            D.star_path(cr, mx, my, h * 0.3, h * 0.14)
            cr.set_source_rgb(*D.rgb(col))
            cr.fill()
        else:
            D.text_centered(cr, "?", mx, my, h * 0.6, colour="sun", outline_w=h * 0.05)


def _face_down(cr, x, y, w, h):
    _card_row(cr, x, y, w, h, False)


def _face_up(cr, x, y, w, h):
    _card_row(cr, x, y, w, h, True)


t_showAnswersButton = wide_button("purple", _eye, _face_up)


def tick(cr, cx, cy, r, col=(1, 1, 1)):
    cr.move_to(cx - r * 0.45, cy + r * 0.02)
    cr.line_to(cx - r * 0.12, cy + r * 0.35)
    cr.line_to(cx + r * 0.48, cy - r * 0.35)
    cr.set_source_rgb(*col)
    _lw(cr, r * 0.2)
    cr.stroke()


@round_button("green")
def t_submitButton(cr, cx, cy, r):
    tick(cr, cx, cy, r)


@round_button("green")
def t_check(cr, cx, cy, r):
    tick(cr, cx, cy, r)


t_newGameButton = wide_button("orange", lambda cr, cx, cy, r: t_refreshButton_icon(cr, cx, cy, r * 1.1), _face_down)


@round_button("sky")
def t_site(cr, cx, cy, r):
    cr.arc(cx, cy, r * 0.55, 0, 2 * math.pi)
    cr.set_source_rgb(1, 1, 1)
    _lw(cr, r * 0.09)
    cr.stroke()
    cr.save()
    cr.translate(cx, cy)
    cr.scale(0.45, 1)
    cr.arc(0, 0, r * 0.55, 0, 2 * math.pi)
    cr.restore()
    cr.move_to(cx - r * 0.55, cy)
    cr.line_to(cx + r * 0.55, cy)
    cr.stroke()


@round_button("#3F6FD8")
def t_facebook(cr, cx, cy, r):
    # a thumbs-up: our own generic "like" mark
    D.round_rect(cr, cx - r * 0.5, cy - r * 0.05, r * 0.22, r * 0.55, r * 0.05)
    _white(cr)
    cr.move_to(cx - r * 0.22, cy - r * 0.05)
    cr.line_to(cx - r * 0.02, cy - r * 0.5)
    cr.curve_to(cx + r * 0.12, cy - r * 0.55, cx + r * 0.15, cy - r * 0.35, cx + r * 0.1, cy - r * 0.12)
    cr.line_to(cx + r * 0.45, cy - r * 0.12)
    cr.curve_to(cx + r * 0.6, cy - r * 0.1, cx + r * 0.58, cy + r * 0.05, cx + r * 0.45, cy + r * 0.5)
    cr.line_to(cx - r * 0.22, cy + r * 0.5)
    cr.close_path()
    _white(cr)


@round_button("#D84C8A")
def t_instagram(cr, cx, cy, r):
    D.round_rect(cr, cx - r * 0.5, cy - r * 0.5, r, r, r * 0.28)
    cr.set_source_rgb(1, 1, 1)
    _lw(cr, r * 0.1)
    cr.stroke()
    cr.arc(cx, cy, r * 0.22, 0, 2 * math.pi)
    cr.stroke()
    cr.arc(cx + r * 0.28, cy - r * 0.28, r * 0.06, 0, 2 * math.pi)
    cr.fill()


@round_button("#E53935")
def t_youtube(cr, cx, cy, r):
    D.round_rect(cr, cx - r * 0.6, cy - r * 0.4, r * 1.2, r * 0.8, r * 0.2)
    _white(cr)
    cr.move_to(cx - r * 0.16, cy - r * 0.22)
    cr.line_to(cx + r * 0.26, cy)
    cr.line_to(cx - r * 0.16, cy + r * 0.22)
    cr.close_path()
    cr.set_source_rgb(*D.rgb("#E53935"))
    cr.fill()


@round_button("#43A047")
def t_whatsappIcon(cr, cx, cy, r):
    # a speech bubble with a phone handset
    cr.arc(cx, cy - r * 0.04, r * 0.52, 0, 2 * math.pi)
    cr.move_to(cx - r * 0.45, cy + r * 0.25)
    cr.line_to(cx - r * 0.58, cy + r * 0.6)
    cr.line_to(cx - r * 0.2, cy + r * 0.45)
    cr.close_path()
    _white(cr)
    cr.save()
    cr.translate(cx, cy - r * 0.04)
    cr.rotate(-0.7)
    D.round_rect(cr, -r * 0.12, -r * 0.32, r * 0.24, r * 0.64, r * 0.1)
    cr.restore()
    cr.set_source_rgb(*D.rgb("#43A047"))
    cr.fill()


def t_backToLessons(cr, w, h):
    # a slightly wide button: arrow plus a little stack of lesson cards; narrow enough
    # (1.25:1) that it keeps clear of the home button beside it in the player
    D.badge(cr, 2, 2, w - 4, h - 4, "purple", radius=h * 0.4)
    arrow(cr, h * 0.42, h / 2, h * 0.3, -1)
    for i, c in enumerate(("sun", "green", "pink")):
        D.round_rect(cr, h * 0.74 + i * h * 0.1, h * 0.26 + i * h * 0.04, h * 0.3, h * 0.4, h * 0.07)
        D.fill_stroke(cr, c, 3, gradient=False)


def face(cr, cx, cy, r, happy=True):
    col = "sun" if happy else "#90CAF9"
    cr.arc(cx, cy, r, 0, 2 * math.pi)
    D.fill_stroke(cr, col, r * 0.07, box=(cx - r, cy - r, 2 * r, 2 * r))
    for ex in (-0.35, 0.35):
        cr.save()
        cr.translate(cx + ex * r, cy - r * 0.2)
        cr.scale(0.8, 1.1)
        cr.arc(0, 0, r * 0.12, 0, 2 * math.pi)
        cr.restore()
        cr.set_source_rgb(*INK)
        cr.fill()
    if happy:
        cr.arc(cx, cy + r * 0.05, r * 0.5, 0.15 * math.pi, 0.85 * math.pi)
    else:
        cr.arc_negative(cx, cy + r * 0.7, r * 0.42, -0.2 * math.pi, -0.8 * math.pi)
    _ink_stroke(cr, r * 0.1)
    if happy:
        for ex in (-0.6, 0.6):
            cr.arc(cx + ex * r, cy + r * 0.2, r * 0.14, 0, 2 * math.pi)
            cr.set_source_rgba(1, 0.4, 0.4, 0.5)
            cr.fill()
    else:
        cr.move_to(cx + r * 0.42, cy)
        cr.curve_to(cx + r * 0.32, cy + r * 0.2, cx + r * 0.52, cy + r * 0.3, cx + r * 0.42, cy)
        cr.set_source_rgb(*D.rgb("skyDeep"))
        cr.fill()


def t_happyFace(cr, w, h):
    face(cr, w / 2, h / 2, w * 0.45, True)


def t_sadFace(cr, w, h):
    face(cr, w / 2, h / 2, w * 0.45, False)


def t_logo(cr, w, h):
    D.badge(cr, 4, h * 0.12, w - 8, h * 0.76, "skyDeep", radius=h * 0.3)
    D.star_path(cr, h * 0.45, h * 0.5, h * 0.3, h * 0.14)
    D.fill_stroke(cr, "sun", 4)
    letters = "Quorvel"
    x = h * 0.85
    step = (w - x - h * 0.3) / len(letters)
    for i, ch in enumerate(letters):
        D.text_centered(cr, ch, x + step * (i + 0.5), h * 0.5 + (4 if i % 2 else -4), h * 0.42,
                        colour=D.CYCLE[i % len(D.CYCLE)], outline_w=h * 0.05)


def t_eraserTool(cr, w, h):
    cr.save()
    cr.translate(w / 2, h / 2)
    cr.rotate(-0.5)
    D.round_rect(cr, -w * 0.4, -h * 0.18, w * 0.8, h * 0.36, h * 0.08)
    D.fill_stroke(cr, "pink", w * 0.04, box=(-w * 0.4, -h * 0.18, w * 0.8, h * 0.36))
    D.round_rect(cr, w * 0.05, -h * 0.18, w * 0.35, h * 0.36, h * 0.08)
    D.fill_stroke(cr, "sky", w * 0.04, gradient=False)
    cr.restore()


def heart(cr, cx, cy, r):
    cr.move_to(cx, cy + r)
    cr.curve_to(cx - r * 1.6, cy - r * 0.1, cx - r * 0.8, cy - r * 1.3, cx, cy - r * 0.45)
    cr.curve_to(cx + r * 0.8, cy - r * 1.3, cx + r * 1.6, cy - r * 0.1, cx, cy + r)
    cr.close_path()


def t_beatingHeart(cr, w, h):
    heart(cr, w / 2, h * 0.5, w * 0.38)
    D.fill_stroke(cr, "red", w * 0.05, box=(0, 0, w, h))
    cr.arc(w * 0.36, h * 0.36, w * 0.08, 0, 2 * math.pi)
    cr.set_source_rgba(1, 1, 1, 0.6)
    cr.fill()


def t_buzzlePeice(cr, w, h):
    s = w
    m = s * 0.18
    cr.move_to(m, m)
    cr.line_to(s * 0.38, m)
    cr.arc(s / 2, m - s * 0.02, s * 0.12, math.pi, 0)
    cr.line_to(s - m, m)
    cr.line_to(s - m, s * 0.38)
    cr.arc(s - m + s * 0.02, s / 2, s * 0.12, -math.pi / 2, math.pi / 2)
    cr.line_to(s - m, s - m)
    cr.line_to(m, s - m)
    cr.close_path()
    D.fill_stroke(cr, "sky", s * 0.03, box=(0, 0, w, h))


def carriage_body(cr, x, y, w, h, col):
    D.round_rect(cr, x, y, w, h * 0.72, h * 0.12)
    D.fill_stroke(cr, col, max(3, h * 0.04), box=(x, y, w, h * 0.72))
    for wx in (0.25, 0.75):
        cr.arc(x + w * wx, y + h * 0.8, h * 0.16, 0, 2 * math.pi)
        D.fill_stroke(cr, "dark", max(3, h * 0.04), gradient=False)
        cr.arc(x + w * wx, y + h * 0.8, h * 0.06, 0, 2 * math.pi)
        cr.set_source_rgb(*D.rgb("grey"))
        cr.fill()


def t_carriage(cr, w, h):
    # the sequence train writes its item in white across the middle: a dark board behind it
    carriage_body(cr, 6, 2, w - 12, h - 4, "#FFB74D")
    D.round_rect(cr, w * 0.1, h * 0.29, w * 0.8, h * 0.43, h * 0.08)
    D.fill_stroke(cr, "#37474F", max(2, h * 0.025), ink="white", gradient=False)


def engine(direction):
    def fn(cr, w, h):
        cr.save()
        if direction > 0:  # the engine faces right
            cr.translate(w, 0)
            cr.scale(-1, 1)
        carriage_body(cr, w * 0.05, h * 0.35, w * 0.9, h * 0.6, "red")
        D.round_rect(cr, w * 0.5, h * 0.05, w * 0.4, h * 0.42, h * 0.06)
        D.fill_stroke(cr, "sky", max(3, h * 0.03), gradient=False)
        D.round_rect(cr, w * 0.58, h * 0.12, w * 0.24, h * 0.18, h * 0.04)
        cr.set_source_rgb(1, 1, 1)
        cr.fill()
        cr.rectangle(w * 0.15, h * 0.12, w * 0.14, h * 0.24)
        D.fill_stroke(cr, "dark", max(3, h * 0.03), gradient=False)
        cr.move_to(w * 0.05, h * 0.88)
        cr.line_to(-1, h * 0.88)
        cr.restore()
    return fn


def t_chain(cr, w, h):
    # two short chains holding the boards, with a hook bar at the top
    for x in (w * 0.2, w * 0.8):
        y = 0
        i = 0
        while y < h:
            cr.save()
            cr.translate(x, y + w * 0.06)
            cr.scale(0.55 if i % 2 == 0 else 0.25, 1)
            cr.arc(0, 0, w * 0.07, 0, 2 * math.pi)
            cr.restore()
            cr.set_source_rgb(*D.rgb("grey"))
            _lw(cr, max(3, w * 0.025))
            cr.stroke()
            y += w * 0.1
            i += 1
    D.round_rect(cr, w * 0.05, 0, w * 0.9, w * 0.08, w * 0.04)
    D.fill_stroke(cr, "brown", 3, gradient=False)


def t_rescuedMan(cr, w, h):
    # a waving child in a life jacket
    cx = w / 2
    cr.rectangle(cx - w * 0.18, h * 0.72, w * 0.12, h * 0.26)
    cr.rectangle(cx + w * 0.06, h * 0.72, w * 0.12, h * 0.26)
    D.fill_stroke(cr, "skyDeep", 4, gradient=False)
    D.round_rect(cr, cx - w * 0.25, h * 0.38, w * 0.5, h * 0.4, w * 0.1)
    D.fill_stroke(cr, "orange", 4, box=(0, h * 0.38, w, h * 0.4))
    cr.move_to(cx + w * 0.22, h * 0.45)
    cr.line_to(cx + w * 0.42, h * 0.15)
    cr.move_to(cx - w * 0.22, h * 0.45)
    cr.line_to(cx - w * 0.4, h * 0.62)
    _ink_stroke(cr, w * 0.09, "#F2C09A")
    cr.arc(cx, h * 0.24, w * 0.17, 0, 2 * math.pi)
    D.fill_stroke(cr, "#F8D2B0", 4, gradient=False)
    cr.arc(cx, h * 0.2, w * 0.17, math.pi, 2 * math.pi)
    D.fill_stroke(cr, "brown", 4, gradient=False)
    for ex in (-0.06, 0.06):
        cr.arc(cx + ex * w, h * 0.25, w * 0.02, 0, 2 * math.pi)
        cr.set_source_rgb(*INK)
        cr.fill()
    cr.arc(cx, h * 0.27, w * 0.07, 0.2, math.pi - 0.2)
    _ink_stroke(cr, 3)


def t_ropeLadder(cr, w, h):
    for x in (w * 0.15, w * 0.85):
        cr.move_to(x, 0)
        cr.line_to(x, h)
    _ink_stroke(cr, w * 0.08, "#A1887F")
    y = h * 0.08
    while y < h:
        cr.move_to(w * 0.15, y)
        cr.line_to(w * 0.85, y)
        y += h * 0.1
    _ink_stroke(cr, w * 0.07, "#8D6E63")


def helicopter(direction):
    def fn(cr, w, h):
        cr.save()
        if direction > 0:
            cr.translate(w, 0)
            cr.scale(-1, 1)
        # body faces left in the drawing
        cr.move_to(w * 0.55, h * 0.55)
        cr.line_to(w * 0.95, h * 0.42)
        cr.line_to(w * 0.95, h * 0.52)
        cr.line_to(w * 0.6, h * 0.68)
        cr.close_path()
        D.fill_stroke(cr, "red", 4, gradient=False)
        cr.save()
        cr.translate(w * 0.38, h * 0.58)
        cr.scale(1.4, 1)
        cr.arc(0, 0, h * 0.22, 0, 2 * math.pi)
        cr.restore()
        D.fill_stroke(cr, "red", 4, box=(0, h * 0.36, w * 0.7, h * 0.44))
        cr.save()
        cr.translate(w * 0.27, h * 0.53)
        cr.scale(1.2, 1)
        cr.arc(0, 0, h * 0.12, 0, 2 * math.pi)
        cr.restore()
        D.fill_stroke(cr, "sky", 3, gradient=False)
        cr.move_to(w * 0.2, h * 0.9)
        cr.line_to(w * 0.6, h * 0.9)
        cr.move_to(w * 0.3, h * 0.78)
        cr.line_to(w * 0.27, h * 0.9)
        cr.move_to(w * 0.5, h * 0.78)
        cr.line_to(w * 0.53, h * 0.9)
        _ink_stroke(cr, h * 0.04)
        cr.move_to(w * 0.38, h * 0.36)
        cr.line_to(w * 0.38, h * 0.22)
        _ink_stroke(cr, h * 0.05)
        cr.move_to(w * 0.02, h * 0.2)
        cr.line_to(w * 0.74, h * 0.2)
        _ink_stroke(cr, h * 0.05, "dark")
        cr.arc(w * 0.95, h * 0.47, h * 0.1, 0, 2 * math.pi)
        cr.set_source_rgb(*D.rgb("grey"))
        _lw(cr, h * 0.03)
        cr.stroke()
        cr.restore()
    return fn


def t_rocket(cr, w, h):
    """A white rocket with red fins and nose; its lower part is a dark plate on which the game
    writes the rocket's word in white (from 0.7 of the height down)."""
    cx = w / 2
    for d in (-1, 1):
        cr.move_to(cx + d * w * 0.2, h * 0.42)
        cr.line_to(cx + d * w * 0.46, h * 0.66)
        cr.line_to(cx + d * w * 0.46, h * 0.76)
        cr.line_to(cx + d * w * 0.2, h * 0.7)
        cr.close_path()
        D.fill_stroke(cr, "red", 4, gradient=False)
    cr.move_to(cx, h * 0.02)
    cr.curve_to(cx + w * 0.32, h * 0.16, cx + w * 0.3, h * 0.5, cx + w * 0.22, h * 0.74)
    cr.line_to(cx - w * 0.22, h * 0.74)
    cr.curve_to(cx - w * 0.3, h * 0.5, cx - w * 0.32, h * 0.16, cx, h * 0.02)
    cr.close_path()
    D.fill_stroke(cr, "white", 4, box=(0, 0, w, h))
    cr.move_to(cx, h * 0.02)
    cr.curve_to(cx + w * 0.17, h * 0.08, cx + w * 0.23, h * 0.14, cx + w * 0.26, h * 0.19)
    cr.line_to(cx - w * 0.26, h * 0.19)
    cr.curve_to(cx - w * 0.23, h * 0.14, cx - w * 0.17, h * 0.08, cx, h * 0.02)
    cr.close_path()
    D.fill_stroke(cr, "red", 4, gradient=False)
    cr.arc(cx, h * 0.36, w * 0.12, 0, 2 * math.pi)
    D.fill_stroke(cr, "sky", 4, gradient=False)
    D.round_rect(cr, w * 0.03, h * 0.71, w * 0.94, h * 0.28, w * 0.1)
    D.fill_stroke(cr, "#283593", 4, box=(0, h * 0.71, w, h * 0.28))


def t_spaceShip(cr, w, h):
    cr.save()
    cr.translate(w / 2, h * 0.62)
    cr.scale(1, 0.32)
    cr.arc(0, 0, w * 0.46, 0, 2 * math.pi)
    cr.restore()
    D.fill_stroke(cr, "purple", 4, box=(0, h * 0.45, w, h * 0.3))
    cr.arc(w / 2, h * 0.52, w * 0.22, math.pi, 2 * math.pi)
    cr.close_path()
    cr.set_source_rgba(*D.lighter("sky", 0.4), 0.95)
    cr.fill_preserve()
    _ink_stroke(cr, 4)
    for i in range(5):
        cr.arc(w * (0.18 + i * 0.16), h * 0.64, w * 0.035, 0, 2 * math.pi)
        cr.set_source_rgb(*D.rgb("sun"))
        cr.fill()
    # a little green pilot
    cr.arc(w / 2, h * 0.44, w * 0.08, 0, 2 * math.pi)
    D.fill_stroke(cr, "green", 3, gradient=False)


def t_spaceGun(cr, w, h):
    D.round_rect(cr, w * 0.35, h * 0.05, w * 0.3, h * 0.6, w * 0.1)
    D.fill_stroke(cr, "grey", 4, box=(0, 0, w, h))
    cr.move_to(w * 0.05, h * 0.95)
    cr.curve_to(w * 0.1, h * 0.45, w * 0.9, h * 0.45, w * 0.95, h * 0.95)
    cr.close_path()
    D.fill_stroke(cr, "teal", 4, box=(0, h * 0.5, w, h * 0.5))
    cr.arc(w / 2, h * 0.1, w * 0.08, 0, 2 * math.pi)
    cr.set_source_rgb(*D.rgb("red"))
    cr.fill()


def glow(inner, outer):
    def fn(cr, w, h):
        g = cairo.RadialGradient(w / 2, h / 2, 0, w / 2, h / 2, w / 2)
        g.add_color_stop_rgba(0, *D.rgb(inner), 1)
        g.add_color_stop_rgba(0.4, *D.rgb(outer), 0.6)
        g.add_color_stop_rgba(1, *D.rgb(outer), 0)
        cr.rectangle(0, 0, w, h)
        cr.set_source(g)
        cr.fill()
    return fn


# name -> (width, height, drawing)
TEXTURES = {
    "activitySky": (1280, 800, t_activitySky),
    "activityBG": (1280, 800, t_activityBG),
    "homeBG": (1280, 800, t_homeBG),
    "activityClouds": (1800, 240, t_activityClouds),
    "activitySun": (220, 220, t_activitySun),
    "sunRays": (440, 440, t_sunRays),
    "activityBridge": (900, 280, t_activityBridge),
    "activitySign": (400, 320, t_activitySign),
    "contentBG0": (1280, 800, t_contentBG0),
    "contentBG": (1280, 800, t_contentBG),
    "dictionaryBG": (1280, 800, t_dictionaryBG),
    "gameBG": (1280, 800, t_gameBG),
    "rocketGameBG": (1280, 800, t_rocketGameBG),
    "spaceShipGameBG": (1280, 800, t_spaceShipGameBG),
    "helicopterGameBG": (1280, 800, t_helicopterGameBG),
    "alertBG": (640, 400, t_alertBG),
    "wordsListBG": (480, 640, t_wordsListBG),
    "lettersBG": (800, 300, t_lettersBG),
    "triesBG": (320, 80, t_triesBG),
    "listBGselect": (500, 100, t_listBGselect),
    "listBG": (500, 100, t_listBG),
    "listBGselect2": (500, 140, t_listBGselect2),
    "listBG2": (500, 140, t_listBG2),
    "sideBar": (200, 640, t_sideBar),
    "tv": (520, 400, t_tv),
    "cardBG": (360, 240, card("#FFFFFF", "sky")),
    "cardBG2": (360, 240, card("#FFF8E1", "orange")),
    "cardBG3": (360, 240, card("#F1F8E9", "green")),
    "cardFront": (300, 300, t_cardFront),
    "exitButton": (128, 128, t_exitButton),
    "homeButton": (128, 128, t_homeButton),
    "backToLessons": (160, 128, t_backToLessons),
    "backwardButton": (128, 128, t_backwardButton),
    "forwardButton": (128, 128, t_forwardButton),
    "refreshButton": (128, 128, t_refreshButton),
    "playButton": (128, 128, t_playButton),
    "pauseButton": (128, 128, t_pauseButton),
    "listenAgain": (128, 128, t_listenAgain),
    "objectivesButton": (128, 128, t_objectivesButton),
    "readButton": (128, 128, t_readButton),
    "showAnswersButton": (320, 80, t_showAnswersButton),
    "submitButton": (128, 128, t_submitButton),
    "check": (128, 128, t_check),
    "newGameButton": (320, 80, t_newGameButton),
    "soundButtonPlayed": (128, 128, t_soundButtonPlayed),
    "soundButtonMuted": (128, 128, t_soundButtonMuted),
    "site": (96, 96, t_site),
    "facebook": (96, 96, t_facebook),
    "instagram": (96, 96, t_instagram),
    "youtube": (96, 96, t_youtube),
    "whatsappIcon": (96, 96, t_whatsappIcon),
    "happyFace": (200, 200, t_happyFace),
    "sadFace": (200, 200, t_sadFace),
    "logo": (420, 160, t_logo),
    "eraserTool": (128, 128, t_eraserTool),
    "beatingHeart": (128, 128, t_beatingHeart),
    "buzzlePeice": (128, 128, t_buzzlePeice),
    "carriage": (180, 120, t_carriage),
    "firstCarriageLeft": (200, 150, engine(-1)),
    "firstCarriageRight": (200, 150, engine(1)),
    "chain": (160, 60, t_chain),
    "rescuedMan": (120, 200, t_rescuedMan),
    "ropeLadder": (80, 240, t_ropeLadder),
    "helicopterLeft": (300, 180, helicopter(-1)),
    "helicopterRight": (300, 180, helicopter(1)),
    "rocket": (140, 220, t_rocket),
    "rocketTexture": (64, 64, glow("#FFF59D", "#FF7043")),
    "spaceShip": (300, 200, t_spaceShip),
    "spaceGun": (120, 160, t_spaceGun),
    "spaceTexture": (64, 64, glow("#FFFFFF", "#7E57C2")),
}
PART_BUTTONS = 10
for _n in range(1, PART_BUTTONS + 1):
    TEXTURES["partButton%d" % _n] = (400, 100, part_button(_n))


def render(name):
    w, h, fn = TEXTURES[name]
    s, cr = D.surface(w, h)
    fn(cr, w, h)
    return D.to_image(s)
