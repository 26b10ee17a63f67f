#!/usr/bin/env python3
"""Synthesizes the game's sound clips into content/sounds/ (22.05 kHz, mono, 16-bit PCM WAV).

Every clip is made from oscillators, envelopes and seeded noise, so running the tool again gives
the same bytes. Clips named *_loop or used as loops (engine, music, indicator, reverse_beep) start
and end at silence or on a whole number of cycles, so they repeat without a click.

    python3 tools/make_sounds.py [--out DIR] [--list]
"""

import argparse
import math
import os
import struct
import sys
import wave

RATE = 22050


class Noise:
    """A small xorshift generator: the same sequence on every Python version."""

    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFF or 1

    def next(self):
        x = self.state
        x ^= (x << 13) & 0xFFFFFFFF
        x ^= x >> 17
        x ^= (x << 5) & 0xFFFFFFFF
        self.state = x
        return x / 0xFFFFFFFF * 2.0 - 1.0


def frames(seconds):
    return int(round(seconds * RATE))


def silence(seconds):
    return [0.0] * frames(seconds)


def envelope(n, attack, release, sustain=1.0):
    """Linear attack to 1, hold at `sustain`, linear release to 0, over n samples (seconds given)."""
    a, r = max(1, frames(attack)), max(1, frames(release))
    out = []
    for i in range(n):
        if i < a:
            g = i / a
        elif i >= n - r:
            g = sustain * max(0.0, (n - i) / r)
        else:
            g = sustain
        out.append(g)
    return out


# Square and saw waves are summed from their harmonics below this, so they do not alias.
BAND_LIMIT = 8000.0


