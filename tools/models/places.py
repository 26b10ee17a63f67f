# The places the levels name, one model each: brick yard, building site, farm, fuel station, car
# lot, harbour quay, warehouse with loading docks. Each is in its own frame (origin on the ground at
# the middle of the front edge, entrance facing +Z, the place reaching back into -Z), with a Gate
# node at the entrance and Collider_<name> boxes for what the truck hits.
# blender -b --python places.py -- ROOT OUT_DIR [names]
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import common as c  # noqa: E402
import placekit as k  # noqa: E402
from common import PALETTE as P  # noqa: E402
from placekit import COL  # noqa: E402

BUDGET = {"high": 4000, "low": 1600}


def brickyard():
    k.slab("Yard", (28, 24), (0, -12), COL["gravel"])
    # open-fronted shed at the back left, brick stacks under it
    c.box("Shed Back", (14, 4.6, 0.3), (-5, 2.3, -23.6), COL["green_shed"], bev=0.04)
    for x in (-11.85, 1.85):
        c.box(f"Shed Side {x}", (0.3, 4.0, 6), (x, 2.0, -21), COL["green_shed"], bev=0.04)
    post = c.box("Shed Post", (0.25, 3.6, 0.25), (-11.8, 1.8, -18.2), COL["galv"], "Metal", bev=0.0)
    c.array(post, 3, (6.8, 0, 0))
    roof = c.box("Shed Roof", (14.6, 0.15, 6.8), (-5, 4.3, -21), COL["green_shed"], bev=0.0, rot=("x", -8))
    del roof
    for i in range(3):
        stack = c.box(f"Shed Bricks {i}", (1.1, 0.9, 1.1), (-10 + i * 1.4, 0.6, -22.5), P["brick"], bev=0.03)
        c.array(stack, 2 if i != 1 else 1, (0, 0.95, 0))
    k.solid("Shed", (-5, 2.3, -21), (14, 4.6, 6))
    # pallets of bricks, two high, in rows on the right
    for row in range(3):
        for col in range(3):
            x, z = 5 + col * 2.2, -20 + row * 3.4
            pal = c.box(f"Pallet {row} {col}", (1.2, 0.14, 1.0), (x, 0.07, z), P["wood"], bev=0.0)
            c.array(pal, 2, (0, 1.05, 0))
            br = c.box(f"Bricks {row} {col}", (1.1, 0.86, 0.92), (x, 0.58, z), P["brick"] if (row + col) % 2 else
                       "#a94a35", bev=0.03)
            c.array(br, 2, (0, 1.05, 0))
    k.solid("Pallets", (7.2, 1.05, -16.6), (5.6, 2.1, 8.0))
    # loose empty pallets by the shed
    lp = c.box("Empty Pallets", (1.2, 0.14, 1.0), (0.5, 0.07, -14.5), P["wood"], bev=0.0)
    c.array(lp, 6, (0, 0.16, 0))
    k.solid("EmptyPallets", (0.5, 0.5, -14.5), (1.2, 1.0, 1.0))
    forklift((-4.5, 0, -11))
    k.solid("Forklift", (-4.5, 1.1, -10.6), (1.3, 2.2, 3.2))
    # fence round the sides and back, open front gate 16 m wide
    k.fence("Fence W", 24, (-13.9, 0, -12), along="z", height=1.8, rails=3)
    k.fence("Fence E", 24, (13.9, 0, -12), along="z", height=1.8, rails=3)
    k.fence("Fence B", 28, (0, 0, -23.95), along="x", height=1.8, rails=3)
    k.fence("Fence FL", 6, (-11, 0, -0.3), along="x", height=1.8, rails=3)
    k.fence("Fence FR", 6, (11, 0, -0.3), along="x", height=1.8, rails=3)
    for n, (x, z, sx, sz) in {"FenceW": (-13.9, -12, 0.3, 24), "FenceE": (13.9, -12, 0.3, 24),
                              "FenceBack": (0, -23.95, 28, 0.3), "FenceFrontL": (-11, -0.3, 6, 0.3),
                              "FenceFrontR": (11, -0.3, 6, 0.3)}.items():
        k.solid(n, (x, 0.9, z), (sx, 1.8, sz))
    # the yard's board by the gate
    c.box("Sign Board", (3.2, 1.2, 0.1), (-11, 2.6, 0.05), P["brick"], bev=0.0)
    c.box("Sign Band", (3.2, 0.25, 0.12), (-11, 2.2, 0.05), P["white"], bev=0.0)
    k.gate((0, 0, 0))


