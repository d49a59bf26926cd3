"""Reads the course sources (course/units/*.xml, course/words.tsv, course/phrases.tsv) and
writes the lesson content file. The unit sources are the content file's own form plus a few
shorthands that keep them short:

- <ch type="vocab|vocab2" words="key key ..."/> gets one <voc> per word of the word table;
- <video>, <poster>, <clip>, <picture>, <objectives> and <drawing> (a colouring page: the
  words' pictures as line drawings) elements directly under <unit> are
  recipes for media files; they are made by the generator and left out of the content file;
- attributes of <unit> other than id (title, emoji, colour) describe the unit's art only.
Every other element is copied as it stands, so a new slide type needs no generator change.
"""
import glob
import os
import xml.etree.ElementTree as ET

RECIPES = ("video", "poster", "clip", "picture", "objectives", "drawing")
UNIT_ART_ATTRS = ("title", "emoji", "colour")


class SourceError(Exception):
    pass


def read_table(path, columns):
    """A tab-separated table with '#' comments; returns a dict keyed by the first column."""
    rows = {}
    with open(path, encoding="utf-8") as f:
        for n, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if not line.strip() or line.lstrip().startswith("#"):
                continue
            cells = line.split("\t")
            if len(cells) != len(columns):
                raise SourceError("%s:%d: expected %d tab-separated columns, found %d"
                                  % (path, n, len(columns), len(cells)))
            row = dict(zip(columns, (c.strip() for c in cells)))
            if row[columns[0]] in rows:
                raise SourceError("%s:%d: duplicate key %r" % (path, n, row[columns[0]]))
            row["line"] = n
            rows[row[columns[0]]] = row
    return rows


# Short vowel marks (harakat, tanwin, shadda, sukun, dagger alif). The sources keep them for the
# reader of the word list; the content file leaves them out, because the picture dictionary's
# search compares plain text and a child types words without marks.
_HARAKAT = dict.fromkeys(list(range(0x064B, 0x0653)) + [0x0670])


def plain_arabic(text):
    return text.translate(_HARAKAT)


def spoken(text):
    """What the voice says for a written text: line-break marks become spaces."""
    return " ".join(text.replace("nnn", " ").split())


class Course:
    def __init__(self, src_dir):
        self.src = src_dir
        self.words = read_table(os.path.join(src_dir, "words.tsv"),
                                ["key", "en", "ar", "picture"])
        self.phrases = read_table(os.path.join(src_dir, "phrases.tsv"), ["key", "text"])
        self.units = []      # (source path, unit element after expansion)
        self.recipes = []    # (source path, unit id, recipe element)
        self.used_words = []  # word keys in first-use order
        files = sorted(glob.glob(os.path.join(src_dir, "units", "*.xml")))
        if not files:
            raise SourceError("%s/units: no unit sources" % src_dir)
        for path in files:
            self._read_unit(path)

    def _read_unit(self, path):
        try:
            root = ET.parse(path).getroot()
        except ET.ParseError as e:
            raise SourceError("%s: %s" % (path, e))
        units = [root] if root.tag == "unit" else list(root.iter("unit"))
        for unit in units:
            uid = unit.get("id", "")
            for child in list(unit):
                if child.tag in RECIPES:
                    if not child.get("name"):
                        raise SourceError("%s: <%s> in unit %s has no name" % (path, child.tag, uid))
                    self.recipes.append((path, uid, child))
                    unit.remove(child)
            for ch in unit.iter("ch"):
                if ch.get("type") in ("vocab", "vocab2") and ch.get("words") is not None:
                    self._expand_vocab(path, uid, ch)
            self.units.append((path, unit))

    def _expand_vocab(self, path, uid, ch):
        keys = ch.get("words").split()
        del ch.attrib["words"]
        for key in keys:
            w = self.words.get(key)
            if w is None:
                raise SourceError("%s: unit %s: vocabulary word %r is not in words.tsv" % (path, uid, key))
            voc = ET.SubElement(ch, "voc", {"ar": plain_arabic(w["ar"]), "sound": key + ".mp3", "image": key + ".png"})
            voc.text = w["en"]
            if key not in self.used_words:
                self.used_words.append(key)

    def unit_art(self, uid):
        for _, u in self.units:
            if u.get("id") == uid:
                return {k: u.get(k, "") for k in UNIT_ART_ATTRS}
        return {}

    def content_tree(self):
        project = ET.Element("project")
        for _, unit in self.units:
            u = ET.SubElement(project, "unit", {"id": unit.get("id", "")})
            for child in unit:
                u.append(child)
        return ET.ElementTree(project)

    def write_content(self, path):
        tree = self.content_tree()
        ET.indent(tree, space="  ")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(b'<?xml version="1.0" encoding="UTF-8"?>\n')
            tree.write(f, encoding="utf-8", xml_declaration=False)
            f.write(b"\n")
