"""The colouring-page rules on small slides: good forms pass, each broken form is reported,
and a picture that is no line drawing is found."""
import os
import tempfile
import types
import unittest

from PIL import Image

from tests.test_rules import run_rules


class ColoringRuleTest(unittest.TestCase):
    def test_forms(self):
        self.assertEqual(run_rules('<ch type="coloring">house.png</ch>'), [])
        cases = [
            ('<ch type="coloring"/>', "is not a .png"),
            ('<ch type="coloring">house.gif</ch>', "is not a .png"),
            ('<ch type="coloring" main="a.png">house.png</ch>', "attributes main"),
            ('<ch type="coloring">house.png<img>a.png</img></ch>', "only its picture"),
        ]
        for markup, message in cases:
            with self.subTest(message):
                errors = run_rules(markup)
                self.assertTrue(any(message in e for e in errors), errors)

    def test_the_picture_is_a_line_drawing(self):
        with tempfile.TemporaryDirectory() as app:
            os.makedirs(os.path.join(app, "media", "images"))
            Image.new("RGB", (80, 60), "white").save(os.path.join(app, "media", "images", "lines.png"))
            Image.new("RGB", (80, 60), (200, 40, 40)).save(os.path.join(app, "media", "images", "photo.png"))
            ctx = types.SimpleNamespace(app=app)
            self.assertEqual(run_rules('<ch type="coloring">lines.png</ch>', ctx), [])
            errors = run_rules('<ch type="coloring">photo.png</ch>', ctx)
            self.assertTrue(any("line drawing" in e for e in errors), errors)


if __name__ == "__main__":
    unittest.main()