def forklift(at):
    x, _, z = at
    y = COL["site"]
    c.box("Forklift Body", (1.2, 0.9, 2.0), (x, 0.75, z), y, bev=0.06)
    c.box("Forklift Weight", (1.2, 0.7, 0.5), (x, 0.95, z - 1.05), P["dark"], bev=0.04)
    c.box("Forklift Seat", (0.5, 0.4, 0.5), (x, 1.4, z - 0.3), P["dark"], bev=0.0)
    post = c.box("Forklift Guard Post", (0.08, 1.1, 0.08), (x + 0.55, 1.75, z + 0.5), P["dark"], bev=0.0)
    c.array(post, 2, (0, 0, -1.0))
    post2 = c.box("Forklift Guard Post R", (0.08, 1.1, 0.08), (x - 0.55, 1.75, z + 0.5), P["dark"], bev=0.0)
    c.array(post2, 2, (0, 0, -1.0))
    c.box("Forklift Guard", (1.2, 0.08, 1.1), (x, 2.3, z), P["dark"], bev=0.0)
    c.box("Forklift Mast", (0.9, 2.4, 0.12), (x, 1.3, z + 1.1), P["chassis"], "Metal", bev=0.0)
    fork = c.box("Forklift Fork", (0.12, 0.06, 1.0), (x + 0.3, 0.15, z + 1.65), P["steel"], "Metal", bev=0.0)
    c.array(fork, 2, (-0.6, 0, 0))
    for i, (dx, dz, r) in enumerate([(0.55, 0.6, 0.32), (-0.55, 0.6, 0.32), (0.55, -0.7, 0.26), (-0.55, -0.7, 0.26)]):
        c.cylinder(f"Forklift Wheel {i}", r, 0.22, (x + dx, r, z + dz), P["rubber"], axis="x", segs=c.d("small"), bev=0.0)


