"""The listen-and-complete rule on small slides: good forms pass, each broken form is reported."""
import unittest

from tests.test_rules import run_rules


def slide(*lines, sound='sound="s.mp3"', extra="<sound>d.mp3</sound>"):
    return '<ch type="listenComplete" title="Listen." %s>%s%s</ch>' % (sound, extra, "".join(lines))


def line(text, word=None):
    return "<sentence%s>%s</sentence>" % ("" if word is None else ' word="%s"' % word, text)


class ListenCompleteRuleTest(unittest.TestCase):
    def test_good_forms(self):
        for markup in (slide(line("Sara: Hello!"), line("Omar: I like ....", "apples"), line("No speaker ... here", "one")),
                       slide(line("Sara: Hi."), sound="", extra=""),  # no dialogue: no instruction needed
                       slide(*[line("A: x")] * 5, extra="<sound>d.mp3</sound><image>read.png</image>")):
            with self.subTest(markup):
                self.assertEqual(run_rules(markup), [])

    def test_broken_forms(self):
        cases = [
            (slide(line("Sara: Hi.")).replace('title="Listen."', 'title=""'), "instruction in `title`"),
            (slide(line("Sara: Hi."), sound=""), "names its `sound`"),
            (slide(), "without <sentence>"),
            (slide(*[line("A: x")] * 6), "6 lines"),
            (slide(line("")), "an empty line"),
            (slide(line("A: ... and ...", "x")), "2 blanks"),
            (slide(line("A ...: hi", "x")), "before the speaker"),
            (slide(line("A: I like ....")), "empty"),
            (slide(line("A: I like ....", "cats ")), "blanks around it"),
            (slide(line("A: I like cats.", "cats")), "no blank"),
            (slide(line("Sara: " + "x" * 30 + " ...", "strawberry")), "letters wide"),
            (slide(line("Sara: " + "x" * 60)), "letters wide"),
        ]
        for markup, fragment in cases:
            with self.subTest(fragment):
                errors = run_rules(markup)
                self.assertTrue(any(fragment in e for e in errors), errors)
