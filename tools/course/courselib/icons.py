"""The embedded atlases: menu icons, their short animations and the mascot clips.
Frame sequences are named prefix + two digits, so a prefix lookup returns them in order."""
import math

from . import draw as D
from . import mascot
from .pictures import art_image, emoji_image

UNITS = {  # atlas unit icons: colour and emoji of the topic (the content sources say the same)
    "unit10": ("orange", "multi:👩 👧 👨", "Unit 10"), "unit11": ("red", "🍎", "Unit 11"),
    "unit12": ("green", "🦁", "Unit 12"), "unit13": ("purple", "🎨", "Unit 13"),
    "unit14": ("pink", "👗", "Unit 14"), "unit15": ("sky", "🌦️", "Unit 15"),
    "unit16": ("teal", "🧸", "Unit 16"), "unit17": ("sun", "☃️", "Story"),
}
ACTIVITIES = {
    1: ("red", "🔢", "Numbers"), 2: ("orange", "✏️", "School"), 3: ("sun", "📅", "Days"),
    4: ("green", "🏃", "Actions"), 5: ("pink", "😀", "Feelings"), 6: ("sky", "🚌", "Transport"),
    7: ("teal", "🏫", "Places"), 8: ("purple", "🐘", "Opposites"), 9: ("orange", "🧑‍🏫", "Jobs"),
    16: ("red", "🙋", "Classroom"),
    11: ("green", "⭐", "Extra 1"), 12: ("sky", "⭐", "Extra 2"), 13: ("pink", "⭐", "Extra 3"),
    14: ("purple", "⭐", "Extra 4"), 15: ("teal", "⭐", "Extra 5"),
}


def seq(prefix, frames):
    return [("%s%02d" % (prefix, i), im) for i, im in enumerate(frames)]


def _render(w, h, fn, *args):
    s, cr = D.surface(w, h)
    fn(cr, w, h, *args)
    return D.to_image(s)


def sticker(cr, w, h, colour, emoji, label, scale=1.0, wiggle=0.0, glow=0.0, ribbon=(0.9, 0.2, 0.55), radius=0.42):
    """A round badge with an emoji and a ribbon label: the common look of the menu icons.
    ribbon: its width and height (fractions of w and h) and its text size (of its height);
    radius: the badge's, a fraction of the smaller side."""
    cx, cy = w / 2, h * 0.44
    r = min(w, h * 0.88) * radius * scale
    if glow > 0:
        for k in range(6):
            cr.arc(cx, cy, r * (1.05 + 0.05 * k), 0, 2 * math.pi)
            cr.set_source_rgba(1, 0.95, 0.5, 0.12 * glow)
            cr.fill()
    cr.arc(cx + r * 0.03, cy + r * 0.06, r, 0, 2 * math.pi)
    cr.set_source_rgba(0, 0, 0, 0.2)
    cr.fill()
    cr.arc(cx, cy, r, 0, 2 * math.pi)
    D.fill_stroke(cr, "white", r * 0.06, gradient=False)
    cr.arc(cx, cy, r * 0.86, 0, 2 * math.pi)
    D.fill_stroke(cr, colour, 0, box=(cx - r, cy - r, 2 * r, 2 * r))
    cr.arc(cx, cy - r * 0.25, r * 0.6, math.pi * 1.05, math.pi * 1.95)
    cr.set_source_rgba(1, 1, 1, 0.25)
    cr.fill()
    img = art_image(emoji, int(r * 1.15))
    cr.save()
    cr.translate(cx, cy - r * 0.05)
    cr.rotate(wiggle)
    D.paint_image(cr, img, -img.width / 2, -img.height / 2, img.width, img.height)
    cr.restore()
    # ribbon
    rw, rh = w * ribbon[0] * scale, h * ribbon[1] * scale
    rx, ry = cx - rw / 2, cy + r * 0.62
    D.badge(cr, rx, ry, rw, rh, D.darker(colour, 0.1), radius=rh * 0.45)
    D.text_centered(cr, label, cx, ry + rh * 0.46, rh * ribbon[2], colour="white", max_w=rw * 0.86)


