#!/usr/bin/python3
"""Checks a generated course: the content file's structure and limits, every file it names,
the atlases against their pictures, the texture, sound and particle names the program asks for
(course/required.txt), and the content server's tree. Prints one line per problem, naming the
file and the element, and exits non-zero when there is any.

Slide types add their own checks as modules in rules/: each defines TYPES (the slide types it
checks) and check(ch, where, ctx) returning a list of messages; a module may also define
check_lesson(lesson, where, ctx) for limits that span a lesson's slides.
"""
import argparse
import glob
import importlib.util
import json
import os
import re
import sys
import xml.etree.ElementTree as ET
import zipfile

from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
SERVER_PATH = ("english", "quorvel", "primary1", "term2")
SERVER_UNITS = ["unit11", "unit12", "unit13", "unit14", "unit15", "unit16"]
MENU_UNITS = ["unit10", "unit11", "unit12", "unit13", "unit14", "unit15", "unit16"]
FOUR_TRAILING = ("unit10", "unit13", "unit15")
TRAILING = ("Review", "Let's Play", "Let's Paint")
MAX_LESSON_ICONS = 5
SLIDE_TYPES = {
    "vid", "swf", "image", "mcq", "mcq2", "mcq3", "mcq4", "mcq5", "readlisten", "readonly",
    "listenonly", "lookchoose", "match", "order", "orderPic", "sequence", "missing", "missing2",
    "listenComplete", "listenwrite", "fill", "drag", "punctuation", "compAnswer", "compChoose",
    "lookAnswer", "sum", "completeword", "rocketWord", "reading", "blend", "vocab", "vocab2",
    "rocket", "rocketNew", "space", "spaceNew", "helicopter", "memory", "puzzle", "coloring"}
FILE_TYPES = {"vid": ".mp4", "swf": ".json", "image": (".png", ".jpg")}
MEDIA_DIR = {".png": "images", ".jpg": "images", ".mp3": "sounds", ".mp4": "videos", ".json": "swfs"}
EMITTER_ATTRS = None  # filled from courselib.particles


def read_required(path):
    req = []
    with open(path, encoding="utf-8") as f:
        for n, line in enumerate(f, 1):
            line = line.split("#", 1)[0].strip()
            if line:
                kind, _, rest = line.partition(" ")
                req.append((n, kind, rest.strip()))
    return req


class Ctx:
    """What the checks share: the folders and the names the store will serve."""

    def __init__(self, app, atlases, server):
        self.app, self.atlases, self.server = app, atlases, server
        self.textures = {}  # name -> where it comes from
        self.errors = []
        self.server_videos = {}  # unit -> set of entry names
        self.content = None  # the content file's root element, once read

    def err(self, msg):
        self.errors.append(msg)

    def media(self, sub, name):
        return os.path.isfile(os.path.join(self.app, "media", sub, name))

    _checked = None

    def media_content(self, path):
        """A problem with the file's content (by its extension), or None; each file read once."""
        if self._checked is None:
            self._checked = {}
        if path not in self._checked:
            self._checked[path] = media_problem(path)
        return self._checked[path]


def media_problem(path):
    ext = os.path.splitext(path)[1]
    with open(path, "rb") as f:
        head = f.read(16)
    if ext == ".png" and not head.startswith(b"\x89PNG\r\n\x1a\n"):
        return "is not a PNG picture"
    if ext == ".jpg" and not head.startswith(b"\xff\xd8"):
        return "is not a JPEG picture"
    if ext == ".mp3" and not (head.startswith(b"ID3") or (len(head) > 1 and head[0] == 0xFF and head[1] & 0xE0 == 0xE0)):
        return "is not an MP3 sound"
    if ext == ".mp4" and head[4:8] != b"ftyp":
        return "is not an MP4 video"
    if ext == ".json":
        try:
            with open(path, encoding="utf-8") as f:
                clip = json.load(f)
        except ValueError as e:
            return "is not JSON: %s" % e
        missing = [k for k in ("v", "fr", "ip", "op", "w", "h", "layers") if k not in clip]
        if missing:
            return "is not an animation clip (no %s)" % ", ".join(missing)
        if not clip["layers"] or clip["op"] <= clip["ip"] or clip["fr"] <= 0:
            return "is an empty animation clip"
    return None


