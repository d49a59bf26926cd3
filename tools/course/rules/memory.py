"""Memory game. A "memory" slide holds only <pair> elements, at least eight (a deal takes eight
at random). Each pair has one <first> and one <second>, each with a picture file as its text
(.png), an id and a sound (.mp3, or none on a picture of a written word, whose file name
contains "Word"); the second's id is the first's followed by "w", and no id stands twice, so
that every card has exactly one partner."""

TYPES = ("memory",)
MIN_PAIRS = 8


def check(ch, where, ctx):
    out = []
    pairs = list(ch)
    for bad in [p.tag for p in pairs if p.tag != "pair"]:
        out.append("%s: <%s> in a memory game (only <pair>)" % (where, bad))
    pairs = [p for p in pairs if p.tag == "pair"]
    if len(pairs) < MIN_PAIRS:
        out.append("%s: %d pairs; a memory game deals %d" % (where, len(pairs), MIN_PAIRS))
    ids = []
    for i, pair in enumerate(pairs, 1):
        w = "%s/pair[%d]" % (where, i)
        cards = {}
        for tag in ("first", "second"):
            found = pair.findall(tag)
            if len(found) != 1 or len(list(pair)) != 2:
                out.append("%s: a pair holds exactly one <first> and one <second>" % w)
                break
            c = found[0]
            cards[tag] = c
            picture = (c.text or "").strip()
            if not picture.endswith(".png"):
                out.append("%s/%s: picture %r is not a .png file" % (w, tag, picture))
            sound = c.get("sound", "").strip()
            if "Word" not in picture and not sound.endswith(".mp3"):
                out.append("%s/%s: a picture card without an .mp3 sound" % (w, tag))
            if not c.get("id", "").strip():
                out.append("%s/%s: a card without id" % (w, tag))
            ids.append(c.get("id", "").strip())
        if len(cards) == 2 and cards["second"].get("id", "").strip() != cards["first"].get("id", "").strip() + "w":
            out.append("%s: the second's id is not the first's followed by \"w\"" % w)
    for d in sorted({i for i in ids if i and ids.count(i) > 1}):
        out.append("%s: id %r stands twice" % (where, d))
    return out
