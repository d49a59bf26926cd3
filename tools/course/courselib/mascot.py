"""Miss Zelvi, the course's teacher: drawn with cairo from a few pose parameters, so the
speaking, cheering and frowning clips are frame sequences of one consistent figure."""
import math

from . import draw as D

W, H = 340, 420
SKIN = "#F6C9A4"
SCARF = "#EC6FA6"
SCARF_DARK = "#C94A86"
DRESS = "#26A69A"
INK = "ink"


def _ellipse(cr, cx, cy, rx, ry):
    cr.save()
    cr.translate(cx, cy)
    cr.scale(rx, ry)
    cr.arc(0, 0, 1, 0, 2 * math.pi)
    cr.restore()


def _arm(cr, sx, sy, angle, length, bend):
    """An arm from the shoulder (sx, sy); angle 0 points down, positive towards the outside."""
    ex = sx + math.sin(angle) * length * 0.55
    ey = sy + math.cos(angle) * length * 0.55
    a2 = angle + bend
    hx = ex + math.sin(a2) * length * 0.5
    hy = ey + math.cos(a2) * length * 0.5
    cr.move_to(sx, sy)
    cr.line_to(ex, ey)
    cr.line_to(hx, hy)
    cr.set_source_rgb(*D.rgb("ink"))
    cr.set_line_width(30)
    cr.set_line_cap(1)
    cr.set_line_join(1)
    cr.stroke_preserve()
    cr.set_source_rgb(*D.rgb(DRESS))
    cr.set_line_width(22)
    cr.stroke()
    cr.arc(hx, hy, 14, 0, 2 * math.pi)
    D.fill_stroke(cr, SKIN, 4, gradient=False)
    return hx, hy


SPARKLES = ((40, 60), (262, 80), (30, 200), (270, 220))