def _pulse(i, n):
    """The touch animation of an icon: a pop that settles, a little wiggle."""
    t = i / (n - 1)
    return (1 + 0.12 * math.sin(t * math.pi) * (1 - t * 0.3),
            0.25 * math.sin(t * math.pi * 3) * (1 - t), math.sin(t * math.pi))


# The activities menu places its icons so that their frames (h/3.7 wide) overlap one another,
# run past the window's edges at 4:3 and lie partly under the sign. Each icon's art (badge and
# label) is drawn inside the part of its frame that nothing drawn later covers at 4:3, 16:10 and
# 16:9, so every icon shows whole and takes taps on all of its art. The frame is ACTIVITY_FRAME
# pixels; the art is a square of ACTIVITY_ART times the frame width, its top-left corner at the
# fractions of the frame width below (the activities without a menu place have it centred).
ACTIVITY_FRAME = (320, 256)
ACTIVITY_ART = 0.52
ACTIVITY_ART_AT = {1: (0.225, 0.155), 2: (0.09, 0.265), 3: (0.165, 0.225), 4: (0.11, 0.15), 5: (0.09, 0.14),
                   6: (0.09, 0.14), 7: (0.07, 0.14), 8: (0.045, 0.14), 9: (0.045, 0.14), 16: (0.24, 0.14)}
ACTIVITY_RIBBON = (1.0, 0.26, 0.64)  # a wide label, large enough to read on a small badge


def activity_frame(cr, w, h, key, colour, emoji, label, scale, wiggle, glow):
    side = w * ACTIVITY_ART
    ox, oy = ACTIVITY_ART_AT.get(key, ((1 - ACTIVITY_ART) / 2, (h / w - ACTIVITY_ART) / 2))
    cr.translate(ox * w, oy * w)
    sticker(cr, side, side, colour, emoji, label, scale, wiggle, glow, ACTIVITY_RIBBON, radius=0.48)


def activity_sequence(key, n=8):
    colour, emoji, label = ACTIVITIES[key]
    w, h = ACTIVITY_FRAME
    frames = []
    for i in range(n):
        sc, wig, gl = _pulse(i, n) if i else (1.0, 0.0, 0.0)
        frames.append(_render(w, h, activity_frame, key, colour, emoji, label, sc, wig, gl))
    return seq("activity%d000" % key, frames)


def lesson_badge(cr, w, h, label, colour, scale, wiggle, glow):
    """A lesson icon: an open book with the lesson number."""
    cx, cy = w / 2, h * 0.46
    cr.save()
    cr.translate(cx, cy)
    cr.rotate(wiggle * 0.3)
    cr.scale(scale, scale)
    if glow:
        for k in range(5):
            D.star_path(cr, 0, 0, w * (0.5 + 0.03 * k), w * (0.3 + 0.02 * k), 8)
            cr.set_source_rgba(1, 0.95, 0.5, 0.1 * glow)
            cr.fill()
    bw, bh = w * 0.4, h * 0.5
    for d in (-1, 1):
        cr.move_to(0, -bh * 0.4)
        cr.curve_to(d * bw * 0.3, -bh * 0.55, d * bw * 0.7, -bh * 0.5, d * bw, -bh * 0.42)
        cr.line_to(d * bw, bh * 0.45)
        cr.curve_to(d * bw * 0.7, bh * 0.38, d * bw * 0.3, bh * 0.42, 0, bh * 0.55)
        cr.close_path()
        D.fill_stroke(cr, colour, w * 0.025, box=(-bw, -bh / 2, 2 * bw, bh))
        for k in range(3):
            y = -bh * 0.2 + k * bh * 0.18
            cr.move_to(d * bw * 0.2, y)
            cr.line_to(d * bw * 0.8, y - bh * 0.03)
            cr.set_source_rgba(1, 1, 1, 0.7)
            cr.set_line_width(w * 0.018)
            cr.stroke()
    cr.restore()
    rw, rh = w * 0.86, h * 0.22
    D.badge(cr, cx - rw / 2, h * 0.72, rw, rh, "skyDeep", radius=rh * 0.45)
    D.text_centered(cr, label, cx, h * 0.72 + rh * 0.46, rh * 0.6, colour="white", max_w=rw * 0.85)


