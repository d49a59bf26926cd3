"""The sequence train ("sequence"): one to four carriages (the train, its engine first, is as
wide as a 4:3 screen with four), each item a short text that fits its carriage, written without
spaces around it (the carriages are compared with the items exactly, so a child would have to
type them), and at least one carriage left open (id other than "1") for the child to fill."""

TYPES = ("sequence",)
MAX_CARRIAGES = 4
MAX_CHARS = 6


def check(ch, where, ctx):
    out = []
    imgs = ch.findall("img")
    if not 1 <= len(imgs) <= MAX_CARRIAGES:
        out.append("%s: %d carriages; a train has one to %d" % (where, len(imgs), MAX_CARRIAGES))
    for i, im in enumerate(imgs, 1):
        w = "%s/img[%d]" % (where, i)
        t = im.text or ""
        if not t.strip():
            out.append("%s: a carriage without its item" % w)
        elif t != t.strip():
            out.append("%s: %r has spaces around it, which the child would have to type" % (w, t))
        elif len(t) > MAX_CHARS:
            out.append("%s: %r is longer than the %d characters a carriage shows" % (w, t, MAX_CHARS))
    if imgs and all(im.get("id") == "1" for im in imgs):
        out.append("%s: every carriage is given; leave one open for the child" % where)
    return out
