"""The word-drill rules: good forms pass, each broken form is reported."""
import unittest
import xml.etree.ElementTree as ET

from rules import drills
from tests.test_rules import run_rules


def rocket(*words):
    return '<ch type="rocketWord" title="t">%s</ch>' % "".join("<word>%s</word>" % w for w in words)


def lesson(*slides):
    return ET.fromstring('<lesson id="l"><part id="p">%s</part></lesson>' % "".join(slides))


DRILL = '<ch type="completeword"><title>Complete the word.</title></ch>'
VOCAB = '<ch type="vocab"><voc image="cat.png" sound="cat.mp3">cat</voc></ch>'


class DrillRuleTest(unittest.TestCase):
    def test_good_forms(self):
        for markup in (rocket("cat", "dogs"), DRILL):
            with self.subTest(markup):
                self.assertEqual(run_rules(markup), [])
        self.assertEqual(drills.check_lesson(lesson(VOCAB, DRILL), "l", None), [])

    def test_broken_forms(self):
        cases = [
            (rocket(), "without <word>"),
            (rocket("ca"), "three lower-case"),
            (rocket("Cat"), "three lower-case"),
            (rocket("c t"), "three lower-case"),
            ('<ch type="completeword"/>', "<title>"),
        ]
        for markup, message in cases:
            with self.subTest(markup):
                errors = run_rules(markup)
                self.assertTrue(any(message in e for e in errors), errors)
        for slides, message in (((DRILL,), "0 vocabulary lists"), ((VOCAB, VOCAB, DRILL), "2 vocabulary"),
                                (('<ch type="vocab"/>', DRILL), "no words")):
            with self.subTest(slides):
                errors = drills.check_lesson(lesson(*slides), "l", None)
                self.assertTrue(any(message in e for e in errors), errors)


if __name__ == "__main__":
    unittest.main()
