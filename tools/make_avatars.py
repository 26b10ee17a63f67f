#!/usr/bin/env python3
"""Draws the player avatars into content/Avatars-assets/<id>.png and the gem icon into
content/pictures/gem.png: flat, two-tone, rounded pictures in the game's palette (the panel slate,
the amber accent, the go green, the stop red), 128 x 128 RGBA, anti-aliased by 4 x 4 supersampling.

Every picture is a rounded tile in one colour with one motif in a second, so the set reads as one
family next to the interface icons. Running the tool again gives the same bytes.

    python3 tools/make_avatars.py [--out DIR] [--list]
"""

import argparse
import math
import os
import struct
import sys
import zlib

SIZE = 128
SS = 4  # samples per pixel along each axis

# The game's palette (UiFactory) and a few neighbours of it.
SLATE = (0x14, 0x20, 0x2C)
STEEL = (0x2B, 0x3A, 0x4A)
AMBER = (0xFF, 0xB3, 0x00)
GREEN = (0x34, 0xC7, 0x59)
RED = (0xFF, 0x3B, 0x30)
BLUE = (0x3A, 0x8D, 0xDE)
CREAM = (0xF4, 0xEE, 0xE0)
TEAL = (0x1F, 0x9E, 0x8F)
PLUM = (0x7A, 0x4E, 0xB8)


# --- signed distances in a -1..1 square (y down); negative inside ---

def circle(x, y, cx, cy, r):
    return math.hypot(x - cx, y - cy) - r


def box(x, y, cx, cy, hw, hh, r=0.0):
    qx = abs(x - cx) - hw + r
    qy = abs(y - cy) - hh + r
    return math.hypot(max(qx, 0.0), max(qy, 0.0)) + min(max(qx, qy), 0.0) - r


def ring(x, y, cx, cy, r, w):
    return abs(circle(x, y, cx, cy, r)) - w


def polygon(x, y, pts):
    d = float("inf")
    inside = False
    n = len(pts)
    for i in range(n):
        ax, ay = pts[i]
        bx, by = pts[(i + 1) % n]
        ex, ey = bx - ax, by - ay
        wx, wy = x - ax, y - ay
        t = max(0.0, min(1.0, (wx * ex + wy * ey) / (ex * ex + ey * ey)))
        d = min(d, math.hypot(wx - ex * t, wy - ey * t))
        if (ay > y) != (by > y) and x < ax + (y - ay) * ex / ey:
            inside = not inside
    return -d if inside else d


def union(*ds):
    return min(ds)


def cut(a, b):
    return max(a, -b)


# --- motifs: each takes (x, y) and returns a distance ---

def steering_wheel(x, y):
    spokes = union(box(x, y, 0, 0.02, 0.5, 0.08), box(x, y, 0, 0.28, 0.08, 0.25))
    return union(ring(x, y, 0, 0, 0.52, 0.09), circle(x, y, 0, 0.02, 0.16), max(spokes, circle(x, y, 0, 0, 0.47)))


def truck(x, y):
    cab = box(x, y, 0.28, 0.02, 0.24, 0.26, 0.08)
    body = box(x, y, -0.2, -0.02, 0.32, 0.3, 0.05)
    window = box(x, y, 0.33, -0.08, 0.12, 0.1, 0.03)
    wheels = union(circle(x, y, -0.3, 0.36, 0.14), circle(x, y, 0.3, 0.36, 0.14))
    return union(cut(union(cab, body), window), wheels)


def cone(x, y):
    body = polygon(x, y, [(0, -0.6), (0.32, 0.42), (-0.32, 0.42)])
    stripes = union(box(x, y, 0, -0.05, 0.5, 0.07), box(x, y, 0, 0.2, 0.5, 0.07))
    base = box(x, y, 0, 0.48, 0.48, 0.08, 0.04)
    return union(cut(body, stripes), base)


def tyre(x, y):
    hub = circle(x, y, 0, 0, 0.14)
    bolts = min(circle(x, y, 0.3 * math.cos(a), 0.3 * math.sin(a), 0.06) for a in [i * math.pi / 3 for i in range(6)])
    return union(ring(x, y, 0, 0, 0.48, 0.12), hub, bolts)


def cap(x, y):
    crown = cut(circle(x, y, 0, 0.12, 0.48), box(x, y, 0, 0.5, 1, 0.38))
    peak = box(x, y, 0.22, 0.16, 0.48, 0.07, 0.07)
    badge = circle(x, y, 0, -0.12, 0.1)
    return cut(union(crown, peak), badge)


def fuel_drop(x, y):
    drop = union(circle(x, y, 0, 0.16, 0.36), polygon(x, y, [(0, -0.62), (0.31, -0.02), (-0.31, -0.02)]))
    shine = circle(x, y, -0.13, 0.2, 0.08)
    return cut(drop, shine)


def road_sign(x, y):
    diamond = polygon(x, y, [(0, -0.6), (0.6, 0), (0, 0.6), (-0.6, 0)])
    arrow = union(box(x, y, -0.05, 0.08, 0.07, 0.24), polygon(x, y, [(-0.05, -0.36), (0.17, -0.12), (-0.27, -0.12)]))
    return cut(diamond + 0.04, arrow) - 0.04


def star(x, y):
    pts = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        r = 0.6 if i % 2 == 0 else 0.26
        pts.append((r * math.cos(a), r * math.sin(a) + 0.04))
    return polygon(x, y, pts) - 0.04


