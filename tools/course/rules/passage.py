"""Gap-fill passages ("fill", and "drag" with its word bank): a <txt> passage whose tokens are
separated by single spaces, with a blank ("-" standing alone) for every <filler> in order, each
filler a word without blanks around it; an <image> and a <sound> element (empty text when there
is none); a passage recording only with an instruction sound, since the recording is offered
when the instruction ends. The answers must fit: a judged answer (larger letters) its box, the
"drag" word bank one line across the stage, and the answer list its one line."""

TYPES = ("fill", "drag")
# A blank is a 7th of the stage wide; a judged answer is drawn at a 32nd of its width.
MAX_FILLER = 9
# The bank: every word and four spaces, at a 40th of the stage width (about 80 characters).
MAX_BANK = 70
# The answer list at a 46th of the stage width: about 45 letter heights (em) in all; an entry
# takes its "n. word" (about half an em a character) to a tab stop (every two em), then one more.
MAX_ANSWER_EM = 45


def answer_em(words):
    total = 0
    for i, w in enumerate(words, 1):
        text = 0.5 * (len(str(i)) + 2 + len(w))
        total += (int(text // 2) + 2) * 2
    return total


def check(ch, where, ctx):
    t = ch.get("type")
    out = []
    txt = ch.find("txt")
    passage = (txt.text or "") if txt is not None else ""
    if not passage.strip():
        return ["%s: a %r slide without its <txt> passage" % (where, t)]
    if passage != passage.strip() or "  " in passage or any(c in passage for c in "\t\n\r"):
        out.append("%s: the passage's words are separated by single spaces, with none around them" % where)
    blanks = passage.split(" ").count("-")
    fillers = [(f.text or "") for f in ch.findall("filler")]
    if blanks == 0:
        out.append("%s: a passage without a blank (\"-\" standing alone)" % where)
    if blanks != len(fillers):
        out.append("%s: %d blanks but %d <filler> words; one word per blank, in order" % (where, blanks, len(fillers)))
    for i, f in enumerate(fillers, 1):
        if not f.strip() or f != f.strip() or " " in f:
            out.append("%s/filler[%d]: %r is not one word without blanks around it" % (where, i, f))
        elif len(f) > MAX_FILLER:
            out.append("%s/filler[%d]: %r has %d letters, at most %d fit a blank" % (where, i, f, len(f), MAX_FILLER))
    for tag in ("image", "sound"):
        if ch.find(tag) is None:
            out.append("%s: no <%s> element (written with empty text when there is none)" % (where, tag))
    recording = ch.find("sound")
    if recording is not None and (recording.text or "").strip() and not (ch.get("sound") or "").strip():
        out.append("%s: a passage recording without an instruction sound is never offered" % where)
    if t == "drag":
        bank = sum(len(f) + 4 for f in fillers)
        if bank > MAX_BANK:
            out.append("%s: the word bank is %d characters long, at most %d fit" % (where, bank, MAX_BANK))
    if answer_em(fillers) > MAX_ANSWER_EM:
        out.append("%s: the answer list is about %d letters wide, at most %d fit on its line"
                   % (where, answer_em(fillers), MAX_ANSWER_EM))
    return out
