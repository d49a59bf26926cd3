"""Vocabulary quizzes: the slide carries its instruction in a title element, and its questions
come from the lesson's word list, so a lesson with quizzes has exactly one vocabulary list
("vocab" slide) with at least four different words (a question shows four)."""

TYPES = ("readlisten", "readonly", "listenonly", "lookchoose")


def check(ch, where, ctx):
    out = []
    title = ch.find("title")
    if title is None or not (title.text or "").strip():
        out.append("%s: a quiz has its instruction in a <title> element" % where)
    return out


def check_lesson(lesson, where, ctx):
    slides = list(lesson.iter("ch"))
    quizzes = [c for c in slides if c.get("type") in TYPES]
    if not quizzes:
        return []
    lists = [c for c in slides if c.get("type") == "vocab"]
    if len(lists) != 1:
        return ["%s: %d vocabulary lists; a lesson with quizzes has exactly one" % (where, len(lists))]
    words = {(v.text or "").strip() for v in lists[0].findall("voc")}
    if len(words) < 4:
        return ["%s: the vocabulary list has %d different words; the quizzes need four" % (where, len(words))]
    return []
