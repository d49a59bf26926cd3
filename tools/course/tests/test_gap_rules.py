"""The gap-sentence rules on small slides: good forms pass, each broken form is reported."""
import unittest

from tests.test_rules import run_rules


def gap(kind, *points):
    return '<ch type="%s" title="t">%s</ch>' % (kind, "".join("<point>%s</point>" % p for p in points))


def point(sentence, *options, prompt="cat.png"):
    return '<img word="%s">%s</img>%s' % (sentence, prompt, "".join(options))


RIGHT, WRONG = '<img id="2">cat</img>', '<img id="1">dog</img>'


class GapRuleTest(unittest.TestCase):
    def test_good_forms(self):
        for markup in (gap("mcq2", point("I have a .....", RIGHT, WRONG, prompt="")),
                       gap("mcq2", point("Which one is the cat?", '<img id="2">cat.png</img>', WRONG)),
                       gap("mcq3", point("I havennna .....", RIGHT, WRONG, '<img id="3">cow</img>')),
                       gap("mcq4", point("A .....", RIGHT, WRONG, WRONG, WRONG)),
                       gap("mcq5", point("What is it? .....", '<img id="2">It is a cat.</img>', WRONG, WRONG))):
            with self.subTest(markup):
                self.assertEqual(run_rules(markup), [])

    def test_broken_forms(self):
        four = (RIGHT, WRONG, '<img id="3">cow</img>', '<img id="4">hen</img>')
        cases = [
            (gap("mcq2"), "without points"),
            (gap("mcq3", '<img word="a .....">cat.png</img>' + RIGHT), "1 options"),
            (gap("mcq4", point("a .....", WRONG, WRONG)), "0 options with id \"2\""),
            (gap("mcq4", '<img>cat.png</img>' + RIGHT + WRONG), "no word attribute"),
            (gap("mcq2", point("a ..... and .....", RIGHT, WRONG)), "2 gaps"),
            (gap("mcq2", point("I havennna .....", RIGHT, WRONG)), "one line"),
            (gap("mcq3", point("a .....nnnbnnnc", RIGHT, WRONG)), "only the first"),
            (gap("mcq3", point("I see annnnice .....", RIGHT, WRONG)), "runs into an n"),
            (gap("mcq2", point("x" * 56 + " .....", RIGHT, WRONG)), "a line of 62"),
            (gap("mcq3", point("a .....", *four)), "4 flying words"),
            (gap("mcq5", point("a .....", *four)), "4 sentence bars"),
            (gap("mcq5", point("a .....", RIGHT, '<img id="1"></img>')), "without text"),
        ]
        for markup, fragment in cases:
            with self.subTest(fragment):
                errors = run_rules(markup)
                self.assertTrue(any(fragment in e for e in errors), errors)


if __name__ == "__main__":
    unittest.main()