def lesson_sequence(prefix, label, colour, n=8):
    frames = []
    for i in range(n):
        sc, wig, gl = _pulse(i, n) if i else (1.0, 0.0, 0.0)
        frames.append(_render(280, 280, lesson_badge, label, colour, sc * 0.95, wig, gl))
    return seq(prefix, frames)


def star_badge(cr, w, h, label, colour, scale, spin, glow, number=None):
    cx, cy = w / 2, h * 0.42
    cr.save()
    cr.translate(cx, cy)
    cr.rotate(spin * 0.4)
    cr.scale(scale, scale)
    if glow:
        D.star_path(cr, 0, 0, w * 0.5, w * 0.3, 10)
        cr.set_source_rgba(1, 0.95, 0.5, 0.4 * glow)
        cr.fill()
    D.star_path(cr, 0, w * 0.02, w * 0.4, w * 0.2)
    cr.set_source_rgba(0, 0, 0, 0.2)
    cr.fill()
    D.star_path(cr, 0, 0, w * 0.4, w * 0.2)
    D.fill_stroke(cr, colour, w * 0.03, box=(-w * 0.4, -w * 0.4, w * 0.8, w * 0.8))
    if number:
        D.text_centered(cr, number, 0, w * 0.03, w * 0.3, colour="white", outline_w=w * 0.025)
    else:
        D.star_path(cr, 0, 0, w * 0.18, w * 0.09)
        cr.set_source_rgba(1, 1, 1, 0.6)
        cr.fill()
    cr.restore()
    rw, rh = w * 0.9, h * 0.22
    D.badge(cr, cx - rw / 2, h * 0.72, rw, rh, "red", radius=rh * 0.45)
    D.text_centered(cr, label, cx, h * 0.72 + rh * 0.46, rh * 0.6, colour="white", max_w=rw * 0.85)


def star_sequence(prefix, label, colour, n=8, w=280, h=280):
    frames = []
    for i in range(n):
        sc, wig, gl = _pulse(i, n) if i else (1.0, 0.0, 0.0)
        frames.append(_render(w, h, star_badge, label, colour, sc * 0.95, wig, gl))
    return seq(prefix, frames)


def board_sign(cr, w, h, label, colour, emoji, t):
    """A hanging board ("Let's Play", "Let's Paint") whose emoji bounces."""
    swing = 0.06 * math.sin(t * 2 * math.pi)
    cr.save()
    cr.translate(w / 2, 0)
    cr.rotate(swing)
    cr.translate(-w / 2, 0)
    for x in (w * 0.2, w * 0.8):
        cr.move_to(x, 0)
        cr.line_to(x, h * 0.2)
        cr.set_source_rgb(*D.rgb("grey"))
        cr.set_line_width(6)
        cr.stroke()
    D.badge(cr, w * 0.04, h * 0.16, w * 0.92, h * 0.8, colour, radius=h * 0.18)
    img = emoji_image(emoji, int(h * 0.42))
    by = h * 0.2 + abs(math.sin(t * 2 * math.pi)) * -h * 0.06 + h * 0.06
    D.paint_image(cr, img, w * 0.1, by + h * 0.1, img.width, img.height)
    D.text_centered(cr, label, w * 0.62, h * 0.56, h * 0.22, colour="white", max_w=w * 0.56)
    cr.restore()


def board_sequence(prefix, label, colour, emoji, n=10):
    return seq(prefix, [_render(360, 220, board_sign, label, colour, emoji, i / n) for i in range(n)])


def leaf(cr, w, h, t):
    cr.translate(w / 2, h / 2)
    cr.rotate(t * 2 * math.pi)
    cr.scale(1, 0.6 + 0.4 * abs(math.cos(t * 2 * math.pi)))
    cr.move_to(-w * 0.4, 0)
    cr.curve_to(-w * 0.2, -h * 0.35, w * 0.25, -h * 0.3, w * 0.4, 0)
    cr.curve_to(w * 0.25, h * 0.3, -w * 0.2, h * 0.35, -w * 0.4, 0)
    cr.close_path()
    D.fill_stroke(cr, "green", 3, box=(-w / 2, -h / 2, w, h))
    cr.move_to(-w * 0.4, 0)
    cr.line_to(w * 0.35, 0)
    cr.set_source_rgb(*D.rgb("leaf"))
    cr.set_line_width(3)
    cr.stroke()


