#!/usr/bin/env python3
"""Writes every slide (`ch`) of a lesson content file as one seed of the player fuzz target,
named after a hash of its markup, so each slide class of the course seeds the fuzzing.
  course_slides.py CONTENT_FILE CORPUS_DIR"""
import hashlib
import os
import sys
import xml.etree.ElementTree as ET


def main():
    content, out = sys.argv[1], sys.argv[2]
    os.makedirs(out, exist_ok=True)
    n = 0
    for ch in ET.parse(content).getroot().iter("ch"):
        tail, ch.tail = ch.tail, None  # the text after the slide is not part of it
        data = ET.tostring(ch, encoding="utf-8")
        ch.tail = tail
        name = "course-" + hashlib.sha1(data).hexdigest()[:16]
        path = os.path.join(out, name)
        if not os.path.exists(path):
            with open(path, "wb") as f:
                f.write(data)
            n += 1
    print("%d course slides added to %s" % (n, out))


if __name__ == "__main__":
    main()
