"""Listen and complete ("listenComplete"): the slide has its instruction title and sound (the
dialogue is offered only when the instruction ends), and at most five <sentence> lines, so that
they fit above the check button. A line marks at most one blank with "..." after its speaker's
":", and a line with a blank has its answer in `word`, without blanks around it (nothing is
trimmed when it is judged). A line does not wrap: its speaker and text, with the box and the
right word beside it, fit the stage's width. The dialogue's recording is the first <sound>."""

TYPES = ("listenComplete",)
BLANK = "..."
MAX_LINES = 5
# Widths in letters of the speaker's size (W/30): a line's text after a blank-less speaker is
# smaller (W/36), the box is 0.2 W, and the row is the stage's width less a margin.
MAX_WIDTH = 55
SMALL = 30 / 36
BOX = 12


def check(ch, where, ctx):
    out = []
    if not ch.get("title", "").strip():
        out.append("%s: a listen-and-complete slide has its instruction in `title`" % where)
    sounds = ch.findall("sound")
    if sounds and (sounds[0].text or "").strip() and not ch.get("sound", "").strip():
        out.append("%s: the dialogue is heard only after the instruction: the slide names its `sound`" % where)
    lines = ch.findall("sentence")
    if not lines:
        out.append("%s: a listen-and-complete slide without <sentence> lines" % where)
    if len(lines) > MAX_LINES:
        out.append("%s: %d lines, at most %d fit above the check button" % (where, len(lines), MAX_LINES))
    for i, s in enumerate(lines, 1):
        w = "%s/sentence[%d]" % (where, i)
        text = (s.text or "").strip()
        word = s.get("word")
        colon = text.find(":")
        speaker, rest = (text[:colon + 1], text[colon + 1:]) if colon >= 0 else ("", text)
        if not text:
            out.append("%s: an empty line" % w)
        if text.count(BLANK) > 1:
            out.append("%s: %r marks %d blanks; a line has at most one" % (w, text, text.count(BLANK)))
        if BLANK in speaker:
            out.append("%s: %r: the blank stands before the speaker's ':'" % (w, text))
        if BLANK in rest:
            if not word or word != word.strip():
                out.append("%s: the answer %r is empty or has blanks around it" % (w, word or ""))
            width = len(speaker) + len(rest) - len(BLANK) + BOX + SMALL * (len(word or "") + 2)
        else:
            if word is not None:
                out.append("%s: %r has a `word` but no blank" % (w, text))
            width = len(speaker) + SMALL * len(rest)
        if width > MAX_WIDTH:
            out.append("%s: %r is %.0f letters wide, at most %d fit on the line" % (w, text, width, MAX_WIDTH))
    return out
