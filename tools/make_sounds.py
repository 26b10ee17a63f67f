#!/usr/bin/env python3
"""Synthesizes the game's sound clips into content/sounds/ (22.05 kHz, mono, 16-bit PCM WAV).

Every clip is made from oscillators, envelopes and seeded noise, so running the tool again gives
the same bytes. Clips used as loops (the engine layers, music, indicator, reverse_beep) start and
end at silence or on a whole number of cycles, so they repeat without a click.

Levels: each clip is written with its peak at LEVEL (dBFS) of its kind: effects near full scale,
the engine layers lower (they play all the time, several at once), the music about 10 dB under
the effects in loudness. The game mixes every voice with headroom and limits the master mix, so
these levels are what sets the balance.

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


def looped_noise(seed, smooth, seconds=1.0):
    """Filtered noise `seconds` long whose tail is faded into its head, so it loops."""
    n, fade = frames(seconds), frames(0.1)
    raw = noise(seconds + 0.1, seed, 0.0001, 0.0001, smooth=smooth)
    out = raw[:n]
    for i in range(fade):
        out[i] = raw[i] * (i / fade) + raw[n + i] * (1 - i / fade)
    return out


def band(samples, low_smooth, high_smooth):
    """A crude band-pass: the difference of two one-pole low-passes."""
    out, a, b = [], 0.0, 0.0
    for v in samples:
        a = a * low_smooth + v * (1 - low_smooth)
        b = b * high_smooth + v * (1 - high_smooth)
        out.append(a - b)
    return out


def engine_layer(firing, harmonics, rumble_gain, seed, bark=0.0):
    """One second of a six-cylinder diesel at a steady speed: the firing frequency `firing` (Hz, a
    whole number, so one second loops) and its harmonics, each combustion a short knock (`bark`
    sharpens it), over a low rumble. Uneven cylinders add a half-order wobble."""
    n = frames(1.0)
    rumble = looped_noise(seed, 0.96)
    grit = band(looped_noise(seed + 1, 0.2), 0.55, 0.93)
    out = []
    for i in range(n):
        t = i / RATE
        v = sum(w * math.sin(2 * math.pi * firing * k * t + 0.7 * k) for k, w in harmonics)
        # Each firing: a knock that decays before the next one (phase 0..1 within the firing cycle).
        phase = (firing * t) % 1.0
        knock = math.exp(-phase * (6 + 14 * bark))
        wobble = 0.85 + 0.15 * math.sin(2 * math.pi * firing / 2 * t)
        out.append(v * (0.55 + 0.45 * knock) * wobble + rumble_gain * rumble[i] + bark * 0.6 * grit[i] * knock)
    return out


def engine():
    # The idle layer, at 700 rpm: 35 firings a second, a soft chug.
    return engine_layer(35, [(1, 1.0), (2, 0.7), (3, 0.45), (4, 0.3), (6, 0.18), (8, 0.1), (12, 0.05)], 1.6, 41)


def engine_low():
    # Low revs under way, 1200 rpm: 60 Hz, fuller.
    return engine_layer(60, [(1, 1.0), (2, 0.8), (3, 0.55), (4, 0.4), (5, 0.25), (6, 0.2), (8, 0.12), (10, 0.06)],
                        1.2, 43, bark=0.3)


def engine_high():
    # High revs, 2000 rpm: 100 Hz, bright and hard.
    return engine_layer(100, [(1, 0.8), (2, 1.0), (3, 0.7), (4, 0.5), (5, 0.4), (6, 0.3), (8, 0.2), (10, 0.12),
                              (12, 0.08)], 0.9, 47, bark=0.6)


def engine_load():
    # Under throttle at 1500 rpm: intake roar and a turbo whistle over the growl of 75 Hz firing.
    n = frames(1.0)
    roar = band(looped_noise(53, 0.3), 0.6, 0.97)
    growl = engine_layer(75, [(1, 0.6), (2, 0.5), (3, 0.5), (4, 0.35), (6, 0.25)], 0.0, 55, bark=0.8)
    out = []
    for i in range(n):
        t = i / RATE
        whistle = 0.12 * math.sin(2 * math.pi * 2400 * t) + 0.05 * math.sin(2 * math.pi * 3600 * t)
        out.append(1.4 * roar[i] + 0.6 * growl[i] + whistle)
    return out


def timer_alert():
    return concat(tone(note("C", 6), 0.12, "square", 0.002, 0.03), silence(0.05), tone(note("C", 6), 0.12, "square", 0.002, 0.03))


def kick(seed):
    body = tone(110, 0.22, "sine", 0.001, 0.18, glide_to=42)
    click = decay(noise(0.01, seed, 0.0005, 0.008), 200)
    return mix((0, 1.0, decay(body, 9)), (0, 0.3, click))


def snare(seed):
    return mix((0, 0.6, decay(band(noise(0.18, seed, 0.001, 0.12), 0.3, 0.9), 18)),
               (0, 0.3, decay(tone(190, 0.1, "triangle", 0.001, 0.08), 25)))


def hat(seed, open_=False):
    length = 0.16 if open_ else 0.05
    return decay(band(noise(length, seed, 0.0005, length * 0.8), 0.0, 0.6), 12 if open_ else 60)


# Sixteen bars at 120 bpm (32 s) in four sections: the theme, a turn to the relative minor, the
# theme again with the drums full, and a bridge that leads back to the start. Each bar: its chord,
# its bass (one note a beat, "-" holds the root an octave up on the off-beats) and its lead (eight
# eighth notes, None for a rest).
SONG = [
    # A: the theme
    ("C", [("C", 2), ("C", 2), ("G", 2), ("C", 3)], [("E", 5), None, ("G", 5), None, ("E", 5), ("D", 5), ("C", 5), None]),
    ("G", [("G", 2), ("G", 2), ("D", 3), ("G", 2)], [("D", 5), None, ("B", 4), None, ("D", 5), None, ("G", 5), None]),
    ("Am", [("A", 2), ("A", 2), ("E", 3), ("A", 2)], [("C", 5), None, ("E", 5), ("A", 5), None, ("G", 5), ("E", 5), None]),
    ("F", [("F", 2), ("F", 2), ("C", 3), ("G", 2)], [("F", 5), None, ("E", 5), None, ("D", 5), None, None, None]),
    # B: the minor turn
    ("Am", [("A", 2), "-", ("A", 2), "-"], [("A", 4), ("C", 5), ("E", 5), None, ("D", 5), ("C", 5), ("B", 4), None]),
    ("F", [("F", 2), "-", ("F", 2), "-"], [("A", 4), None, ("C", 5), None, ("F", 5), None, ("E", 5), None]),
    ("C", [("C", 3), "-", ("C", 3), "-"], [("G", 4), ("C", 5), ("E", 5), None, ("G", 5), None, ("E", 5), ("D", 5)]),
    ("G", [("G", 2), "-", ("G", 2), ("B", 2)], [("D", 5), None, ("B", 4), None, ("G", 4), None, None, None]),
    # A': the theme, drums full
    ("C", [("C", 2), ("C", 2), ("G", 2), ("C", 3)], [("E", 5), None, ("G", 5), None, ("C", 6), ("B", 5), ("G", 5), None]),
    ("G", [("G", 2), ("G", 2), ("D", 3), ("G", 2)], [("D", 5), None, ("B", 4), None, ("D", 5), ("E", 5), ("D", 5), None]),
    ("Am", [("A", 2), ("A", 2), ("E", 3), ("A", 2)], [("C", 5), None, ("E", 5), ("A", 5), None, ("G", 5), ("E", 5), ("G", 5)]),
    ("F", [("F", 2), ("F", 2), ("G", 2), ("G", 2)], [("A", 5), None, ("G", 5), None, ("F", 5), None, ("D", 5), None]),
    # C: the bridge, back to the theme
    ("F", [("F", 2), ("F", 2), ("F", 2), ("F", 2)], [None, None, ("A", 4), None, ("C", 5), None, ("F", 5), None]),
    ("G", [("G", 2), ("G", 2), ("G", 2), ("G", 2)], [None, None, ("B", 4), None, ("D", 5), None, ("G", 5), None]),
    ("Em", [("E", 2), ("E", 2), ("E", 2), ("E", 2)], [None, None, ("G", 4), None, ("B", 4), None, ("E", 5), None]),
    ("G", [("G", 2), ("G", 2), ("F", 2), ("D", 2)], [("D", 5), None, ("F", 5), None, ("D", 5), None, ("B", 4), None]),
]

CHORDS = {
    "C": [("C", 4), ("E", 4), ("G", 4)], "G": [("G", 3), ("B", 3), ("D", 4)], "Am": [("A", 3), ("C", 4), ("E", 4)],
    "F": [("F", 3), ("A", 3), ("C", 4)], "Em": [("E", 3), ("G", 3), ("B", 3)],
}


def music():
    # Loops: every note ends before the bar line it ends at, so the end joins the start silently.
    beat = 0.5
    bar = 4 * beat
    parts = []
    for b, (chord, bass, lead) in enumerate(SONG):
        t0 = b * bar
        section = b // 4
        for n, o in CHORDS[chord]:
            parts.append((t0, 0.16, tone(note(n, o), bar * 0.96, "sine", 0.08, 0.4)))
            if section == 1:  # the minor turn: a soft pad an octave up
                parts.append((t0, 0.05, tone(note(n, o + 1), bar * 0.96, "triangle", 0.3, 0.5)))
        root = bass[0]
        for i, step in enumerate(bass):
            if step == "-":
                parts.append((t0 + i * beat, 0.5, tone(note(root[0], root[1] + 1), beat * 0.45, "triangle", 0.005, 0.08)))
                parts.append((t0 + i * beat + beat / 2, 0.5, tone(note(root[0], root[1] + 1), beat * 0.4, "triangle", 0.005, 0.08)))
            else:
                parts.append((t0 + i * beat, 0.9, tone(note(*step), beat * 0.9, "triangle", 0.01, 0.1)))
        for i, step in enumerate(lead):
            if step:
                parts.append((t0 + i * beat / 2, 0.22, tone(note(*step), beat * 0.45, "square", 0.005, 0.12)))
        # Drums: kick on one and three, snare on two and four from the second section, hats on
        # the eighths where the drums are full, an open hat into each section.
        for i in range(4):
            seed = 1000 + b * 8 + i
            if i % 2 == 0:
                parts.append((t0 + i * beat, 0.55, kick(seed)))
            elif section >= 1:
                parts.append((t0 + i * beat, 0.35, snare(seed)))
        if section >= 2:
            for i in range(8):
                parts.append((t0 + i * beat / 2, 0.12 if i % 2 else 0.18, hat(2000 + b * 8 + i)))
        if b % 4 == 3:
            parts.append((t0 + 3.5 * beat, 0.15, hat(3000 + b, open_=True)))
    length = frames(len(SONG) * bar)
    out = mix(*parts)
    return (out + [0.0] * length)[:length]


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
    "engine_low": engine_low,
    "engine_high": engine_high,
    "engine_load": engine_load,
    "timer_alert": timer_alert,
    "music": music,
}


# Peak level of each clip in dBFS; clips not named here are effects, at EFFECT_LEVEL.
EFFECT_LEVEL = -1.0
LEVEL = {
    "engine": -6.0,
    "engine_low": -6.0,
    "engine_high": -6.0,
    "engine_load": -6.0,
    "music": -13.0,
}


def write_wav(path, samples, level_db):
    samples = normalize(samples, 10 ** (level_db / 20))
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
        write_wav(path, samples, LEVEL.get(name, EFFECT_LEVEL))
        total += os.path.getsize(path)
        print(f"{name + '.wav':18} {len(samples) / RATE:5.2f} s")
    print(f"{len(CLIPS)} clips, {total // 1024} KiB")
    return 0


if __name__ == "__main__":
    sys.exit(main())
