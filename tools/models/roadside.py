# Roadside life and the level files' small prop kinds: three kinds of tree, bushes, rocks, grass
# tufts, signs, lamp posts, fences, barriers, cones, kerbs, reflector posts, a canal edge and a
# ravine edge, storage tanks, containers and a fuel pump. Each is cheap (they are placed by the
# hundred and merged into a few draws), origin on the ground at its foot, long pieces running
# along X so that a road's direction turns them; a Collider_<name> box where a truck should stop.
# blender -b --python roadside.py -- ROOT OUT_DIR [names]
import math
import os
import sys

import bmesh

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import common as c  # noqa: E402
import placekit as k  # noqa: E402
from common import PALETTE as P  # noqa: E402
from placekit import COL  # noqa: E402

TREE = {"high": 300, "low": 80}
SMALL = {"high": 150, "low": 60}
TUFT = {"high": 24, "low": 12}
PIECE = {"high": 400, "low": 150}


def crown(name, at, radius, height, color, rings=None, seed=0):
    """A round low-poly crown: a revolved profile, its rings nudged a little from a fixed seed."""
    r = k.rng(seed)
    n = rings or (4 if c.hi() else 2)
    prof = [(0.0, 0.0)]
    for i in range(1, n + 1):
        t = i / (n + 1)
        prof.append((radius * math.sin(math.pi * t) * (0.92 + 0.16 * r.random()), -height * t))
    prof.append((0.0, -height))
    x, y, z = at
    return c.revolve(name, prof, color, axis="y", at=(x, y, z), segs=7 if c.hi() else 5, smooth=True)


def trunk(name, height, radius, color=COL["bark"]):
    c.cylinder(name, radius, height, (0, height / 2, 0), color, segs=6 if c.hi() else 4, bev=0.0,
               radius2=radius * 0.7)
    k.solid("Trunk", (0, height / 2, 0), (radius * 2, height, radius * 2))


def tree_oak():
    trunk("Trunk", 3.2, 0.28)
    crown("Crown", (0, 2.2, 0), 2.6, 4.6, COL["leaf"], seed=1)
    if c.hi():
        crown("Crown Side", (0.9, 3.6, 0.6), 1.6, 2.8, "#4a8642", rings=3, seed=2)


def tree_pine():
    trunk("Trunk", 2.0, 0.22)
    tiers = 3 if c.hi() else 2
    for i in range(tiers):
        r = 2.2 - i * 0.55
        y = 1.4 + i * 2.0
        c.cylinder(f"Tier {i}", r, 3.0, (0, y + 1.5, 0), COL["pine"], segs=7 if c.hi() else 5, bev=0.0,
                   radius2=0.0)


def tree_birch():
    c.cylinder("Trunk", 0.16, 5.0, (0, 2.5, 0), COL["birch_bark"], segs=5 if c.hi() else 4, bev=0.0, radius2=0.11)
    if c.hi():
        band = c.box("Bark Band", (0.3, 0.08, 0.3), (0, 0.9, 0), P["dark"], bev=0.0)
        c.array(band, 3, (0, 1.1, 0))
    k.solid("Trunk", (0, 2.5, 0), (0.32, 5.0, 0.32))
    crown("Crown", (0, 3.2, 0), 1.5, 5.0, COL["birch_leaf"], seed=3)


def bush():
    crown("Bush", (0, -0.05, 0), 1.1, 1.3, "#4c7f3c", seed=4)
    if c.hi():
        crown("Bush Side", (0.8, -0.05, 0.3), 0.8, 0.9, "#5b8e45", rings=3, seed=5)


def rock():
    bm = bmesh.new()
    bmesh.ops.create_icosphere(bm, subdivisions=2 if c.hi() else 1, radius=1.0)
    r = k.rng(6)
    for v in bm.verts:
        s = 0.8 + 0.35 * r.random()
        v.co.x *= 1.3 * s
        v.co.y *= 1.0 * s
        v.co.z = max(v.co.z * 0.75 * s, -0.15) + 0.1  # flattened below, sitting in the ground
    c._link("Rock", bm, COL["rock"], "Paint", None, smooth=False)
    k.solid("Rock", (0, 0.4, 0), (2.0, 0.8, 1.6))


def grass_tuft():
    bm = bmesh.new()
    r = k.rng(7)
    blades = 4 if c.hi() else 2
    for i in range(blades):
        a = math.pi * i / blades + 0.3 * r.random()
        dx, dz = math.cos(a) * 0.22, math.sin(a) * 0.22
        h = 0.45 + 0.2 * r.random()
        lean = 0.08 * (r.random() - 0.5)
        p0, p1, p2 = c.g2b((-dx, 0, -dz)), c.g2b((dx, 0, dz)), c.g2b((lean, h, lean))
        a0, a1, a2 = bm.verts.new(p0), bm.verts.new(p1), bm.verts.new(p2)
        bm.faces.new((a0, a1, a2))
        b0, b1, b2 = bm.verts.new(p0), bm.verts.new(p1), bm.verts.new(p2)
        bm.faces.new((b2, b1, b0))  # the back face, so the blade shows from both sides
    c._link("Tuft", bm, COL["grass"], "Paint", None, smooth=False)


