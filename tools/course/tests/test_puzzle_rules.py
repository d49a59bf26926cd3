"""The puzzle rules on small slides: good forms pass, each broken form is reported."""
import unittest

from tests.test_rules import run_rules


def puzzle(*imgs, main="cat.png"):
    return '<ch type="puzzle" main="%s">%s</ch>' % (main, "".join('<img id="%s">%s</img>' % i for i in imgs))


class PuzzleRuleTest(unittest.TestCase):
    def test_good_forms(self):
        for markup in (puzzle(("1", "cat.png"), ("0", "dog.png")),
                       puzzle(("1", "cat.png"), ("1", "cat2.png"), ("2", "dog.png"), ("", "cow.png"))):
            with self.subTest(markup):
                self.assertEqual(run_rules(markup), [])

    def test_broken_forms(self):
        cases = [
            (puzzle(("1", "cat.png"), ("0", "dog.png"), main=""), "hidden picture"),
            (puzzle(("1", "cat.png")), "1 options"),
            (puzzle(*[("0", "a.png")] * 4 + [("1", "b.png")]), "5 options"),
            (puzzle(("0", "cat.png"), ("2", "dog.png")), "no option has id"),
            (puzzle(("1", "cat"), ("0", "dog.png")), "not a .png"),
            ('<ch type="puzzle" main="a.png"><img id="1">a.png</img><img>b.png</img><op/></ch>', "only <img>"),
        ]
        for markup, message in cases:
            with self.subTest(message):
                errors = run_rules(markup)
                self.assertTrue(any(message in e for e in errors), errors)


if __name__ == "__main__":
    unittest.main()
