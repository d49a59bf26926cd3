"""Multiple choice: every point has a prompt and two to four options, exactly one of them with
id "2" (the right one), and a point whose prompt and first option are texts has text options
only (the text layout has no place for pictures).

Options shown in a row (picture options, and every point of a slide with a picture prompt,
since the points are shuffled and a picture prompt puts every later point in the row) keep to
two or three: the row's spacing makes four of them overlap. Four options are for word prompts
with word options, which have a layout of their own."""

TYPES = ("mcq",)


def is_picture(v):
    return v[-4:] in (".png", ".jpg")


def check(ch, where, ctx):
    out = []
    points = ch.findall("point")
    if not points:
        out.append("%s: a multiple-choice slide without points" % where)
    picture_prompt = any(is_picture((p.findtext("img") or "").strip()) for p in points)
    for i, p in enumerate(points, 1):
        w = "%s/point[%d]" % (where, i)
        imgs = p.findall("img")
        texts = [(im.text or "").strip() for im in imgs]
        if any(not t for t in texts):
            out.append("%s: an <img> without text (a picture file, a word or a letter)" % w)
        options = imgs[1:]
        if not 2 <= len(options) <= 4:
            out.append("%s: %d options; a point has a prompt and two to four options" % (w, len(options)))
            continue
        right = [o for o in options if o.get("id") == "2"]
        if len(right) != 1:
            out.append("%s: %d options with id \"2\"; exactly one is right" % (w, len(right)))
        if not is_picture(texts[0]) and not is_picture(texts[1]) and any(is_picture(t) for t in texts[2:]):
            out.append("%s: a word prompt with a word as first option takes words only" % w)
        elif len(options) > 3 and (is_picture(texts[1]) or picture_prompt):
            out.append("%s: %d options in a row; a row takes two or three (four only as words under a "
                       "word prompt, in a slide without picture prompts)" % (w, len(options)))
    return out
