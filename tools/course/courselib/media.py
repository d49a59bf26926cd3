"""Media made from recipes: posters (image slides), unit pictures, videos, Lottie clips with
their sounds, and the lesson-intro clip."""
import math
import os
import subprocess
import tempfile

import numpy as np
from PIL import Image, ImageFilter

from . import audio as A
from . import draw as D
from . import lottie as L
from .pictures import art_image, word_picture


def _title_bar(cr, w, text, y, h, colour="orange"):
    D.badge(cr, w * 0.12, y, w * 0.76, h, colour, radius=h * 0.45)
    D.text_centered(cr, text, w / 2, y + h * 0.47, h * 0.55, colour="white", max_w=w * 0.7)


def _grid(n):
    cols = {1: 1, 2: 2, 3: 3, 4: 2, 5: 3, 6: 3, 7: 4, 8: 4, 9: 5, 10: 5}.get(n, 5)
    return cols, (n + cols - 1) // cols


def poster(words, title, subtitle, path, art_dir, colour="orange"):
    """An image slide: a title and the words' pictures with their English labels."""
    w, h = 1024, 667
    s, cr = D.surface(w, h)
    from .textures import t_contentBG0
    t_contentBG0(cr, w, h)
    _title_bar(cr, w, title, 20, 80, colour)
    cols, rows = _grid(len(words))
    top = 115
    bottom = h - (64 if subtitle else 16)
    cw, chh = (w - 40) / cols, (bottom - top) / max(1, rows)
    label = 40 if rows == 1 else 34
    for i, wd in enumerate(words):
        c, r = i % cols, i // cols
        pw = min(cw - 16, (chh - label - 14) * 1.5)
        ph = pw / 1.5
        x = 20 + c * cw + (cw - pw) / 2
        y = top + r * chh + (chh - ph - label - 6) / 2
        img = word_picture(wd["picture"], art_dir, D.CYCLE[i % len(D.CYCLE)])
        D.paint_image(cr, img, x, y, pw, ph)
        D.text_centered(cr, A_text(wd["en"]), x + pw / 2, y + ph + label * 0.62, label, colour="ink",
                        outline="white", outline_w=5, max_w=pw)
    if subtitle:
        D.text_centered(cr, subtitle, w / 2, h - 36, 40, colour="skyDeep", outline="white", outline_w=6)
    D.to_image(s).convert("RGB").save(path)


def _outline(art, colours=6):
    """The outlines of a picture: where its colour regions (quantised, smoothed) meet each
    other or the background, drawn as dark lines on white."""
    a = np.asarray(art).astype(np.float32) / 255
    al = a[..., 3:4]
    rgb = Image.fromarray(((a[..., :3] * al + (1 - al)) * 255).astype(np.uint8))
    regions = np.asarray(rgb.quantize(colours, method=Image.Quantize.MEDIANCUT)
                         .filter(ImageFilter.ModeFilter(7))).astype(np.int16)
    inside = (a[..., 3] > 0.5).astype(np.int16)
    edge = np.zeros(regions.shape, bool)
    for m in (regions, inside):
        edge[1:, :] |= m[1:, :] != m[:-1, :]
        edge[:, 1:] |= m[:, 1:] != m[:, :-1]
    return Image.fromarray((edge * 255).astype(np.uint8)).filter(ImageFilter.MaxFilter(5))


def line_drawing(words, path):
    """A colouring page: the words' pictures as line drawings side by side on white, the
    shape of the page's picture box (a little wider than high)."""
    w, h = 760, 660
    page = Image.new("RGB", (w, h), "white")
    n = max(1, len(words))
    size = int(min(w / n * 0.9, h * 0.8))
    for i, wd in enumerate(words):
        lines = _outline(art_image(wd["picture"], size))
        x = int(w / n * (i + 0.5) - lines.width / 2)
        page.paste((40, 40, 40), (x, int((h - lines.height) / 2)), mask=lines)
    page.save(path)


