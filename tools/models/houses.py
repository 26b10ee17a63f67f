# Houses for the village roads and the small buildings the levels place: a cottage, a pair of
# semis, a bungalow with its garage, a works shed. Same frame as the places: origin on the ground at
# the middle of the front (the door side faces +Z, the road), the house reaching back into -Z.
# blender -b --python houses.py -- ROOT OUT_DIR [names]
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import common as c  # noqa: E402
import placekit as k  # noqa: E402
from common import PALETTE as P  # noqa: E402
from placekit import COL  # noqa: E402

BUDGET = {"high": 1500, "low": 600}


def front_windows(name, xs, y, z, size=(1.2, 1.2, 0.06)):
    for i, x in enumerate(xs):
        c.box(f"{name} Frame {i}", (size[0] + 0.16, size[1] + 0.16, 0.04), (x, y, z + 0.01), P["white"], bev=0.0)
        c.box(f"{name} {i}", size, (x, y, z + 0.03), None, "Glass", bev=0.0)


def cottage():
    w, d, h = 8.0, 7.0, 3.2
    c.box("Walls", (w, h, d), (0, h / 2, -d / 2 - 1), COL["render"], bev=0.05)
    k.gable_roof("Roof", d, w, h, 3.0, (0, -d / 2 - 1), COL["tile"], along="x")
    c.box("Chimney", (0.8, 2.2, 0.8), (2.6, h + 2.4, -d / 2 - 1), P["brick"], bev=0.03)
    c.box("Door", (1.0, 2.1, 0.08), (0, 1.05, -0.98), COL["sign_green"], bev=0.0)
    c.box("Porch", (1.8, 0.15, 1.0), (0, 2.4, -0.5), COL["tile"], bev=0.0)
    front_windows("Window", (-2.4, 2.4), 1.6, -1.0)
    c.box("Path", (1.2, 0.04, 1.0), (0, 0.02, -0.5), COL["concrete"], bev=0.0)
    k.solid("House", (0, (h + 3.0) / 2, -d / 2 - 1), (w, h + 3.0, d))
    k.gate((0, 0, 0))


def semis():
    w, d, h = 11.0, 8.0, 5.8
    c.box("Walls", (w, h, d), (0, h / 2, -d / 2 - 1), COL["render_2"], bev=0.05)
    c.box("Walls Split", (0.1, h, d + 0.04), (0, h / 2, -d / 2 - 1), COL["render_3"], bev=0.0)
    k.gable_roof("Roof", d, w, h, 2.6, (0, -d / 2 - 1), COL["slate"], along="x")
    for x in (-3.6, 3.6):
        c.box(f"Chimney {x}", (0.7, 1.6, 0.7), (x, h + 1.6, -d / 2 - 1), P["brick"], bev=0.03)
    for i, x in enumerate((-1.2, 1.2)):
        c.box(f"Door {i}", (1.0, 2.1, 0.08), (x, 1.05, -0.98), [COL["sign_red"], COL["sign_blue"]][i], bev=0.0)
    front_windows("Window Down", (-3.8, 3.8), 1.5, -1.0, (1.8, 1.2, 0.06))
    front_windows("Window Up", (-3.8, -1.2, 1.2, 3.8), 4.3, -1.0, (1.1, 1.1, 0.06))
    k.fence("Front Fence L", 4.0, (-3.5, 0, -0.1), along="x", height=0.8, color=P["white"])
    k.fence("Front Fence R", 4.0, (3.5, 0, -0.1), along="x", height=0.8, color=P["white"])
    k.solid("House", (0, (h + 2.6) / 2, -d / 2 - 1), (w, h + 2.6, d))
    k.solid("FenceL", (-3.5, 0.4, -0.1), (4.0, 0.8, 0.2))
    k.solid("FenceR", (3.5, 0.4, -0.1), (4.0, 0.8, 0.2))
    k.gate((0, 0, 0))


def bungalow():
    w, d, h = 9.0, 8.0, 3.0
    c.box("Walls", (w, h, d), (-1.5, h / 2, -d / 2 - 2), COL["render_3"], bev=0.05)
    k.gable_roof("Roof", d, w, h, 2.2, (-1.5, -d / 2 - 2), COL["tile"], along="x")
    c.box("Garage", (3.6, 2.7, 6.5), (4.9, 1.35, -d / 2 - 2.75), COL["render_3"], bev=0.04)
    c.box("Garage Roof", (3.9, 0.2, 6.8), (4.9, 2.8, -d / 2 - 2.75), COL["slate"], bev=0.0)
    c.box("Garage Door", (2.8, 2.1, 0.08), (4.9, 1.05, -2.49), "#efefef", bev=0.0)
    c.box("Door", (1.0, 2.1, 0.08), (-1.0, 1.05, -1.98), P["wood"], bev=0.0)
    front_windows("Window", (-4.2, 1.2), 1.5, -2.0, (1.6, 1.1, 0.06))
    c.box("Drive", (3.2, 0.04, 2.4), (4.9, 0.02, -1.2), COL["gravel"], bev=0.0)
    k.solid("House", (-1.5, (h + 2.2) / 2, -d / 2 - 2), (w, h + 2.2, d))
    k.solid("Garage", (4.9, 1.45, -d / 2 - 2.75), (3.9, 2.9, 6.8))
    k.gate((4.9, 0, 0))


def works_shed():
    # a plain works or depot building: cladding, a roller door, a strip of office windows
    w, d, h = 12.0, 10.0, 6.0
    c.box("Walls", (w, h, d), (0, h / 2, -d / 2), COL["green_shed"], bev=0.06)
    c.extrude_front("Roof", [(-w / 2 - 0.2, h), (w / 2 + 0.2, h), (0, h + 1.0)], d + 0.4, "#5c636b", z=-d / 2, bev=0.0)
    c.box("Roller Door", (4.2, 4.2, 0.08), (-2.5, 2.1, 0.01), COL["galv"], "Metal", bev=0.0)
    c.box("Door", (1.0, 2.1, 0.08), (2.2, 1.05, 0.01), P["dark"], bev=0.0)
    k.windows("Windows", 1, (4.0, 2.2, 0.02), (0, 0, 0), (2.6, 1.0, 0.05))
    c.box("Light", (0.4, 0.2, 0.3), (-2.5, 4.6, 0.15), P["lamp"], "Lamp", bev=0.0)
    k.solid("Shed", (0, (h + 1) / 2, -d / 2), (w + 0.4, h + 1, d + 0.4))
    k.gate((-2.5, 0, 0))


HOUSES = {"house_cottage": cottage, "house_semis": semis, "house_bungalow": bungalow, "building_works": works_shed}


def build(name, out_dir, lod):
    k.begin(lod, "Place")
    HOUSES[name]()
    k.finish(lod)
    k.export(name, out_dir, lod, BUDGET)


if __name__ == "__main__":
    a = c.args()
    root, out, only = a[0], a[1], a[2:]
    for name in HOUSES:
        if not only or name in only:
            for lod in ("high", "low"):
                build(name, out, lod)