def post(name, height, width=0.08):
    c.box(name, (width, height, width), (0, height / 2, 0), COL["galv"], "Metal", bev=0.0)
    k.solid("Post", (0, height / 2, 0), (max(width, 0.15), height, max(width, 0.15)))


def sign_speed():
    post("Post", 2.2)
    c.cylinder("Plate", 0.4, 0.04, (0, 2.2, 0.06), COL["sign_red"], axis="z", segs=c.d("round") - 2, bev=0.0)
    c.cylinder("Plate Face", 0.32, 0.05, (0, 2.2, 0.065), P["white"], axis="z", segs=c.d("round") - 2, bev=0.0)
    if c.hi():
        c.box("Plate Number", (0.26, 0.16, 0.06), (0, 2.2, 0.07), P["chassis"], bev=0.0)


def sign_warning():
    post("Post", 2.2)
    tri = [(-0.45, 1.95), (0.45, 1.95), (0.0, 2.73)]
    c.extrude_front("Plate", tri, 0.04, COL["sign_red"], z=0.06, bev=0.0)
    inner = [(-0.32, 2.03), (0.32, 2.03), (0.0, 2.58)]
    c.extrude_front("Plate Face", inner, 0.05, P["white"], z=0.065, bev=0.0)
    c.box("Plate Mark", (0.06, 0.22, 0.06), (0, 2.25, 0.07), P["chassis"], bev=0.0)


def sign_direction():
    for x in (-0.9, 0.9):
        c.box(f"Post {x}", (0.08, 2.6, 0.08), (x, 1.3, 0), COL["galv"], "Metal", bev=0.0)
    c.box("Board", (2.4, 1.1, 0.05), (0, 2.2, 0.06), COL["sign_green"], bev=0.0)
    arrow = [(-0.8, 2.1), (0.3, 2.1), (0.3, 1.95), (0.75, 2.2), (0.3, 2.45), (0.3, 2.3), (-0.8, 2.3)]
    c.extrude_front("Arrow", arrow, 0.06, P["white"], z=0.065, bev=0.0)
    k.solid("Posts", (0, 1.35, 0.03), (2.4, 2.7, 0.2))


def lamp_post():
    k.lamp_post("Lamp", (0, 0, 0), height=7.0, arm=1.4, facing=(0, 1))
    k.solid("Pole", (0, 3.5, 0), (0.2, 7.0, 0.2))


def fence_wood():
    k.fence("Fence", 4.0, (0, 0, 0), along="x", height=1.2, posts=3, rails=2 if c.hi() else 1)
    k.solid("Fence", (0, 0.6, 0.02), (4.1, 1.2, 0.18))


def barrier_road():
    # the red and white board on two legs (the level files' "barrier")
    for x in (-1.7, 1.7):
        c.box(f"Leg {x}", (0.1, 1.1, 0.5), (x, 0.55, 0), P["dark"], bev=0.0)
    n = 6 if c.hi() else 2
    for i in range(n):
        col = COL["sign_red"] if i % 2 == 0 else P["white"]
        c.box(f"Stripe {i}", (4.0 / n, 0.3, 0.06), (-2.0 + (i + 0.5) * 4.0 / n, 0.9, 0), col, bev=0.0)
    c.box("Lamp", (0.16, 0.16, 0.1), (-1.7, 1.16, 0), P["amber"], "Lamp", bev=0.0)
    k.solid("Barrier", (0, 0.55, 0), (4.0, 1.1, 0.5))


def barrier_jersey():
    prof = [(-0.3, 0.0), (0.3, 0.0), (0.3, 0.08), (0.12, 0.3), (0.09, 0.8), (-0.09, 0.8), (-0.12, 0.3), (-0.3, 0.08)]
    c.extrude_profile("Block", prof, 3.0, COL["concrete"], bev=0.0)
    c.box("Stripe", (0.5, 0.12, 0.2), (1.2, 0.62, 0), COL["sign_red"], bev=0.0)
    k.solid("Block", (0, 0.4, 0), (3.0, 0.8, 0.6))


def cone():
    c.box("Base", (0.4, 0.04, 0.4), (0, 0.02, 0), P["chassis"], bev=0.0)
    c.cylinder("Cone", 0.15, 0.68, (0, 0.38, 0), P["amber"], segs=8 if c.hi() else 5, bev=0.0, radius2=0.03)
    if c.hi():
        c.cylinder("Band", 0.115, 0.12, (0, 0.46, 0), P["white"], segs=8, bev=0.0, radius2=0.09)
    k.solid("Cone", (0, 0.36, 0), (0.4, 0.72, 0.4))


def kerb():
    c.box("Kerb", (1.0, 0.25, 0.3), (0, 0.125, 0), COL["concrete"], bev=0.03 if c.hi() else 0.0)