def building_site():
    k.slab("Ground", (32, 28), (0, -14), "#9c8a6e")
    # the half-built house: a slab, a full back wall, side walls stepping down, window gaps
    c.box("Slab", (16, 0.3, 11), (-6, 0.15, -20.5), COL["concrete"], bev=0.0)
    wall = P["brick"]
    c.box("Wall Back", (16, 5.2, 0.3), (-6, 2.9, -25.85), wall, bev=0.02)
    for i, h in enumerate((4.6, 3.8, 3.0, 2.2, 1.4)):
        c.box(f"Wall Side {i}", (0.3, h, 2.0), (-13.85, 0.3 + h / 2, -24.8 + i * 2.1), wall, bev=0.02)
    pier = c.box("Wall Front Pier", (1.2, 2.6, 0.3), (-13.4, 1.6, -15.15), wall, bev=0.02)
    c.array(pier, 5, (2.6, 0, 0))
    c.box("Wall Front Lintel", (12, 0.3, 0.32), (-8.2, 2.75, -15.15), COL["concrete_dark"], bev=0.0)
    k.solid("House", (-6, 2.9, -20.5), (16, 5.8, 11))
    # scaffold along the back wall's top and in front of the piers
    pole = c.cylinder("Scaffold Pole", 0.05, 6.5, (-13.6, 3.25, -14.2), COL["galv"], surface="Metal",
                      segs=6 if c.hi() else 4)
    c.array(pole, 7, (2.4, 0, 0))
    pole2 = c.cylinder("Scaffold Pole Inner", 0.05, 6.5, (-13.6, 3.25, -13.0), COL["galv"], surface="Metal",
                       segs=6 if c.hi() else 4)
    c.array(pole2, 7, (2.4, 0, 0))
    for lvl, yy in enumerate((2.0, 4.0, 6.0)):
        c.box(f"Scaffold Boards {lvl}", (14.6, 0.06, 1.3), (-6.4, yy, -13.6), P["wood"], bev=0.0)
        c.box(f"Scaffold Rail {lvl}", (14.6, 0.06, 0.06), (-6.4, yy + 1.0, -12.95), COL["galv"], "Metal", bev=0.0)
    c.box("Scaffold Brace", (0.06, 0.06, 9.2), (-7.2, 3.3, -12.9), COL["galv"], "Metal", bev=0.0, rot=("z", 0))
    k.solid("Scaffold", (-6.4, 3.25, -13.6), (14.6, 6.5, 1.5))
    tower_crane((9, 0, -21))
    k.solid("CraneBase", (9, 1.0, -21), (3.2, 2.0, 3.2))
    k.solid("CraneMast", (9, 14, -21), (1.6, 24, 1.6))
    # site office and a skip
    c.box("Office", (6, 2.7, 2.5), (9.5, 1.55, -9), P["white"], bev=0.05)
    k.windows("Office Window", 2, (8.0, 1.8, -7.74), (2.6, 0, 0), (1.2, 0.8, 0.04))
    c.box("Office Base", (6, 0.2, 2.5), (9.5, 0.1, -9), P["dark"], bev=0.0)
    k.solid("Office", (9.5, 1.45, -9), (6, 2.9, 2.5))
    c.box("Skip", (3.6, 1.4, 1.8), (-2, 0.7, -8), COL["site"], bev=0.05)
    c.box("Skip Rubble", (3.2, 0.3, 1.4), (-2, 1.35, -8), "#8a7d6b", bev=0.0)
    k.solid("Skip", (-2, 0.75, -8), (3.6, 1.5, 1.8))
    blocks = c.box("Blocks", (1.2, 1.0, 1.0), (3, 0.5, -14), "#c9c2b4", bev=0.02)
    c.array(blocks, 3, (1.4, 0, 0))
    k.solid("Blocks", (4.4, 0.5, -14), (4.0, 1.0, 1.0))
    # hoarding round it with a 14 m gate at the front
    k.site_fence("Hoarding W", 28, (-15.95, 0, -14), along="z")
    k.site_fence("Hoarding E", 28, (15.95, 0, -14), along="z")
    k.site_fence("Hoarding B", 32, (0, 0, -27.95), along="x")
    k.site_fence("Hoarding FL", 9, (-11.5, 0, -0.1), along="x")
    k.site_fence("Hoarding FR", 9, (11.5, 0, -0.1), along="x")
    for n, (x, z, sx, sz) in {"HoardingW": (-15.95, -14, 0.1, 28), "HoardingE": (15.95, -14, 0.1, 28),
                              "HoardingBack": (0, -27.95, 32, 0.1), "HoardingFrontL": (-11.5, -0.1, 9, 0.1),
                              "HoardingFrontR": (11.5, -0.1, 9, 0.1)}.items():
        k.solid(n, (x, 1.0, z), (sx, 2.0, sz))
    k.gate((0, 0, 0))


def tower_crane(at):
    x, _, z = at
    y = COL["site"]
    c.box("Crane Base", (3.2, 2.0, 3.2), (x, 1.0, z), COL["concrete_dark"], bev=0.04)
    top = 26.0
    for dx in (-0.7, 0.7):
        for dz in (-0.7, 0.7):
            c.box(f"Crane Chord {dx} {dz}", (0.14, top - 2, 0.14), (x + dx, 2 + (top - 2) / 2, z + dz), y, bev=0.0)
    n = 12 if c.hi() else 6
    step = (top - 2.5) / (n - 1)
    for side, (sx, sz, ox, oz) in enumerate([(1.4, 0.08, 0, 0.7), (1.4, 0.08, 0, -0.7), (0.08, 1.4, 0.7, 0),
                                             (0.08, 1.4, -0.7, 0)]):
        rung = c.box(f"Crane Rung {side}", (sx, 0.08, sz), (x + ox, 3.0, z + oz), y, bev=0.0)
        c.array(rung, n, (0, step, 0))
    # jib over the house (-X), counter-jib with its weight (+X)
    c.box("Crane Jib", (22, 0.9, 0.9), (x - 11.7, top + 0.45, z), y, bev=0.0)
    c.box("Crane Counter Jib", (7, 0.6, 1.2), (x + 4.2, top + 0.3, z), y, bev=0.0)
    c.box("Crane Weight", (1.6, 1.8, 1.4), (x + 6.6, top - 0.6, z), COL["concrete_dark"], bev=0.03)
    c.box("Crane Cab", (1.4, 1.4, 1.6), (x, top + 0.3, z + 1.4), P["white"], bev=0.04)
    c.box("Crane Cab Glass", (1.3, 0.6, 0.05), (x, top + 0.5, z + 2.21), None, "Glass", bev=0.0)
    c.box("Crane Apex", (0.6, 4.0, 0.6), (x, top + 2.9, z), y, bev=0.0)
    c.box("Crane Tie", (0.06, 0.06, 15.0), (x - 7.5, top + 2.8, z), P["dark"], bev=0.0, rot=("z", 90 - 75))
    c.box("Crane Trolley", (1.0, 0.4, 1.0), (x - 14, top - 0.2, z), P["dark"], bev=0.0)
    c.box("Crane Line", (0.04, 12, 0.04), (x - 14, top - 6.4, z), P["dark"], bev=0.0)
    c.box("Crane Hook", (0.5, 0.6, 0.3), (x - 14, top - 12.6, z), P["tail"], bev=0.0)


