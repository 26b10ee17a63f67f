# Building blocks for the places and the roadside props, on top of common.py: collision boxes,
# a footprint check, pitched roofs, windows, fences, lamp posts, parked cars and containers.
# Everything is in the place's own frame: origin on the ground at the middle of its front edge,
# the entrance facing +Z (towards the road), the place reaching back into -Z.
import os
import random

import bpy

import common as c
from common import PALETTE as P

# The places' colours (docs/ART.md lists them with the models' palette).
COL = {
    "concrete": "#b8b0a4", "concrete_dark": "#8f8a82", "asphalt": "#3b3d40", "gravel": "#a39a88",
    "line": "#f2f0ea", "tile": "#8a3b2e", "slate": "#4a4f57", "barn": "#9e2b25", "hay": "#d9b75a",
    "galv": "#a9aeb3", "site": "#f2b705", "hoarding": "#2f5f9e", "station": "#2a7f3f",
    "cladding": "#7d8a96", "door": "#e07a1f", "quay": "#9a968e", "render": "#e6dccb",
    "render_2": "#d9c7a8", "render_3": "#c9d2cf", "green_shed": "#5f7f5a", "bark": "#5a4230",
    "leaf": "#3f7a3a", "pine": "#2c5a34", "birch_leaf": "#7fa848", "birch_bark": "#e8e4da",
    "rock": "#8a8680", "grass": "#5f8f3e", "sign_red": "#c8322d", "sign_blue": "#1f5fae",
    "sign_green": "#1f6f43", "water_edge": "#6f6a62", "container_blue": "#2a6fb0",
    "container_red": "#b8432f", "container_green": "#2f7d4f", "container_yellow": "#d9a21a",
}

_colliders = []


def begin(lod, node="Place"):
    c.begin(lod, node)
    _colliders.clear()


def solid(name, center, size):
    """A collision box Collider_<name>: what the truck hits. center (x, y, z), full size."""
    full = f"Collider_{name}"
    if any(n == full for n, _, _ in _colliders):
        raise SystemExit(f"two colliders named {full}")
    _colliders.append((full, center, size))
    return c.collider(full, center, size)


def gate(at):
    """The Gate node: no mesh, the middle of the entrance on the ground (tyre tracks start here)."""
    return c.empty("Gate", at)


def ground_plane():
    """A wide ground for the ambient occlusion bake (the shared one is smaller than a yard)."""
    ob = c.box("AO Ground Wide", (160, 0.02, 160), (0, -0.011, -20), "#ffffff", bev=0.0)
    ob["done"] = True
    return ob


def finish(lod, origins=None, with_ground=True):
    """Bakes and joins the parts; the wide ground is used for the bake and removed. origins: node
    -> game point its origin moves to (a flag's pole, a windsock's pivot)."""
    plane = ground_plane() if with_ground else None
    nodes = c.finish(ground=None, origins=origins)
    if plane:
        bpy.data.objects.remove(plane)
    return nodes


def bounds():
    """(x0, x1, y1, z0, z1) of everything drawn, in game axes."""
    lo, hi_ = [1e9] * 3, [-1e9] * 3
    for ob in bpy.data.objects:
        if ob.type != "MESH":
            continue
        for v in ob.data.vertices:
            w = ob.matrix_world @ v.co
            g = (w.x, w.z, -w.y)
            for k in range(3):
                lo[k], hi_[k] = min(lo[k], g[k]), max(hi_[k], g[k])
    return lo[0], hi_[0], hi_[1], lo[2], hi_[2]


def check_colliders(name):
    """Every collision box lies within what is drawn (a box sticking out would be invisible)."""
    x0, x1, y1, z0, z1 = bounds()
    eps = 0.05
    for n, (x, y, z), (sx, sy, sz) in _colliders:
        if x - sx / 2 < x0 - eps or x + sx / 2 > x1 + eps or z - sz / 2 < z0 - eps or z + sz / 2 > z1 + eps \
                or y + sy / 2 > y1 + eps or y - sy / 2 < -eps:
            raise SystemExit(f"{name}: {n} reaches outside the model")
    print(f"footprint {name} x {x0:.1f}..{x1:.1f} z {z0:.1f}..{z1:.1f} height {y1:.1f} colliders {len(_colliders)}")


def export(name, out_dir, lod, budget):
    check_colliders(name + ("" if lod == "high" else "_low"))
    suffix = "" if lod == "high" else "_low"
    c.export(os.path.join(out_dir, f"{name}{suffix}.glb"), budget[lod])


# --------------------------------------------------------------------------------------------
# Parts

def slab(name, size_xz, at_xz, color, y=0.02, thick=0.04):
    """A flat pad on the ground (gravel, concrete, tarmac), a hair above it."""
    (sx, sz), (x, z) = size_xz, at_xz
    return c.box(name, (sx, thick, sz), (x, y - thick / 2 + 0.0, z), color, bev=0.0)


def gable_roof(name, width, length, eaves, rise, at_xz, color, over=0.4, along="z", thick=0.25):
    """A pitched roof: a prism whose ridge runs along `along`, its eaves at height `eaves`."""
    x, z = at_xz
    w = width / 2 + over
    pts = [(-w, eaves - thick), (w, eaves - thick), (w, eaves), (0.0, eaves + rise), (-w, eaves)]
    if along == "z":
        return c.extrude_front(name, [(x + px, py) for px, py in pts], length + 2 * over, color, z=z,
                               bev=0.03 if c.hi() else 0.0)
    return c.extrude_profile(name, [(z + px, py) for px, py in pts], length + 2 * over, color, x=x,
                             bev=0.03 if c.hi() else 0.0)


