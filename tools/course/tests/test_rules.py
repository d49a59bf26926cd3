"""The slide rules of the validator, on small slides: a good form passes, each broken form is
reported."""
import os
import unittest
import xml.etree.ElementTree as ET

import validate

RULES = validate.load_rules()


def run_rules(markup, ctx=None):
    ch = ET.fromstring(markup)
    out = []
    for check in RULES.get(ch.get("type"), ()):
        out += check(ch, "here", ctx)
    return out


def mcq(*points):
    return '<ch type="mcq" title="t">%s</ch>' % "".join("<point>%s</point>" % p for p in points)


class McqRuleTest(unittest.TestCase):
    def test_good_forms(self):
        for p in ('<img>cat</img><img id="2">cat.png</img><img id="1">dog.png</img>',
                  '<img>cat.png</img><img id="2">c</img><img>d</img><img>b</img>',
                  '<img>cat</img><img id="2">cat</img><img id="1">dog</img>',
                  '<img>cat</img><img id="2">cat</img><img>dog</img><img>cow</img><img>hen</img>',
                  '<objective>o</objective><img>cat.png</img><img id="1">dog</img><img id="2">cat</img>'):
            with self.subTest(p):
                self.assertEqual(run_rules(mcq(p)), [])

    def test_broken_forms(self):
        cases = [
            (mcq(), "without points"),
            (mcq('<img>cat</img><img id="2">cat.png</img>'), "1 options"),
            (mcq('<img>c</img>' + '<img id="2">a.png</img>' + '<img>b.png</img>' * 4), "5 options"),
            (mcq('<img>cat</img><img id="1">cat.png</img><img id="3">dog.png</img>'), "0 options with id \"2\""),
            (mcq('<img>cat</img><img id="2">cat.png</img><img id="2">dog.png</img>'), "2 options with id \"2\""),
            (mcq('<img>cat</img><img id="2">cat</img><img id="1">dog.png</img>'), "takes words only"),
            # four in a row overlap: picture options, letters under a picture prompt, and words
            # in a slide where a picture prompt may come first
            (mcq('<img>cat</img><img id="2">cat.png</img>' + '<img>dog.png</img>' * 3), "4 options in a row"),
            (mcq('<img>cat.png</img><img id="2">c</img>' + '<img>d</img>' * 3), "4 options in a row"),
            (mcq('<img>cat</img><img id="2">cat</img>' + '<img>dog</img>' * 3,
                 '<img>cat.png</img><img id="2">c</img><img>d</img>'), "4 options in a row"),
            (mcq('<img></img><img id="2">cat</img><img id="1">dog</img>'), "without text"),
        ]
        for markup, fragment in cases:
            with self.subTest(fragment):
                errors = run_rules(markup)
                self.assertTrue(any(fragment in e for e in errors), errors)
                self.assertTrue(all(e.startswith("here/point[1]") or e.startswith("here:") for e in errors), errors)


def lesson_errors(markup):
    lesson = ET.fromstring(markup)
    out = []
    for check in RULES.get(validate.LESSON_RULES, ()):
        out += check(lesson, "L", None)
    for ch in lesson.iter("ch"):
        if ch.get("type") == "vocab":
            continue  # the list's own rules are not the point here
        for check in RULES.get(ch.get("type"), ()):
            out += check(ch, "C", None)
    return out


def lesson(*slides):
    return '<lesson id="l"><part id="p">%s</part></lesson>' % "".join(slides)


def words(*ws):
    return '<ch type="vocab">%s</ch>' % "".join('<voc image="a.png" sound="a.mp3">%s</voc>' % w for w in ws)


QUIZ = '<ch type="readlisten" sound="i.mp3"><title>Listen and choose.</title></ch>'


