"""The punctuation rule on small slides: good forms pass, each broken form is reported."""
import unittest

from tests.test_rules import run_rules


def slide(inner, title="Write it correctly."):
    return '<ch type="punctuation" title="%s" sound="s.mp3">%s</ch>' % (title, inner)


def sentences(wrong, right):
    return "<wrong>%s</wrong><right>%s</right>" % (wrong, right)


class PunctuationRuleTest(unittest.TestCase):
    def test_good_forms(self):
        for markup in (slide(sentences("i like apples", "I like apples.")),
                       slide(sentences("where is it", "Where is it?") + "<image>cat.png</image>"),
                       slide(sentences("x" * 40, "X" * 40 + "."))):
            with self.subTest(markup):
                self.assertEqual(run_rules(markup), [])

    def test_broken_forms(self):
        cases = [
            (slide(sentences("i like it", "I like it."), title=""), "instruction in `title`"),
            (slide("<right>I like it.</right>"), "0 <wrong>"),
            (slide(sentences("a", "A.") + "<right>B.</right>"), "2 <right>"),
            (slide(sentences("i like it", "")), "not one line"),
            (slide(sentences("i like\nit", "I like it.")), "not one line"),
            (slide(sentences("x" * 41, "X" * 41 + ".")), "41 characters"),
            (slide(sentences("I like it.", "I like it.")), "already right"),
            (slide(sentences("i am", "I am here, said the cat.")), "does not fit"),
            (slide(sentences("i  like it", "I  like it.")), "two blanks"),
            (slide(sentences("i like it", "I like it.") + "<image>cat</image>"), "not a picture"),
        ]
        for markup, fragment in cases:
            with self.subTest(fragment):
                errors = run_rules(markup)
                self.assertTrue(any(fragment in e for e in errors), errors)