def check_atlases(ctx, expected):
    found = sorted(os.path.splitext(os.path.basename(p))[0] for p in glob.glob(os.path.join(ctx.atlases, "*.xml")))
    for name in sorted(set(expected) - set(found)):
        ctx.err("%s/%s.xml: missing atlas" % (ctx.atlases, name))
    for name in sorted(set(found) - set(expected)):
        ctx.err("%s/%s.xml: atlas not in the embedded list" % (ctx.atlases, name))
    for name in found:
        check_atlas(ctx, os.path.join(ctx.atlases, name + ".xml"))


def check_atlas(ctx, xml_path):
    """One atlas: its picture is RGBA, every sub-texture lies inside it, none overlap."""
    try:
        root = ET.parse(xml_path).getroot()
    except ET.ParseError as e:
        ctx.err("%s: %s" % (xml_path, e))
        return
    if root.tag != "TextureAtlas":
        ctx.err("%s: root element is <%s>, not <TextureAtlas>" % (xml_path, root.tag))
        return
    png = os.path.join(os.path.dirname(xml_path), root.get("imagePath", ""))
    stem = os.path.splitext(os.path.basename(xml_path))[0]
    if root.get("imagePath") != stem + ".png":
        ctx.err("%s: imagePath %r should be %r" % (xml_path, root.get("imagePath"), stem + ".png"))
    if not os.path.isfile(png):
        ctx.err("%s: picture %s is missing" % (xml_path, png))
        return
    with Image.open(png) as im:
        if im.mode != "RGBA":
            ctx.err("%s: picture mode %s, not RGBA" % (png, im.mode))
        pw, ph = im.size
    rects = []
    for st in root:
        name = st.get("name")
        where = "%s: <SubTexture name=%r>" % (xml_path, name)
        if st.tag != "SubTexture" or not name:
            ctx.err("%s: <%s> is not a named SubTexture" % (xml_path, st.tag))
            continue
        try:
            x, y, w, h = (int(st.get(k)) for k in ("x", "y", "width", "height"))
        except (TypeError, ValueError):
            ctx.err("%s: x, y, width and height must be whole numbers" % where)
            continue
        if w <= 0 or h <= 0 or x < 0 or y < 0 or x + w > pw or y + h > ph:
            ctx.err("%s: %dx%d at (%d, %d) lies outside the %dx%d picture" % (where, w, h, x, y, pw, ph))
        frame = [st.get(k) for k in ("frameX", "frameY", "frameWidth", "frameHeight")]
        if any(frame) and not all(frame):
            ctx.err("%s: frameX, frameY, frameWidth and frameHeight go together" % where)
        for other, (ox, oy, ow, oh) in rects:
            if x < ox + ow and ox < x + w and y < oy + oh and oy < y + h:
                ctx.err("%s: overlaps %r" % (where, other))
        rects.append((name, (x, y, w, h)))
        if name in ctx.textures:
            ctx.err("%s: name also used by %s" % (where, ctx.textures[name]))
        ctx.textures[name] = xml_path


def collect_images(ctx):
    for p in sorted(glob.glob(os.path.join(ctx.app, "data", "images", "*"))):
        stem, ext = os.path.splitext(os.path.basename(p))
        if ext not in (".png", ".jpg"):
            ctx.err("%s: not a picture" % p)
            continue
        if stem in ctx.textures:
            ctx.err("%s: texture name also served by %s" % (p, ctx.textures[stem]))
        ctx.textures[stem] = p


def part_buttons(ctx):
    n = 0
    while os.path.isfile(os.path.join(ctx.app, "data", "images", "partButton%d.png" % (n + 1))):
        n += 1
    return n


