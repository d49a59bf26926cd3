"""The reading and blend rules on small slides: good forms pass, each broken form is reported."""
import unittest

from tests.test_rules import run_rules

LETTERS = '<letter id="c" sound="c.mp3">c.png</letter><letter id="a">a.png</letter>'


def reading(inner=None, image="cat.png"):
    inner = '<word sound="cat.mp3">w.png</word>' + LETTERS if inner is None else inner
    return '<ch type="reading" image="%s">%s</ch>' % (image, inner)


def blend(*units, txt="cat", words=1):
    word = '<word txt="%s" image="cat.png">%s</word>' % (txt, "".join("<b>%s</b>" % u for u in units))
    return '<ch type="blend" title="Blend.">%s</ch>' % (word * words)


class PhonicsRuleTest(unittest.TestCase):
    def test_good_forms(self):
        for markup in (reading(), reading('<word>w.png</word>' + LETTERS + '<objective image="o.png"/>'),
                       blend("c", "a", "t"), blend("sh", "eep"), blend("igh", "ough")):
            with self.subTest(markup):
                self.assertEqual(run_rules(markup), [])

    def test_broken_forms(self):
        cases = [
            (reading(image=""), "main picture"),
            (reading(LETTERS), "0 <word>"),
            (reading('<word>cat</word>' + LETTERS), "not a picture"),
            (reading('<word>w.png</word>'), "0 letters"),
            (reading('<word>w.png</word>' + '<letter id="x">a.png</letter>' * 2), "twice"),
            (reading('<word>w.png</word><letter>a.png</letter>'), "without an id"),
            (blend("c", words=2), "2 <word>"),
            (blend("c", txt=""), "without its txt"),
            (blend(), "0 sound units"),
            (blend("c", "aaaaa"), "one to four characters"),
        ]
        for markup, message in cases:
            with self.subTest(markup):
                errors = run_rules(markup)
                self.assertTrue(any(message in e for e in errors), errors)


if __name__ == "__main__":
    unittest.main()