class QuizRuleTest(unittest.TestCase):
    def test_good_forms(self):
        self.assertEqual(lesson_errors(lesson(words("a", "b", "c", "d"), QUIZ)), [])
        self.assertEqual(lesson_errors(lesson(words("a"), words("b"))), [], "no quizzes, no limits")

    def test_broken_forms(self):
        cases = [
            (lesson(QUIZ), "0 vocabulary lists"),
            (lesson(words("a", "b", "c", "d"), words("e", "f", "g", "h"), QUIZ), "2 vocabulary lists"),
            (lesson(words("a", "b", "c", "c"), QUIZ), "3 different words"),
            (lesson(words("a", "b", "c", "d"), '<ch type="lookchoose" sound="i.mp3"/>'), "<title> element"),
        ]
        for markup, fragment in cases:
            with self.subTest(fragment):
                errors = lesson_errors(markup)
                self.assertTrue(any(fragment in e for e in errors), errors)


def vocab(kind, *texts, ar="قطة"):
    return '<ch type="%s">%s</ch>' % (kind, "".join(
        '<voc ar="%s" image="a.png" sound="a.mp3">%s</voc>' % (ar, t) for t in texts))


class VocabRuleTest(unittest.TestCase):
    def test_good_forms(self):
        for markup in (vocab("vocab", "cat", "teddy bear"), vocab("vocab2", "Sitnnndown.", "Let's play!"),
                       vocab("vocab2", "See younnnon Monday.")):
            with self.subTest(markup):
                self.assertEqual(run_rules(markup), [])

    def test_broken_forms(self):
        cases = [
            (vocab("vocab", "I likennnapples."), "shows 'nnn' as written"),
            (vocab("vocab2", "How are you?nnnI'mnnnfine."), "only the first 'nnn'"),
            (vocab("vocab2", "Put onnnnyour coat."), "runs into an n"),
            (vocab("vocab2", "cat", ar="cat"), "not a meaning in Arabic script"),
            (vocab("vocab", ""), "no English text"),
            ('<ch type="vocab"/>', "without words"),
            ('<ch type="vocab"><voc ar="قطة">cat</voc></ch>', "no sound"),
        ]
        for markup, fragment in cases:
            with self.subTest(fragment):
                errors = run_rules(markup)
                self.assertTrue(any(fragment in e for e in errors), errors)


def rocket(*launches):
    return '<ch type="rocket">%s</ch>' % "".join(launches)


def launch(*ops, main="cat", sound="cat.mp3"):
    return '<launch main="%s" sound="%s">%s</launch>' % (main, sound, "".join(
        '<op id="%s">%s</op>' % o for o in ops))


THREE = (("1", "cat"), ("2", "dog"), ("3", "cow"))


class RocketRuleTest(unittest.TestCase):
    def test_good_forms(self):
        for markup in (rocket(launch(*THREE)), rocket(launch(*THREE, main=""), launch(*THREE, sound="")),
                       '<ch type="rocketNew"/>'):
            with self.subTest(markup):
                self.assertEqual(run_rules(markup), [])

    def test_broken_forms(self):
        cases = [
            (rocket(), "without <launch>"),
            ('<ch type="rocket"><round/></ch>', "only <launch>"),
            (rocket(launch(*THREE, main="", sound="")), "without a prompt"),
            (rocket(launch(*THREE[:2])), "2 options"),
            (rocket(launch(*THREE, ("4", "hen"))), "4 options"),
            (rocket(launch(("2", "cat"), ("2", "dog"), ("3", "cow"))), "0 options with id \"1\""),
            (rocket(launch(("1", "cat"), ("1", "dog"), ("3", "cow"))), "2 options with id \"1\""),
            (rocket(launch(("1", "cat"), ("2", ""), ("3", "cow"))), "without text"),
            (rocket(launch(("1", "cat"), ("2", "cat"), ("3", "cow"))), "same text"),
            (rocket(launch(("1", "watermelonade"), ("2", "dog"), ("3", "cow"))), "longer than 12"),
            ('<ch type="rocketNew"><launch/></ch>', "takes no data"),
        ]
        for markup, fragment in cases:
            with self.subTest(fragment):
                errors = run_rules(markup)
                self.assertTrue(any(fragment in e for e in errors), errors)

    def test_pool_of_the_unit(self):
        def unit(uid, *texts, game=False):
            return '<unit id="%s"><lesson id="l"><part id="p">%s%s</part></lesson></unit>' % (
                uid, words(*texts), '<ch type="rocketNew"/>' if game else "")

        class Ctx:
            pass

        cases = [
            (unit("unit10", "cat", "dog", "cow", game=True), []),
            (unit("unit10", "cat", "cat", "dog - x", "dog - y", "watermelons", game=True), ["2 different words"]),
            (unit("unit10", "cat", "dog") + unit("unit11", "cow") + unit("review3", game=True), []),
            (unit("unit10", "cat", "dog") + unit("unit14", "cow") + unit("review3", game=True), ["2 different words"]),
        ]
        for markup, fragments in cases:
            with self.subTest(markup):
                ctx = Ctx()
                ctx.content = ET.fromstring("<project>%s</project>" % markup)
                errors = []
                for ch in ctx.content.iter("ch"):
                    if ch.get("type") == "rocketNew":
                        for check in RULES["rocketNew"]:
                            errors += check(ch, "here", ctx)
                self.assertEqual(len(errors), len(fragments), errors)
                for f in fragments:
                    self.assertTrue(any(f in e for e in errors), errors)