def farm():
    k.slab("Yard", (24, 16), (-6, -22), "#8c7a5c")
    # the barn: red walls under a gambrel roof, ridge along X, big white-framed doors to the front
    z0, z1, zc = -31, -19, -25
    prof = [(z0, 0), (z1, 0), (z1, 4.5), (z1 - 2.0, 7.2), (zc, 8.6), (z0 + 2.0, 7.2), (z0, 4.5)]
    c.extrude_profile("Barn", prof, 16, COL["barn"], x=-8, bev=0.06)
    for a, b in (((z1 + 0.35, 4.35), (z1 - 1.85, 7.35)), ((z1 - 1.85, 7.35), (zc, 8.85)),
                 ((zc, 8.85), (z0 + 1.85, 7.35)), ((z0 + 1.85, 7.35), (z0 - 0.35, 4.35))):
        c.panel(f"Barn Roof {a}", a, b, 16.8, COL["slate"], x=-8, surface="Paint", thick=0.12)
    c.box("Barn Door Frame", (5.4, 4.4, 0.1), (-8, 2.2, z1 + 0.05), P["white"], bev=0.0)
    c.box("Barn Door", (5.0, 4.0, 0.14), (-8, 2.0, z1 + 0.06), "#7d221d", bev=0.0)
    for ang in (48, -48):
        c.box(f"Barn Door Brace {ang}", (6.3, 0.18, 0.18), (-8, 2.0, z1 + 0.12), P["white"], bev=0.0, rot=("z", ang))
    c.box("Barn Loft Door", (1.6, 1.6, 0.16), (-8, 6.0, z1 + 0.06), P["white"], bev=0.0)
    k.solid("Barn", (-8, 4.3, -25), (16.8, 8.6, 12.7))
    # the silo with its dome and ladder
    c.cylinder("Silo", 2.4, 11, (8, 5.5, -26), COL["galv"], surface="Metal", bev=0.04)
    c.revolve("Silo Dome", [(2.45, 0.0), (2.1, -1.0), (1.2, -1.8), (0.0, -2.1)], COL["galv"], axis="y",
              at=(8, 11, -26), surface="Metal", segs=c.d("round"))
    c.box("Silo Ladder", (0.5, 10.5, 0.06), (8, 5.6, -23.55), P["dark"], bev=0.0)
    c.cylinder("Silo Small", 1.5, 7, (12.5, 3.5, -27), "#d8d4cc", bev=0.03)
    c.revolve("Silo Small Cap", [(1.55, 0.0), (0.0, -1.1)], COL["slate"], axis="y", at=(12.5, 7, -27),
              segs=c.d("round"))
    k.solid("Silo", (8, 6.55, -26), (4.8, 13.1, 4.8))
    k.solid("SiloSmall", (12.5, 4.05, -27), (3.0, 8.1, 3.0))
    # round bales in a row and a stack of square bales
    for i in range(4):
        c.cylinder(f"Bale {i}", 0.75, 1.2, (-14.5 + i * 1.5, 0.75, -14), COL["hay"], axis="x", bev=0.05,
                   segs=c.d("small") + 2)
    k.solid("Bales", (-12.25, 0.75, -14), (6.0, 1.5, 1.5))
    sq = c.box("Square Bales", (2.4, 0.5, 1.0), (1, 0.25, -17), COL["hay"], bev=0.03)
    c.array(sq, 3, (0, 0.5, 0))
    c.box("Square Bales Top", (1.2, 0.5, 1.0), (1, 1.75, -17), COL["hay"], bev=0.03)
    k.solid("SquareBales", (1, 1.0, -17), (2.4, 2.0, 1.0))
    c.box("Trough", (2.4, 0.6, 0.7), (14, 0.3, -12), COL["galv"], "Metal", bev=0.02)
    k.solid("Trough", (14, 0.3, -12), (2.4, 0.6, 0.7))
    # paddock fence round the field side, and along the front with a wide open gate
    k.fence("Fence W", 32, (-19.9, 0, -16), along="z", height=1.3, rails=3, color="#d8d2c4")
    k.fence("Fence E", 32, (19.9, 0, -16), along="z", height=1.3, rails=3, color="#d8d2c4")
    k.fence("Fence B", 40, (0, 0, -31.9), along="x", height=1.3, rails=3, color="#d8d2c4")
    k.fence("Fence FL", 12, (-14, 0, -0.2), along="x", height=1.3, rails=3, color="#d8d2c4")
    k.fence("Fence FR", 12, (14, 0, -0.2), along="x", height=1.3, rails=3, color="#d8d2c4")
    gate = c.box("Farm Gate Bar", (3.6, 0.08, 0.06), (-6.2, 0.35, 1.5), COL["galv"], "Metal", bev=0.0, rot=("y", 60))
    c.array(gate, 5, (0, 0.22, 0))
    for n, (x, z, sx, sz) in {"FenceW": (-19.9, -16, 0.3, 32), "FenceE": (19.9, -16, 0.3, 32),
                              "FenceBack": (0, -31.9, 40, 0.3), "FenceFrontL": (-14, -0.2, 12, 0.3),
                              "FenceFrontR": (14, -0.2, 12, 0.3)}.items():
        k.solid(n, (x, 0.65, z), (sx, 1.3, sz))
    c.cylinder("Windsock Pole", 0.05, 6, (17, 3, -3), P["white"], segs=c.d("small"), bev=0.0)
    c.cylinder("Windsock", 0.3, 1.6, (17, 5.8, -3.8), P["amber"], axis="z", radius2=0.12, node="Windsock",
               segs=c.d("small"), bev=0.0)
    k.solid("WindsockPole", (17, 3, -3), (0.2, 6, 0.2))
    k.gate((0, 0, 0))
    return {"Windsock": (17, 5.8, -3)}


