"""Vocabulary lists: every word has its English text, an Arabic meaning in Arabic script, a
picture and a sound."""
import re

TYPES = ("vocab", "vocab2")
ARABIC = re.compile(r"[\u0600-\u06FF]")
LATIN = re.compile(r"[A-Za-z]")


def check(ch, where, ctx):
    out = []
    for i, voc in enumerate(ch, 1):
        w = "%s/voc[%d]" % (where, i)
        if voc.tag != "voc":
            out.append("%s: <%s> in a vocabulary list (only <voc>)" % (w, voc.tag))
            continue
        if not (voc.text or "").strip():
            out.append("%s: the word has no English text" % w)
        ar = voc.get("ar", "")
        if not ARABIC.search(ar) or LATIN.search(ar):
            out.append("%s: ar=%r is not a meaning in Arabic script" % (w, ar))
        for a in ("sound", "image"):
            if not voc.get(a):
                out.append("%s: the word has no %s" % (w, a))
    if not len(ch):
        out.append("%s: a vocabulary list without words" % where)
    return out
