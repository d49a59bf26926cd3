"""Punctuation ("punctuation"): the slide has its instruction title, exactly one <wrong> and one
<right> sentence, both on one line and not the same; the wrong one fits the stage on one line
in its large letters, and the right one, typed in smaller letters into a box as wide as the wrong
one, fits that box. The typed text must equal the right sentence exactly, so it holds no blank
a child cannot see (two in a row). Its picture is one of the pieces a slide may carry."""

TYPES = ("punctuation",)
MAX_WRONG = 40  # characters of the wrong sentence on one line (letters of W/24)
RIGHT_PER_WRONG = 1.25  # the typed letters are 0.8 of the sentence's


def check(ch, where, ctx):
    out = []
    if not ch.get("title", "").strip():
        out.append("%s: a punctuation slide has its instruction in `title`" % where)
    texts = {}
    for tag in ("wrong", "right"):
        found = ch.findall(tag)
        if len(found) != 1:
            out.append("%s: %d <%s> elements; a punctuation slide has exactly one" % (where, len(found), tag))
            continue
        text = (found[0].text or "").strip()
        if not text or "\n" in text:
            out.append("%s/%s: %r is not one line of text" % (where, tag, text))
        texts[tag] = text
    wrong, right = texts.get("wrong"), texts.get("right")
    if wrong and len(wrong) > MAX_WRONG:
        out.append("%s/wrong: %r has %d characters, at most %d fit on one line" % (where, wrong, len(wrong), MAX_WRONG))
    if wrong and right:
        if wrong == right:
            out.append("%s: the wrong sentence %r is already right" % (where, wrong))
        if len(right) > RIGHT_PER_WRONG * len(wrong):
            out.append("%s/right: %r does not fit the box as wide as %r" % (where, right, wrong))
    if right and "  " in right:
        out.append("%s/right: %r holds two blanks in a row" % (where, right))
    return out
