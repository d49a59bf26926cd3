"""Rocket games. A "rocket" slide holds only <launch> rounds; each has a prompt (a `main` text,
a `sound`, or both) and three <op> options for the three rockets, exactly one with id "1"
(the right one), each a different text short enough for one line on a rocket. A "rocketNew"
slide takes no data: its rounds are the words of its unit (or of the units its review unit
covers), each text once, cut before " - ", at most ten characters; it needs three different
words for a round."""

TYPES = ("rocket", "rocketNew")
ROCKETS = 3
MAX_LABEL = 12
MAX_WORD = 10
# The units a review unit covers (the program's review groups).
REVIEW_GROUPS = {"review3": ["unit10", "unit11", "unit12", "unit13"],
                 "review4": ["unit14", "unit15", "unit16", "unit17"]}


def check(ch, where, ctx):
    if ch.get("type") == "rocketNew":
        return check_pool(ch, where, ctx)
    out = []
    launches = list(ch)
    if not launches:
        out.append("%s: a rocket game without <launch> rounds" % where)
    for i, launch in enumerate(launches, 1):
        w = "%s/launch[%d]" % (where, i)
        if launch.tag != "launch":
            out.append("%s: <%s> in a rocket game (only <launch>)" % (w, launch.tag))
            continue
        if not launch.get("main", "").strip() and not launch.get("sound", "").strip():
            out.append("%s: a round without a prompt (neither main nor sound)" % w)
        ops = [c for c in launch if c.tag == "op"]
        if len(ops) != len(launch):
            out.append("%s: only <op> options stand in a round" % w)
        if len(ops) != ROCKETS:
            out.append("%s: %d options; a round shows three rockets" % (w, len(ops)))
        right = [o for o in ops if o.get("id") == "1"]
        if len(right) != 1:
            out.append("%s: %d options with id \"1\"; exactly one is right" % (w, len(right)))
        labels = [(o.text or "").strip() for o in ops]
        for label in labels:
            if not label:
                out.append("%s: an option without text" % w)
            elif len(label) > MAX_LABEL:
                out.append("%s: option %r is longer than %d characters (one line on a rocket)" % (w, label, MAX_LABEL))
        if len(set(labels)) != len(labels):
            out.append("%s: two options carry the same text" % w)
    return out


def pool_words(content, unit_id):
    met, words = set(), []
    for uid in REVIEW_GROUPS.get(unit_id, [unit_id]):
        unit = next((u for u in content.findall("unit") if u.get("id") == uid), None)
        if unit is None:
            continue
        for ch in unit.iter("ch"):
            if ch.get("type") != "vocab":
                continue
            for voc in ch.findall("voc"):
                text = (voc.text or "").strip()
                if text in met:
                    continue
                met.add(text)
                word = text.split(" - ", 1)[0]
                if len(word) <= MAX_WORD:
                    words.append(word)
    return words


def check_pool(ch, where, ctx):
    out = []
    if len(ch) or (ch.text or "").strip():
        out.append("%s: a rocketNew slide takes no data (its rounds are the unit's words)" % where)
    content = getattr(ctx, "content", None)
    if content is None:
        return out
    unit = next((u for u in content.findall("unit") if any(c is ch for c in u.iter("ch"))), None)
    if unit is not None:
        words = set(pool_words(content, unit.get("id", "")))
        if len(words) < ROCKETS:
            out.append("%s: the words of unit %r give %d different words; a round needs three"
                       % (where, unit.get("id", ""), len(words)))
    return out