def draw(cr, mouth=0.2, smile=1.0, blink=0.0, happy_eyes=False, brows=0.0, tilt=0.0, bounce=0.0,
         arm_l=0.25, arm_r=0.25, bend_l=0.0, bend_r=0.0, sparkle=0.0, tear=0.0, pointer=False,
         sparkles=SPARKLES):
    """mouth 0..1 open; smile -1 (frown) .. 1; brows -1 (sad) .. 1 (raised); tilt in radians;
    bounce in pixels (up); arm angles in radians from hanging down; sparkles: their centres."""
    cr.save()
    cr.translate(0, -bounce)
    cx = W / 2
    # legs and shoes
    for dx in (-28, 28):
        cr.rectangle(cx + dx - 10, 340, 20, 52)
        D.fill_stroke(cr, SKIN, 4, gradient=False)
        _ellipse(cr, cx + dx + (8 if dx > 0 else -8), 396, 24, 12)
        D.fill_stroke(cr, "#7B4FB8", 4, gradient=False)
    # dress
    cr.move_to(cx - 55, 210)
    cr.curve_to(cx - 70, 260, cx - 95, 320, cx - 100, 350)
    cr.curve_to(cx - 40, 362, cx + 40, 362, cx + 100, 350)
    cr.curve_to(cx + 95, 320, cx + 70, 260, cx + 55, 210)
    cr.curve_to(cx + 30, 200, cx - 30, 200, cx - 55, 210)
    cr.close_path()
    D.fill_stroke(cr, DRESS, 6, box=(cx - 100, 200, 200, 160))
    # arms in front of the dress
    shoulder_y = 222
    hand_l = _arm(cr, cx - 52, shoulder_y, -arm_l, 100, -bend_l)
    hand_r = _arm(cr, cx + 52, shoulder_y, arm_r, 100, bend_r)
    if pointer:
        cr.move_to(hand_r[0], hand_r[1])
        cr.line_to(hand_r[0] + 55 * math.sin(arm_r + bend_r + 0.6), hand_r[1] + 55 * math.cos(arm_r + bend_r + 0.6) - 70)
        cr.set_source_rgb(*D.rgb("brown"))
        cr.set_line_width(7)
        cr.stroke()
    # a book badge on the dress
    D.round_rect(cr, cx - 20, 262, 40, 30, 5)
    D.fill_stroke(cr, "sun", 4, gradient=False)
    cr.move_to(cx, 264)
    cr.line_to(cx, 290)
    cr.set_source_rgb(*D.rgb("ink"))
    cr.set_line_width(3)
    cr.stroke()
    # head (scarf around a round face), tilted about the neck
    cr.save()
    cr.translate(cx, 205)
    cr.rotate(tilt)
    cr.translate(-cx, -205)
    hy = 130
    # scarf: a rounded hood down to the shoulders
    cr.move_to(cx - 92, 215)
    cr.curve_to(cx - 110, 150, cx - 95, 40, cx, 38)
    cr.curve_to(cx + 95, 40, cx + 110, 150, cx + 92, 215)
    cr.curve_to(cx + 50, 232, cx - 50, 232, cx - 92, 215)
    cr.close_path()
    D.fill_stroke(cr, SCARF, 6, box=(cx - 100, 38, 200, 190))
    # face
    _ellipse(cr, cx, hy + 8, 66, 72)
    D.fill_stroke(cr, SKIN, 5, gradient=False)
    # scarf rim over the forehead
    cr.move_to(cx - 70, hy - 6)
    cr.curve_to(cx - 60, hy - 78, cx + 60, hy - 78, cx + 70, hy - 6)
    cr.curve_to(cx + 40, hy - 50, cx - 40, hy - 50, cx - 70, hy - 6)
    cr.close_path()
    D.fill_stroke(cr, SCARF_DARK, 4, gradient=False)
    # cheeks
    for dx in (-38, 38):
        _ellipse(cr, cx + dx, hy + 30, 13, 9)
        cr.set_source_rgba(1, 0.45, 0.5, 0.45)
        cr.fill()
    # eyes (with round glasses)
    for dx in (-26, 26):
        ex, ey = cx + dx, hy + 6
        if happy_eyes:
            cr.arc(ex, ey + 6, 11, math.pi * 1.1, math.pi * 1.9)
            cr.set_source_rgb(*D.rgb("ink"))
            cr.set_line_width(5)
            cr.set_line_cap(1)
            cr.stroke()
        else:
            open_ = max(0.08, 1 - blink)
            _ellipse(cr, ex, ey, 8, 11 * open_)
            cr.set_source_rgb(*D.rgb("ink"))
            cr.fill()
            if open_ > 0.5:
                cr.arc(ex + 3, ey - 4, 3, 0, 2 * math.pi)
                cr.set_source_rgb(1, 1, 1)
                cr.fill()
        cr.arc(ex, ey, 19, 0, 2 * math.pi)
        cr.set_source_rgb(*D.rgb("#7B4FB8"))
        cr.set_line_width(4)
        cr.stroke()
        # eyebrows: both rise with joy, the inner ends rise when sad
        inner = -1 if dx < 0 else 1
        sad = max(0.0, -brows)
        lift = 4 * max(0.0, brows)
        ix, iy = ex - 11 * inner, ey - 27 - lift - 9 * sad
        ox, oy = ex + 11 * inner, ey - 27 - lift + 5 * sad
        cr.move_to(ix, iy)
        cr.curve_to(ix + (ox - ix) * 0.3, min(iy, oy) - 5, ix + (ox - ix) * 0.7, min(iy, oy) - 5, ox, oy)
        cr.set_source_rgb(*D.rgb("#5D4037"))
        cr.set_line_width(5)
        cr.set_line_cap(1)
        cr.stroke()
    cr.move_to(cx - 7, hy + 6)
    cr.line_to(cx + 7, hy + 6)
    cr.set_source_rgb(*D.rgb("#7B4FB8"))
    cr.set_line_width(4)
    cr.stroke()
    # nose
    cr.arc(cx, hy + 26, 4, 0, math.pi)
    cr.set_source_rgb(*D.rgb("#D9956B"))
    cr.set_line_width(3)
    cr.stroke()
    # mouth
    my = hy + 46
    mw = 22
    if mouth > 0.05:
        oh = 4 + mouth * 16
        cr.move_to(cx - mw, my - smile * 3)
        cr.curve_to(cx - mw * 0.6, my + oh * (0.6 + 0.4 * smile), cx + mw * 0.6, my + oh * (0.6 + 0.4 * smile), cx + mw, my - smile * 3)
        cr.curve_to(cx + mw * 0.5, my - 2 + smile * 2, cx - mw * 0.5, my - 2 + smile * 2, cx - mw, my - smile * 3)
        cr.close_path()
        D.fill_stroke(cr, "#8E2A3A", 4, gradient=False)
        _ellipse(cr, cx, my + oh * 0.55, mw * 0.45, oh * 0.22)
        cr.set_source_rgb(*D.rgb("#F06292"))
        cr.fill()
    else:
        cr.move_to(cx - mw, my - smile * 4)
        cr.curve_to(cx - mw * 0.4, my + smile * 10, cx + mw * 0.4, my + smile * 10, cx + mw, my - smile * 4)
        cr.set_source_rgb(*D.rgb("ink"))
        cr.set_line_width(5)
        cr.set_line_cap(1)
        cr.stroke()
    if tear > 0:
        tx, ty = cx + 34, hy + 22 + tear * 20
        cr.move_to(tx, ty - 10)
        cr.curve_to(tx + 8, ty, tx + 6, ty + 8, tx, ty + 8)
        cr.curve_to(tx - 6, ty + 8, tx - 8, ty, tx, ty - 10)
        D.fill_stroke(cr, "#81D4FA", 2, gradient=False)
    cr.restore()
    cr.restore()
    if sparkle > 0:
        for i, (sx, sy) in enumerate(sparkles):
            r = 14 * sparkle * (0.7 + 0.3 * ((i + 1) % 2))
            D.star_path(cr, sx, sy, r, r * 0.4)
            D.fill_stroke(cr, "sun", 2, gradient=False)


