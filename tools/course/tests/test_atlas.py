"""The packer and the atlas check: every sub-texture lands inside the picture, on its own
pixels, and a broken atlas is caught."""
import os
import tempfile
import unittest
import xml.etree.ElementTree as ET

from PIL import Image

import validate
from courselib import atlas


def solid(w, h, colour):
    return Image.new("RGBA", (w, h), colour)


def check(xml_path):
    ctx = validate.Ctx("", "", "")
    validate.check_atlas(ctx, xml_path)
    return ctx.errors


class PackTest(unittest.TestCase):
    def test_pictures_land_on_their_own_pixels(self):
        colours = [(255, 0, 0, 255), (0, 255, 0, 255), (0, 0, 255, 128), (9, 9, 9, 255), (200, 100, 0, 255)]
        sizes = [(300, 120), (64, 64), (1, 1), (500, 40), (64, 300)]
        frames = [("f%02d" % i, solid(w, h, c)) for i, ((w, h), c) in enumerate(zip(sizes, colours))]
        with tempfile.TemporaryDirectory() as d:
            atlas.build("t", frames, d)
            self.assertEqual(check(os.path.join(d, "t.xml")), [])
            sheet = Image.open(os.path.join(d, "t.png"))
            self.assertEqual(sheet.mode, "RGBA")
            subs = {s.get("name"): s for s in ET.parse(os.path.join(d, "t.xml")).getroot()}
            self.assertEqual(sorted(subs), [n for n, _ in frames])
            for (name, im), colour in zip(frames, colours):
                s = subs[name]
                x, y, w, h = (int(s.get(k)) for k in ("x", "y", "width", "height"))
                self.assertEqual((w, h), im.size)
                # corners and centre carry the picture's colour (straight alpha, not premultiplied)
                for px, py in ((x, y), (x + w - 1, y + h - 1), (x + w // 2, y + h // 2)):
                    self.assertEqual(sheet.getpixel((px, py)), colour, name)

    def test_limits(self):
        with self.assertRaises(ValueError):
            atlas.pack([(5000, 10)])
        with tempfile.TemporaryDirectory() as d, self.assertRaises(ValueError):
            atlas.build("t", [("a", solid(2, 2, (0, 0, 0, 255))), ("a", solid(2, 2, (0, 0, 0, 255)))], d)


class CheckAtlasTest(unittest.TestCase):
    CASES = [
        # (description, sub-textures, expected message fragment)
        ("outside the picture", '<SubTexture name="a" x="60" y="0" width="10" height="10"/>', "outside"),
        ("zero size", '<SubTexture name="a" x="0" y="0" width="0" height="10"/>', "outside"),
        ("overlap", '<SubTexture name="a" x="0" y="0" width="10" height="10"/>'
                    '<SubTexture name="b" x="5" y="5" width="10" height="10"/>', "overlaps"),
        ("not a number", '<SubTexture name="a" x="0" y="0" width="ten" height="10"/>', "whole numbers"),
        ("half a frame", '<SubTexture name="a" x="0" y="0" width="10" height="10" frameX="0"/>', "go together"),
        ("duplicate name", '<SubTexture name="a" x="0" y="0" width="10" height="10"/>'
                           '<SubTexture name="a" x="20" y="0" width="10" height="10"/>', "also used"),
    ]

    def test_broken_atlases_are_reported(self):
        with tempfile.TemporaryDirectory() as d:
            solid(64, 32, (1, 2, 3, 255)).save(os.path.join(d, "t.png"))
            for desc, subs, fragment in self.CASES:
                with self.subTest(desc):
                    p = os.path.join(d, "t.xml")
                    with open(p, "w") as f:
                        f.write('<TextureAtlas imagePath="t.png">%s</TextureAtlas>' % subs)
                    errors = check(p)
                    self.assertTrue(any(fragment in e for e in errors), errors)

    def test_picture_must_be_rgba(self):
        with tempfile.TemporaryDirectory() as d:
            Image.new("RGB", (8, 8)).save(os.path.join(d, "t.png"))
            with open(os.path.join(d, "t.xml"), "w") as f:
                f.write('<TextureAtlas imagePath="t.png"><SubTexture name="a" x="0" y="0" width="8" height="8"/></TextureAtlas>')
            self.assertTrue(any("RGBA" in e for e in check(os.path.join(d, "t.xml"))))


@unittest.skipUnless(os.path.isfile(os.path.join(os.environ.get("QUORVEL_ATLAS_DIR", "-"), "speak.xml")),
                     "no generated atlases")
class GeneratedAtlasTest(unittest.TestCase):
    def test_mascot_frames_are_inside_and_drawn(self):
        d = os.environ["QUORVEL_ATLAS_DIR"]
        self.assertEqual(check(os.path.join(d, "speak.xml")), [])
        sheet = Image.open(os.path.join(d, "speak.png"))
        subs = list(ET.parse(os.path.join(d, "speak.xml")).getroot())
        self.assertGreaterEqual(len(subs), 8)
        for s in subs:
            x, y, w, h = (int(s.get(k)) for k in ("x", "y", "width", "height"))
            box = sheet.crop((x, y, x + w, y + h)).getchannel("A").getbbox()
            self.assertIsNotNone(box, s.get("name") + " is empty")


if __name__ == "__main__":
    unittest.main()