def partials(shape, top_freq):
    """(multiple, weight) of the harmonics that make a band-limited square or saw."""
    count = max(1, int(BAND_LIMIT // top_freq))
    if shape == "square":
        return [(k, 4 / math.pi / k) for k in range(1, count + 1, 2)]
    return [(k, 2 / math.pi * (1 if k % 2 else -1) / k) for k in range(1, count + 1)]


def tone(freq, seconds, shape="sine", attack=0.005, release=0.05, glide_to=None):
    n = frames(seconds)
    env = envelope(n, attack, release)
    harmonics = partials(shape, max(freq, glide_to or freq)) if shape in ("square", "saw") else None
    out, phase = [], 0.0
    for i in range(n):
        f = freq if glide_to is None else freq + (glide_to - freq) * i / n
        phase += f / RATE
        p = phase % 1.0
        if harmonics:
            v = sum(w * math.sin(2 * math.pi * k * p) for k, w in harmonics)
        elif shape == "triangle":
            v = 4.0 * abs(p - 0.5) - 1.0
        else:
            v = math.sin(2 * math.pi * p)
        out.append(v * env[i])
    return out


def noise(seconds, seed, attack=0.002, release=0.1, smooth=0.0):
    """White noise; `smooth` 0..1 low-passes it (a one-pole filter) for hiss and rumble."""
    n = frames(seconds)
    env = envelope(n, attack, release)
    gen, out, y = Noise(seed), [], 0.0
    for i in range(n):
        y = y * smooth + gen.next() * (1.0 - smooth)
        out.append(y * env[i])
    return out


def mix(*parts):
    """Adds (offset seconds, gain, samples) parts into one buffer."""
    length = max(frames(off) + len(s) for off, _, s in parts)
    out = [0.0] * length
    for off, gain, s in parts:
        start = frames(off)
        for i, v in enumerate(s):
            out[start + i] += v * gain
    return out


def concat(*parts):
    out = []
    for p in parts:
        out.extend(p)
    return out


def decay(samples, rate):
    """Exponential fade, `rate` per second."""
    return [v * math.exp(-rate * i / RATE) for i, v in enumerate(samples)]


def normalize(samples, peak=0.85):
    top = max((abs(v) for v in samples), default=0.0)
    return samples if top == 0 else [v * peak / top for v in samples]


NOTE = {n: 440.0 * 2 ** ((i - 9) / 12) for i, n in enumerate("C C# D D# E F F# G G# A A# B".split())}


def note(name, octave):
    return NOTE[name] * 2 ** (octave - 4)


# --- the clips -------------------------------------------------------------------------------


def button():
    return mix((0, 0.7, tone(1800, 0.045, "triangle", 0.001, 0.035)), (0, 0.5, noise(0.02, 11, 0.001, 0.015)))


def coin():
    return concat(tone(note("B", 5), 0.07, "square", 0.002, 0.02), tone(note("E", 6), 0.2, "square", 0.002, 0.15))


def coins_count():
    return decay(tone(note("A", 6), 0.12, "triangle", 0.001, 0.05), 20)


def game_start():
    return tone(note("A", 5), 0.3, "square", 0.003, 0.08)


def fail():
    steps = [("G", 4), ("F#", 4), ("F", 4), ("E", 4)]
    parts = [(i * 0.2, 1.0, tone(note(n, o), 0.26, "saw", 0.01, 0.1)) for i, (n, o) in enumerate(steps)]
    parts.append((0.6, 0.8, tone(note("E", 4), 0.35, "saw", 0.01, 0.3, glide_to=note("C", 4))))
    return mix(*parts)


def win():
    steps = [("C", 5), ("E", 5), ("G", 5), ("C", 6)]
    parts = [(i * 0.13, 1.0, tone(note(n, o), 0.3, "square", 0.004, 0.2)) for i, (n, o) in enumerate(steps)]
    parts.append((0.52, 0.9, tone(note("C", 6), 0.65, "triangle", 0.01, 0.5)))
    parts.append((0.52, 0.6, tone(note("G", 5), 0.65, "triangle", 0.01, 0.5)))
    return mix(*parts)


def lets_go():
    return mix((0, 1.0, tone(300, 0.45, "saw", 0.01, 0.1, glide_to=900)), (0.3, 0.8, tone(note("C", 6), 0.2, "square")))


def star():
    parts = [(i * 0.05, 1.0 - i * 0.15, tone(note("E", 6) * (1 + i * 0.25), 0.25, "sine", 0.002, 0.2)) for i in range(5)]
    return mix(*parts)


def fireworks():
    boom = decay(noise(0.6, 21, 0.003, 0.4, smooth=0.85), 6)
    crackles = [(0.25 + 0.07 * k, 0.5, decay(noise(0.05, 100 + k, 0.001, 0.03), 40)) for k in range(12)]
    whistle = tone(1200, 0.25, "sine", 0.01, 0.05, glide_to=2400)
    return mix((0, 0.5, whistle), (0.2, 1.0, boom), *crackles)


def air_brake():
    return decay(noise(0.7, 31, 0.005, 0.35, smooth=0.35), 2.5)


def message():
    return concat(tone(note("E", 6), 0.1, "sine", 0.003, 0.04), tone(note("A", 6), 0.22, "sine", 0.003, 0.18))


def rewarded():
    steps = [("G", 5), ("B", 5), ("D", 6), ("G", 6)]
    return mix(*[(i * 0.09, 1.0, tone(note(n, o), 0.45, "triangle", 0.003, 0.35)) for i, (n, o) in enumerate(steps)])


def horn():
    # Two detuned reeds a fourth apart, like an air horn.
    low = tone(185, 0.8, "saw", 0.02, 0.1)
    high = tone(247, 0.8, "saw", 0.02, 0.1)
    return mix((0, 1.0, low), (0, 0.8, high))


def reverse_beep():
    # Loops: half a second, on then off.
    return concat(tone(1000, 0.25, "square", 0.003, 0.01), silence(0.25))


def indicator():
    # Loops: tick, tock, 0.8 s a cycle.
    tick = decay(tone(2600, 0.03, "triangle", 0.001, 0.02), 60)
    tock = decay(tone(2000, 0.03, "triangle", 0.001, 0.02), 60)
    return concat(tick, silence(0.37), tock, silence(0.37))


def engine():
    # Loops: one second holding whole cycles of every partial (45 Hz and its multiples) and of the
    # 15 Hz firing pulse, over a rumble whose tail is faded into its head.
    n, fade = frames(1.0), frames(0.1)
    raw = noise(1.1, 41, 0.0001, 0.0001, smooth=0.97)
    rumble = raw[:n]
    for i in range(fade):
        rumble[i] = raw[i] * (i / fade) + raw[n + i] * (1 - i / fade)
    out = []
    for i in range(n):
        t = i / RATE
        v = 0.0
        for k, w in [(1, 1.0), (2, 0.6), (3, 0.35), (4, 0.2), (6, 0.1)]:
            v += w * math.sin(2 * math.pi * 45 * k * t)
        pulse = 0.75 + 0.25 * math.sin(2 * math.pi * 15 * t)
        out.append(v * pulse + 2.5 * rumble[i])
    return out


def timer_alert():
    return concat(tone(note("C", 6), 0.12, "square", 0.002, 0.03), silence(0.05), tone(note("C", 6), 0.12, "square", 0.002, 0.03))


def music():
    # Loops: two bars at 120 bpm (4 s). Every note ends at silence, so the loop has no seam.
    beat = 0.5
    bass = [("C", 2), ("C", 2), ("G", 2), ("G", 2), ("A", 2), ("A", 2), ("F", 2), ("G", 2)]
    chords = [[("C", 4), ("E", 4), ("G", 4)], [("G", 3), ("B", 3), ("D", 4)], [("A", 3), ("C", 4), ("E", 4)],
              [("F", 3), ("A", 3), ("C", 4)]]
    lead = [("E", 5), ("G", 5), ("D", 5), ("B", 4), ("C", 5), ("E", 5), ("A", 4), ("B", 4)]
    parts = []
    for i, (n, o) in enumerate(bass):
        parts.append((i * beat, 0.9, tone(note(n, o), beat * 0.9, "triangle", 0.01, 0.1)))
    for i, chord in enumerate(chords):
        for n, o in chord:
            parts.append((i * 2 * beat, 0.18, tone(note(n, o), 2 * beat * 0.95, "sine", 0.05, 0.3)))
    for i, (n, o) in enumerate(lead):
        parts.append((i * beat + 0.25, 0.3, tone(note(n, o), beat * 0.45, "square", 0.005, 0.1)))
    out = mix(*parts)
    return (out + [0.0] * frames(8 * beat))[: frames(8 * beat)]


CLIPS = {
    "button": button,
    "coin": coin,
    "coins_count": coins_count,
    "game_start": game_start,
    "fail": fail,
    "win": win,
    "lets_go": lets_go,
    "star": star,
    "fireworks": fireworks,
    "air_brake": air_brake,
    "message": message,
    "rewarded": rewarded,
    "horn": horn,
    "reverse_beep": reverse_beep,
    "indicator": indicator,
    "engine": engine,
    "timer_alert": timer_alert,
    "music": music,
}


def write_wav(path, samples):
    samples = normalize(samples)
    data = b"".join(struct.pack("<h", max(-32767, min(32767, int(round(v * 32767))))) for v in samples)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(data)


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(root, "content", "sounds"), help="output directory")
    parser.add_argument("--list", action="store_true", help="list the clip names and exit")
    args = parser.parse_args()
    if args.list:
        print("\n".join(CLIPS))
        return 0
    os.makedirs(args.out, exist_ok=True)
    total = 0
    for name, make in CLIPS.items():
        samples = make()
        path = os.path.join(args.out, name + ".wav")
        write_wav(path, samples)
        total += os.path.getsize(path)
        print(f"{name + '.wav':18} {len(samples) / RATE:5.2f} s")
    print(f"{len(CLIPS)} clips, {total // 1024} KiB")
    return 0


if __name__ == "__main__":
    sys.exit(main())
