"""Vocabulary lists: every word has its English text, an Arabic meaning in Arabic script, a
picture and a sound. Only the phrase list ("vocab2") breaks a line, at the first "nnn" of a
text; the word list shows the mark as written."""
import re

TYPES = ("vocab", "vocab2")
ARABIC = re.compile(r"[\u0600-\u06FF]")
LATIN = re.compile(r"[A-Za-z]")
MARK = "nnn"


def check(ch, where, ctx):
    out = []
    phrases = ch.get("type") == "vocab2"
    for i, voc in enumerate(ch, 1):
        w = "%s/voc[%d]" % (where, i)
        if voc.tag != "voc":
            out.append("%s: <%s> in a vocabulary list (only <voc>)" % (w, voc.tag))
            continue
        en = (voc.text or "").strip()
        if not en:
            out.append("%s: the word has no English text" % w)
        marks = en.count(MARK)
        if not phrases and marks:
            out.append("%s: %r: a word list shows %r as written; line breaks are for phrase lists"
                       % (w, en, MARK))
        elif phrases and marks > 1:
            out.append("%s: %r: only the first %r breaks the line; the others show as written" % (w, en, MARK))
        if phrases and MARK + "n" in en:
            # The break takes the first three of the n's, which may be the end of a word.
            out.append("%s: %r: the line-break mark runs into an n; rephrase so that it stands between other letters"
                       % (w, en))
        ar = voc.get("ar", "")
        if not ARABIC.search(ar) or LATIN.search(ar):
            out.append("%s: ar=%r is not a meaning in Arabic script" % (w, ar))
        for a in ("sound", "image"):
            if not voc.get(a):
                out.append("%s: the word has no %s" % (w, a))
    if not len(ch):
        out.append("%s: a vocabulary list without words" % where)
    return out
