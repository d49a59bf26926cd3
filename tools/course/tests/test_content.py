"""The content sources and the content file's checks, on a small course made in a temporary
folder: a valid course passes, and each broken form is reported with its element."""
import os
import tempfile
import textwrap
import unittest
import xml.etree.ElementTree as ET

import validate
from courselib import content

WORDS = "cat\tcat\tقِطَّة\t🐱\ndog\tdog\tكَلْب\t🐶\n"
PHRASES = "inst_match\tMatch.\n"


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(text if isinstance(text, bytes) else text.encode("utf-8"))


class SourcesTest(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.src = self.tmp.name
        write(os.path.join(self.src, "words.tsv"), "# comment\n" + WORDS)
        write(os.path.join(self.src, "phrases.tsv"), PHRASES)

    def tearDown(self):
        self.tmp.cleanup()

    def unit(self, body):
        write(os.path.join(self.src, "units", "10-u.xml"), '<unit id="unit10" title="T">%s</unit>' % body)

    def test_vocab_shorthand_and_recipes(self):
        self.unit('<poster name="p.png" words="cat"/>'
                  '<lesson id="lesson 1"><part id="A"><ch type="vocab" words="cat dog"/></part>'
                  '<part id="B"><ch type="mcq" title="x"><q sound="cat.mp3"/></ch></part></lesson>')
        c = content.Course(self.src)
        out = os.path.join(self.src, "out.xml")
        c.write_content(out)
        root = ET.parse(out).getroot()
        self.assertEqual(root.tag, "project")
        self.assertIsNone(root.find(".//poster"), "recipes stay out of the content file")
        self.assertIsNone(root.find("unit").get("title"), "unit art attributes stay out")
        vocs = root.findall(".//ch[@type='vocab']/voc")
        self.assertEqual([(v.text, v.get("ar"), v.get("sound"), v.get("image")) for v in vocs],
                         [("cat", "قطة", "cat.mp3", "cat.png"), ("dog", "كلب", "dog.mp3", "dog.png")])
        self.assertIsNone(root.find(".//ch[@type='vocab']").get("words"))
        # the meanings lose their vowel marks only
        self.assertEqual(content.plain_arabic("مَعَ السَّلامَة؟"), "مع السلامة؟")
        # other slide types pass through untouched
        self.assertEqual(root.find(".//ch[@type='mcq']/q").get("sound"), "cat.mp3")
        self.assertEqual([(u, el.tag) for _, u, el in c.recipes], [("unit10", "poster")])

    def test_source_errors_name_the_place(self):
        cases = [
            ('<lesson id="l"><part id="A"><ch type="vocab" words="cow"/></part></lesson>', "'cow' is not in words.tsv"),
            ('<poster words="cat"/>', "has no name"),
            ('<lesson id="l">', "10-u.xml"),
        ]
        for body, fragment in cases:
            with self.subTest(fragment):
                self.unit(body)
                with self.assertRaises(content.SourceError) as e:
                    content.Course(self.src)
                self.assertIn(fragment, str(e.exception))

    def test_bad_table_row(self):
        write(os.path.join(self.src, "words.tsv"), "cat\tcat\n")
        self.unit("")
        with self.assertRaisesRegex(content.SourceError, r"words.tsv:1: expected 4"):
            content.Course(self.src)


GOOD_UNIT10 = """
<unit id="unit10">
  <lesson id="lesson 1">
    <part id="Video"><ch type="vid">v.mp4</ch></part>
    <part id="Words"><ch type="vocab"><voc ar="قِطَّة" sound="cat.mp3" image="cat.png">cat</voc></ch></part>
  </lesson>
  <lesson id="Let's Sing"><part id="S"><ch type="swf">c.json</ch></part></lesson>
  <lesson id="Review"><part id="R"><ch type="image">cat.png</ch></part></lesson>
  <lesson id="Let's Play"><part id="P"><ch type="image">cat.png</ch></part></lesson>
  <lesson id="Let's Paint"><part id="P"><ch type="image">cat.png</ch></part></lesson>
</unit>"""


CLIP = '{"v": "5.5.2", "fr": 24, "ip": 0, "op": 24, "w": 10, "h": 10, "layers": [{}]}'


class ContentCheckTest(unittest.TestCase):
    """Each case replaces a piece of a valid content file and names the message it must cause."""

    CASES = [
        ("ch outside a part", ('<part id="Video"><ch type="vid">v.mp4</ch></part>',
                               '<ch type="image">cat.png</ch>'), "not under a <part>"),
        ("empty part", ('<part id="Video"><ch type="vid">v.mp4</ch></part>', '<part id="Video"/>'), "holds no <ch>"),
        ("duplicate part ids", ('<part id="Words">', '<part id="Video">'), "duplicate part id 'Video'"),
        ("too many parts", ('<part id="Words">', '<part id="X"><ch type="image">cat.png</ch></part><part id="Words">'),
         "3 parts, but only 2 partButton"),
        ("unknown type", ('type="swf"', 'type="Swf"'), "unknown slide type 'Swf'"),
        ("missing picture", ('<ch type="image">cat.png</ch></part></lesson>\n  <lesson id="Let\'s Play">',
                             '<ch type="image">dog.png</ch></part></lesson>\n  <lesson id="Let\'s Play">'),
         "media/images/dog.png is missing"),
        ("missing word sound", ('sound="cat.mp3"', 'sound="kat.mp3"'), "media/sounds/kat.mp3"),
        ("missing video", ('>v.mp4<', '>w.mp4<'), "media/videos/w.mp4 is missing"),
        ("wrong file kind", ('<ch type="swf">c.json</ch>', '<ch type="swf">c.png</ch>'), "is not a .json file name"),
        ("clip without layers", ('>c.json<', '>flat.json<'), "media/swfs/flat.json is an empty animation clip"),
        ("sound of another format", ('sound="cat.mp3"', 'sound="noise.mp3"'), "noise.mp3 is not an MP3 sound"),
        ("folder in a name", ('image="cat.png"', 'image="img/cat.png"'), "carry no folder"),
        ("latin meaning", ('ar="قِطَّة"', 'ar="qitta"'), "not a meaning in Arabic script"),
        ("missing trailing lesson", ('<lesson id="Let\'s Paint">', '<lesson id="Paint">'), "Paint\" is not among the last 4"),
        ("lesson without icon", ('<lesson id="lesson 1">', '<lesson id="lesson 7">'), "'lesson7Icon000'"),
        ("not first", ('<project>', '<project><unit id="unit99"><lesson id="a"><part id="p"><ch type="image">cat.png</ch></part></lesson></unit>'),
         "must open with the unit 'unit10'"),
    ]

    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        d = self.app = os.path.join(self.tmp.name, "app")
        for f in ("media/videos/v.mp4",):
            write(os.path.join(d, f), b"\0\0\0\x18ftypisom")
        for f in ("media/images/cat.png", "data/images/partButton1.png", "data/images/partButton2.png"):
            write(os.path.join(d, f), b"\x89PNG\r\n\x1a\n")
        write(os.path.join(d, "media/sounds/cat.mp3"), "ID3")
        write(os.path.join(d, "media/swfs/c.json"), CLIP)
        write(os.path.join(d, "media/swfs/flat.json"), CLIP.replace('"layers": [{}]', '"layers": []'))
        write(os.path.join(d, "media/sounds/noise.mp3"), "RIFF....WAVE")
        self.ctx = validate.Ctx(d, "", os.path.join(self.tmp.name, "server"))
        self.ctx.textures["lesson1Icon00000"] = "atlas"

    def tearDown(self):
        self.tmp.cleanup()

    def run_check(self, xml):
        write(os.path.join(self.app, "data/xmls/quorvel1.xml"), xml)
        self.ctx.errors = []
        validate.check_content(self.ctx, os.path.join(self.app, "data/xmls/quorvel1.xml"))
        return self.ctx.errors

    def test_valid_course(self):
        self.assertEqual(self.run_check("<project>%s</project>" % GOOD_UNIT10), [])

    def test_broken_forms(self):
        good = "<project>%s</project>" % GOOD_UNIT10
        for desc, (old, new), fragment in self.CASES:
            with self.subTest(desc):
                self.assertIn(old, good)
                errors = self.run_check(good.replace(old, new, 1))
                self.assertTrue(any(fragment in e for e in errors), "%s: %s" % (desc, errors))
                # messages name the element
                self.assertTrue(all("quorvel1.xml" in e for e in errors), errors)


class ServerCheckTest(unittest.TestCase):
    def test_archive_entries_must_be_plain_videos(self):
        import zipfile
        with tempfile.TemporaryDirectory() as d:
            ctx = validate.Ctx(d, d, d)
            root = os.path.join(d, *validate.SERVER_PATH)
            for uid in validate.SERVER_UNITS:
                write(os.path.join(root, uid, "test.png"), "x")
                with zipfile.ZipFile(os.path.join(root, uid, "videos.zip"), "w") as z:
                    z.writestr("a.mp4", "x")
                    if uid == "unit12":
                        z.writestr("../evil.mp4", "x")
                        z.writestr("sub/b.mp4", "x")
            os.remove(os.path.join(root, "unit16", "test.png"))
            validate.check_server(ctx)
            self.assertEqual(len([e for e in ctx.errors if "unit12" in e]), 2, ctx.errors)
            self.assertTrue(any("unit16/test.png" in e for e in ctx.errors))
            self.assertEqual(len(ctx.errors), 3, ctx.errors)
            self.assertEqual(ctx.server_videos["unit11"], {"a.mp4"})


if __name__ == "__main__":
    unittest.main()
