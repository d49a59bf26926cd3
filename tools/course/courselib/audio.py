"""Speech (espeak-ng), synthesised effects and music, encoded to MP3 with sox."""
import math
import os
import subprocess
import tempfile
import wave

import numpy as np

RATE = 22050
VOICE = ["-v", "en-us+f3", "-s", "135", "-p", "58"]


def write_wav(path, samples, rate=RATE):
    s = np.clip(samples, -1, 1)
    data = (s * 32000).astype("<i2").tobytes()
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(data)


def read_wav(path):
    with wave.open(path, "rb") as w:
        rate, n, ch = w.getframerate(), w.getnframes(), w.getnchannels()
        a = np.frombuffer(w.readframes(n), dtype="<i2").astype(np.float32) / 32768
    if ch > 1:
        a = a.reshape(-1, ch).mean(axis=1)
    if rate != RATE:
        idx = np.arange(0, len(a), rate / RATE)
        a = np.interp(idx, np.arange(len(a)), a).astype(np.float32)
    return a


def encode_mp3(wav, mp3, kbps=64):
    subprocess.run(["sox", "-q", wav, "-C", str(kbps), mp3], check=True)


def speech_samples(text):
    """The voice saying text, as samples at RATE, with the leading/trailing silence trimmed."""
    with tempfile.TemporaryDirectory() as tmp:
        raw = os.path.join(tmp, "s.wav")
        subprocess.run(["espeak-ng"] + VOICE + ["-w", raw, text], check=True)
        a = read_wav(raw)
    loud = np.nonzero(np.abs(a) > 0.01)[0]
    if len(loud):
        a = a[max(0, loud[0] - 200):loud[-1] + 800]
    peak = np.max(np.abs(a)) or 1
    return a * (0.85 / peak)