def fuel_station():
    k.slab("Forecourt", (30, 26), (0, -13), COL["concrete"])
    # canopy on four columns, 5.2 m clear, green fascia with a white band
    top = 5.2
    for i, (x, z) in enumerate([(-6, -5.5), (6, -5.5), (-6, -12.5), (6, -12.5)]):
        c.box(f"Canopy Column {i}", (0.5, top, 0.5), (x, top / 2, z), P["white"], bev=0.03)
        k.solid(f"Column{i}", (x, top / 2, z), (0.5, top, 0.5))
    c.box("Canopy", (17, 0.9, 11), (0, top + 0.45, -9), COL["station"], bev=0.06)
    c.box("Canopy Band", (17.06, 0.22, 11.06), (0, top + 0.55, -9), P["white"], bev=0.0)
    c.box("Canopy Lights", (14, 0.04, 8), (0, top - 0.01, -9), P["lamp"], "Lamp", bev=0.0)
    k.solid("Canopy", (0, top + 0.45, -9), (17, 0.9, 11))
    for i, x in enumerate((-3, 3)):
        c.box(f"Island {i}", (1.2, 0.2, 5.0), (x, 0.1, -9), COL["concrete_dark"], bev=0.02)
        for j, z in enumerate((-7.6, -10.4)):
            c.box(f"Pump {i} {j}", (0.8, 1.9, 0.6), (x, 1.15, z), P["white"], bev=0.04)
            c.box(f"Pump {i} {j} Top", (0.84, 0.35, 0.64), (x, 2.0, z), COL["station"], bev=0.0)
            c.box(f"Pump {i} {j} Screen", (0.86, 0.32, 0.3), (x, 1.5, z), None, "Glass", bev=0.0)
            c.box(f"Pump {i} {j} Hose", (0.9, 0.5, 0.1), (x, 1.0, z + 0.2), P["rubber"], bev=0.0)
        k.solid(f"Island{i}", (x, 1.1, -9), (1.2, 2.2, 5.0))
    # the kiosk: glass front, white walls, green fascia
    c.box("Kiosk", (12, 3.6, 6), (0, 1.8, -22.5), P["white"], bev=0.06)
    c.box("Kiosk Fascia", (12.2, 0.7, 6.2), (0, 3.5, -22.5), COL["station"], bev=0.03)
    c.box("Kiosk Front", (8, 2.3, 0.05), (1, 1.35, -19.47), None, "Glass", bev=0.0)
    c.box("Kiosk Door", (1.6, 2.3, 0.06), (-4.2, 1.25, -19.46), P["dark"], bev=0.0)
    c.box("Kiosk Sign", (5, 0.4, 0.05), (0, 3.5, -19.37), P["lamp"], "Lamp", bev=0.0)
    k.solid("Kiosk", (0, 1.95, -22.5), (12.2, 3.9, 6.2))
    # price pylon at the front corner
    c.box("Pylon", (2.2, 6.0, 0.4), (12.5, 3.0, -1.5), COL["station"], bev=0.04)
    c.box("Pylon Prices", (1.8, 2.4, 0.44), (12.5, 3.0, -1.5), P["grille"], bev=0.0)
    c.box("Pylon Digits", (1.4, 1.8, 0.46), (12.5, 3.0, -1.5), P["amber"], "Lamp", bev=0.0)
    c.box("Pylon Top", (2.24, 0.8, 0.44), (12.5, 5.4, -1.5), P["white"], bev=0.0)
    k.solid("Pylon", (12.5, 3.0, -1.5), (2.2, 6.0, 0.4))
    c.box("Air Post", (0.4, 1.2, 0.4), (-12, 0.6, -18), COL["sign_blue"], bev=0.02)
    k.solid("AirPost", (-12, 0.6, -18), (0.4, 1.2, 0.4))
    c.box("Kerb Back", (30, 0.15, 0.3), (0, 0.075, -25.85), COL["concrete_dark"], bev=0.0)
    k.gate((0, 0, 0))


