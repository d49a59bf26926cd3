"""Two-column matching: a left row (<firstRow>) and a right row (<secondRow>) of two to five
<img> items each (more do not fit a column), every item with a text (a word or a picture file)
and an id unique in its row, and every left item with a partner of the same id on the right.
The right row may hold items without a partner."""

TYPES = ("match",)
MIN_ITEMS, MAX_ITEMS = 2, 5


def check(ch, where, ctx):
    out = []
    rows = {}
    for tag in ("firstRow", "secondRow"):
        found = ch.findall(tag)
        if len(found) != 1:
            out.append("%s: %d <%s> elements; a matching slide has exactly one" % (where, len(found), tag))
            continue
        w = "%s/%s" % (where, tag)
        items = found[0].findall("img")
        if not MIN_ITEMS <= len(items) <= MAX_ITEMS:
            out.append("%s: %d items; a row holds %d to %d" % (w, len(items), MIN_ITEMS, MAX_ITEMS))
        ids = []
        for i, im in enumerate(items, 1):
            if not (im.text or "").strip():
                out.append("%s/img[%d]: an item without text (a word or a picture file)" % (w, i))
            if not im.get("id"):
                out.append("%s/img[%d]: an item without id" % (w, i))
            ids.append(im.get("id", ""))
        for d in sorted({i for i in ids if i and ids.count(i) > 1}):
            out.append("%s: id %r stands twice in the row" % (w, d))
        rows[tag] = set(ids)
    if len(rows) == 2:
        for d in sorted(rows["firstRow"] - rows["secondRow"] - {""}):
            out.append("%s/firstRow: id %r has no partner in the right row" % (where, d))
    return out
