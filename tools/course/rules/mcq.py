"""Multiple choice: every point has a prompt and two to four options, exactly one of them with
id "2" (the right one), and a point whose prompt and first option are texts has text options
only (the text layout has no place for pictures)."""

TYPES = ("mcq",)


def is_picture(v):
    return v[-4:] in (".png", ".jpg")


def check(ch, where, ctx):
    out = []
    points = ch.findall("point")
    if not points:
        out.append("%s: a multiple-choice slide without points" % where)
    for i, p in enumerate(points, 1):
        w = "%s/point[%d]" % (where, i)
        imgs = p.findall("img")
        texts = [(im.text or "").strip() for im in imgs]
        if any(not t for t in texts):
            out.append("%s: an <img> without text (a picture file, a word or a letter)" % w)
        options = imgs[1:]
        if not 2 <= len(options) <= 4:
            out.append("%s: %d options; a point has a prompt and two to four options" % (w, len(options)))
            continue
        right = [o for o in options if o.get("id") == "2"]
        if len(right) != 1:
            out.append("%s: %d options with id \"2\"; exactly one is right" % (w, len(right)))
        if not is_picture(texts[0]) and not is_picture(texts[1]) and any(is_picture(t) for t in texts[2:]):
            out.append("%s: a word prompt with a word as first option takes words only" % w)
    return out
