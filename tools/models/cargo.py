# Every cargo kind of content/trucks/trailers.json, in the trailer's own coordinates (the loader
# puts a cargo model at its trailer's origin): brick pallets, sand, pipes, roof panels with a truss,
# the tanker's fill band and placard, cars, a pickup and a police car for the carrier.
# blender -b --python cargo.py -- ROOT OUT_DIR
import json
import os
import random
import sys

import bmesh

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import common as c  # noqa: E402
from common import PALETTE as P  # noqa: E402

BUDGET = {"high": 800, "low": 600}


def items(t, cargo):
    return {p["name"]: p for p in t[cargo]}


def bricks(parts, deck):
    for i, (name, p) in enumerate(sorted(parts.items())):
        (x, y, z), (sx, sy, sz) = p["position"], p["size"]
        bottom = y - sy / 2
        board = c.box(f"Pallet {i} Board", (sx, 0.03, 0.3), (x, bottom + 0.125, z - sz / 2 + 0.15), P["wood"], bev=0.0)
        c.array(board, 2, (0, 0, sz - 0.3))
        c.box(f"Pallet {i} Block", (sx, 0.1, sz * 0.9), (x, bottom + 0.06, z), P["wood"], bev=0.0)
        layer = (sy - 0.14) / 2
        stack = c.box(f"Pallet {i} Bricks", (sx - 0.06, layer - 0.02, sz - 0.06), (x, bottom + 0.14 + layer / 2, z),
                      p["color"], bev=0.03 if c.hi() else 0.0)
        c.array(stack, 2, (0, layer, 0))


def sand(parts, deck):
    bed, heap = parts["Bed"], parts["Heap"]
    (bx, by, bz), (bsx, bsy, bsz) = bed["position"], bed["size"]
    tray = c.box("Tray", (bsx, bsy, bsz), (bx, by, bz), P["steel"], "Metal", bev=0.02)
    inner = c.box("Tray Inside", (bsx - 0.12, bsy, bsz - 0.12), (bx, by + 0.08, bz), P["steel"], bev=0.0)
    c.cut(tray, inner)
    (hx, hy, hz), (hsx, hsy, hsz) = heap["position"], heap["size"]
    nx, nz = (8, 16) if c.hi() else (5, 9)
    rnd = random.Random(29)  # the heap's lumps: the same on every run
    bm = bmesh.new()
    grid = [[None] * (nz + 1) for _ in range(nx + 1)]
    top = by + bsy / 2 - 0.02
    for i in range(nx + 1):
        for j in range(nz + 1):
            u, v = i / nx * 2 - 1, j / nz * 2 - 1
            shape = max(0.0, 1 - u * u) * max(0.0, 1 - v ** 6)
            lump = (rnd.random() - 0.5) * 0.08 if 0 < i < nx and 0 < j < nz else 0.0
            y = top + (hy + hsy / 2 - top) * shape ** 0.7 + lump
            grid[i][j] = bm.verts.new(c.g2b((hx + u * (bsx / 2 - 0.08), y, hz + v * (bsz / 2 - 0.08))))
    for i in range(nx):
        for j in range(nz):
            bm.faces.new((grid[i][j], grid[i + 1][j], grid[i + 1][j + 1], grid[i][j + 1]))
    bmesh.ops.recalc_face_normals(bm, faces=bm.faces)
    c._link("Heap", bm, heap["color"], "Paint", None)


def pipes(parts, deck):
    for i, (name, p) in enumerate(sorted(parts.items())):
        (x, y, z), r, ln = p["position"], p["size"][0] / 2, p["size"][1]
        h = ln / 2
        prof = [(r * 0.8, h - 0.05), (r * 0.8, -h + 0.05), (r, -h), (r, h), (r * 0.8, h - 0.05)]
        c.revolve(f"Pipe {i}", prof, p["color"], axis="z", at=(x, y, z), segs=10 if c.hi() else 6, surface="Metal")
    chock = c.box("Chock", (2.3, 0.12, 0.16), (0, deck + 0.06, -3.4), P["wood"], bev=0.0)
    c.array(chock, 3, (0, 0, 3.6))
    strap = c.box("Strap", (2.2, 0.04, 0.06), (0, 2.9, -3.4), P["amber"], bev=0.0)
    c.array(strap, 3, (0, 0, 3.6))


