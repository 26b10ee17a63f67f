# The garage's workshop, where the menu and the garage show the trucks: a concrete hall open at its
# front, its turntable in the middle, clad walls with a roller door and high windows, a workbench
# and tool chests, a tyre rack, oil drums, roof trusses with lamp strips. Place frame (origin on
# the ground at the middle of the open front, the hall reaching back into -Z); the turntable's
# centre is at (0, 0, -15), where the game stands the truck.
# blender -b --python garage.py -- ROOT OUT_DIR [names]
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import common as c  # noqa: E402
import placekit as k  # noqa: E402
from common import PALETTE as P  # noqa: E402
from placekit import COL  # noqa: E402

BUDGET = {"high": 4000, "low": 1600}

W, D, H = 32.0, 26.0, 6.5  # inside width, depth, wall height
TURNTABLE = (0.0, -15.0)
TOOL_RED = "#b8322d"


def hall():
    k.slab("Floor", (W, D), (0, -D / 2), COL["concrete_dark"])
    # yellow safety lines round the turntable and along the walls
    for x in (-W / 2 + 1.2, W / 2 - 1.2):
        c.box(f"Line {x}", (0.15, 0.01, D - 2.4), (x, 0.045, -D / 2 - 1.2), COL["site"], bev=0.0)
    c.box("Line Back", (W - 2.4, 0.01, 0.15), (0, 0.045, -D + 1.2), COL["site"], bev=0.0)
    # walls: a concrete plinth and ribbed cladding above it
    for name, size, at in (("Back", (W + 0.6, H, 0.3), (0, H / 2, -D - 0.15)),
                           ("West", (0.3, H, D), (-W / 2 - 0.15, H / 2, -D / 2)),
                           ("East", (0.3, H, D), (W / 2 + 0.15, H / 2, -D / 2))):
        c.box(f"Wall {name}", size, at, COL["cladding"], bev=0.0)
        plinth = (size[0] + 0.1, 1.2, size[2] + 0.1) if name == "Back" else (size[0] + 0.1, 1.2, size[2])
        c.box(f"Plinth {name}", plinth, (at[0], 0.6, at[2]), COL["concrete"], bev=0.0)
    if c.hi():
        rib = c.box("Rib Back", (0.1, H - 1.3, 0.1), (-W / 2 + 0.5, 1.2 + (H - 1.2) / 2, -D + 0.02), "#6f7b87", bev=0.0)
        c.array(rib, 32, (1.0, 0, 0))
        for side, x in (("West", -W / 2 + 0.02), ("East", W / 2 - 0.02)):
            r = c.box(f"Rib {side}", (0.1, H - 1.3, 0.1), (x, 1.2 + (H - 1.2) / 2, -0.5), "#6f7b87", bev=0.0)
            c.array(r, 26, (0, 0, -1.0))
    # the roller door in the back wall and its frame; high windows either side
    c.box("Roller Door", (7.0, 4.8, 0.1), (-5.0, 2.4, -D + 0.04), COL["door"], bev=0.0)
    if c.hi():
        slat = c.box("Door Slat", (7.0, 0.05, 0.06), (-5.0, 0.4, -D + 0.1), "#b8611a", bev=0.0)
        c.array(slat, 12, (0, 0.4, 0))
    c.box("Door Frame", (7.6, 0.3, 0.25), (-5.0, 4.95, -D + 0.1), P["dark"], bev=0.0)
    k.windows("Windows Back", 3, (2.5, 5.2, -D + 0.05), (4.5, 0, 0), (3.6, 1.0, 0.05))
    k.windows("Windows West", 4, (-W / 2 + 0.05, 5.2, -4.0), (0, 0, -5.5), (0.05, 1.0, 3.6))
    c.box("Sign", (6.0, 1.1, 0.1), (-5.0, 5.8, -D + 0.08), P["white"], bev=0.0)
    c.box("Sign Band", (6.0, 0.25, 0.12), (-5.0, 5.4, -D + 0.08), TOOL_RED, bev=0.0)
    # square columns at the front corners carrying the front beam
    for x in (-W / 2 + 0.3, W / 2 - 0.3):
        c.box(f"Column {x}", (0.6, H, 0.6), (x, H / 2, -0.3), P["dark"], bev=0.02 if c.hi() else 0.0)
    c.box("Front Beam", (W, 0.6, 0.5), (0, H - 0.3, -0.3), P["dark"], bev=0.0)


