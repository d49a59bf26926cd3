"""The helicopter rules on small slides: good forms pass, each broken form is reported."""
import unittest

from tests.test_rules import run_rules


def heli(*rescues, q=None):
    attr = ' q="%s"' % q if q else ""
    return '<ch type="helicopter"%s>%s</ch>' % (attr, "".join(rescues))


def rescue(op, main="cat", sound="cat.mp3"):
    return '<rescue main="%s" sound="%s"><op>%s</op></rescue>' % (main, sound, op)


class HelicopterRuleTest(unittest.TestCase):
    def test_good_forms(self):
        for markup in (heli(rescue("C"), rescue("Z", sound=""), q="az"),
                       heli(rescue("3", main="three"), rescue("10", main="", sound="ten.mp3"))):
            with self.subTest(markup):
                self.assertEqual(run_rules(markup), [])

    def test_broken_forms(self):
        cases = [
            (heli(), "without <rescue>"),
            (heli(rescue("c"), q="az"), "matches no tile"),
            (heli(rescue("03")), "matches no tile"),
            (heli(rescue("11")), "matches no tile"),
            (heli(rescue("C")), "matches no tile"),  # letters need q="az"
            (heli(rescue("3", main="", sound="")), "without a prompt"),
            (heli('<rescue main="a"><op>1</op><op>2</op></rescue>'), "exactly one <op>"),
            (heli('<launch main="a"><op>1</op></launch>'), "only <rescue>"),
            (heli(rescue("1", main="a very long prompt text")), "longer than"),
        ]
        for markup, message in cases:
            with self.subTest(markup):
                errors = run_rules(markup)
                self.assertTrue(any(message in e for e in errors), errors)


if __name__ == "__main__":
    unittest.main()
