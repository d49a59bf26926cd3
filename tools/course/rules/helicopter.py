"""Helicopter rescue. A "helicopter" slide shows the letter tiles A to Z (q="az") or the number
tiles 1 to 10 (any other q, or none). It holds only <rescue> rounds; each has a prompt (a
`main` text, a `sound`, or both) and one <op> whose text is exactly the text of one tile
(an upper-case letter, or a number without leading zeros), so that every round can be won."""

TYPES = ("helicopter",)
LETTERS = [chr(c) for c in range(ord("A"), ord("Z") + 1)]
NUMBERS = [str(n) for n in range(1, 11)]
MAX_PROMPT = 14  # the prompt text fits the left third of the bar


def check(ch, where, ctx):
    out = []
    tiles = LETTERS if ch.get("q") == "az" else NUMBERS
    rescues = list(ch)
    if not rescues:
        out.append("%s: a helicopter game without <rescue> rounds" % where)
    for i, rescue in enumerate(rescues, 1):
        w = "%s/rescue[%d]" % (where, i)
        if rescue.tag != "rescue":
            out.append("%s: <%s> in a helicopter game (only <rescue>)" % (w, rescue.tag))
            continue
        main = rescue.get("main", "").strip()
        if not main and not rescue.get("sound", "").strip():
            out.append("%s: a round without a prompt (neither main nor sound)" % w)
        if len(main) > MAX_PROMPT:
            out.append("%s: prompt %r is longer than %d characters" % (w, main, MAX_PROMPT))
        ops = [c for c in rescue if c.tag == "op"]
        if len(ops) != 1 or len(ops) != len(rescue):
            out.append("%s: a round holds exactly one <op>" % w)
            continue
        answer = (ops[0].text or "").strip()
        if answer not in tiles:
            out.append("%s: answer %r matches no tile of %s" % (w, answer, "A-Z" if tiles is LETTERS else "1-10"))
    return out