def plane(cr, w, h, t):
    """A little plane towing a banner; the propeller turns."""
    bob = math.sin(t * 2 * math.pi) * h * 0.03
    # banner (behind, to the right: the plane flies left)
    bx, by = w * 0.45, h * 0.3 + bob
    cr.move_to(w * 0.33, h * 0.45 + bob)
    cr.line_to(bx, by + h * 0.15)
    cr.set_source_rgb(*D.rgb("ink"))
    cr.set_line_width(3)
    cr.stroke()
    cr.move_to(bx, by)
    for k in range(5):
        x = bx + (w * 0.53) * (k + 1) / 5
        cr.line_to(x, by + math.sin(t * 2 * math.pi + k) * h * 0.03)
    cr.line_to(w * 0.98, by + h * 0.35)
    for k in range(5, 0, -1):
        x = bx + (w * 0.53) * (k - 1) / 5
        cr.line_to(x, by + h * 0.3 + math.sin(t * 2 * math.pi + k) * h * 0.03)
    cr.close_path()
    D.fill_stroke(cr, "white", 3, gradient=False)
    D.text_centered(cr, "Hello!", bx + w * 0.27, by + h * 0.16, h * 0.18, colour="red", outline=None)
    # plane body
    px, py = w * 0.05, h * 0.35 + bob
    cr.save()
    cr.translate(px, py)
    cr.move_to(0, h * 0.12)
    cr.curve_to(0, 0, w * 0.05, -h * 0.02, w * 0.12, -h * 0.02)
    cr.line_to(w * 0.3, h * 0.02)
    cr.line_to(w * 0.34, -h * 0.12)
    cr.line_to(w * 0.38, -h * 0.12)
    cr.line_to(w * 0.36, h * 0.16)
    cr.curve_to(w * 0.2, h * 0.24, w * 0.05, h * 0.24, 0, h * 0.12)
    cr.close_path()
    D.fill_stroke(cr, "red", 3, box=(0, -h * 0.12, w * 0.38, h * 0.36))
    cr.move_to(w * 0.1, h * 0.1)
    cr.line_to(w * 0.24, h * 0.1)
    cr.line_to(w * 0.2, h * 0.28)
    cr.line_to(w * 0.14, h * 0.28)
    cr.close_path()
    D.fill_stroke(cr, "sun", 3, gradient=False)
    cr.arc(w * 0.1, h * 0.04, h * 0.05, 0, 2 * math.pi)
    D.fill_stroke(cr, "sky", 2, gradient=False)
    # propeller
    blade = h * 0.18 * abs(math.cos(t * 2 * math.pi * 2))
    cr.move_to(-w * 0.01, h * 0.1 - blade)
    cr.line_to(-w * 0.01, h * 0.1 + blade)
    cr.set_source_rgb(*D.rgb("dark"))
    cr.set_line_width(5)
    cr.stroke()
    cr.restore()


def busy(cr, w, h, t):
    for k in range(8):
        a = (k / 8 + t) * 2 * math.pi
        r = w * (0.08 + 0.04 * ((k + 8 - int(t * 8)) % 8) / 8)
        cr.arc(w / 2 + math.cos(a) * w * 0.34, h / 2 + math.sin(a) * h * 0.34, r, 0, 2 * math.pi)
        D.fill_stroke(cr, D.CYCLE[k], 2, gradient=False)


def sun_frame(cr, w, h, t):
    from .textures import sun_face
    cx, cy = w / 2, h / 2
    for i in range(12):
        a = i * 2 * math.pi / 12 + t * 2 * math.pi / 12
        cr.move_to(cx + math.cos(a - 0.12) * w * 0.3, cy + math.sin(a - 0.12) * w * 0.3)
        cr.line_to(cx + math.cos(a) * w * 0.48, cy + math.sin(a) * w * 0.48)
        cr.line_to(cx + math.cos(a + 0.12) * w * 0.3, cy + math.sin(a + 0.12) * w * 0.3)
        cr.close_path()
    cr.set_source_rgba(1, 0.75, 0.2, 0.9)
    cr.fill()
    sun_face(cr, cx, cy, w * 0.3)


