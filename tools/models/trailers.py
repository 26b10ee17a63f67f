# The three trailers of content/trucks/trailers.json: flatbed (bricks, sand, pipes, roof panels),
# oil tanker and two-deck car carrier, built from the file's deck, kingpin, legs and wheels.
# blender -b --python trailers.py -- ROOT OUT_DIR
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import common as c  # noqa: E402
from common import PALETTE as P  # noqa: E402

BUDGET = {"high": 1400, "low": 800}
REST = 0.55  # the trailer's wheels are drawn this far below their suspension mounts, as the truck's
WHEEL_WIDTH = 0.4


def part(t, name, default=None):
    return next((p for p in t["parts"] if p["name"] == name), default)


# landing legs for a trailer whose file draws none
LEGS = {"name": "Leg L", "size": [0.15, 0.9, 0.15], "position": [1.0, 0.95, 3.0], "color": "#444444"}


def common_parts(t, deck_bottom, rear_z, width):
    """Kingpin, landing legs, beams, guards, bumper and lamps: every trailer has them."""
    kx, ky, kz = t["kingpin"]
    c.cylinder("Kingpin", 0.05, 0.22, (kx, ky + 0.05, kz), P["steel"], surface="Metal", segs=c.d("small"))
    c.box("Kingpin Plate", (1.4, 0.08, 1.2), (0, deck_bottom - 0.04, kz), P["chassis"], bev=0.0)
    leg = part(t, "Leg L", LEGS)
    (lx, ly, lz), (sx, sy, sz) = leg["position"], leg["size"]
    g = c.box("Leg", (sx, sy, sz), (lx, ly, lz), leg["color"], bev=0.0)
    c.mirror_x(g)
    foot = c.box("Leg Foot", (0.3, 0.05, 0.3), (lx, ly - sy / 2 + 0.025, lz), P["chassis"], bev=0.0)
    c.mirror_x(foot)
    c.box("Leg Brace", (2 * lx, 0.08, 0.08), (0, ly + 0.1, lz), leg["color"], bev=0.0)
    front = kz + 0.6
    beam = c.box("Beam", (0.14, 0.35, front - rear_z), (0.5, deck_bottom - 0.175, (front + rear_z) / 2), P["chassis"],
                 bev=0.0)
    c.mirror_x(beam)
    wheels = [(x, y - REST, z) for x, y, z in t["wheels"]]
    r = t["wheelRadius"]
    zs = [w[2] for w in wheels]
    z0, z1 = min(zs) - r - 0.1, max(zs) + r + 0.1
    guard = c.box("Guard", (WHEEL_WIDTH + 0.14, 0.06, z1 - z0), (wheels[0][0] if wheels[0][0] > 0 else -wheels[0][0],
                  wheels[0][1] + r + 0.14, (z0 + z1) / 2), P["chassis"], bev=0.0)
    c.mirror_x(guard)
    flap = c.box("Flap", (WHEEL_WIDTH + 0.1, 0.5, 0.02), (abs(wheels[0][0]), wheels[0][1] + r - 0.13, z0 - 0.03),
                 P["rubber"], bev=0.0)
    c.mirror_x(flap)
    c.box("Underrun", (width - 0.3, 0.14, 0.12), (0, wheels[0][1] + 0.25, rear_z - 0.05), P["steel"], "Metal", bev=0.0)
    post = c.box("Underrun Post", (0.08, deck_bottom - wheels[0][1] - 0.25, 0.08), (0.6, (deck_bottom + wheels[0][1] +
                 0.25) / 2, rear_z - 0.05), P["chassis"], bev=0.0)
    c.mirror_x(post)
    origins = {"Kingpin": (kx, ky, kz)}
    for side, sgn in (("L", 1), ("R", -1)):
        at = (sgn * (width / 2 - 0.25), deck_bottom - 0.12, rear_z - 0.06)
        c.box(f"TailLight_{side}", (0.3, 0.14, 0.05), at, P["tail"], "Lamp", bev=0.0)
        origins[f"TailLight_{side}"] = at
    return wheels, origins


def flatbed(t):
    deck = part(t, "Deck")
    (dx, dy, dz), (sx, sy, sz) = deck["position"], deck["size"]
    c.box("Deck", deck["size"], deck["position"], deck["color"], bev=0.03)
    rail = part(t, "Rail L")
    (rx, ry, rz), (rsx, rsy, rsz) = rail["position"], rail["size"]
    g = c.box("Rail", (rsx, 0.12, rsz), (rx, ry + rsy / 2 - 0.06, rz), rail["color"], bev=0.0)
    c.mirror_x(g)
    n = 5 if c.hi() else 3
    stake = c.box("Stake", (rsx, rsy, 0.1), (rx, ry, rz - rsz / 2 + 0.2), rail["color"], bev=0.0)
    c.array(stake, n, (0, 0, (rsz - 0.4) / (n - 1)))
    c.mirror_x(stake)
    hb = part(t, "Headboard")
    (hx, hy, hz), (hsx, hsy, hsz) = hb["position"], hb["size"]
    c.box("Headboard Top", (hsx, 0.12, hsz + 0.04), (0, hy + hsy / 2 - 0.06, hz), hb["color"], bev=0.0)
    slat = c.box("Headboard Slat", (0.1, hsy - 0.12, hsz), (-hsx / 2 + 0.05, hy - 0.06, hz), hb["color"], bev=0.0)
    k = 5 if c.hi() else 3
    c.array(slat, k, ((hsx - 0.1) / (k - 1), 0, 0))
    c.box("Headboard Mesh", (hsx - 0.1, hsy - 0.2, 0.02), (0, hy - 0.05, hz - 0.02), P["dark"], bev=0.0)
    return dy - sy / 2, dz - sz / 2, sx


