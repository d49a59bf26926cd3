"""Card ordering ("order": one set of cards; "orderPic": rounds, each with a picture, a spoken
cue and a set of cards). A set has two cards or more and no more than the places the slide
judges ("order" six, "orderPic" nine: a longer set can never be right); its ids are "1" to the
number of cards, each once, and no two cards look alike (a child could not tell which of the two
goes first). The card row is as wide as the screen: the set must fit in it on a 4:3 screen,
where the pictures are widest. An "orderPic" round has its picture and its <correct> cue (the
cue's text may be empty: no cue)."""

TYPES = ("order", "orderPic")
PLACES = {"order": 6, "orderPic": 9}
GAP = {"order": 0.02, "orderPic": 0.01}  # of the screen width
NARROWEST = 0.75  # the screen height in screen widths, at 4:3


def is_picture(v):
    return v[-4:] in (".png", ".jpg")


def card_width(text, n):
    """A card's width in screen widths (the slide's own rule)."""
    if is_picture(text):
        return NARROWEST / (n + 1)
    k = len(text)
    return 0.09 if k == 1 else 0.025 * k if k <= 3 else 0.02 * k


def check_set(kind, imgs, w):
    out = []
    n = len(imgs)
    if n < 2:
        out.append("%s: %d card(s); a set has two or more" % (w, n))
    if n > PLACES[kind]:
        out.append("%s: %d cards; %r judges %d places, so this set can never be right" % (w, n, kind, PLACES[kind]))
    ids = [im.get("id", "") for im in imgs]
    if sorted(ids, key=lambda x: (len(x), x)) != [str(i) for i in range(1, n + 1)]:
        out.append("%s: ids %s; they must be 1 to %d, each once" % (w, " ".join(repr(i) for i in ids), n))
    texts = [(im.text or "").strip() for im in imgs]
    if any(not t for t in texts):
        out.append("%s: a card without text (a word or a picture file)" % w)
    twins = sorted({t for t in texts if t and texts.count(t) > 1})
    if twins:
        out.append("%s: cards that look alike: %s" % (w, ", ".join(repr(t) for t in twins)))
    width = sum(card_width(t, n) for t in texts) + GAP[kind] * max(0, n - 1)
    if width > 1:
        out.append("%s: the cards take %.2f of the screen width; the row holds 1" % (w, width))
    return out


def check(ch, where, ctx):
    kind = ch.get("type")
    if kind == "order":
        return check_set(kind, ch.findall("img"), where)
    out = []
    points = ch.findall("point")
    if not points:
        out.append("%s: an \"orderPic\" slide without rounds (<point>)" % where)
    for i, p in enumerate(points, 1):
        w = "%s/point[%d]" % (where, i)
        pic = (p.findtext("pic") or "").strip()
        if not is_picture(pic):
            out.append("%s: the round's <pic> %r is not a picture file" % (w, pic))
        if p.find("correct") is None:
            out.append("%s: the round has no <correct> cue (an empty one for none)" % w)
        out += check_set(kind, p.findall("img"), w)
    return out
