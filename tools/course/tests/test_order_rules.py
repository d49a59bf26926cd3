"""The ordering and sequence-train rules on small slides: good forms pass, each broken form is
reported."""
import unittest

from tests.test_gap_rules import run_rules


def cards(*texts, ids=None):
    ids = ids or [str(i) for i in range(1, len(texts) + 1)]
    return "".join('<img id="%s">%s</img>' % (i, t) for i, t in zip(ids, texts))


def order(*texts, **kw):
    return '<ch type="order" title="t" correct="cat.mp3">%s</ch>' % cards(*texts, **kw)


def order_pic(*points):
    return '<ch type="orderPic" title="t">%s</ch>' % "".join("<point>%s</point>" % p for p in points)


def point(body, pic="<pic>cat.png</pic>", cue="<correct>cat.mp3</correct>"):
    return pic + cue + body


def train(*items):
    return '<ch type="sequence" title="t">%s</ch>' % "".join('<img id="%s">%s</img>' % it for it in items)


class OrderRuleTest(unittest.TestCase):
    def test_good_forms(self):
        for markup in (order("c", "a", "t"),
                       order("I", "have", "a", "cat."),
                       order("a.png", "b.png", "c.png", "d.png", "e.png", "f.png"),
                       order_pic(point(cards("p", "e", "a", "r")), point(cards(*"abcdefghi"), cue="<correct/>")),
                       train(("1", "one"), ("2", "two"), ("1", "three"), ("", "four"))):
            with self.subTest(markup):
                self.assertEqual(run_rules(markup), [])

    def test_broken_forms(self):
        cases = [
            (order("c"), "1 card(s)"),
            (order(*"abcdefg"), "7 cards; 'order' judges 6 places"),
            (order_pic(point(cards(*"abcdefghij"))), "10 cards; 'orderPic' judges 9 places"),
            (order("c", "a", "t", ids=["1", "2", "2"]), "they must be 1 to 3"),
            (order("c", "a", "t", ids=["0", "1", "2"]), "they must be 1 to 3"),
            (order("p", "e", "p"), "look alike: 'p'"),
            (order("c", "", "t"), "without text"),
            (order("butterfly", "ladybird", "elephant", "dolphin", "octopus", "giraffe"), "of the screen width"),
            (order_pic(), "without rounds"),
            (order_pic(point(cards("a", "b"), pic="<pic>cat</pic>")), "not a picture file"),
            (order_pic(point(cards("a", "b"), cue="")), "no <correct> cue"),
            (train(), "0 carriages"),
            (train(*[("", "a")] * 5), "5 carriages"),
            (train(("1", "one"), ("", " two")), "spaces around it"),
            (train(("1", "one"), ("", "")), "without its item"),
            (train(("1", "one"), ("", "yellowish")), "longer than"),
            (train(("1", "one"), ("1", "two")), "every carriage is given"),
        ]
        for markup, fragment in cases:
            with self.subTest(fragment):
                errors = run_rules(markup)
                self.assertTrue(any(fragment in e for e in errors), errors)


if __name__ == "__main__":
    unittest.main()