def tanker(t):
    fr = part(t, "Frame")
    (fx, fy, fz), (fsx, fsy, fsz) = fr["position"], fr["size"]
    c.box("Frame", fr["size"], fr["position"], fr["color"], bev=0.02)
    tank = part(t, "Tank")
    (tx, ty, tz), r, ln = tank["position"], tank["size"][0] / 2, tank["size"][1]
    h = ln / 2
    prof = [(0.0, -h), (r * 0.62, -h + 0.04), (r * 0.9, -h + 0.16), (r, -h + 0.4), (r, h - 0.4), (r * 0.9, h - 0.16),
            (r * 0.62, h - 0.04), (0.0, h)]
    if not c.hi():
        prof = [(0.0, -h), (r * 0.8, -h + 0.1), (r, -h + 0.4), (r, h - 0.4), (r * 0.8, h - 0.1), (0.0, h)]
    c.revolve("Tank", prof, tank["color"], axis="z", at=(tx, ty, tz), segs=14 if c.hi() else 8, surface="Metal")
    n = 4 if c.hi() else 2
    saddle = c.box("Saddle", (1.5, 0.5, 0.25), (0, fy + 0.25, tz - h + 1.0), P["chassis"], bev=0.0)
    c.array(saddle, n, (0, 0, (ln - 2.0) / (n - 1)))
    wk = part(t, "Walkway")
    c.box("Walkway", wk["size"], wk["position"], wk["color"], "Metal", bev=0.0)
    (wx, wy, wz), (wsx, wsy, wsz) = wk["position"], wk["size"]
    if c.hi():
        post = c.cylinder("Rail Post", 0.025, 0.5, (0.36, wy + 0.25, wz - wsz / 2 + 0.3), P["steel"], segs=4,
                          surface="Metal")
        c.array(post, 3, (0, 0, (wsz - 0.6) / 2))
        c.mirror_x(post)
    hand = c.box("Hand Rail", (0.04, 0.04, wsz - 0.5), (0.36, wy + 0.5, wz), P["steel"], "Metal", bev=0.0)
    c.mirror_x(hand)
    for name in ("Hatch 1", "Hatch 2"):
        hp = part(t, name)
        c.cylinder(name, hp["size"][0] / 2, hp["size"][1], hp["position"], hp["color"], surface="Metal",
                   segs=c.d("small"), bev=0.0)
    rear = tz - h
    lr = c.box("Ladder Rail", (0.05, 2.4, 0.05), (0.25, ty + 0.2, rear - 0.12), P["steel"], "Metal", bev=0.0)
    c.mirror_x(lr)
    rung = c.box("Ladder Rung", (0.5, 0.04, 0.04), (0, ty - 0.8, rear - 0.12), P["steel"], "Metal", bev=0.0)
    c.array(rung, 4 if c.hi() else 3, (0, 2.2 / (3 if c.hi() else 2), 0))
    c.box("Rear Sill", (2.3, 0.3, 0.4), (0, fy, fz - fsz / 2 + 0.2), P["chassis"], bev=0.0)
    return fy - fsy / 2, fz - fsz / 2, 2.3


def carrier(t):
    lo = part(t, "Lower Deck")
    (lx, ly, lz), (lsx, lsy, lsz) = lo["position"], lo["size"]
    c.box("Lower Deck", lo["size"], lo["position"], lo["color"], "Metal", bev=0.02)
    up = part(t, "Upper Deck")
    (ux, uy, uz), (usx, usy, usz) = up["position"], up["size"]
    rail = c.box("Upper Rail", (0.16, 0.22, usz), (usx / 2 - 0.08, uy, uz), up["color"], "Metal", bev=0.02)
    c.mirror_x(rail)
    k = 9 if c.hi() else 5
    slat = c.box("Upper Slat", (usx - 0.3, usy, 0.5), (0, uy, uz - usz / 2 + 0.4), up["color"], "Metal", bev=0.0)
    c.array(slat, k, (0, 0, (usz - 0.8) / (k - 1)))
    for p in t["parts"]:
        if p["name"].startswith("Post"):
            c.box(p["name"], p["size"], p["position"], p["color"], "Metal", bev=0.0)
    brace = c.box("Brace", (0.08, 0.08, usz), (1.2, (ly + uy) / 2 + 0.5, uz), P["steel"], "Metal", bev=0.0)
    c.mirror_x(brace)
    c.panel("Ramp", (lz - lsz / 2 + 0.02, ly + 0.1), (lz - lsz / 2 - 0.9, ly - 0.6), 1.8, P["steel"], surface="Metal",
            thick=0.05)
    return ly - lsy / 2, lz - lsz / 2, lsx


def build(kind, t, out_dir, lod):
    c.begin(lod)
    deck_bottom, rear_z, width = {"concrete": flatbed, "oil": tanker, "car": carrier}[kind](t)
    wheels, origins = common_parts(t, deck_bottom, rear_z, width)
    ground = wheels[0][1] - t["wheelRadius"]
    c.finish(ground=ground, origins=origins)
    # seen from behind and below the deck: fewer sides than the truck's own wheels
    c.place_wheels(wheels, t["wheelRadius"], WHEEL_WIDTH, P["rim"], segs=10 if c.hi() else None)
    c.collider("Collider", t["collider"]["center"], t["collider"]["size"])
    suffix = "" if lod == "high" else "_low"
    c.export(os.path.join(out_dir, f"trailer_{kind}{suffix}.glb"), BUDGET[lod])


if __name__ == "__main__":
    root, out = c.args()[:2]
    trailers = json.load(open(os.path.join(root, "content/trucks/trailers.json")))
    for kind in ("concrete", "oil", "car"):
        for lod in ("high", "low"):
            build(kind, trailers[kind], out, lod)
