"""Typed answers. Missing letters ("missing"): every <img> names a picture and writes its word
in `missing` with one "-" for each missing letter, and `word` holds exactly one answer letter
per "-" (a box takes one character; a blank cannot be seen in it); a word of more than 12
characters does not fit beside the feedback labels. Missing word ("missing2"): every <img>
names a picture and has a sentence in `missing` with exactly one gap ("....."), at most one
"nnn" (the line break), and its answer in `word`, without blanks around it (nothing is
trimmed); the gap line, its box included, fits the stage. Dictation ("listenwrite"): the
instruction stands in a <title> element, and the words come from the lesson's only vocabulary
list ("vocab" slide), which holds at least one word, each as it is to be typed."""

TYPES = ("missing", "missing2", "listenwrite")
GAP = "....."
MAX_LETTERS = 12
MAX_LINE = 55
# Character widths of a gap line: its text, and its box per answer letter (0.03 W each against
# about 0.018 W for a letter of the text).
MAX_GAP_LINE = 52
BOX_PER_LETTER = 1.7


def is_picture(v):
    return v[-4:] in (".png", ".jpg")


def check(ch, where, ctx):
    t = ch.get("type")
    if t == "listenwrite":
        title = ch.find("title")
        if title is None or not (title.text or "").strip():
            return ["%s: a dictation has its instruction in a <title> element" % where]
        return []
    out = []
    imgs = ch.findall("img")
    if not imgs:
        out.append("%s: a %r slide without <img> items" % (where, t))
    for i, img in enumerate(imgs, 1):
        w = "%s/img[%d]" % (where, i)
        if not is_picture((img.text or "").strip()):
            out.append("%s: %r is not a picture file" % (w, img.text or ""))
        missing, word = img.get("missing"), img.get("word")
        if missing is None or word is None:
            out.append("%s: an item has both its `missing` and its `word`" % w)
            continue
        out += (check_letters if t == "missing" else check_sentence)(w, missing, word)
    return out


def check_letters(w, missing, word):
    out = []
    gaps = missing.count("-")
    if gaps != len(word):
        out.append("%s: %r has %d gaps but the answer %r %d letters; one letter per gap"
                   % (w, missing, gaps, word, len(word)))
    if any(c.isspace() or c == "-" for c in word):
        out.append("%s: the answer %r holds a blank or a '-'" % (w, word))
    if len(missing) > MAX_LETTERS:
        out.append("%s: %r has %d characters, at most %d fit" % (w, missing, len(missing), MAX_LETTERS))
    return out


def check_sentence(w, missing, word):
    out = []
    if missing.count(GAP) != 1:
        out.append("%s: %r has %d gaps; a sentence has exactly one" % (w, missing, missing.count(GAP)))
    if not word.strip() or word != word.strip():
        out.append("%s: the answer %r is empty or has blanks around it" % (w, word))
    lines = [missing]
    if "nnn" in missing:
        if missing.count("nnn") > 1:
            out.append("%s: %r: only the first 'nnn' breaks the line" % (w, missing))
        k = missing.find("nnn")
        if missing[k + 3:k + 4] == "n":
            out.append("%s: %r: the 'nnn' runs into an n" % (w, missing))
        lines = [missing[:k], missing[k + 3:]]
    for line in lines:
        if GAP in line:
            width = len(line) - len(GAP) + BOX_PER_LETTER * len(word)
            if width > MAX_GAP_LINE:
                out.append("%s: %r with its box for %r is %.0f characters wide, at most %d fit"
                           % (w, line, word, width, MAX_GAP_LINE))
        elif len(line) > MAX_LINE:
            out.append("%s: %r: a line of %d characters, at most %d fit" % (w, line, len(line), MAX_LINE))
    return out


def check_lesson(lesson, where, ctx):
    slides = list(lesson.iter("ch"))
    if not any(c.get("type") == "listenwrite" for c in slides):
        return []
    lists = [c for c in slides if c.get("type") == "vocab"]
    if len(lists) != 1:
        return ["%s: %d vocabulary lists; a lesson with a dictation has exactly one" % (where, len(lists))]
    words = [(v.text or "") for v in lists[0].findall("voc")]
    if not words:
        return ["%s: the vocabulary list of the dictation holds no word" % where]
    return ["%s: the dictation word %r is not typed as it is shown" % (where, x)
            for x in words if "nnn" in x or x != x.strip() or not x]