def reflector_post():
    c.box("Post", (0.12, 1.0, 0.12), (0, 0.5, 0), P["white"], bev=0.0)
    c.box("Band", (0.13, 0.25, 0.13), (0, 0.8, 0), P["chassis"], bev=0.0)
    c.box("Reflector", (0.06, 0.12, 0.135), (0, 0.8, 0), P["amber"], "Lamp", bev=0.0)


def edge_water():
    # 4 m of canal side: stone coping, the wall going down into the water on the +Z side
    c.box("Coping", (4.0, 0.25, 0.6), (0, 0.05, 0), COL["concrete"], bev=0.03 if c.hi() else 0.0)
    c.box("Wall", (4.0, 1.6, 0.4), (0, -0.8, 0.15), COL["water_edge"], bev=0.0)
    if c.hi():
        joint = c.box("Joint", (0.04, 1.5, 0.42), (-1.0, -0.8, 0.16), "#5a564f", bev=0.0)
        c.array(joint, 3, (1.0, 0, 0))
    c.box("Ring", (0.05, 0.3, 0.05), (1.4, -0.3, 0.38), P["steel"], "Metal", bev=0.0)


def edge_ravine():
    # 4 m of broken rock lip, falling away on the +Z side
    r = k.rng(8)
    n = 4 if c.hi() else 2
    for i in range(n):
        x = -2.0 + (i + 0.5) * 4.0 / n
        h = 0.5 + 0.4 * r.random()
        c.box(f"Lip {i}", (4.0 / n + 0.2, h, 1.0), (x, h / 2 - 0.3, 0.2), COL["rock"], bev=0.0,
              rot=("x", 8 + 10 * r.random()))
        c.box(f"Face {i}", (4.0 / n + 0.1, 3.0, 0.6), (x, -1.8, 0.55 + 0.2 * r.random()), "#77736c", bev=0.0,
              rot=("x", -10 - 8 * r.random()))
    k.solid("Lip", (0, 0.15, 0.0), (4.0, 0.3, 0.8))


def prop_tank():
    # a storage tank 6 m across, 7 m high (the level files' "tank"; a level's size scales it)
    c.cylinder("Tank", 3.0, 6.4, (0, 3.2, 0), "#d0d4d8", surface="Metal", bev=0.04)
    c.cylinder("Tank Roof", 3.05, 0.6, (0, 6.7, 0), "#c2c7cc", surface="Metal", bev=0.0, radius2=0.6)
    c.cylinder("Tank Band", 3.04, 0.3, (0, 1.2, 0), COL["station"], bev=0.0)
    c.box("Ladder", (0.5, 6.6, 0.06), (0, 3.3, 3.06), P["dark"], bev=0.0)
    k.solid("Tank", (0, 3.5, 0), (6.0, 7.0, 6.0))


def prop_container():
    k.container("Container", (0, 0, 0), COL["container_blue"], along="z", length=6.0)
    c.box("Door Bars", (2.0, 2.2, 0.05), (0, 1.3, 3.02), "#245f97", bev=0.0)
    k.solid("Container", (0, 1.3, 0), (2.52, 2.6, 6.0))


def prop_pump():
    c.box("Pump", (1.0, 2.0, 0.8), (0, 1.0, 0), "#d23a2a", bev=0.04 if c.hi() else 0.0)
    c.box("Pump Top", (1.04, 0.3, 0.84), (0, 2.05, 0), P["white"], bev=0.0)
    c.box("Screen", (0.6, 0.35, 0.05), (0, 1.5, 0.41), None, "Glass", bev=0.0)
    c.box("Hose", (0.1, 0.9, 0.1), (0.55, 1.0, 0.2), P["rubber"], bev=0.0)
    k.solid("Pump", (0.04, 1.1, 0), (1.12, 2.2, 0.88))


PROPS = {
    "tree_oak": (tree_oak, TREE), "tree_pine": (tree_pine, TREE), "tree_birch": (tree_birch, TREE),
    "bush": (bush, TREE), "rock": (rock, TREE), "grass_tuft": (grass_tuft, TUFT),
    "sign_speed": (sign_speed, SMALL), "sign_warning": (sign_warning, SMALL),
    "sign_direction": (sign_direction, SMALL), "lamp_post": (lamp_post, SMALL), "fence_wood": (fence_wood, SMALL),
    "barrier_road": (barrier_road, SMALL), "barrier_jersey": (barrier_jersey, SMALL), "cone": (cone, SMALL),
    "kerb": (kerb, SMALL), "reflector_post": (reflector_post, SMALL), "edge_water": (edge_water, PIECE),
    "edge_ravine": (edge_ravine, PIECE), "prop_tank": (prop_tank, PIECE), "prop_container": (prop_container, PIECE),
    "prop_pump": (prop_pump, SMALL),
}


def build(name, out_dir, lod):
    k.begin(lod, "Prop")
    fn, budget = PROPS[name]
    fn()
    k.finish(lod)
    k.export(name, out_dir, lod, budget)


if __name__ == "__main__":
    a = c.args()
    root, out, only = a[0], a[1], a[2:]
    for name in PROPS:
        if not only or name in only:
            for lod in ("high", "low"):
                build(name, out, lod)