def speak(text, mp3):
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "w.wav")
        a = speech_samples(text)
        write_wav(wav, np.concatenate([np.zeros(RATE // 20), a, np.zeros(RATE // 10)]))
        encode_mp3(wav, mp3)


# --- synthesis -------------------------------------------------------------------------------

NOTE_INDEX = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}


def note_freq(name):
    """'A4' -> 440, 'C#5', 'Bb3'."""
    letter, rest = name[0], name[1:]
    shift = 0
    while rest and rest[0] in "#b":
        shift += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    octave = int(rest)
    return 440.0 * 2 ** ((NOTE_INDEX[letter] + shift + (octave - 4) * 12) / 12)


def tone(freq, dur, kind="sine", vol=0.5, attack=0.01, release=0.08, vibrato=0.0):
    t = np.arange(int(dur * RATE)) / RATE
    ph = 2 * math.pi * freq * t
    if vibrato:
        ph += vibrato * np.sin(2 * math.pi * 5.5 * t)
    if kind == "sine":
        w = np.sin(ph)
    elif kind == "bell":  # sine with soft overtones, a music-box feel
        w = np.sin(ph) + 0.35 * np.sin(2 * ph) * np.exp(-t * 6) + 0.15 * np.sin(3 * ph) * np.exp(-t * 9)
        w /= 1.5
    elif kind == "square":
        w = np.sign(np.sin(ph)) * 0.6
    elif kind == "triangle":
        w = 2 / math.pi * np.arcsin(np.sin(ph))
    elif kind == "pluck":
        w = (np.sin(ph) + 0.5 * np.sin(2 * ph) + 0.25 * np.sin(3 * ph)) / 1.75 * np.exp(-t * 3.5)
    else:
        raise ValueError(kind)
    env = np.ones_like(t)
    a = max(1, int(attack * RATE))
    r = max(1, min(len(t) // 2, int(release * RATE)))
    env[:a] = np.linspace(0, 1, a)
    env[-r:] *= np.linspace(1, 0, r)
    return (w * env * vol).astype(np.float32)


def sweep(f0, f1, dur, kind="sine", vol=0.5):
    t = np.arange(int(dur * RATE)) / RATE
    f = np.geomspace(f0, f1, len(t))
    ph = 2 * math.pi * np.cumsum(f) / RATE
    w = np.sin(ph) if kind == "sine" else np.sign(np.sin(ph)) * 0.6
    env = np.linspace(1, 0, len(t)) ** 0.7
    return (w * env * vol).astype(np.float32)


def noise(dur, colour="brown", seed=1):
    rng = np.random.default_rng(seed)
    n = rng.standard_normal(int(dur * RATE)).astype(np.float32)
    if colour == "brown":
        n = np.cumsum(n)
        n -= np.convolve(n, np.ones(400) / 400, mode="same")
        n /= np.max(np.abs(n)) or 1
    return n


def lowpass(a, alpha):
    """One-pole low-pass; alpha per sample may be an array (a moving cut-off)."""
    out = np.empty_like(a)
    y = 0.0
    al = np.broadcast_to(alpha, a.shape)
    for i in range(len(a)):
        y += al[i] * (a[i] - y)
        out[i] = y
    return out


def mix(parts, dur):
    """parts: [(start seconds, samples)] mixed into dur seconds."""
    out = np.zeros(int(dur * RATE), dtype=np.float32)
    for start, s in parts:
        i = int(start * RATE)
        if i >= len(out):
            continue
        j = min(len(out), i + len(s))
        out[i:j] += s[:j - i]
    return out


def normalise(a, peak=0.9):
    m = np.max(np.abs(a)) or 1
    return a * (peak / m)


def effect_samples(name):
    if name == "happySound":
        notes = ["C5", "E5", "G5", "C6"]
        parts = [(i * 0.09, tone(note_freq(n), 0.35, "bell", 0.5)) for i, n in enumerate(notes)]
        parts.append((0.36, tone(note_freq("E6"), 0.45, "bell", 0.35)))
        return normalise(mix(parts, 0.9))
    if name == "sadSound":
        parts = [(0.0, tone(note_freq("G4"), 0.3, "triangle", 0.5, vibrato=0.3)),
                 (0.28, tone(note_freq("F#4"), 0.3, "triangle", 0.5, vibrato=0.3)),
                 (0.56, tone(note_freq("F4"), 0.6, "triangle", 0.5, release=0.4, vibrato=0.6))]
        return normalise(mix(parts, 1.2), 0.8)
    if name == "bullet":
        return normalise(sweep(1400, 250, 0.18, "square", 0.5), 0.7)
    if name == "explosion":
        n = noise(1.2, seed=7)
        env = np.exp(-np.arange(len(n)) / RATE * 3.5)
        return normalise(lowpass(n * env, 0.08), 0.95)
    if name == "rocketLaunch":
        d = 1.8
        n = noise(d, seed=3)
        t = np.arange(len(n)) / RATE
        env = np.minimum(1, t / 0.3) * np.minimum(1, (d - t) / 0.6)
        cut = 0.02 + 0.25 * (t / d)
        whoosh = lowpass(n, cut) * env
        return normalise(whoosh + 0.25 * sweep(120, 600, d, "sine", 0.6)[:len(whoosh)])
    if name == "helicopterSound":
        d = 1.5  # loops seamlessly: 18 blade beats
        n = noise(d, seed=5)
        t = np.arange(len(n)) / RATE
        chop = (0.5 + 0.5 * np.cos(2 * math.pi * 12 * t)) ** 6
        body = lowpass(n, 0.05) * (0.25 + chop)
        hum = 0.15 * np.sin(2 * math.pi * 72 * t)
        return normalise(body + hum, 0.8)
    if name == "clickSound":
        return normalise(tone(note_freq("A5"), 0.06, "sine", 0.5, release=0.04), 0.6)
    raise ValueError("no recipe for the sound %r" % name)


def effect(name, mp3):
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "e.wav")
        write_wav(wav, effect_samples(name))
        encode_mp3(wav, mp3, 96)


# --- the background tune ---------------------------------------------------------------------

def read_score(path):
    """A score: 'tempo N', then one 'voice KIND VOLUME' line per voice followed by its notes
    as NAME:BEATS ('R' rests), any number of lines. Returns (tempo, voices)."""
    tempo, voices = 120, []
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.split("#", 1)[0].strip()
            if not line:
                continue
            words = line.split()
            if words[0] == "tempo":
                tempo = float(words[1])
            elif words[0] == "voice":
                voices.append((words[1], float(words[2]), []))
            else:
                for tok in words:
                    name, beats = tok.split(":")
                    voices[-1][2].append((name, float(beats)))
    return tempo, voices


def render_score(path, repeat=1):
    tempo, voices = read_score(path)
    beat = 60.0 / tempo
    lengths = [sum(b for _, b in notes) for _, _, notes in voices]
    total = max(lengths) * beat * repeat
    parts = []
    for kind, vol, notes in voices:
        for r in range(repeat):
            t = r * sum(b for _, b in notes) * beat
            for name, beats in notes:
                if name != "R":
                    for n in name.split("+"):  # chords: C4+E4+G4
                        parts.append((t, tone(note_freq(n), beats * beat * 0.95, kind, vol,
                                              release=min(0.15, beats * beat * 0.4))))
                t += beats * beat
    return normalise(mix(parts, total), 0.8), total


def music(score, mp3, repeat=1):
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "m.wav")
        a, _ = render_score(score, repeat)
        write_wav(wav, a)
        encode_mp3(wav, mp3, 96)
