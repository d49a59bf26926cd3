#!/usr/bin/env python3
"""Walks every screen of the application and every slide type of the course through the
driver with --check-damage: each frame is drawn the way the product draws it (only what
changed since the last one) and compared, pixel by pixel, with a full redraw of the same frame.

The slides come from the lesson content itself: for every slide type found in it, the first
slide of that type is opened in the lesson player (through the side bar and the forward arrow,
as a child would), played for a while, tapped at seeded places of the content area and dragged
between such places, so that slide types added to the course later are walked without changes
here.

Usage: damage_walk.py DRIVE menus|slides [SHARD COUNT] [--print]
  menus: start-up, the menus, a download, the dictionary and demo screens;
  slides: the slide types whose place in the list of types found is SHARD modulo COUNT (all of
  them without SHARD and COUNT), each in a run of its own start;
  --print: only print the generated script.
"""
import os
import random
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
CONTENT = os.path.join(ROOT, "build", "app", "data", "xmls", "quorvel1.xml")
GAMES_LESSON = "Let's Play"


def quoted(word):
    return '"' + word.replace("\\", "\\\\").replace('"', '\\"') + '"'


def first_slides(root):
    """(type, unit, lesson, part, slide index in lesson, index in part), the first slide of each
    type in document order; part is None for a slide outside any part."""
    seen = {}
    for unit in root.iter("unit"):
        for lesson in unit.findall("lesson"):
            slides = []
            for part in lesson.findall("part"):
                for k, ch in enumerate(part.iter("ch")):
                    slides.append((part, k, ch))
            # Slides outside any part still count, in document order.
            if not slides:
                slides = [(None, k, ch) for k, ch in enumerate(lesson.iter("ch"))]
            for n, (p, k, ch) in enumerate(slides):
                t = (ch.get("type") or "").strip()
                if t and t not in seen:
                    seen[t] = (t, unit.get("id"), lesson.get("id"), p, n, k)
    return list(seen.values())


def header(label):
    # The first frame that differs is kept as a picture beside the test run.
    shot = os.path.abspath("damage_mismatch_%s.png" % label)
    return ["#! args: --check-damage --mismatch-shot " + shot]


def menus_script():
    # The download needs the content server.
    return ["#! server"] + header("menus") + [
        "# Start-up: the loading bar, then the home screen sliding in.",
        "wait 4",
        "screen",
        "# Home, by the unit icon to its lessons menu, into a lesson, home again.",
        "tap name=unit10",
        "wait 3",
        'tap "name=lesson 1"',
        "wait 4",
        "screen",
        "tap name=homeButton",
        "wait 2",
        "# The activities menu.",
        "tap name=activities",
        "wait 3",
        "screen",
        "tap name=homeButton",
        "wait 2",
        "# A unit that is not in the application folder: the download screen, then its lessons.",
        "jobs free",
        "tap name=unit11",
        'until "text=Downloading videos" 20',
        "screen",
        "until name=LessonsScreen 60",
        "jobs wait",
        "wait 2",
        "screen",
        "# The picture dictionary and the demo screen.",
        "show DictionaryScreen",
        "wait 3",
        "show DemoScreen",
        "wait 2",
        "screen",
    ]


def slides_script(root, shard, count):
    out = header("slides%d" % shard) + ["wait 4"]
    for i, (t, unit, lesson, part, n, k) in enumerate(first_slides(root)):
        if count and i % count != shard:
            continue
        # Each type taps its own seeded places, whatever shard it falls in.
        rng = random.Random(t)
        games = lesson == GAMES_LESSON
        out += [
            "# Slide type %s: %s %s, slide %d." % (quoted(t), unit, quoted(lesson), n),
            "set unitID " + quoted(unit),
            "set lessonID " + quoted(lesson),
            "set isShowingGames " + ("true" if games else "false"),
            "set isFromLessons true",
            "show ContentScreen",
            "wait 3.5",
        ]
        steps = n
        if not games and part is not None:
            # The side bar label of the part jumps to its first slide.
            part_id = part.get("id")
            if part_id is not None:
                out.append("tap " + quoted("name=" + part_id))
                steps = k
        out += ["tap name=forwardButton"] * steps
        out.append("wait 1")
        # Taps at seeded places of the content area (as fractions of the player's background,
        # which covers the stage); whatever lies there takes them.
        background = "dictionaryBG" if games else "contentBG"
        place = lambda: (rng.uniform(1 / 6, 1 / 6 + 0.8), rng.uniform(1 / 13, 1 / 13 + 5 / 6))
        for _ in range(5):
            out.append("tap-at texture=%s %.3f %.3f" % ((background,) + place()))
            out.append("wait 0.6")
        # Drags between seeded places: what can be dragged is dragged (and flies back or
        # lands), what can be painted on is painted.
        for _ in range(4):
            out.append("drag-at texture=%s %.3f %.3f %.3f %.3f" % ((background,) + place() + place()))
            out.append("wait 0.6")
        out += ["wait 1.5", "screen"]
    return out


def main():
    args = [a for a in sys.argv[1:] if a != "--print"]
    if len(args) not in (2, 4) or args[1] not in ("menus", "slides"):
        print(__doc__)
        return 2
    drive = args[0]
    if args[1] == "menus":
        lines = menus_script()
    else:
        shard, count = (int(args[2]), int(args[3])) if len(args) == 4 else (0, 0)
        lines = slides_script(ET.parse(CONTENT).getroot(), shard, count)
    text = "\n".join(lines + [""])
    if "--print" in sys.argv:
        print(text)
        return 0
    with tempfile.TemporaryDirectory() as tmp:
        path = os.path.join(tmp, "damage_walk.drive")
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
        run = subprocess.run([os.path.join(HERE, "run_drive.sh"), drive, path], capture_output=True, text=True)
    sys.stdout.write(run.stdout)
    sys.stderr.write(run.stderr)
    mismatches = [l for l in run.stdout.splitlines() if l.startswith("damage mismatch")]
    if mismatches:
        print("%d frames differ from the full redraw" % len(mismatches))
    return 1 if run.returncode != 0 or mismatches else 0


if __name__ == "__main__":
    sys.exit(main())
