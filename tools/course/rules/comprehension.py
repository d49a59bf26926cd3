"""Reading comprehension ("compChoose", "compAnswer"): a passage that fits its area (at most
250 characters beside a picture, 400 without), at least one point, and in every point a
question on one line (at most 45 characters). A "compChoose" point has two or three options
(the row has room for three; the first is the right one, so a point without options could never
be passed), each a picture file or a text of at most 24 characters (two lines on its card). A
"compAnswer" slide carries its model answer."""

TYPES = ("compChoose", "compAnswer")

PASSAGE_WITH_PICTURE, PASSAGE_ALONE = 250, 400
QUESTION, OPTION = 45, 24


def is_picture(v):
    return v[-4:] in (".png", ".jpg")


def text(el):
    return (el.text or "").strip() if el is not None else ""


def check(ch, where, ctx):
    out = []
    passage = text(ch.find("txt"))
    limit = PASSAGE_WITH_PICTURE if text(ch.find("image")) else PASSAGE_ALONE
    if not passage:
        out.append("%s: a comprehension slide without its passage (<txt>)" % where)
    elif len(passage) > limit:
        out.append("%s: the passage has %d characters; at most %d fit its area" % (where, len(passage), limit))
    if ch.get("type") == "compAnswer" and not text(ch.find("answer")):
        out.append("%s: a \"compAnswer\" slide without its model answer (<answer>)" % where)
    points = ch.findall("point")
    if not points:
        out.append("%s: a comprehension slide without points" % where)
    for i, p in enumerate(points, 1):
        w = "%s/point[%d]" % (where, i)
        q = text(p.find("question"))
        if not q:
            out.append("%s: a point without its question" % w)
        elif len(q) > QUESTION:
            out.append("%s: the question has %d characters; one line holds %d" % (w, len(q), QUESTION))
        if ch.get("type") != "compChoose":
            continue
        ops = [text(o) for o in p.findall("op")]
        if not 2 <= len(ops) <= 3:
            out.append("%s: %d options; a point has two or three" % (w, len(ops)))
        for o in ops:
            if not o:
                out.append("%s: an empty <op>" % w)
            elif not is_picture(o) and len(o) > OPTION:
                out.append("%s: the option %r is longer than %d characters" % (w, o, OPTION))
    return out
