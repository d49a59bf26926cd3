"""Reading displays and blends. A "reading" slide has a main picture (image), one <word> whose
text is the picture of the written word, and one to six <letter> pictures (more do not fit the
row) with ids unique in the slide. A "blend" slide has one <word> (only the first is shown) with
its txt, and one to five sound units <b> of one to four characters each (the card sizes)."""

TYPES = ("reading", "blend")
MAX_LETTERS = 6
MAX_UNITS = 5


def is_picture(v):
    return v[-4:] in (".png", ".jpg")


def check(ch, where, ctx):
    return (check_reading if ch.get("type") == "reading" else check_blend)(ch, where)


def check_reading(ch, where):
    out = []
    if not is_picture(ch.get("image", "").strip()):
        out.append("%s: a reading display without its main picture (image)" % where)
    words = ch.findall("word")
    if len(words) != 1:
        out.append("%s: %d <word> elements; a reading display has exactly one" % (where, len(words)))
    for w in words:
        if not is_picture((w.text or "").strip()):
            out.append("%s/word: %r is not a picture file (.png or .jpg)" % (where, (w.text or "").strip()))
    letters = ch.findall("letter")
    if not 1 <= len(letters) <= MAX_LETTERS:
        out.append("%s: %d letters; a reading display shows one to %d" % (where, len(letters), MAX_LETTERS))
    ids = [l.get("id", "") for l in letters]
    for i, l in enumerate(letters, 1):
        if not l.get("id"):
            out.append("%s/letter[%d]: a letter without an id" % (where, i))
        if not is_picture((l.text or "").strip()):
            out.append("%s/letter[%d]: %r is not a picture file" % (where, i, (l.text or "").strip()))
    for d in sorted({i for i in ids if i and ids.count(i) > 1}):
        out.append("%s: letter id %r twice; both would sound as the first" % (where, d))
    return out


def check_blend(ch, where):
    out = []
    words = ch.findall("word")
    if len(words) != 1:
        out.append("%s: %d <word> elements; a blend shows exactly one" % (where, len(words)))
    if not words:
        return out
    w = words[0]
    if not w.get("txt", "").strip():
        out.append("%s/word: a blend word without its txt" % where)
    units = w.findall("b")
    if not 1 <= len(units) <= MAX_UNITS:
        out.append("%s/word: %d sound units; a blend has one to %d" % (where, len(units), MAX_UNITS))
    for i, b in enumerate(units, 1):
        text = b.text or ""
        if not 1 <= len(text) <= 4:
            out.append("%s/word/b[%d]: %r: a sound unit has one to four characters" % (where, i, text))
    return out