def windows(name, count, first, step, size, color=None):
    """A row of window panes (Glass), `count` of them from `first`, `step` apart (game axes)."""
    ob = c.box(name, size, first, color, "Glass", bev=0.0)
    if count > 1:
        c.array(ob, count, step)
    return ob


def fence(name, length, at, along="x", height=1.2, posts=None, color=None, rails=2):
    """Post and rail fence, `length` long centred on `at`; posts every ~2.5 m."""
    color = color or P["wood"]
    x, y, z = at
    n = posts or max(2, int(round(length / 2.5)) + 1)
    step = length / (n - 1)
    if along == "x":
        post = c.box(name + " Post", (0.14, height, 0.14), (x - length / 2, height / 2, z), color, bev=0.0)
        c.array(post, n, (step, 0, 0))
        for k in range(rails):
            c.box(f"{name} Rail {k}", (length, 0.1, 0.05), (x, height * (0.45 + 0.45 * k / max(rails - 1, 1)), z + 0.08),
                  color, bev=0.0)
    else:
        post = c.box(name + " Post", (0.14, height, 0.14), (x, height / 2, z - length / 2), color, bev=0.0)
        c.array(post, n, (0, 0, step))
        for k in range(rails):
            c.box(f"{name} Rail {k}", (0.05, 0.1, length), (x + 0.08, height * (0.45 + 0.45 * k / max(rails - 1, 1)), z),
                  color, bev=0.0)


def site_fence(name, length, at, along="x", height=2.0):
    """Builder's hoarding: blue boards with a white top band on posts."""
    x, y, z = at
    size = (length, height, 0.08) if along == "x" else (0.08, height, length)
    c.box(name, size, (x, height / 2, z), COL["hoarding"], bev=0.0)
    band = (length, 0.25, 0.1) if along == "x" else (0.1, 0.25, length)
    c.box(name + " Band", band, (x, height - 0.2, z), P["white"], bev=0.0)


def lamp_post(name, at, height=7.0, arm=1.2, facing=(0, 1)):
    """A street or yard lamp: pole, arm and a head whose underside is the Lamp that glows."""
    x, y, z = at
    fx, fz = facing
    c.cylinder(name + " Pole", 0.09, height, (x, height / 2, z), COL["galv"], surface="Metal",
               segs=6 if c.hi() else 4)
    ax, az = x + fx * arm / 2, z + fz * arm / 2
    size = (arm if fx else 0.08, 0.08, arm if fz else 0.08)
    c.box(name + " Arm", size, (ax, height - 0.05, az), COL["galv"], "Metal", bev=0.0)
    hx, hz = x + fx * arm, z + fz * arm
    c.box(name + " Head", (0.45, 0.14, 0.45), (hx, height - 0.02, hz), P["dark"], bev=0.0)
    c.box(name + " Glow", (0.36, 0.04, 0.36), (hx, height - 0.1, hz), P["lamp"], "Lamp", bev=0.0)


def car(name, at, color, along="z", length=4.2):
    """A parked car: body, cabin with its glass band, four wheels; ~100 triangles."""
    x, y, z = at
    w, ln = 1.8, length

    def sz(a, b):  # size across, up, along -> game size
        return (a[0], a[1], a[2]) if along == "z" else (a[2], a[1], a[0])

    def off(dx, dz):
        return (x + dx, z + dz) if along == "z" else (x + dz, z + dx)

    px, pz = off(0, 0)
    c.box(name + " Body", sz((w, 0.7, ln), None), (px, 0.6, pz), color, bev=0.06 if c.hi() else 0.0)
    cx, cz = off(0, -0.25)
    c.box(name + " Cabin", sz((w - 0.2, 0.55, ln * 0.5), None), (cx, 1.22, cz), color, bev=0.05 if c.hi() else 0.0)
    c.box(name + " Glass", sz((w - 0.16, 0.42, ln * 0.5 - 0.1), None), (cx, 1.2, cz), None, "Glass", bev=0.0)
    if not c.hi():  # low: one dark block per axle
        for k, dz in enumerate((ln / 2 - 0.75, -ln / 2 + 0.75)):
            wx, wz = off(0, dz)
            c.box(f"{name} Axle {k}", sz((w - 0.1, 0.6, 0.6), None), (wx, 0.3, wz), P["rubber"], bev=0.0)
        return
    for k, (dx, dz) in enumerate([(w / 2 - 0.15, ln / 2 - 0.75), (-w / 2 + 0.15, ln / 2 - 0.75),
                                  (w / 2 - 0.15, -ln / 2 + 0.75), (-w / 2 + 0.15, -ln / 2 + 0.75)]):
        wx, wz = off(dx, dz)
        c.cylinder(f"{name} Wheel {k}", 0.32, 0.24, (wx, 0.32, wz), P["rubber"], axis="x" if along == "z" else "z",
                   segs=8 if c.hi() else 5, bev=0.0)


def container(name, at, color, along="z", length=6.0, ribs=True):
    """A shipping container 2.44 x 2.6 x length with ribbed sides and dark door bars."""
    x, y, z = at
    size = (2.44, 2.6, length) if along == "z" else (length, 2.6, 2.44)
    c.box(name, size, (x, y + 1.3, z), color, bev=0.03 if c.hi() else 0.0)
    if ribs and c.hi():
        n = int(length / 0.6)
        if along == "z":
            rib = c.box(name + " Rib", (2.52, 2.3, 0.08), (x, y + 1.3, z - length / 2 + 0.45), color, bev=0.0)
            c.array(rib, n, (0, 0, (length - 0.9) / (n - 1)))
        else:
            rib = c.box(name + " Rib", (0.08, 2.3, 2.52), (x - length / 2 + 0.45, y + 1.3, z), color, bev=0.0)
            c.array(rib, n, ((length - 0.9) / (n - 1), 0, 0))


def rng(seed):
    return random.Random(seed)