def roof(parts, deck):
    ridges = 6 if c.hi() else 3
    for name in ("Panels Front", "Panels Back"):
        p = parts[name]
        (x, y, z), (sx, sy, sz) = p["position"], p["size"]
        bottom = y - sy / 2
        sheets = 3 if c.hi() else 2
        t = sy / sheets
        prof = [(-sx / 2, 0.0), (sx / 2, 0.0)]
        for k in range(2 * ridges, -1, -1):
            prof.append((-sx / 2 + sx * k / (2 * ridges), t * (0.95 if k % 2 else 0.55)))
        prof = [(px, bottom + py) for px, py in prof[:2]] + [(px, bottom + py) for px, py in prof[2:]]
        sheet = c.extrude_front(name, prof, sz, p["color"], z=z, bev=0.0)
        c.array(sheet, sheets, (0, t, 0))
    truss = parts["Truss"]
    (tx, ty, tz), (tsx, tsy, tsz) = truss["position"], truss["size"]
    base = ty - tsy / 2
    outer = [(-tsx / 2, base), (tsx / 2, base), (0.0, base + tsy)]
    inner = [(-tsx / 2 + 0.35, base + 0.1), (tsx / 2 - 0.35, base + 0.1), (0.0, base + tsy - 0.22)]
    frame = c.extrude_front("Truss", outer, 0.12, truss["color"], z=tz - tsz / 2 + 0.1, bev=0.0)
    hole = c.extrude_front("Truss Hole", inner, 0.5, truss["color"], z=tz - tsz / 2 + 0.1, bev=0.0)
    c.cut(frame, hole)
    c.array(frame, 3, (0, 0, (tsz - 0.2) / 2))
    c.box("Truss Ridge", (0.1, 0.1, tsz), (0, base + tsy - 0.05, tz), truss["color"], bev=0.0)


def oil(parts, deck):
    band = parts["Fill Band"]
    (x, y, z), r, w = band["position"], band["size"][0] / 2, band["size"][1]
    c.revolve("Fill Band", [(r - 0.02, w / 2), (r, w / 2), (r, -w / 2), (r - 0.02, -w / 2)], band["color"], axis="z",
              at=(x, y, z), segs=14 if c.hi() else 8)
    pl = parts["Hazard Placard"]
    (px, py, pz), (s, _, t) = pl["position"], pl["size"]
    c.box("Placard Border", (s + 0.08, s + 0.08, t), (px, py, pz + 0.01), P["white"], bev=0.0, rot=("z", 45))
    c.box("Hazard Placard", (s, s, t), (px, py, pz), pl["color"], bev=0.0, rot=("z", 45))


def car_body(node, z_front, z_back, floor, width, height, color, kind):
    """A car, van or pickup from a side profile; wheels resting on `floor`."""
    ln = z_front - z_back
    zf, zb = z_front, z_back
    y0 = floor + 0.2
    bonnet = 0.55 if kind != "suv" else 0.7
    if kind == "pickup":
        prof = [(zb, y0), (zf, y0), (zf, y0 + bonnet), (zf - 0.25, y0 + bonnet + 0.08), (zf - ln * 0.32, y0 + bonnet + 0.12),
                (zf - ln * 0.42, floor + height), (zf - ln * 0.58, floor + height), (zf - ln * 0.6, y0 + bonnet + 0.12),
                (zb, y0 + bonnet + 0.1)]
    else:
        roof_front = zf - ln * (0.4 if kind == "car" else 0.3)
        roof_back = zb + ln * (0.22 if kind == "car" else 0.06)
        prof = [(zb, y0), (zf, y0), (zf, y0 + bonnet), (zf - 0.2, y0 + bonnet + 0.08), (roof_front + 0.5, y0 + bonnet + 0.12),
                (roof_front, floor + height), (roof_back, floor + height), (zb + 0.1, y0 + bonnet + 0.12),
                (zb, y0 + bonnet)]
    body = c.extrude_profile(f"{node} Body", prof, width, color, node=node, bev=0.04)
    if kind == "pickup":
        well = c.box(f"{node} Bed Well", (width - 0.16, 0.5, ln * 0.38), (0, y0 + bonnet + 0.3, zb + ln * 0.19 + 0.06),
                     color, bev=0.0)
        c.cut(body, well)
        gz0, gz1 = zf - ln * 0.58, zf - ln * 0.42
    else:
        gz0, gz1 = roof_back + 0.15, roof_front - 0.05
    gy0, gy1 = y0 + bonnet + 0.16, floor + height - 0.06
    side = c.box(f"{node} Side Glass", (width + 0.02, gy1 - gy0, gz1 - gz0), (0, (gy0 + gy1) / 2, (gz0 + gz1) / 2),
                 None, "Glass", node=node, bev=0.0)
    c.panel(f"{node} Windscreen", (gz1 + 0.5, y0 + bonnet + 0.14), (gz1 + 0.08, gy1), width - 0.12, None, node=node,
            thick=0.06)
    r = 0.3
    for k, (wx, wz) in enumerate([(width / 2 - 0.1, zf - 0.7), (width / 2 - 0.1, zb + 0.7)]):
        t = c.cylinder(f"{node} Tyre {k}", r, 0.22, (wx, floor + r, wz), P["rubber"], axis="x", node=node,
                       segs=c.d("small"), bev=0.0)
        c.mirror_x(t)
    lamp = c.box(f"{node} Lamp", (0.3, 0.1, 0.04), (width / 2 - 0.3, y0 + bonnet - 0.12, zf), P["lamp"], node=node, bev=0.0)
    c.mirror_x(lamp)
    tail = c.box(f"{node} Tail", (0.3, 0.1, 0.04), (width / 2 - 0.25, y0 + bonnet - 0.1, zb), P["tail"], node=node, bev=0.0)
    c.mirror_x(tail)
    return side