def roof():
    # trusses across the hall with a lamp strip under each; open between them to let the day in
    n = 4 if c.hi() else 3
    step = (D - 4.0) / (n - 1)
    for i in range(n):
        z = -2.0 - i * step
        c.box(f"Truss {i}", (W, 0.35, 0.25), (0, H + 0.2, z), COL["galv"], "Metal", bev=0.0)
        if c.hi():
            c.box(f"Truss Top {i}", (W, 0.12, 0.25), (0, H + 1.2, z), COL["galv"], "Metal", bev=0.0)
            web = c.box(f"Truss Web {i}", (0.1, 1.0, 0.2), (-W / 2 + 1.0, H + 0.7, z), COL["galv"], "Metal", bev=0.0)
            c.array(web, 9, ((W - 2.0) / 8, 0, 0))
        for x in (-8.0, 0.0, 8.0):
            c.box(f"Lamp Housing {i} {x}", (3.0, 0.14, 0.4), (x, H - 0.1, z), P["dark"], bev=0.0)
            c.box(f"Lamp Strip {i} {x}", (2.8, 0.04, 0.3), (x, H - 0.19, z), P["lamp"], "Lamp", bev=0.0)


def turntable():
    x, z = TURNTABLE
    c.cylinder("Turntable Pit", 7.2, 0.06, (x, 0.03, z), P["dark"], segs=c.d("round") * 3, bev=0.0)
    c.cylinder("Turntable", 7.0, 0.12, (x, 0.06, z), P["steel"], surface="Metal", segs=c.d("round") * 3,
               bev=0.02 if c.hi() else 0.0)
    c.cylinder("Turntable Hub", 1.2, 0.14, (x, 0.07, z), "#6f747a", surface="Metal", segs=c.d("round"), bev=0.0)


def workbench(at):
    # a bench along the east wall with a vice, tool chests and a pegboard above
    x, _, z = at
    c.box("Bench Top", (1.0, 0.08, 4.0), (x, 0.95, z), P["wood"], bev=0.0)
    leg = c.box("Bench Leg", (0.08, 0.9, 0.08), (x - 0.4, 0.45, z - 1.9), P["dark"], bev=0.0)
    c.array(leg, 2, (0, 0, 3.8))
    leg2 = c.box("Bench Leg Back", (0.08, 0.9, 0.08), (x + 0.4, 0.45, z - 1.9), P["dark"], bev=0.0)
    c.array(leg2, 2, (0, 0, 3.8))
    c.box("Vice", (0.3, 0.2, 0.25), (x - 0.35, 1.09, z + 1.4), P["steel"], "Metal", bev=0.0)
    c.box("Pegboard", (0.05, 1.2, 3.6), (x + 0.47, 1.9, z), "#c9b48a", bev=0.0)
    if c.hi():
        tool = c.box("Pegboard Tool", (0.06, 0.4, 0.08), (x + 0.42, 2.0, z - 1.5), P["dark"], bev=0.0)
        c.array(tool, 8, (0, 0, 0.42))
    for i, dz in enumerate((-3.2, 3.2)):
        c.box(f"Tool Chest {i}", (0.8, 1.1, 1.2), (x, 0.55, z + dz), TOOL_RED, bev=0.02 if c.hi() else 0.0)
        if c.hi():
            drawer = c.box(f"Drawer {i}", (0.02, 0.05, 1.0), (x - 0.41, 0.3, z + dz), P["chrome"], "Metal", bev=0.0)
            c.array(drawer, 4, (0, 0.22, 0))
        c.box(f"Chest Top {i}", (0.8, 0.4, 1.2), (x, 1.3, z + dz), TOOL_RED, bev=0.0)