def sing_frame(cr, w, h, t):
    star_badge(cr, w, h, "Let's Sing", "pink", 0.95 + 0.05 * math.sin(t * 2 * math.pi), 0, 0)
    for k in range(3):
        ph = (t + k / 3) % 1
        x = w * (0.2 + 0.3 * k)
        y = h * (0.5 - 0.4 * ph)
        cr.arc(x, y, w * 0.04, 0, 2 * math.pi)
        cr.set_source_rgba(*D.rgb("purple"), 1 - ph)
        cr.fill()
        cr.move_to(x + w * 0.04, y)
        cr.line_to(x + w * 0.04, y - h * 0.12)
        cr.set_line_width(4)
        cr.stroke()


def frames_of(n, w, h, fn):
    return [_render(w, h, fn, i / n) for i in range(n)]


LESSON_LABELS = {"1": "Lesson 1", "2": "Lesson 2", "3": "Lesson 3", "4": "Lesson 4", "5": "Lesson 5",
                 "23": "Lessons 2-3", "45": "Lessons 4-5"}


def atlas_frames(name):
    """The sub-textures of the atlas called name."""
    if name == "speak":
        return seq("speak00", mascot.clip_frames("speak"))
    if name == "happy":
        return seq("happy00", mascot.clip_frames("happy"))
    if name == "sad":
        return seq("sad0", mascot.clip_frames("sad"))
    if name == "pi":
        return seq("pi00", frames_of(12, 128, 128, busy))
    if name == "leaf":
        return seq("leaf00", frames_of(12, 96, 96, leaf))
    if name == "plane":
        return seq("plane000", frames_of(6, 420, 170, plane))
    if name == "sun":
        return seq("sun00", frames_of(8, 240, 240, sun_frame))
    if name == "letsSing":
        return seq("letsSing000", frames_of(8, 280, 280, sing_frame))
    if name == "letsPlay":
        return board_sequence("letsPlay000", "Let's Play", "green", "⚽")
    if name == "letsPaint":
        return board_sequence("letsPaint000", "Let's Paint", "purple", "🎨")
    if name == "reviewIcon":
        return star_sequence("reviewIcon000", "Review", "sun")
    if name == "activitiesIcon":
        s, cr = D.surface(300, 400)
        sticker(cr, 300, 340, "teal", "🧩", "Activities")
        return [("activitiesIcon00", D.to_image(s))]
    if name in ("review3Icon", "review4Icon"):
        label = "Review 3" if name == "review3Icon" else "Review 4"
        s, cr = D.surface(280, 280)
        star_badge(cr, 280, 280, "Review", "orange" if name == "review3Icon" else "purple", 1.0, 0, 0,
                   number=label[-1])
        return [(name + "00", D.to_image(s))]
    if name.startswith("unit") and name.endswith("Icon"):
        unit = name[:-4]
        colour, emoji, label = UNITS[unit]
        s, cr = D.surface(280, 300)
        sticker(cr, 280, 300, colour, emoji, label, 0.95)
        return [(name + "000", D.to_image(s))]
    if name.startswith("lesson") and name.endswith("Icon"):
        num = name[6:-4]
        colour = D.CYCLE[(int(num[0]) * 2) % len(D.CYCLE)]
        return lesson_sequence(name + "000", LESSON_LABELS[num], colour)
    if name.startswith("activity"):
        n = int(name[8:])
        key = 16 if n == 10 else n  # the tenth activity's frames are called activity16
        return activity_sequence(key)
    raise ValueError("no recipe for the atlas %r" % name)


ATLASES = (["pi", "activitiesIcon", "leaf"] + ["activity%d" % i for i in range(1, 16)]
           + ["unit%dIcon" % i for i in range(10, 18)]
           + ["review3Icon", "review4Icon", "lesson1Icon", "lesson2Icon", "lesson3Icon", "lesson23Icon",
              "lesson4Icon", "lesson5Icon", "lesson45Icon", "reviewIcon", "letsSing", "letsPaint",
              "letsPlay", "plane", "sun", "happy", "speak", "sad"])
assert len(ATLASES) == 44