def match(first, second, extra=""):
    row = lambda items: "".join('<img id="%s">%s</img>' % it for it in items)
    return '<ch type="match" title="t"><firstRow>%s</firstRow><secondRow>%s</secondRow>%s</ch>' % (
        row(first), row(second), extra)


PAIRS = [("1", "cat"), ("2", "dog.png")]


class MatchRuleTest(unittest.TestCase):
    def test_good_forms(self):
        five = [(str(i), "w%d" % i) for i in range(5)]
        for markup in (match(PAIRS, PAIRS), match(five, five), match(PAIRS, PAIRS + [("9", "fox")]),
                       match(PAIRS, PAIRS, "<image>read.png</image>"), match(PAIRS, PAIRS, "<image/>")):
            with self.subTest(markup):
                self.assertEqual(run_rules(markup), [])

    def test_broken_forms(self):
        six = [(str(i), "w%d" % i) for i in range(6)]
        cases = [
            ('<ch type="match"><firstRow/></ch>', "0 <secondRow> elements"),
            (match(PAIRS[:1], PAIRS), "firstRow: 1 items"),
            (match(six, six), "secondRow: 6 items"),
            (match(PAIRS, [("1", "cat"), ("3", "dog")]), "id '2' has no partner"),
            (match([("1", "cat"), ("1", "dog")], PAIRS), "id '1' stands twice"),
            (match([("1", ""), ("2", "dog")], PAIRS), "without text"),
            (match([("", "cat"), ("2", "dog")], PAIRS), "without id"),
            (match(PAIRS, PAIRS, "<image>read.PNG</image>"), "not a picture file"),
            (match(PAIRS, PAIRS, "<image>a.png</image><image>b.png</image>"), "only the first is shown"),
        ]
        for markup, fragment in cases:
            with self.subTest(fragment):
                errors = run_rules(markup)
                self.assertTrue(any(fragment in e for e in errors), errors)


class ObjectiveRuleTest(unittest.TestCase):
    def test_forms(self):
        cases = [
            ('<ch type="order"><img id="1">a</img><img id="2">b</img><objective image="goals.png"/></ch>', None),
            ('<ch type="sequence"><img id="2">one</img><objective image=""/></ch>', None),
            ('<ch type="reading" image="c.png"><word>w.png</word><letter id="a">a.png</letter></ch>', None),
            ('<ch type="order"><objective image="goals"/></ch>', "not a picture file"),
            ('<ch type="reading"><objective image="a.png"/><objective image="b.png"/></ch>', "at most one"),
        ]
        for markup, fragment in cases:
            with self.subTest(markup):
                errors = run_rules(markup)
                if fragment is None:
                    self.assertEqual(errors, [])
                else:
                    self.assertTrue(any(fragment in e for e in errors), errors)


if __name__ == "__main__":
    unittest.main()
