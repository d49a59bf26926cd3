"""Space-ship games. A "space" slide holds only <attack> rounds; each has a prompt (a `main`
picture file or text, a `sound`, or both) and three <op> options for the three ships, exactly
one with id "1" (the right one), each a different text short enough for a ship's label. A
"spaceNew" slide takes no data: its rounds are its unit's pool words (the rocket rule checks
that a unit's pool can fill a round)."""

TYPES = ("space", "spaceNew")
SHIPS = 3
MAX_LABEL = 12
PICTURES = (".png", ".jpg")


def check(ch, where, ctx):
    if ch.get("type") == "spaceNew":
        return ["%s: a pool space-ship game takes no data" % where] if len(ch) or (ch.text or "").strip() else []
    out = []
    attacks = list(ch)
    if not attacks:
        out.append("%s: a space-ship game without <attack> rounds" % where)
    for i, attack in enumerate(attacks, 1):
        w = "%s/attack[%d]" % (where, i)
        if attack.tag != "attack":
            out.append("%s: <%s> in a space-ship game (only <attack>)" % (w, attack.tag))
            continue
        main = attack.get("main", "").strip()
        if not main and not attack.get("sound", "").strip():
            out.append("%s: a round without a prompt (neither main nor sound)" % w)
        if main[-4:].lower() in PICTURES and main[-4:] not in PICTURES:
            out.append("%s: %r would show as text: picture names end in lower-case .png or .jpg" % (w, main))
        ops = [c for c in attack if c.tag == "op"]
        if len(ops) != len(attack) or len(ops) != SHIPS:
            out.append("%s: a round holds three <op> options, one for each ship" % w)
        right = [o for o in ops if o.get("id") == "1"]
        if len(right) != 1:
            out.append("%s: %d options with id \"1\"; exactly one is right" % (w, len(right)))
        labels = [(o.text or "").strip() for o in ops]
        for label in labels:
            if not label:
                out.append("%s: an option without text" % w)
            elif len(label) > MAX_LABEL:
                out.append("%s: option %r is longer than %d characters" % (w, label, MAX_LABEL))
        if len(set(labels)) != len(labels):
            out.append("%s: two options carry the same text" % w)
    return out