def check_required(ctx, req, req_path, content):
    units = {u.get("id"): u for u in content.findall("unit")} if content is not None else {}
    for n, kind, arg in req:
        where = "%s:%d" % (req_path, n)
        if kind == "texture":
            if arg not in ctx.textures:
                ctx.err("%s: texture %r is served by no atlas and no picture of data/images" % (where, arg))
        elif kind == "image":
            if not os.path.isfile(os.path.join(ctx.app, "data", "images", arg + ".png")):
                ctx.err("%s: data/images/%s.png is missing" % (where, arg))
        elif kind == "family":
            prefix, count = arg.split()
            for i in range(1, int(count) + 1):
                if not os.path.isfile(os.path.join(ctx.app, "data", "images", "%s%d.png" % (prefix, i))):
                    ctx.err("%s: data/images/%s%d.png is missing" % (where, prefix, i))
        elif kind == "sequence":
            prefix, count = arg.split()
            frames = sorted(t for t in ctx.textures if t.startswith(prefix))
            if len(frames) < int(count):
                ctx.err("%s: prefix %r gives %d textures, at least %s wanted" % (where, prefix, len(frames), count))
            sources = {ctx.textures[f] for f in frames}
            if len(sources) > 1:
                ctx.err("%s: the frames of %r come from several files: %s" % (where, prefix, ", ".join(sorted(sources))))
        elif kind == "sound":
            if not os.path.isfile(os.path.join(ctx.app, "data", "sounds", arg + ".mp3")):
                ctx.err("%s: data/sounds/%s.mp3 is missing" % (where, arg))
        elif kind == "particle":
            check_particle(ctx, os.path.join(ctx.app, "data", "particles", arg + ".xml"), where)
        elif kind == "media":
            p = os.path.join(ctx.app, "media", arg)
            if not os.path.isfile(p):
                ctx.err("%s: media/%s is missing" % (where, arg))
            elif ctx.media_content(p):
                ctx.err("%s: media/%s %s" % (where, arg, ctx.media_content(p)))
        elif kind == "unit":
            if arg not in units:
                ctx.err("%s: the content file has no unit %r" % (where, arg))
        elif kind == "lesson":
            uid, _, lid = arg.partition(" ")
            u = units.get(uid)
            if u is None or not any(l.get("id") == lid for l in u.findall("lesson")):
                ctx.err("%s: the content file has no lesson %r in unit %r" % (where, lid, uid))
        elif kind == "atlas":
            pass  # checked as a whole by check_atlases
        else:
            ctx.err("%s: unknown kind %r" % (where, kind))


def check_particle(ctx, path, where):
    if not os.path.isfile(path):
        ctx.err("%s: %s is missing" % (where, path))
        return
    try:
        root = ET.parse(path).getroot()
    except ET.ParseError as e:
        ctx.err("%s: %s" % (path, e))
        return
    if root.tag != "emitter":
        ctx.err("%s: root element is <%s>, not <emitter>" % (path, root.tag))
        return
    for a in EMITTER_ATTRS:
        v = root.get(a)
        if v is None:
            ctx.err("%s: <emitter> lacks %s" % (path, a))
        elif a == "texture":
            if v not in ctx.textures:
                ctx.err("%s: <emitter texture=%r> names no texture" % (path, v))
        elif a == "type":
            if v not in ("gravity", "radial"):
                ctx.err("%s: <emitter type=%r> is neither gravity nor radial" % (path, v))
        elif a == "blend":
            if v not in ("add", "normal"):
                ctx.err("%s: <emitter blend=%r> is neither add nor normal" % (path, v))
        elif a.endswith("Color") or a.endswith("ColorVar"):
            if not re.fullmatch(r"#[0-9A-Fa-f]{8}", v):
                ctx.err("%s: <emitter %s=%r> is not #RRGGBBAA" % (path, a, v))
        else:
            try:
                float(v)
            except ValueError:
                ctx.err("%s: <emitter %s=%r> is not a number" % (path, a, v))


def load_rules():
    rules = {}
    for p in sorted(glob.glob(os.path.join(HERE, "rules", "*.py"))):
        spec = importlib.util.spec_from_file_location("rules_" + os.path.basename(p)[:-3], p)
        mod = importlib.util.module_from_spec(spec)
        spec.loader.exec_module(mod)
        for t in getattr(mod, "TYPES", ()):
            rules.setdefault(t, []).append(mod.check)
        if hasattr(mod, "check_lesson"):
            rules.setdefault(LESSON_RULES, []).append(mod.check_lesson)
    return rules


LESSON_RULES = "<lesson>"  # the key of the lesson checks among the rules (no slide type)


def lesson_is_numbered(lid):
    return re.fullmatch(r"lesson \d+", lid or "") is not None