def car_lot():
    k.slab("Lot", (34, 26), (0, -13), COL["asphalt"])
    colours = ["#c8322d", "#1f5fae", "#f2f0ea", "#2b2b2e", "#8c9096", "#0f8f86", "#f2b705", "#7a1f1f"]
    rows = [(-8.0, 0), (-14.5, 3)]
    for r, (z, shift) in enumerate(rows):
        line = c.box(f"Bay Line {r}", (0.12, 0.02, 5.0), (-11.5, 0.03, z), COL["line"], bev=0.0)
        c.array(line, 8, (3.0, 0, 0))
        for i in range(7):
            if (i + r) % 4 == 3:
                continue  # an empty bay in each row
            k.car(f"Car {r} {i}", (-10 + i * 3.0, 0, z), colours[(i + shift) % len(colours)])
        k.solid(f"CarRow{r}", (-1.0, 0.8, z), (21.0, 1.6, 4.4))
    # the showroom: tall glass front, grey side walls, a white band with the lamp-lit name
    c.box("Showroom", (22, 5.2, 7), (0, 2.6, -22.5), "#dcdcdc", bev=0.06)
    k.windows("Showroom Glass", 4, (-7.5, 2.2, -18.97), (5.0, 0, 0), (4.6, 3.8, 0.05))
    c.box("Showroom Band", (22.2, 0.9, 7.2), (0, 4.9, -22.5), COL["sign_blue"], bev=0.03)
    c.box("Showroom Name", (8, 0.5, 0.05), (0, 4.9, -18.87), P["white"], "Lamp", bev=0.0)
    k.solid("Showroom", (0, 2.7, -22.5), (22.2, 5.4, 7.2))
    # flags on poles by the entrance; each Flag_<i> is its own node so that it can wave
    origins = {}
    for i, x in enumerate((-15, -13, 13, 15)):
        c.cylinder(f"Flag Pole {i}", 0.06, 7, (x, 3.5, -1.5), P["white"], segs=c.d("small"), bev=0.0)
        c.box(f"Flag_{i}", (1.4, 0.9, 0.03), (x + (0.75 if x < 0 else -0.75), 6.45, -1.5),
              [COL["sign_red"], COL["sign_blue"], COL["site"], COL["sign_red"]][i], node=f"Flag_{i}", bev=0.0)
        origins[f"Flag_{i}"] = (x, 6.45, -1.5)
        k.solid(f"FlagPole{i}", (x, 3.5, -1.5), (0.2, 7, 0.2))
    k.lamp_post("Lamp L", (-16.5, 0, -11), facing=(1, 0))
    k.lamp_post("Lamp R", (16.5, 0, -11), facing=(-1, 0))
    k.solid("LampL", (-16.5, 3.5, -11), (0.3, 7, 0.3))
    k.solid("LampR", (16.5, 3.5, -11), (0.3, 7, 0.3))
    k.gate((0, 0, 0))
    return origins


