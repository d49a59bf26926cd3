"""The gap-fill passage rules on small slides: good forms pass, each broken form is reported."""
import unittest

from tests.test_rules import run_rules


def passage(txt, *fillers, kind="fill", sound=' sound="i.mp3"', image="<image>cat.png</image>",
            recording="<sound>p.mp3</sound>"):
    return '<ch type="%s" title="t"%s><txt>%s</txt>%s%s%s</ch>' % (
        kind, sound, txt, "".join("<filler>%s</filler>" % f for f in fillers), image, recording)


class PassageRuleTest(unittest.TestCase):
    def test_good_forms(self):
        for markup in (passage("A - and a - .", "cat", "dog"),
                       passage("The - (-) sat.", "cat", kind="drag", image="<image/>", recording="<sound></sound>"),
                       passage("No - sound.", "x", sound="", recording="<sound/>")):
            with self.subTest(markup):
                self.assertEqual(run_rules(markup), [])

    def test_broken_forms(self):
        cases = [
            (passage("", "cat"), "without its <txt>"),
            (passage("A  - .", "cat"), "single spaces"),
            (passage("A -, b.", "cat"), "without a blank"),
            (passage("A - and - .", "cat"), "2 blanks but 1"),
            (passage("A - .", " cat"), "not one word"),
            (passage("A - .", "butterflies"), "at most 9"),
            (passage("A - .", "cat", image=""), "no <image>"),
            (passage("A - .", "cat", recording=""), "no <sound>"),
            (passage("A - .", "cat", sound=""), "never offered"),
            (passage(" - " * 8 + "x", *["giraffe"] * 8, kind="drag"), "word bank"),
            (passage(("- " * 7) + "x", *["monkey"] * 7), "answer list"),
        ]
        for markup, fragment in cases:
            with self.subTest(fragment):
                errors = run_rules(markup)
                self.assertTrue(any(fragment in e for e in errors), errors)


if __name__ == "__main__":
    unittest.main()