def _frame(**pose):
    s, cr = D.surface(W, H)
    draw(cr, **pose)
    return D.to_image(s)


def speak_frames():
    """A talking cycle: the mouth opens and closes, one hand explains."""
    mouths = [0.0, 0.55, 0.95, 0.35, 0.8, 0.15, 0.9, 0.5, 0.2, 0.7]
    out = []
    for i, m in enumerate(mouths):
        ph = i / len(mouths) * 2 * math.pi
        out.append(_frame(mouth=m, smile=0.8, blink=1.0 if i == 6 else 0.0, tilt=0.04 * math.sin(ph),
                          bounce=2 * abs(math.sin(ph)), arm_l=0.2, arm_r=1.2 + 0.35 * math.sin(ph * 2),
                          bend_r=1.3, brows=0.3 + 0.3 * max(0, math.sin(ph)), pointer=True))
    return out


def happy_frames():
    """A cheer: both arms go up, a little jump, sparkles."""
    out = []
    n = 8
    for i in range(n):
        t = i / (n - 1)
        up = math.sin(min(1, t * 1.6) * math.pi / 2)
        jump = 24 * math.sin(t * math.pi * 2) ** 2 if t < 0.9 else 0
        out.append(_frame(mouth=0.6 + 0.4 * up, smile=1.0, happy_eyes=0.2 < t < 0.9, brows=1.0 * up,
                          bounce=jump, arm_l=0.3 + 2.3 * up, arm_r=0.3 + 2.3 * up,
                          bend_l=-0.4 * up, bend_r=-0.4 * up, sparkle=up * (0.6 + 0.4 * math.sin(i * 1.7)),
                          tilt=0.06 * math.sin(i * 1.3)))
    return out


def sad_frames():
    """A frown: the head drops to one side, brows rise in the middle, a tear."""
    out = []
    n = 8
    for i in range(n):
        t = i / (n - 1)
        d = math.sin(min(1, t * 1.5) * math.pi / 2)
        out.append(_frame(mouth=0.0, smile=-1.0 * d, brows=-1.0 * d, tilt=-0.12 * d,
                          bounce=-6 * d, arm_l=0.12, arm_r=0.12 + 0.1 * d, blink=0.4 * d,
                          tear=t if t > 0.3 else 0))
    return out