def harbour():
    # the quay: a concrete apron whose back edge is a wall dropping 2.5 m into the water (-Z)
    c.box("Quay", (40, 2.5, 30), (0, -1.23, -15), COL["quay"], bev=0.0)
    c.box("Quay Edge", (40, 0.3, 0.5), (0, 0.15, -29.75), COL["concrete_dark"], bev=0.0)
    fender = c.box("Fender", (0.5, 1.6, 0.3), (-18, -0.9, -30.15), P["rubber"], bev=0.0)
    c.array(fender, 7, (6.0, 0, 0))
    bol = c.cylinder("Bollard", 0.22, 0.7, (-17, 0.35, -29), P["chassis"], segs=c.d("small"), bev=0.0)
    c.array(bol, 6, (6.8, 0, 0))
    cap = c.cylinder("Bollard Cap", 0.3, 0.12, (-17, 0.72, -29), P["chassis"], segs=c.d("small"), bev=0.0)
    c.array(cap, 6, (6.8, 0, 0))
    # container stacks, two and three high, in the palette's container colours
    cols = [COL["container_blue"], COL["container_red"], COL["container_green"], COL["container_yellow"]]
    stacks = [(-15, -20, 3), (-12.3, -20, 2), (-15, -12, 2), (-12.3, -12, 1)]
    for i, (x, z, h) in enumerate(stacks):
        for lvl in range(h):
            k.container(f"Container {i} {lvl}", (x, lvl * 2.6, z), cols[(i + lvl) % 4], along="z")
    k.solid("ContainersBack", (-13.65, 3.9, -20), (5.1, 7.8, 6.0))
    k.solid("ContainersFront", (-13.65, 2.6, -12), (5.1, 5.2, 6.0))
    # the quay crane: a portal on four legs, its boom reaching out over the water
    cx, cz = 8.0, -24.0
    for i, (dx, dz) in enumerate([(-4, -3), (4, -3), (-4, 3), (4, 3)]):
        c.box(f"Crane Leg {i}", (0.7, 12, 0.7), (cx + dx, 6, cz + dz), COL["container_red"], bev=0.03)
        c.box(f"Crane Bogie {i}", (1.2, 0.8, 1.6), (cx + dx, 0.4, cz + dz), P["dark"], bev=0.0)
        k.solid(f"CraneLeg{i}", (cx + dx, 6, cz + dz), (1.2, 12, 1.6))
    c.box("Crane Portal", (9.4, 1.2, 7.4), (cx, 12.6, cz), COL["container_red"], bev=0.05)
    c.box("Crane House", (4, 3, 4), (cx, 14.7, cz + 1), P["white"], bev=0.06)
    c.box("Crane House Glass", (3.6, 1.0, 0.05), (cx, 15.2, cz + 3.02), None, "Glass", bev=0.0)
    c.box("Crane Boom", (1.0, 1.0, 20), (cx, 15.0, cz - 8), COL["container_red"], bev=0.0, rot=("x", -12))
    c.box("Crane Line", (0.05, 9, 0.05), (cx, 12.2, cz - 15), P["dark"], bev=0.0)
    c.box("Crane Hook", (0.6, 0.5, 0.4), (cx, 7.5, cz - 15), COL["site"], bev=0.0)
    # the gatehouse and its barrier at the front
    c.box("Gatehouse", (3, 2.8, 3), (-16, 1.4, -3), P["white"], bev=0.05)
    c.box("Gatehouse Roof", (3.6, 0.3, 3.6), (-16, 2.95, -3), COL["slate"], bev=0.0)
    k.windows("Gatehouse Window", 1, (-16, 1.8, -1.48), (0, 0, 0), (2.2, 0.9, 0.04))
    k.solid("Gatehouse", (-16, 1.55, -3), (3.6, 3.1, 3.6))
    c.box("Barrier Post", (0.4, 1.1, 0.4), (-13.8, 0.55, -1), P["white"], bev=0.0)
    c.box("Barrier Arm", (7.0, 0.12, 0.12), (-10.2, 1.15, -1), COL["sign_red"], bev=0.0, rot=("z", 70))
    k.solid("BarrierPost", (-13.8, 0.55, -1), (0.4, 1.1, 0.4))
    k.lamp_post("Lamp A", (0, 0, -28), height=9, facing=(0, 1))
    k.lamp_post("Lamp B", (18, 0, -12), height=9, facing=(-1, 0))
    k.solid("LampA", (0, 4.5, -28), (0.3, 9, 0.3))
    k.solid("LampB", (18, 4.5, -12), (0.3, 9, 0.3))
    k.gate((0, 0, 0))


