"""The typed-answer rules on small slides and lessons: good forms pass, each broken form is
reported."""
import unittest

from tests.test_rules import lesson, lesson_errors as run_lesson, run_rules, words as vocab


def slide(kind, *items):
    return '<ch type="%s" title="t" sound="s.mp3">%s</ch>' % (kind, "".join(items))


def img(missing, word, picture="cat.png"):
    return '<img sound="cat.mp3" missing="%s" word="%s">%s</img>' % (missing, word, picture)


DICTATION = '<ch type="listenwrite" sound="s.mp3"><title>Listen and write.</title></ch>'


class TypedRuleTest(unittest.TestCase):
    def test_good_forms(self):
        for markup in (slide("missing", img("c-t", "a"), img("-ello!", "H"), img("b-n-n-", "aaa"), img("cat", "")),
                       slide("missing2", img("This is my .....", "cat"), img("A .....nnnIt is big.", "dog"),
                             img("It is big.nnnThis is a .....", "strawberry"), "<image>read.png</image>"),
                       DICTATION):
            with self.subTest(markup):
                self.assertEqual(run_rules(markup), [])
        self.assertEqual(run_lesson(lesson(vocab("cat", "ice cream"), DICTATION)), [])
        self.assertEqual(run_lesson(lesson(vocab(), vocab())), [])  # no dictation: not looked at

    def test_broken_forms(self):
        cases = [
            (slide("missing"), "without <img>"),
            (slide("missing", img("c-t", "a", picture="cat")), "not a picture"),
            (slide("missing", '<img missing="c-t">cat.png</img>'), "both its"),
            (slide("missing", img("c--", "a")), "2 gaps but the answer 'a' 1 letters"),
            (slide("missing", img("c-t", "ab")), "1 gaps but the answer 'ab' 2"),
            (slide("missing", img("c-t", " ")), "a blank"),
            (slide("missing", img("watermelon-ab", "s")), "13 characters"),
            (slide("missing2", img("This is my cat.", "cat")), "0 gaps"),
            (slide("missing2", img("A ..... and a .....", "cat")), "2 gaps"),
            (slide("missing2", img("This is my .....", "cat ")), "blanks around it"),
            (slide("missing2", img("This is my .....", "")), "empty"),
            (slide("missing2", img("A .....nnnbnnnc", "cat")), "only the first"),
            (slide("missing2", img("I see annnnice .....", "cat")), "runs into an n"),
            (slide("missing2", img("x" * 40 + " .....", "strawberry")), "at most 52 fit"),
            (slide("missing2", img("x" * 56 + "nnnA .....", "cat")), "a line of 56"),
            ('<ch type="listenwrite" sound="s.mp3" title="Listen."/>', "<title> element"),
        ]
        for markup, fragment in cases:
            with self.subTest(fragment):
                errors = run_rules(markup)
                self.assertTrue(any(fragment in e for e in errors), errors)

    def test_lessons_with_a_dictation(self):
        cases = [
            (lesson(DICTATION), "0 vocabulary lists"),
            (lesson(vocab("cat"), vocab("dog"), DICTATION), "2 vocabulary lists"),
            (lesson(vocab(), DICTATION), "holds no word"),
            (lesson(vocab("ice nnncream"), DICTATION), "'ice nnncream' is not typed"),
        ]
        for markup, fragment in cases:
            with self.subTest(fragment):
                errors = run_lesson(markup)
                self.assertTrue(any(fragment in e for e in errors), errors)


if __name__ == "__main__":
    unittest.main()