def objectives(words, title, lines, path, art_dir, colour="orange"):
    """A slide's objectives picture (three times as wide as high): a heading, up to two lines of
    what the child learns, and the pictures of a few words."""
    w, h = 900, 300
    s, cr = D.surface(w, h)
    D.badge(cr, 6, 6, w - 12, h - 12, D.lighter(colour, 0.75), radius=40)
    D.star_path(cr, 70, 78, 42, 18)
    D.fill_stroke(cr, "sun", 5)
    pics = words[:3]
    text_w = w - 150 - (len(pics) * 130 if pics else 0)
    D.text_centered(cr, title, 130 + text_w / 2, 78, 52, colour=D.darker(colour, 0.35), outline=None, max_w=text_w)
    for i, line in enumerate(lines[:2]):
        D.text_centered(cr, line, 130 + text_w / 2, 158 + i * 62, 40, colour="ink", outline=None, max_w=text_w)
    for i, wd in enumerate(pics):
        x = w - 40 - (len(pics) - i) * 130
        D.paint_image(cr, word_picture(wd["picture"], art_dir, D.CYCLE[i % len(D.CYCLE)]), x, 110, 120, 80)
    D.to_image(s).save(path)


def A_text(en):
    return " ".join(en.replace("nnn", " ").split())


def unit_picture(title, emoji, colour, path):
    """The unit's picture on its lessons menu."""
    w, h = 480, 400
    s, cr = D.surface(w, h)
    from .icons import sticker
    sticker(cr, w, h, colour or "orange", emoji or "⭐", title, 1.0)
    D.to_image(s).save(path)


# --- videos ----------------------------------------------------------------------------------

VW, VH, FPS = 1280, 720, 24
# Lesson videos of a real course's size, a few megabytes each (so a unit's download takes a
# while over a home connection); a quick preset keeps the course's generation short.
VIDEO_CRF = 18
VIDEO_PRESET = "superfast"


def _video_background(colour):
    """A landscape a third wider than the video, which pans slowly across it."""
    import random
    from .textures import sky, landscape
    w = int(VW * 1.35)
    s, cr = D.surface(w, VH)
    sky(cr, w, VH, D.lighter(colour, 0.1), "#FFF8E1")
    landscape(cr, w, VH, random.Random(colour), horizon=0.68)
    return D.to_image(s).convert("RGB")


def _video_clouds():
    """A strip of clouds twice the video's width, drifting across its sky."""
    from .textures import t_activityClouds
    w, h = VW * 2, int(VH * 0.3)
    s, cr = D.surface(w, h)
    t_activityClouds(cr, w, h)
    return D.to_image(s)


def _text_image(text, size, colour="white", w=VW):
    s, cr = D.surface(w, int(size * 1.8))
    D.text_centered(cr, text, w / 2, size * 0.9, size, colour=colour, max_w=w * 0.9)
    return D.to_image(s)


