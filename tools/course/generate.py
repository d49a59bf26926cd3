#!/usr/bin/python3
"""Builds the course from the sources under course/: the application folder, the embedded
texture atlases and the content server's tree. Every output is made from scratch, in parallel,
then checked by the validator.

usage: generate.py --source course --app build/app --atlases build/gen/atlases --server build/server
"""
import argparse
import multiprocessing
import os
import re
import shutil
import sys
import time
import zipfile
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from courselib import atlas, audio, content, icons, media, particles, pictures, textures  # noqa: E402
import validate  # noqa: E402

SERVER_UNITS = ["unit11", "unit12", "unit13", "unit14", "unit15", "unit16"]
SERVER_PATH = ("english", "quorvel", "primary1", "term2")
STORE_SOUNDS = ["happySound", "sadSound", "rocketLaunch", "bullet", "explosion", "helicopterSound"]
MEDIA_EFFECTS = ["happySound", "sadSound"]

CTX = {}  # set in each worker: paths and the course


def _init(ctx):
    CTX.update(ctx)


def job_texture(name):
    textures.render(name).save(os.path.join(CTX["app"], "data", "images", name + ".png"), compress_level=6)
    return "texture " + name


def job_atlas(name):
    atlas.build(name, icons.atlas_frames(name), CTX["atlases"])
    return "atlas " + name


def job_word_pictures(rows):
    out = os.path.join(CTX["app"], "media", "images")
    for i, (key, spec) in enumerate(rows):
        tint = pictures.D.CYCLE[zlib.crc32(key.encode()) % len(pictures.D.CYCLE)]
        pictures.word_picture(spec, CTX["art"], tint).save(os.path.join(out, key + ".png"), compress_level=6)
    return "pictures x%d" % len(rows)


def job_written_words(rows):
    out = os.path.join(CTX["app"], "media", "images")
    for key, text in rows:
        tint = pictures.D.CYCLE[zlib.crc32(key.encode()) % len(pictures.D.CYCLE)]
        pictures.written_word_picture(text, tint).save(os.path.join(out, key + "Word.png"), compress_level=6)
    return "written words x%d" % len(rows)


def written_word_rows(course):
    """The words whose written picture "<key>Word.png" a slide names (the memory cards)."""
    keys = set()
    for _, unit in course.units:
        for el in unit.iter():
            m = re.fullmatch(r"(\w+)Word\.png", (el.text or "").strip())
            if m and m.group(1) in course.words:
                keys.add(m.group(1))
    return [(k, content.spoken(course.words[k]["en"])) for k in sorted(keys)]


def job_rocket_word():
    path = os.path.join(CTX["app"], "media", "images", "rocketWord.png")
    pictures.rocket_word_picture().save(path, compress_level=6)
    return "picture rocketWord"


def job_speech(rows):
    out = os.path.join(CTX["app"], "media", "sounds")
    for key, text in rows:
        audio.speak(text, os.path.join(out, key + ".mp3"))
    return "speech x%d" % len(rows)


def job_effect(name):
    path = os.path.join(CTX["app"], "data", "sounds", name + ".mp3")
    audio.effect(name, path)
    if name in MEDIA_EFFECTS:
        shutil.copyfile(path, os.path.join(CTX["app"], "media", "sounds", name + ".mp3"))
    return "effect " + name


def job_music():
    audio.music(CTX["score"], os.path.join(CTX["app"], "media", "sounds", "soundBG.mp3"), repeat=1)
    return "music soundBG"


def job_unit_picture(uid, art):
    media.unit_picture(art.get("title") or uid, art.get("emoji"), art.get("colour"),
                       os.path.join(CTX["app"], "media", "images", uid + ".png"))
    if uid in SERVER_UNITS:
        d = os.path.join(CTX["server"], *SERVER_PATH, uid)
        os.makedirs(d, exist_ok=True)
        media.unit_picture(art.get("title") or uid, art.get("emoji"), art.get("colour"),
                           os.path.join(d, "test.png"))
    return "unit picture " + uid


def job_recipe(uid, tag, attrs, words, colour):
    name = attrs["name"]
    if tag == "poster":
        media.poster(words, attrs.get("title", ""), attrs.get("subtitle", ""),
                     os.path.join(CTX["app"], "media", "images", name), CTX["art"], colour)
    elif tag == "video":
        d = os.path.join(CTX["staging"], uid) if uid in SERVER_UNITS else os.path.join(CTX["app"], "media", "videos")
        os.makedirs(d, exist_ok=True)
        media.video(words, attrs.get("title", ""), os.path.join(d, name), CTX["art"], colour, CTX["score"])
    elif tag == "objectives":
        media.objectives(words, attrs.get("title", ""), [l for l in (attrs.get("line1"), attrs.get("line2")) if l],
                         os.path.join(CTX["app"], "media", "images", name), CTX["art"], colour)
    elif tag == "drawing":
        media.line_drawing(words, os.path.join(CTX["app"], "media", "images", name))
    elif tag == "clip":
        media.word_clip(words, attrs.get("title", ""), os.path.join(CTX["app"], "media", "swfs", name),
                        CTX["art"], colour, attrs.get("kind", "words"), CTX["score"])
    else:
        raise ValueError("unknown recipe <%s>" % tag)
    return "%s %s" % (tag, name)


