"""Look-and-answer and sums: at least one point, each with the answer the child must type
exactly. A sum's exercise stands on one line in its box (at most 12 characters) and its answer
fits the small input (at most 5 characters). A look-and-answer point names its picture file and
its question (at most 80 characters, two lines), and its answer fits the input (at most 25)."""

TYPES = ("lookAnswer", "sum")

EXERCISE, SUM_ANSWER = 12, 5
QUESTION, ANSWER = 80, 25


def text(el):
    return (el.text or "").strip() if el is not None else ""


def check(ch, where, ctx):
    out = []
    points = ch.findall("point")
    if not points:
        out.append("%s: a %r slide without points" % (where, ch.get("type")))
    is_sum = ch.get("type") == "sum"
    for i, p in enumerate(points, 1):
        w = "%s/point[%d]" % (where, i)
        answer = text(p.find("answer"))
        if not answer:
            out.append("%s: a point without its answer" % w)
        elif len(answer) > (SUM_ANSWER if is_sum else ANSWER):
            out.append("%s: the answer %r is longer than %d characters" % (w, answer, SUM_ANSWER if is_sum else ANSWER))
        if is_sum:
            exercise = text(p.find("sum"))
            if not exercise:
                out.append("%s: a point without its exercise (<sum>)" % w)
            elif len(exercise) > EXERCISE:
                out.append("%s: the exercise %r is longer than %d characters" % (w, exercise, EXERCISE))
            continue
        img = text(p.find("img"))
        if img[-4:] not in (".png", ".jpg"):
            out.append("%s: <img> %r is not a picture file" % (w, img))
        q = text(p.find("question"))
        if not q:
            out.append("%s: a point without its question" % w)
        elif len(q) > QUESTION:
            out.append("%s: the question has %d characters; at most %d fit" % (w, len(q), QUESTION))
    return out
