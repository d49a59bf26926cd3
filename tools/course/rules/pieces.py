"""The pieces a slide may carry: the objectives picture (the image attribute of one <objective>
child, on "order", "sequence" and "reading" slides) and the reading picture (the first <image>
child, on "match", "missing2", "listenComplete" and "punctuation" slides). Given, each is a
picture file; a slide carries at most one of each, as only the first is shown."""

OBJECTIVE_HOSTS = ("order", "sequence", "reading")
READING_HOSTS = ("match", "missing2", "listenComplete", "punctuation")
TYPES = OBJECTIVE_HOSTS + READING_HOSTS


def is_picture(v):
    return v[-4:] in (".png", ".jpg")


def check(ch, where, ctx):
    out = []
    if ch.get("type") in OBJECTIVE_HOSTS:
        objectives = ch.findall("objective")
        if len(objectives) > 1:
            out.append("%s: %d <objective> elements; a slide has at most one" % (where, len(objectives)))
        for o in objectives:
            image = o.get("image", "").strip()
            if image and not is_picture(image):
                out.append("%s/objective: image %r is not a picture file (.png or .jpg)" % (where, image))
    if ch.get("type") in READING_HOSTS:
        images = ch.findall("image")
        if len(images) > 1:
            out.append("%s: %d <image> elements; only the first is shown" % (where, len(images)))
        if images:
            text = (images[0].text or "").strip()
            if text and not is_picture(text):
                out.append("%s/image: %r is not a picture file (.png or .jpg)" % (where, text))
    return out