def warehouse():
    k.slab("Apron", (44, 14), (0, -7), COL["concrete"])
    # the shed: blue-grey cladding with ribs, a shallow roof, four loading docks in its front
    c.box("Warehouse", (36, 9, 16), (0, 4.5, -30), COL["cladding"], bev=0.08)
    if c.hi():
        rib = c.box("Cladding Rib", (0.12, 8.6, 0.12), (-17.5, 4.5, -21.97), "#6f7b87", bev=0.0)
        c.array(rib, 36, (1.0, 0, 0))
    gable = c.extrude_front("Warehouse Roof", [(-18.4, 9), (18.4, 9), (0, 10.6)], 16.6, "#5c636b", z=-30, bev=0.0)
    del gable
    c.box("Dock", (22, 1.2, 3.2), (-2, 0.6, -20.4), COL["concrete_dark"], bev=0.03)
    for i in range(4):
        x = -9.5 + i * 5.0
        c.box(f"Dock Door {i}", (3.2, 3.4, 0.1), (x, 2.9, -21.96), COL["door"], bev=0.0)
        c.box(f"Dock Seal {i}", (3.8, 3.9, 0.3), (x, 3.0, -21.85), P["rubber"], bev=0.0)
        bump = c.box(f"Dock Bumper {i}", (0.3, 0.5, 0.2), (x - 1.3, 0.8, -18.72), P["rubber"], bev=0.0)
        c.array(bump, 2, (2.6, 0, 0))
        c.box(f"Dock Light {i}", (0.3, 0.3, 0.2), (x + 2.1, 4.6, -21.85), P["lamp"], "Lamp", bev=0.0)
    c.box("Dock Canopy", (22, 0.3, 3.4), (-2, 5.4, -20.3), "#5c636b", bev=0.0)
    k.windows("Office Windows", 3, (14.5, 2.0, -21.97), (0, 2.6, 0), (4.5, 1.3, 0.05))
    c.box("Office Door", (1.2, 2.2, 0.08), (12, 1.1, -21.96), P["dark"], bev=0.0)
    c.box("Warehouse Sign", (10, 1.4, 0.1), (-2, 7.4, -21.9), P["white"], bev=0.0)
    k.solid("Warehouse", (0, 5.3, -30), (36.8, 10.6, 16.6))
    k.solid("Dock", (-2, 0.6, -20.4), (22, 1.2, 3.2))
    pal = c.box("Pallets", (1.2, 0.14, 1.0), (17, 0.07, -17), P["wood"], bev=0.0)
    c.array(pal, 5, (0, 0.16, 0))
    k.solid("Pallets", (17, 0.4, -17), (1.2, 0.8, 1.0))
    k.lamp_post("Lamp L", (-20, 0, -13), height=9, facing=(1, 0))
    k.lamp_post("Lamp R", (20, 0, -13), height=9, facing=(-1, 0))
    k.solid("LampL", (-20, 4.5, -13), (0.3, 9, 0.3))
    k.solid("LampR", (20, 4.5, -13), (0.3, 9, 0.3))
    k.gate((0, 0, 0))


PLACES = {
    "place_brickyard": brickyard, "place_site": building_site, "place_farm": farm,
    "place_fuel": fuel_station, "place_carlot": car_lot, "place_harbour": harbour,
    "place_warehouse": warehouse,
}


def build(name, out_dir, lod):
    k.begin(lod, "Place")
    origins = PLACES[name]() or {}
    k.finish(lod, origins)
    k.export(name, out_dir, lod, BUDGET)


if __name__ == "__main__":
    a = c.args()
    root, out, only = a[0], a[1], a[2:]
    for name in PLACES:
        if only and name not in only:
            continue
        for lod in ("high", "low"):
            build(name, out, lod)
