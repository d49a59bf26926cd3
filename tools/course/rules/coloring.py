"""Colouring page. A "coloring" slide carries only its picture's file name (a .png or .jpg
under media/images) as its text: the player hands the bare text over, so attributes and
children would be lost. Paint goes over the picture, so the picture is a line drawing: mostly
white, or the child cannot see what is painted."""
import os

from PIL import Image

TYPES = ("coloring",)
MIN_WHITE = 0.6  # share of near-white pixels of a line drawing


def check(ch, where, ctx):
    out = []
    name = (ch.text or "").strip()
    if not name.endswith((".png", ".jpg")):
        out.append("%s: picture %r is not a .png or .jpg file" % (where, name))
    if len(ch):
        out.append("%s: a colouring page holds only its picture's file name" % where)
    extra = sorted(k for k in ch.attrib if k != "type")
    if extra:
        out.append("%s: attributes %s of a colouring page are not handed over" % (where, ", ".join(extra)))
    path = os.path.join(ctx.app, "media", "images", name) if ctx and name else None
    if path and os.path.isfile(path):
        with Image.open(path) as im:
            g = im.convert("L").resize((64, 64))
            white = sum(1 for v in g.getdata() if v > 230) / (64 * 64)
        if white < MIN_WHITE:
            out.append("%s: %s is %d%% white; a colouring page is a line drawing" % (where, name, round(white * 100)))
    return out