def job_intro():
    media.intro_clip(os.path.join(CTX["app"], "media", "swfs", "Dovrin7.json"))
    return "clip Dovrin7"


def _chunks(seq, n):
    return [seq[i:i + n] for i in range(0, len(seq), n)]


def _clean(path):
    if os.path.isdir(path):
        shutil.rmtree(path)
    os.makedirs(path)


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--source", required=True)
    ap.add_argument("--app", required=True)
    ap.add_argument("--atlases", required=True)
    ap.add_argument("--server", required=True)
    ap.add_argument("--jobs", type=int, default=min(12, os.cpu_count() or 4))
    ap.add_argument("--stamp", help="file touched when everything succeeded")
    args = ap.parse_args(argv)
    t0 = time.time()
    if args.stamp and os.path.exists(args.stamp):
        os.remove(args.stamp)  # a failed run must not leave the old stamp behind
    try:
        course = content.Course(args.source)
    except content.SourceError as e:
        print("course: error: %s" % e, file=sys.stderr)
        return 1

    staging = os.path.join(os.path.dirname(os.path.abspath(args.atlases)), "server-videos")
    server_root = os.path.join(args.server, *SERVER_PATH)
    for d in (args.app, args.atlases, staging, server_root):
        _clean(d)
    for sub in ("data/xmls", "data/images", "data/particles", "data/sounds", "media/images",
                "media/sounds", "media/videos", "media/swfs"):
        os.makedirs(os.path.join(args.app, sub), exist_ok=True)

    course.write_content(os.path.join(args.app, "data", "xmls", "quorvel1.xml"))
    for name in particles.EMITTERS:
        particles.write(name, os.path.join(args.app, "data", "particles", name + ".xml"))

    ctx = {"app": args.app, "atlases": args.atlases, "server": args.server, "staging": staging,
           "art": os.path.join(args.source, "art"), "score": os.path.join(args.source, "music", "soundBG.txt")}
    jobs = []
    # the slow ones first, so the pool's tail is short
    for path, uid, el in course.recipes:
        keys = el.get("words", "").split()
        missing = [k for k in keys if k not in course.words]
        if missing:
            print("course: error: %s: <%s name=%r>: words not in words.tsv: %s"
                  % (path, el.tag, el.get("name"), " ".join(missing)), file=sys.stderr)
            return 1
        words = [course.words[k] for k in keys]
        colour = course.unit_art(uid).get("colour") or "orange"
        pri = 0 if el.tag == "video" else 1
        jobs.append((pri, job_recipe, (uid, el.tag, dict(el.attrib), words, colour)))
    jobs += [(1, job_atlas, (n,)) for n in icons.ATLASES]
    jobs.append((1, job_intro, ()))
    jobs.append((1, job_music, ()))
    jobs.append((2, job_rocket_word, ()))
    jobs += [(2, job_effect, (n,)) for n in STORE_SOUNDS]
    jobs += [(2, job_texture, (n,)) for n in textures.TEXTURES]
    word_rows = [(k, w["picture"]) for k, w in course.words.items()]
    jobs += [(2, job_word_pictures, (c,)) for c in _chunks(word_rows, 12)]
    jobs += [(2, job_written_words, (c,)) for c in _chunks(written_word_rows(course), 12)]
    speech = [(k, content.spoken(w["en"])) for k, w in course.words.items()]
    speech += [(k, p["text"]) for k, p in course.phrases.items()]
    jobs += [(2, job_speech, (c,)) for c in _chunks(speech, 12)]
    for _, u in course.units:
        jobs.append((2, job_unit_picture, (u.get("id"), course.unit_art(u.get("id")))))
    jobs.sort(key=lambda j: j[0])

    failed = []
    with multiprocessing.Pool(args.jobs, initializer=_init, initargs=(ctx,)) as pool:
        results = [pool.apply_async(fn, a) for _, fn, a in jobs]
        for (_, fn, a), r in zip(jobs, results):
            try:
                r.get()
            except Exception as e:  # report every failure, then fail the build
                failed.append("%s%r: %s: %s" % (fn.__name__, a[:2] if len(a) > 1 else a, type(e).__name__, e))
    if failed:
        for f in failed:
            print("course: error: " + f, file=sys.stderr)
        return 1

    # the server's unit archives: the unit's videos at the archive root
    for uid in SERVER_UNITS:
        d = os.path.join(staging, uid)
        files = sorted(os.listdir(d)) if os.path.isdir(d) else []
        with zipfile.ZipFile(os.path.join(server_root, uid, "videos.zip"), "w", zipfile.ZIP_STORED) as z:
            for f in files:
                z.write(os.path.join(d, f), f)
    shutil.rmtree(staging)
    t_gen = time.time() - t0

    errors = validate.validate(args.app, args.atlases, args.server, os.path.join(args.source, "required.txt"))
    if errors:
        for e in errors:
            print("course: invalid: " + e, file=sys.stderr)
        return 1
    print("course: generated in %.1f s, validated in %.1f s (%d jobs on %d workers)"
          % (t_gen, time.time() - t0 - t_gen, len(jobs), args.jobs))
    if args.stamp:
        with open(args.stamp, "w") as f:
            f.write("ok\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