# --- the lesson player's clips ---------------------------------------------------------------
# The player shows each clip w/6 wide with the talking clip's top-left at (0.9 w, 0.7 h), the
# cheering one 0.026 w right and 0.0185 h lower, the frowning one 0.013 w right and 0.012 h
# higher: only the left part of each frame lies in the window. She is drawn where the three
# visible parts meet, at one place on the screen in all three clips, whole at 4:3, 16:10 and
# 16:9. Lengths below are in frame widths (w/6); h is turned into them at 16:10.
CLIP_W, CLIP_H = 400, 420
_OFFSET = {"speak": (0.0, 0.0), "happy": (0.026 * 6, 0.0185 * 6 / 1.6), "sad": (0.013 * 6, -0.012 * 6 / 1.6)}
FIGURE = (0.162, 0.09, 0.42, 0.9)  # her box in the talking clip's frame: x, y, width, height
_DRAWN = (60, 8, 220, 408)  # the part of draw()'s picture her narrow poses keep to: x, y, w, h
NARROW_SPARKLES = ((82, 62), (260, 82), (74, 165), (264, 190))  # beside her head, inside _DRAWN


def _clip_frame(kind, **pose):
    s, cr = D.surface(CLIP_W, CLIP_H)
    fx, fy, fw, fh = FIGURE
    ox, oy = _OFFSET[kind]
    x, y, bw, bh = (fx - ox) * CLIP_W, (fy - oy) * CLIP_W, fw * CLIP_W, fh * CLIP_W
    k = bw / _DRAWN[2]
    cr.translate(x, y + bh - _DRAWN[3] * k)  # her feet on the box's bottom
    cr.scale(k, k)
    cr.translate(-_DRAWN[0], -_DRAWN[1])
    draw(cr, **pose)
    return D.to_image(s)


def clip_frames(kind):
    """The player's clip "speak", "happy" or "sad": her arms kept close, so that she stays
    inside her box."""
    out = []
    if kind == "speak":
        mouths = [0.0, 0.55, 0.95, 0.35, 0.8, 0.15, 0.9, 0.5, 0.2, 0.7]
        for i, m in enumerate(mouths):
            ph = i / len(mouths) * 2 * math.pi
            out.append(_clip_frame(kind, mouth=m, smile=0.8, blink=1.0 if i == 6 else 0.0,
                                   tilt=0.04 * math.sin(ph), bounce=2 * abs(math.sin(ph)), arm_l=0.15,
                                   arm_r=0.35, bend_r=2.5 + 0.2 * math.sin(ph * 2),
                                   brows=0.3 + 0.3 * max(0, math.sin(ph))))
    elif kind == "happy":
        # arms straight up from the second frame on (sweeping them up sideways would leave the
        # box); the second frame, where she rests after the cheer, stands on the ground
        n = 8
        for i in range(n):
            up = 1.0 if i else 0.0
            jump = 24 * math.sin(math.pi * (i - 1) / 6) ** 2 if i else 0
            out.append(_clip_frame(kind, mouth=0.6 + 0.4 * up, smile=1.0, happy_eyes=1 < i < 7, brows=up,
                                   bounce=jump, arm_l=0.2 + 2.6 * up - 0.08 * math.sin(i * 1.9),
                                   arm_r=0.2 + 2.6 * up - 0.08 * math.sin(i * 1.3),
                                   bend_l=-0.15 * up, bend_r=-0.15 * up,
                                   sparkle=up * (0.6 + 0.4 * math.sin(i * 1.7)),
                                   sparkles=NARROW_SPARKLES, tilt=0.06 * math.sin(i * 1.3)))
    elif kind == "sad":
        n = 8
        for i in range(n):
            t = i / (n - 1)
            d = math.sin(min(1, t * 1.5) * math.pi / 2)
            out.append(_clip_frame(kind, mouth=0.0, smile=-1.0 * d, brows=-1.0 * d, tilt=-0.12 * d,
                                   bounce=-6 * d, arm_l=0.12, arm_r=0.12 + 0.1 * d, blink=0.4 * d,
                                   tear=t if t > 0.3 else 0))
    else:
        raise ValueError("no clip %r" % kind)
    return out
