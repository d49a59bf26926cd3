"""Hidden-picture puzzle. A "puzzle" slide names its hidden picture (`main`, a .png file) and
holds only <img> options, two to four (the row above the picture fits four), each a .png
picture; at least one has id "1" (right), so that the puzzle can be solved."""

TYPES = ("puzzle",)
MIN_OPTIONS, MAX_OPTIONS = 2, 4


def check(ch, where, ctx):
    out = []
    if not ch.get("main", "").strip().endswith(".png"):
        out.append("%s: hidden picture %r is not a .png file" % (where, ch.get("main", "")))
    for bad in [c.tag for c in ch if c.tag != "img"]:
        out.append("%s: <%s> in a puzzle (only <img>)" % (where, bad))
    imgs = ch.findall("img")
    if not MIN_OPTIONS <= len(imgs) <= MAX_OPTIONS:
        out.append("%s: %d options; a puzzle has %d to %d" % (where, len(imgs), MIN_OPTIONS, MAX_OPTIONS))
    for i, im in enumerate(imgs, 1):
        if not (im.text or "").strip().endswith(".png"):
            out.append("%s/img[%d]: option %r is not a .png file" % (where, i, im.text))
    if imgs and not any(im.get("id", "").strip() == "1" for im in imgs):
        out.append("%s: no option has id \"1\"" % where)
    return out
