"""The memory rules on small slides: good forms pass, each broken form is reported."""
import unittest

from tests.test_rules import run_rules

WORDS = "cat dog fish lion cow horse sheep duck chicken".split()


def pair(k, second_id=None, second="%sWord.png", sound="%s.mp3"):
    return ('<pair><first id="%s" sound="%s">%s.png</first><second id="%s">%s</second></pair>'
            % (k, sound % k if "%" in sound else sound, k, second_id or k + "w", second % k if "%" in second else second))


def memory(*pairs):
    return '<ch type="memory">%s</ch>' % "".join(pairs)


class MemoryRuleTest(unittest.TestCase):
    def test_good_forms(self):
        for markup in (memory(*[pair(k) for k in WORDS[:8]]), memory(*[pair(k) for k in WORDS])):
            with self.subTest(markup):
                self.assertEqual(run_rules(markup), [])

    def test_broken_forms(self):
        eight = [pair(k) for k in WORDS[1:8]]
        cases = [
            (memory(*eight), "7 pairs"),
            (memory(pair("cat", second_id="catW"), *eight), "followed by"),
            (memory(pair("cat", second="cat2.png"), *eight), "without an .mp3 sound"),
            (memory(pair("cat", sound=""), *eight), "without an .mp3 sound"),
            (memory(pair("cat", second="catWord.jpg"), *eight), "not a .png"),
            (memory(pair("dog"), *eight), "stands twice"),
            (memory('<pair><first id="cat" sound="c.mp3">cat.png</first></pair>', *eight), "exactly one"),
            (memory('<card/>', *[pair(k) for k in WORDS[:8]]), "only <pair>"),
        ]
        for markup, message in cases:
            with self.subTest(message):
                errors = run_rules(markup)
                self.assertTrue(any(message in e for e in errors), errors)


if __name__ == "__main__":
    unittest.main()