def check_content(ctx, path):
    try:
        tree = ET.parse(path)
    except (ET.ParseError, OSError) as e:
        ctx.err("%s: %s" % (path, e))
        return None
    root = tree.getroot()
    ctx.content = root  # rules that look beyond their slide (a unit's words) read it
    if root.tag != "project":
        ctx.err("%s: root element is <%s>, not <project>" % (path, root.tag))
    units = root.findall("unit")
    if not units or units[0].get("id") != "unit10":
        ctx.err("%s: the file must open with the unit 'unit10'" % path)
    for child in root:
        if child.tag != "unit":
            ctx.err("%s: <%s> directly under <project>" % (path, child.tag))
    buttons = part_buttons(ctx)
    rules = load_rules()
    seen_units = set()
    for u in units:
        uid = u.get("id", "")
        uw = "%s: unit[@id=%r]" % (path, uid)
        if uid in seen_units:
            ctx.err("%s: duplicate unit id" % uw)
        seen_units.add(uid)
        lessons = u.findall("lesson")
        if [c for c in u if c.tag != "lesson"]:
            ctx.err("%s: only <lesson> elements may stand under a unit" % uw)
        ids = [l.get("id", "") for l in lessons]
        for d in sorted({i for i in ids if ids.count(i) > 1}):
            ctx.err("%s: duplicate lesson id %r" % (uw, d))
        if uid in MENU_UNITS:
            check_menu_unit(ctx, uw, uid, ids)
        for l in lessons:
            check_lesson(ctx, "%s/lesson[@id=%r]" % (uw, l.get("id", "")), uid, l, buttons, rules)
    # every ch below a part, wherever it sits
    parents = {c: p for p in root.iter() for c in p}
    for ch in root.iter("ch"):
        if parents.get(ch) is None or parents[ch].tag != "part":
            ctx.err("%s: a <ch> stands under <%s>, not under a <part>" % (path, parents[ch].tag if ch in parents else "nothing"))
    return root


def check_menu_unit(ctx, uw, uid, ids):
    trailing_n = 4 if uid in FOUR_TRAILING else 3
    if len(ids) < trailing_n:
        ctx.err("%s: %d lessons, fewer than its %d trailing lessons" % (uw, len(ids), trailing_n))
        return
    numbered, trailing = ids[:-trailing_n], ids[-trailing_n:]
    for t in TRAILING:
        if t not in trailing:
            ctx.err("%s: the trailing lesson %r is not among the last %d lessons" % (uw, t, trailing_n))
    for lid in trailing:
        if lesson_is_numbered(lid):
            ctx.err("%s: numbered lesson %r stands among the trailing lessons" % (uw, lid))
    if len(numbered) > MAX_LESSON_ICONS:
        ctx.err("%s: %d numbered lessons, the lessons menu shows at most %d" % (uw, len(numbered), MAX_LESSON_ICONS))
    for lid in numbered:
        if not lesson_is_numbered(lid):
            ctx.err("%s: lesson %r gets an icon but is not 'lesson <number>'" % (uw, lid))
            continue
        prefix = "lesson" + lid[7:] + "Icon000"
        if not any(t.startswith(prefix) for t in ctx.textures):
            ctx.err("%s: lesson %r needs the icon frames %r" % (uw, lid, prefix))


def check_lesson(ctx, lw, uid, lesson, buttons, rules):
    parts = list(lesson)
    for c in parts:
        if c.tag != "part":
            ctx.err("%s: <%s> directly under a lesson (only <part>)" % (lw, c.tag))
    parts = [p for p in parts if p.tag == "part"]
    if not parts:
        ctx.err("%s: the lesson has no parts" % lw)
    if len(parts) > buttons:
        ctx.err("%s: %d parts, but only %d partButton pictures" % (lw, len(parts), buttons))
    pids = [p.get("id", "") for p in parts]
    for d in sorted({i for i in pids if pids.count(i) > 1}):
        ctx.err("%s: duplicate part id %r" % (lw, d))
    for p in parts:
        pw = "%s/part[@id=%r]" % (lw, p.get("id", ""))
        if not p.get("id"):
            ctx.err("%s: the part has no id" % pw)
        chs = p.findall("ch")
        if not chs:
            ctx.err("%s: the part holds no <ch>" % pw)
        for i, ch in enumerate(chs, 1):
            check_slide(ctx, "%s/ch[%d]" % (pw, i), uid, ch, rules)
    for check in rules.get(LESSON_RULES, ()):
        for m in check(lesson, lw, ctx):
            ctx.err(m)


