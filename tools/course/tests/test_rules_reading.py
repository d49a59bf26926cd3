"""The rules of comprehension, look-and-answer and sums: a good form passes, each broken form
is reported at its slide or point."""
import unittest

from tests.test_rules import run_rules


def comp(kind, points, extra="", passage="A cat sits on a mat."):
    return '<ch type="%s" title="t"><txt>%s</txt>%s%s</ch>' % (
        kind, passage, extra, "".join("<point>%s</point>" % p for p in points))


def typed(kind, *points):
    return '<ch type="%s" title="t">%s</ch>' % (kind, "".join("<point>%s</point>" % p for p in points))


Q = "<question>Where is the cat?</question>"


class ComprehensionRuleTest(unittest.TestCase):
    def test_good_forms(self):
        for markup in (comp("compChoose", [Q + "<op>on a mat</op><op>cat.png</op>"]),
                       comp("compChoose", [Q + "<op>a</op><op>b</op><op>c</op>"], "<image>cat.png</image>"),
                       comp("compAnswer", [Q], "<answer>On a mat.</answer>"),
                       comp("compAnswer", [Q + "<op>a</op>"], "<answer>On a mat.</answer>", "x" * 400)):
            with self.subTest(markup):
                self.assertEqual(run_rules(markup), [])

    def test_broken_forms(self):
        cases = [
            (comp("compChoose", []), "without points"),
            (comp("compChoose", [Q + "<op>a</op>"]), "1 options"),
            (comp("compChoose", [Q]), "0 options"),
            (comp("compChoose", [Q + "<op>a</op>" * 4]), "4 options"),
            (comp("compChoose", [Q + "<op>a</op><op></op>"]), "an empty <op>"),
            (comp("compChoose", [Q + "<op>a</op><op>%s</op>" % ("b" * 25)]), "longer than 24"),
            (comp("compChoose", ["<op>a</op><op>b</op>"]), "without its question"),
            (comp("compChoose", ["<question>%s</question><op>a</op><op>b</op>" % ("q" * 46)]), "one line holds 45"),
            (comp("compChoose", [Q + "<op>a</op><op>b</op>"], passage=""), "without its passage"),
            (comp("compChoose", [Q + "<op>a</op><op>b</op>"], "<image>cat.png</image>", "x" * 251), "at most 250"),
            (comp("compAnswer", [Q]), "without its model answer"),
        ]
        for markup, fragment in cases:
            with self.subTest(fragment):
                errors = run_rules(markup)
                self.assertTrue(any(fragment in e for e in errors), errors)


class LookAnswerAndSumRuleTest(unittest.TestCase):
    def test_good_forms(self):
        for markup in (typed("sum", "<sum>8 / 2 =</sum><answer>4</answer>"),
                       typed("lookAnswer", "<img>cat.png</img><question>What is this?</question><answer>cat</answer>")):
            with self.subTest(markup):
                self.assertEqual(run_rules(markup), [])

    def test_broken_forms(self):
        cases = [
            (typed("sum"), "without points"),
            (typed("sum", "<sum>1 + 1 =</sum>"), "without its answer"),
            (typed("sum", "<answer>2</answer>"), "without its exercise"),
            (typed("sum", "<sum>100 + 200 + 3 =</sum><answer>303</answer>"), "longer than 12"),
            (typed("sum", "<sum>1 + 1 =</sum><answer>123456</answer>"), "longer than 5"),
            (typed("lookAnswer", "<img>cat</img><question>q</question><answer>a</answer>"), "not a picture file"),
            (typed("lookAnswer", "<img>cat.png</img><answer>a</answer>"), "without its question"),
            (typed("lookAnswer", "<img>cat.png</img><question>q</question><answer>%s</answer>" % ("a" * 26)),
             "longer than 25"),
        ]
        for markup, fragment in cases:
            with self.subTest(fragment):
                errors = run_rules(markup)
                self.assertTrue(any(fragment in e for e in errors), errors)
                self.assertTrue(all(e.startswith("here") for e in errors), errors)


if __name__ == "__main__":
    unittest.main()
