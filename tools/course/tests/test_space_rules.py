"""The space-ship rules on small slides: good forms pass, each broken form is reported."""
import unittest

from tests.test_rules import run_rules


def space(*attacks):
    return '<ch type="space">%s</ch>' % "".join(attacks)


def attack(main="cat.png", sound="cat.mp3", ops=(("1", "cat"), ("2", "dog"), ("3", "cow"))):
    return '<attack main="%s" sound="%s">%s</attack>' % (
        main, sound, "".join('<op id="%s">%s</op>' % o for o in ops))


class SpaceRuleTest(unittest.TestCase):
    def test_good_forms(self):
        for markup in (space(attack(), attack(main="قطة", sound="")), '<ch type="spaceNew"/>'):
            with self.subTest(markup):
                self.assertEqual(run_rules(markup), [])

    def test_broken_forms(self):
        cases = [
            (space(), "without <attack>"),
            (space(attack(main="", sound="")), "without a prompt"),
            (space(attack(main="cat.PNG")), "would show as text"),
            (space(attack(ops=(("1", "cat"), ("2", "dog")))), "three <op>"),
            (space(attack(ops=(("2", "cat"), ("2", "dog"), ("3", "cow")))), "0 options with id"),
            (space(attack(ops=(("1", "cat"), ("2", "cat"), ("3", "cow")))), "same text"),
            (space(attack(ops=(("1", "a very long word"), ("2", "dog"), ("3", "cow")))), "longer than"),
            ('<ch type="spaceNew"><attack/></ch>', "takes no data"),
        ]
        for markup, message in cases:
            with self.subTest(markup):
                errors = run_rules(markup)
                self.assertTrue(any(message in e for e in errors), errors)


if __name__ == "__main__":
    unittest.main()