def check_slide(ctx, where, uid, ch, rules):
    t = ch.get("type")
    if t not in SLIDE_TYPES:
        ctx.err("%s: unknown slide type %r" % (where, t))
        return
    text = (ch.text or "").strip()
    if t in FILE_TYPES:
        if len(ch):
            ctx.err("%s: a %r slide holds only its file name" % (where, t))
        if not text.endswith(FILE_TYPES[t]):
            ctx.err("%s: %r is not a %s file name" % (where, text, "/".join(FILE_TYPES[t]) if isinstance(FILE_TYPES[t], tuple) else FILE_TYPES[t]))
    if t == "vid":
        check_video(ctx, where, uid, text)
    # every file name anywhere in the slide: attribute values and texts
    for el in ch.iter():
        values = [(k, v) for k, v in el.attrib.items()] + [("text", el.text or "")]
        for k, v in values:
            v = v.strip()
            ext = os.path.splitext(v)[1]
            if ext in MEDIA_DIR and "/" not in v and ext != ".mp4":
                if not ctx.media(MEDIA_DIR[ext], v):
                    ctx.err("%s: <%s %s=%r>: media/%s/%s is missing" % (where, el.tag, k, v, MEDIA_DIR[ext], v))
                else:
                    bad = ctx.media_content(os.path.join(ctx.app, "media", MEDIA_DIR[ext], v))
                    if bad:
                        ctx.err("%s: <%s %s=%r>: media/%s/%s %s" % (where, el.tag, k, v, MEDIA_DIR[ext], v, bad))
            elif ext in MEDIA_DIR and "/" in v:
                ctx.err("%s: <%s %s=%r>: file names carry no folder" % (where, el.tag, k, v))
    for check in rules.get(t, ()):
        for m in check(ch, where, ctx):
            ctx.err(m)


def check_video(ctx, where, uid, name):
    if uid in SERVER_UNITS:
        entries = ctx.server_videos.get(uid)
        if entries is None:
            return  # the missing archive is reported by check_server
        if name not in entries:
            ctx.err("%s: video %r is not in the server archive of %s" % (where, name, uid))
    else:
        p = os.path.join(ctx.app, "media", "videos", name)
        if not os.path.isfile(p):
            ctx.err("%s: media/videos/%s is missing (this unit is opened without a download)" % (where, name))
        else:
            bad = ctx.media_content(p)
            if bad:
                ctx.err("%s: media/videos/%s %s" % (where, name, bad))


def check_server(ctx):
    root = os.path.join(ctx.server, *SERVER_PATH)
    for uid in SERVER_UNITS:
        d = os.path.join(root, uid)
        if not os.path.isfile(os.path.join(d, "test.png")):
            ctx.err("%s/test.png: missing" % d)
        zp = os.path.join(d, "videos.zip")
        if not os.path.isfile(zp):
            ctx.err("%s: missing" % zp)
            continue
        try:
            with zipfile.ZipFile(zp) as z:
                names = set()
                for info in z.infolist():
                    n = info.filename
                    if info.is_dir() or "/" in n or "\\" in n or n.startswith("..") or not n.endswith(".mp4"):
                        ctx.err("%s: entry %r is not a plain video file name at the root" % (zp, n))
                    names.add(n)
                ctx.server_videos[uid] = names
        except zipfile.BadZipFile as e:
            ctx.err("%s: %s" % (zp, e))


def validate(app, atlases, server, required):
    global EMITTER_ATTRS
    sys.path.insert(0, HERE)
    from courselib.particles import ATTRS
    EMITTER_ATTRS = ATTRS
    ctx = Ctx(app, atlases, server)
    req = read_required(required)
    check_atlases(ctx, [a for _, k, a in req if k == "atlas"])
    collect_images(ctx)
    check_server(ctx)
    content = check_content(ctx, os.path.join(app, "data", "xmls", "quorvel1.xml"))
    check_required(ctx, req, required, content)
    return ctx.errors


def main(argv=None):
    ap = argparse.ArgumentParser(description="Checks a generated course.")
    ap.add_argument("--app", required=True)
    ap.add_argument("--atlases", required=True)
    ap.add_argument("--server", required=True)
    ap.add_argument("--required", required=True)
    a = ap.parse_args(argv)
    errors = validate(a.app, a.atlases, a.server, a.required)
    for e in errors:
        print("invalid: " + e)
    if errors:
        print("course: %d problem(s)" % len(errors))
        return 1
    print("course: valid")
    return 0


if __name__ == "__main__":
    sys.exit(main())