def mountains(x, y):
    big = polygon(x, y, [(-0.05, -0.45), (0.5, 0.4), (-0.6, 0.4)])
    small = polygon(x, y, [(0.32, -0.15), (0.66, 0.4), (0.0, 0.4)])
    sun = circle(x, y, -0.38, -0.34, 0.13)
    return union(big, small, sun)


def crate(x, y):
    outer = box(x, y, 0, 0, 0.46, 0.46, 0.06)
    inner = box(x, y, 0, 0, 0.34, 0.34, 0.02)
    brace = polygon(x, y, [(-0.34, 0.24), (0.24, -0.34), (0.34, -0.24), (-0.24, 0.34)])
    return union(cut(outer, inner), brace)


def bolt(x, y):
    return polygon(x, y, [(0.12, -0.62), (-0.32, 0.08), (-0.02, 0.08), (-0.14, 0.62), (0.32, -0.1), (0.02, -0.1)]) - 0.02


def heart(x, y):
    lobes = union(circle(x, y, -0.22, -0.12, 0.27), circle(x, y, 0.22, -0.12, 0.27))
    point = polygon(x, y, [(-0.47, -0.02), (0.47, -0.02), (0, 0.52)])
    return union(lobes, point)


def horn(x, y):
    bell = polygon(x, y, [(-0.5, -0.12), (0.2, -0.42), (0.2, 0.42), (-0.5, 0.12)])
    mouth = box(x, y, 0.28, 0, 0.1, 0.46, 0.05)
    waves = union(ring(x, y, 0.3, 0, 0.36, 0.04), ring(x, y, 0.3, 0, 0.52, 0.04))
    waves = cut(waves, box(x, y, 0.1, 0, 0.4, 1))
    return union(bell, mouth, waves)


def flag(x, y):
    pole = box(x, y, -0.4, 0.05, 0.05, 0.58, 0.03)
    cloth = box(x, y, 0.06, -0.25, 0.42, 0.27, 0.03)
    checks = min(
        box(x, y, -0.36 + 0.28 * (i + 0.5), -0.52 + 0.27 * (j + 0.5), 0.14, 0.135)
        for i in range(3)
        for j in range(2)
        if (i + j) % 2 == 0
    )
    return union(pole, cut(cloth, checks))


def gem(x, y):
    return polygon(x, y, [(-0.3, -0.42), (0.3, -0.42), (0.58, -0.1), (0, 0.56), (-0.58, -0.1)]) - 0.03


def gem_facets(x, y):
    return union(polygon(x, y, [(-0.3, -0.42), (0.3, -0.42), (0.16, -0.1), (-0.16, -0.1)]),
                 polygon(x, y, [(-0.16, -0.1), (0.16, -0.1), (0, 0.5)]))


# id -> (tile colour, motif colour, motif). The catalogue (content/catalogue/avatars.json) names
# these ids.
AVATARS = {
    0: (AMBER, SLATE, steering_wheel),
    1: (STEEL, AMBER, truck),
    2: (BLUE, CREAM, tyre),
    3: (GREEN, SLATE, cone),
    4: (RED, CREAM, cap),
    5: (SLATE, AMBER, fuel_drop),
    6: (AMBER, SLATE, road_sign),
    7: (TEAL, CREAM, mountains),
    8: (PLUM, AMBER, star),
    9: (STEEL, GREEN, crate),
    10: (BLUE, AMBER, bolt),
    11: (RED, CREAM, heart),
    12: (GREEN, CREAM, horn),
    13: (SLATE, CREAM, flag),
}


def rounded_tile(x, y):
    return box(x, y, 0, 0, 0.94, 0.94, 0.3)


def render(background, foreground, motif, shape=rounded_tile):
    """RGBA rows: `shape` in `background` with the part of it inside the motif in `foreground`."""
    rows = []
    n = SIZE * SS
    for py in range(SIZE):
        row = bytearray()
        for px in range(SIZE):
            bg_hits = fg_hits = 0
            for sy in range(SS):
                y = ((py * SS + sy + 0.5) / n) * 2 - 1
                for sx in range(SS):
                    x = ((px * SS + sx + 0.5) / n) * 2 - 1
                    if shape(x, y) >= 0:
                        continue
                    if motif(x, y) < 0:
                        fg_hits += 1
                    else:
                        bg_hits += 1
            total = SS * SS
            a = (bg_hits + fg_hits) / total
            if a == 0:
                row += bytes((0, 0, 0, 0))
                continue
            mix = fg_hits / (bg_hits + fg_hits)
            c = [round(background[i] * (1 - mix) + foreground[i] * mix) for i in range(3)]
            row += bytes((c[0], c[1], c[2], round(a * 255)))
        rows.append(bytes(row))
    return rows


def write_png(path, rows):
    raw = b"".join(b"\x00" + r for r in rows)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(data)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--out", default=os.path.join(here, "..", "content"), help="the content folder")
    parser.add_argument("--list", action="store_true", help="print what would be written and stop")
    args = parser.parse_args()
    jobs = [(os.path.join("Avatars-assets", f"{i}.png"), AVATARS[i] + (rounded_tile,)) for i in sorted(AVATARS)]
    # The gem stands on its own: a blue body with light facets.
    jobs.append((os.path.join("pictures", "gem.png"), (BLUE, (0x9F, 0xD4, 0xFF), gem_facets, gem)))
    for name, _ in jobs:
        print(name)
    if args.list:
        return 0
    for name, (bg, fg, motif, shape) in jobs:
        path = os.path.join(args.out, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        write_png(path, render(bg, fg, motif, shape))
    return 0


if __name__ == "__main__":
    sys.exit(main())