def tyre_rack(at):
    # spare truck tyres on a rack against the back wall
    x, _, z = at
    segs = c.d("small")
    for i in range(2):
        c.box(f"Rack Shelf {i}", (5.0, 0.06, 1.0), (x, 0.25 + i * 1.35, z), P["steel"], "Metal", bev=0.0)
    post = c.box("Rack Post", (0.08, 2.8, 0.08), (x - 2.45, 1.4, z), P["steel"], "Metal", bev=0.0)
    c.array(post, 2, (4.9, 0, 0))
    for row in range(2):
        n = 4 if c.hi() else 3
        for i in range(n):
            px = x - 1.8 + i * (3.6 / (n - 1))
            c.cylinder(f"Rack Tyre {row} {i}", 0.55, 0.35, (px, 0.28 + 0.55 + row * 1.35, z), P["rubber"],
                       axis="z", segs=segs, bev=0.0)
    # a loose stack beside it
    stack = c.cylinder("Tyre Stack", 0.55, 0.34, (x + 3.5, 0.17, z + 0.3), P["rubber"], segs=segs, bev=0.0)
    c.array(stack, 4 if c.hi() else 3, (0, 0.36, 0))


def drums(at):
    x, _, z = at
    for i, (dx, dz, col) in enumerate([(0, 0, "#2a6fb0"), (0.65, 0.1, "#2a6fb0"), (0.3, 0.6, TOOL_RED)]):
        c.cylinder(f"Drum {i}", 0.3, 0.9, (x + dx, 0.45, z + dz), col, segs=c.d("small"), bev=0.0)


def extras():
    # a trolley jack, cones, and a compressor by the west wall
    c.box("Jack Body", (0.4, 0.2, 1.2), (9.0, 0.15, -7.0), TOOL_RED, bev=0.0)
    c.box("Jack Handle", (0.05, 0.05, 1.3), (9.0, 0.6, -8.0), P["dark"], bev=0.0, rot=("x", 40))
    c.box("Compressor", (1.4, 1.0, 0.8), (-W / 2 + 1.2, 0.5, -20.0), COL["station"], bev=0.03 if c.hi() else 0.0)
    c.cylinder("Compressor Tank", 0.35, 1.4, (-W / 2 + 1.2, 1.35, -20.0), COL["station"], axis="x",
               segs=c.d("small"), bev=0.0)
    for i, z in enumerate((-4.0, -6.0)):
        c.cylinder(f"Cone {i}", 0.2, 0.7, (-W / 2 + 2.0, 0.35, z), P["amber"], segs=6, bev=0.0)
    # wall lamps over the bench and the door
    for i, (x, z) in enumerate([(W / 2 - 0.2, -9.0), (W / 2 - 0.2, -17.0), (-W / 2 + 0.2, -12.0)]):
        c.box(f"Wall Lamp {i}", (0.3, 0.25, 0.8), (x, 4.4, z), P["lamp"], "Lamp", bev=0.0)
    c.box("Door Lamp", (0.8, 0.25, 0.3), (-5.0, 6.25, -D + 0.2), P["lamp"], "Lamp", bev=0.0)


def garage():
    hall()
    roof()
    turntable()
    workbench((W / 2 - 0.6, 0, -12.0))
    tyre_rack((6.0, 0, -D + 0.7))
    drums((W / 2 - 1.2, 0, -21.5))
    extras()
    k.gate((0, 0, 0))


MODELS = {"place_garage": garage}


def build(name, out_dir, lod):
    k.begin(lod, "Place")
    MODELS[name]()
    k.finish(lod)
    k.export(name, out_dir, lod, BUDGET)


if __name__ == "__main__":
    a = c.args()
    root, out, only = a[0], a[1], a[2:]
    for name in MODELS:
        if not only or name in only:
            for lod in ("high", "low"):
                build(name, out, lod)
