"""Word drills. A "completeword" slide has its instruction in a <title> element and drills the
lesson's vocabulary list, so its lesson has exactly one "vocab" slide with at least one word. A
"rocketWord" slide has one or more <word> elements, each of at least three lower-case letters
(the child types the first three, compared as written)."""

import re

TYPES = ("completeword", "rocketWord")
ROCKET_WORD = re.compile(r"[a-z]{3}")


def check(ch, where, ctx):
    out = []
    if ch.get("type") == "completeword":
        title = ch.find("title")
        if title is None or not (title.text or "").strip():
            out.append("%s: a complete-the-word drill has its instruction in a <title> element" % where)
        return out
    words = ch.findall("word")
    if not words:
        out.append("%s: a rocket-word slide without <word> elements" % where)
    for i, w in enumerate(words, 1):
        text = w.text or ""
        if not ROCKET_WORD.match(text):
            out.append("%s/word[%d]: %r: a rocket word starts with three lower-case letters" % (where, i, text))
    return out


def check_lesson(lesson, where, ctx):
    slides = list(lesson.iter("ch"))
    if not any(c.get("type") == "completeword" for c in slides):
        return []
    lists = [c for c in slides if c.get("type") == "vocab"]
    if len(lists) != 1:
        return ["%s: %d vocabulary lists; a lesson with a complete-the-word drill has exactly one" % (where, len(lists))]
    if not lists[0].findall("voc") and not lists[0].get("words", "").split():
        return ["%s: the vocabulary list has no words to drill" % where]
    return []