def video(words, title, path, art_dir, colour, bed_score=None):
    """A short word video: a title card, then each word's picture slides in while it is spoken,
    under clouds that drift across the sky."""
    k = VW / 640  # the layout was drawn for 640 x 360
    title_s = 1.6
    slot = 1.5
    dur = title_s + slot * len(words) + 0.6
    n = int(dur * FPS)
    bg = _video_background(colour)
    clouds = _video_clouds()
    title_img = _text_image(title, int(56 * k))
    pics = [word_picture(wd["picture"], art_dir, D.CYCLE[i % len(D.CYCLE)]).resize((int(330 * k), int(220 * k)), Image.LANCZOS)
            for i, wd in enumerate(words)]
    labels = [_text_image(A_text(wd["en"]), int(40 * k)) for wd in words]
    # Miss Zelvi greets on the title card and points at each picture
    from . import mascot
    wave = [f.resize((int(136 * k), int(168 * k)), Image.LANCZOS) for f in mascot.happy_frames()]
    talk = [f.resize((int(110 * k), int(136 * k)), Image.LANCZOS) for f in mascot.speak_frames()]
    # sound: each word spoken as its picture arrives, over a quiet tune
    parts = [(0.2, A.speech_samples(title))]
    for i, wd in enumerate(words):
        parts.append((title_s + slot * i + 0.35, A.speech_samples(A_text(wd["en"]))))
    voice = A.mix(parts, dur)
    if bed_score:
        bed, _ = A.render_score(bed_score, repeat=int(dur // 10) + 2)
        bed = bed[:len(voice)]
        voice[:len(bed)] += bed * 0.18
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "a.wav")
        A.write_wav(wav, A.normalise(voice, 0.9))
        cmd = ["ffmpeg", "-loglevel", "error", "-y", "-f", "rawvideo", "-pix_fmt", "rgb24",
               "-s", "%dx%d" % (VW, VH), "-r", str(FPS), "-i", "-", "-i", wav,
               "-c:v", "libx264", "-preset", VIDEO_PRESET, "-crf", str(VIDEO_CRF), "-pix_fmt", "yuv420p",
               "-c:a", "aac", "-b:a", "96k", "-shortest", "-movflags", "+faststart", path]
        p = subprocess.Popen(cmd, stdin=subprocess.PIPE)
        for f in range(n):
            t = f / FPS
            pan = int((bg.width - VW) * t / dur)
            frame = bg.crop((pan, 0, pan + VW, VH))
            cx = -int(t * 40 * k) % VW  # 40 px a second at 640 wide
            frame.paste(clouds, (cx - VW, int(8 * k)), clouds)
            if t < title_s:
                e = min(1, t / 0.4)
                y = int(VH * 0.4 - title_img.height / 2 - (1 - e) * 80 * k)
                frame.paste(title_img, (0, y), title_img)
                m = wave[min(len(wave) - 1, int(t * 8))]
                frame.paste(m, (VW // 2 - m.width // 2, VH - m.height - int(12 * k)), m)
            else:
                i = min(len(words) - 1, int((t - title_s) / slot))
                lt = t - title_s - i * slot
                e = min(1.0, lt / 0.35)
                ease = 1 - (1 - e) ** 3
                pic = pics[i]
                x = int((VW - pic.width) / 2 + (1 - ease) * VW)
                frame.paste(pic, (x, int(40 * k)), pic)
                if e >= 1:
                    frame.paste(labels[i], (0, int(270 * k)), labels[i])
                m = talk[int(t * 12) % len(talk)] if lt < 1.0 else talk[1]
                frame.paste(m, (VW - m.width - int(8 * k), VH - m.height - int(6 * k)), m)
            p.stdin.write(frame.tobytes())
        p.stdin.close()
        if p.wait() != 0:
            raise RuntimeError("ffmpeg failed for %s" % path)


# --- clips -----------------------------------------------------------------------------------

CW, CH = 960, 625


def clip_background(c, colour):
    c.shapes("sky", [L.group([L.rect(CW / 2, CH / 2, CW, CH), L.fill(D.lighter(colour, 0.55))])])
    c.shapes("ground", [L.group([L.ellipse(CW / 2, CH + 160, CW * 1.6, 420), L.fill("green")])])
    for i in range(6):
        x = 80 + i * 160
        c.shapes("dot%d" % i, [L.group([L.ellipse(0, 0, 26, 26), L.fill("white", 60)])],
                 p=L.keys([(0, [x, 90 + (i % 2) * 40]), (48, [x + 30, 70 + (i % 2) * 40]), (96, [x, 90 + (i % 2) * 40])]))


def word_clip(words, title, path, art_dir, colour, kind, bed_score):
    """A clip slide: the words pop in one by one; a chant of them plays beside it as <base>.mp3."""
    slot = 2.0 if kind == "story" else 1.5
    intro = 2.0
    dur = intro + slot * len(words) + 1.0
    frames = int(dur * 24)
    c = L.Clip(CW, CH, frames, 24, os.path.basename(path))
    clip_background(c, colour)
    c.text("title", title, 64, "white", p=L.keys([(0, [CW / 2, -60]), (14, [CW / 2, 70])], "back"))
    # Miss Zelvi presents the words from the corner, swaying to the beat
    from . import mascot
    teacher = mascot.speak_frames()[2].resize((170, 210), Image.LANCZOS)
    beat = 12 if kind == "song" else 24
    sway = [(f, (4 if (f // beat) % 2 else -4)) for f in range(0, frames, beat)]
    c.picture("teacher", teacher, p=L.keys([(0, [-120, CH - 120]), (16, [120, CH - 120])], "back"),
              r=L.keys(sway) if len(sway) > 1 else 0)
    if kind == "song":
        for k in range(4):
            x0 = CW - 170 + k * 40
            c.shapes("note%d" % k, [L.group([L.ellipse(0, 0, 26, 20), L.rect(11, -24, 5, 48), L.fill(D.CYCLE[k * 2]), ])],
                     ip=k * 12, p=L.keys([(k * 12, [x0, CH - 60]), (k * 12 + 72, [x0 - 30, 120])], "linear"),
                     o=L.keys([(k * 12, 100), (k * 12 + 72, 0)], "linear"))
    for i, wd in enumerate(words):
        t0 = int((intro + slot * i) * 24)
        t1 = int((intro + slot * (i + 1)) * 24)
        last = i == len(words) - 1
        op = frames if last else t1 + 2
        img = emoji_or_picture(wd["picture"], art_dir)
        c.picture("w%d" % i, img, ip=t0, op=op, p=(CW / 2, CH * 0.5),
                  s=L.keys([(t0, [0, 0]), (t0 + 8, [100, 100])], "back"),
                  r=L.keys([(t0, -15), (t0 + 12, 0)]))
        c.text("t%d" % i, A_text(wd["en"]), 56, D.CYCLE[i % len(D.CYCLE)], ip=t0 + 6, op=op,
               p=(CW / 2, CH * 0.83), s=L.keys([(t0 + 6, [40, 40]), (t0 + 14, [100, 100])], "back"))
    c.save(path)
    # the clip's sound
    parts = [(0.3, A.speech_samples(title))]
    for i, wd in enumerate(words):
        parts.append((intro + slot * i + 0.2, A.speech_samples(A_text(wd["en"]))))
    voice = A.mix(parts, dur)
    if bed_score:
        bed, _ = A.render_score(bed_score, repeat=int(dur // 10) + 2)
        voice[:len(bed[:len(voice)])] += bed[:len(voice)] * 0.25
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "c.wav")
        A.write_wav(wav, A.normalise(voice))
        A.encode_mp3(wav, os.path.splitext(path)[0] + ".mp3", 64)


def emoji_or_picture(spec, art_dir):
    if spec.startswith("draw:") or spec.startswith("svg:"):
        return word_picture(spec, art_dir).resize((360, 240), Image.LANCZOS)
    return art_image(spec, 300 if spec.startswith("multi:") else 260)


def intro_clip(path):
    """The lesson-intro clip: a burst of stars and a greeting, about a second and a half."""
    w, h, n = 1280, 800, 36
    c = L.Clip(w, h, n, 24, "intro")
    c.shapes("bg", [L.group([L.rect(w / 2, h / 2, w, h), L.fill("sky")])])
    for k in range(12):
        a = k * 2 * math.pi / 12
        col = D.CYCLE[k % len(D.CYCLE)]
        end = [w / 2 + math.cos(a) * 520, h / 2 + math.sin(a) * 330]
        c.shapes("ray%d" % k, [L.group([L.path([(0, -40), (12, -12), (40, 0), (12, 12), (0, 40), (-12, 12), (-40, 0), (-12, -12)]),
                                        L.fill(col), L.stroke("ink", 4)])],
                 p=L.keys([(0, [w / 2, h / 2]), (18, end)]), s=L.keys([(0, [20, 20]), (18, [140, 140])]),
                 r=L.keys([(0, 0), (35, 180)], "linear"))
    c.shapes("disc", [L.group([L.ellipse(0, 0, 560, 560), L.fill("white"), L.stroke("orange", 14)])],
             p=(w / 2, h / 2), s=L.keys([(0, [0, 0]), (10, [100, 100])], "back"))
    c.text("hello", "Let's learn!", 110, "orange", p=(w / 2, h / 2 - 20),
           s=L.keys([(4, [0, 0]), (14, [100, 100])], "back"))
    c.text("sub", "with Miss Zelvi", 56, "purple", p=(w / 2, h / 2 + 100),
           o=L.keys([(10, 0), (18, 100)]))
    c.save(path)
