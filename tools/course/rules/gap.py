"""Gap-sentence multiple choice ("mcq2") and its picture-prompt variants ("mcq3", "mcq4",
"mcq5"): every point has a first <img> with the sentence in its word attribute and two to four
options with a text each, exactly one of them with id "2". A sentence has at most one gap
(".....") and, where "nnn" splits it into two lines ("mcq3" to "mcq5"; "mcq2" shows one line),
at most one "nnn", which must not run into an "n" of the words around it. The flying words of a
point stand in a row of cards that holds three ("mcq2", "mcq3" with a gap), and the bars of
"mcq5" stack three in their place; a shown line of more than 55 characters runs off the
screen."""

TYPES = ("mcq2", "mcq3", "mcq4", "mcq5")
GAP = "....."
MAX_LINE = 55


def is_picture(v):
    return v[-4:] in (".png", ".jpg")


def check(ch, where, ctx):
    t = ch.get("type")
    out = []
    points = ch.findall("point")
    if not points:
        out.append("%s: a gap-sentence slide without points" % where)
    for i, p in enumerate(points, 1):
        w = "%s/point[%d]" % (where, i)
        imgs = p.findall("img")
        if not imgs:
            out.append("%s: a point without its first <img> (prompt, sound and sentence)" % w)
            continue
        sentence = imgs[0].get("word")
        if sentence is None:
            out.append("%s: the first <img> has no word attribute (the sentence)" % w)
            sentence = ""
        options = imgs[1:]
        if not 2 <= len(options) <= 4:
            out.append("%s: %d options; a point has two to four" % (w, len(options)))
        right = [o for o in options if o.get("id") == "2"]
        if len(right) != 1:
            out.append("%s: %d options with id \"2\"; exactly one is right" % (w, len(right)))
        texts = [(o.text or "").strip() for o in options]
        if any(not x for x in texts):
            out.append("%s: an option without text (a picture file, a word or a sentence)" % w)
        if sentence.count(GAP) > 1:
            out.append("%s: %r has %d gaps; only the first is filled" % (w, sentence, sentence.count(GAP)))
        if "nnn" in sentence:
            if t == "mcq2":
                out.append("%s: %r: \"mcq2\" shows the sentence on one line and 'nnn' as written" % (w, sentence))
            elif sentence.count("nnn") > 1:
                out.append("%s: %r: only the first 'nnn' breaks the line" % (w, sentence))
            else:
                k = sentence.find("nnn")
                if sentence[k + 3:k + 4] == "n":
                    out.append("%s: %r: the 'nnn' runs into an n" % (w, sentence))
        lines = sentence.split("nnn", 1) if t != "mcq2" else [sentence]
        for line in lines:
            if len(line) > MAX_LINE:
                out.append("%s: %r: a line of %d characters, at most %d fit" % (w, line, len(line), MAX_LINE))
        words = [x for x in texts if x and not is_picture(x)]
        flying = GAP in sentence and t in ("mcq2", "mcq3")
        if flying and len(words) > 3:
            out.append("%s: %d flying words; their row holds three" % (w, len(words)))
        if t == "mcq5" and len(words) > 3:
            out.append("%s: %d sentence bars; three fit" % (w, len(words)))
    return out