def cars(parts, deck):
    for i in (1, 2, 3):
        b, t = parts[f"Car {i} Body"], parts[f"Car {i} Top"]
        (x, y, z), (sx, sy, sz) = b["position"], b["size"]
        floor = y - sy / 2
        height = t["position"][1] + t["size"][1] / 2 - floor
        car_body(f"Car_{i - 1}", z + sz / 2, z - sz / 2, floor, sx, height, b["color"], "car")


def police(parts, deck):
    b, r = parts["Body"], parts["Roof"]
    (x, y, z), (sx, sy, sz) = b["position"], b["size"]
    floor = y - sy / 2
    top = r["position"][1] + r["size"][1] / 2
    car_body("Police", z + sz / 2, z - sz / 2, floor, sx, top - floor, b["color"], "suv")
    c.box("Police Door Band", (sx + 0.03, 0.35, 1.6), (0, floor + 0.55, z + 0.1), "#1b1b1b", node="Police", bev=0.0)
    origins = {}
    for name, node in (("Light Red", "Beacon_Red"), ("Light Blue", "Beacon_Blue")):
        p = parts[name]
        at = (p["position"][0], top + 0.08, p["position"][2])
        c.box(node, p["size"], at, p["color"], "Lamp", bev=0.02)
        origins[node] = at
    return origins


def pickup(parts, deck):
    cab, bed, hood = parts["Cab"], parts["Bed"], parts["Hood"]
    z_front = hood["position"][2] + hood["size"][2] / 2
    z_back = bed["position"][2] - bed["size"][2] / 2
    floor = bed["position"][1] - bed["size"][1] / 2
    height = cab["position"][1] + cab["size"][1] / 2 - floor
    car_body("Pickup", z_front, z_back, floor, cab["size"][0], height, cab["color"], "pickup")


KINDS = {
    # model name: (trailer, cargo item, builder)
    "cargo_bricks": ("concrete", "Bricks", bricks), "cargo_sand": ("concrete", "Sand", sand),
    "cargo_pipes": ("concrete", "Pipe", pipes), "cargo_roof": ("concrete", "Roof", roof),
    "cargo_oil": ("oil", "Oil", oil), "cargo_cars": ("car", "Cars", cars),
    "cargo_police": ("car", "PolicePradoCar", police), "cargo_pickup": ("car", "VigoCar", pickup),
}


def build(name, trailers, out_dir, lod):
    c.begin(lod, "Cargo")
    kind, item, fn = KINDS[name]
    t = trailers[kind]
    deck = t["collider"]["center"][1] - t["collider"]["size"][1] / 2 + (0.3 if kind == "concrete" else 0.2)
    origins = fn(items(t["cargo"], item), deck) or {}
    c.finish(ground=deck if kind != "oil" else None, origins=origins)
    suffix = "" if lod == "high" else "_low"
    c.export(os.path.join(out_dir, f"{name}{suffix}.glb"), BUDGET[lod])


if __name__ == "__main__":
    root, out = c.args()[:2]
    trailers = json.load(open(os.path.join(root, "content/trucks/trailers.json")))
    for name in KINDS:
        for lod in ("high", "low"):
            build(name, trailers, out, lod)
