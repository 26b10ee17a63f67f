# The six trucks, built from their truck files' numbers (cab, hood, sleeper, wheels, lamps,
# tanks, stacks, hitch) with a style each: short city cab-over, long-nose hauler, aero road
# tractor, yellow heavy-haul cab-over, off-road mountain hauler, black-and-gold legend.
# blender -b --python trucks.py -- ROOT OUT_DIR [truck numbers]
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import common as c  # noqa: E402
from common import PALETTE as P  # noqa: E402

BUDGET = {"high": 3800, "low": 1800}

STYLES = {
    # cab: "cabover" or "conventional"; slope: how far the windscreen leans back (m)
    1: {"cab": "cabover", "slope": 0.18, "bumper": P["dark"], "grille": "slats", "deflector": True},
    2: {"cab": "conventional", "hood": "square", "slope": 0.32, "grille": "chrome", "bunk": True},
    3: {"cab": "cabover", "slope": 0.10, "bumper": P["steel"], "grille": "mesh", "stripe": True, "beacon": True,
        "roof": "box"},
    4: {"cab": "conventional", "hood": "aero", "slope": 0.45, "grille": "dark", "fairing": True, "skirts": True},
    5: {"cab": "cabover", "slope": 0.04, "bumper": P["dark"], "grille": "slats", "stripe": True, "beacon": True,
        "roof": "box", "snorkel": True, "chunky": True, "guard": True},
    6: {"cab": "cabover", "slope": 0.38, "bumper": P["chrome"], "grille": "chrome", "stripe": True, "beacon": True,
        "roof": "sleeper", "visor": True, "bunk": True},
}


def part(spec, name):
    for p in spec["body"]:
        if p["name"] == name:
            return p
    return None


def extent(p):
    (sx, sy, sz), (x, y, z) = p["size"], p["position"]
    return x - sx / 2, x + sx / 2, y - sy / 2, y + sy / 2, z - sz / 2, z + sz / 2


def outward(a, b, dist):
    # offsets a side-view segment a->b (z, y) by dist along its outer normal (+z, +y side)
    dz, dy = b[0] - a[0], b[1] - a[1]
    n = math.hypot(dz, dy)
    nz, ny = dy / n, -dz / n
    if nz < 0 or (abs(nz) < 1e-6 and ny < 0):
        nz, ny = -nz, -ny
    return (a[0] + nz * dist, a[1] + ny * dist), (b[0] + nz * dist, b[1] + ny * dist)


def build(number, root, out_dir, lod):
    c.begin(lod)
    spec = json.load(open(os.path.join(root, f"content/trucks/truck_{number}.json")))
    st = STYLES[number]
    tun = spec["tuning"]
    accent = part(spec, "Cab")["color"]
    rest = tun.get("suspensionRestLength", 0.55)
    radius, width = tun["wheelRadius"], tun["wheelWidth"]
    wheels = [(w["position"][0], w["position"][1] - rest, w["position"][2]) for w in tun["wheels"]]
    wy = wheels[0][1]
    ground = wy - radius
    origins = {}

    # ---- chassis: two rails and cross members, from the file's frame
    fx0, fx1, fy0, fy1, fz0, fz1 = extent(part(spec, "Frame"))
    fy = (fy0 + fy1) / 2
    rail = c.box("Rail", (0.16, fy1 - fy0, fz1 - fz0), (0.45, fy, (fz0 + fz1) / 2), P["chassis"], bev=0.0)
    c.mirror_x(rail)
    cross = c.box("Cross", (0.74, 0.12, 0.14), (0, fy, fz0 + 0.3), P["chassis"], bev=0.0)
    c.array(cross, 5 if c.hi() else 3, (0, 0, (fz1 - fz0 - 0.6) / (4 if c.hi() else 2)))

    # ---- cab
    cab = part(spec, "Cab")
    cx0, cx1, cy0, cy1, cz0, cz1 = extent(cab)
    cw = cx1 - cx0
    ws = part(spec, "Windscreen")
    ws_h = ws["size"][1]
    slope = st["slope"]
    if st["cab"] == "cabover":
        ys = cy1 - ws_h - 0.22  # windscreen's lower edge
        prof = [(cz0, cy0), (cz1 - 0.06, cy0), (cz1, cy0 + 0.1), (cz1, ys), (cz1 - slope, cy1 - 0.04),
                (cz1 - slope - 0.08, cy1), (cz0, cy1)]
        c.extrude_profile("Cab", prof, cw, accent, bev=0.06)
        front_z, door_front = cz1, cz1 - 0.28
        ws_a, ws_b = (cz1, ys + 0.06), (cz1 - slope, cy1 - 0.1)
        door_back = max(cz0 + 0.15, door_front - 1.2)
    else:
        ys = 2.55
        prof = [(cz0, cy0), (cz1, cy0), (cz1, ys - 0.05), (cz1 - slope, cy1 - 0.05), (cz1 - slope - 0.1, cy1),
                (cz0, cy1)]
        c.extrude_profile("Cab", prof, cw, accent, bev=0.06)
        front_z, door_front = cz1, cz1 - 0.15
        ws_a, ws_b = (cz1, ys), (cz1 - slope, cy1 - 0.12)
        door_back = cz0 + 0.2
        hood = part(spec, "Hood")
        hx0, hx1, hy0, hy1, hz0, hz1 = extent(hood)
        if st["hood"] == "square":
            hp = [(hz0 - 0.05, hy0), (hz1, hy0), (hz1, hy1 - 0.12), (hz1 - 0.15, hy1), (hz0 - 0.05, hy1 + 0.06)]
        else:
            hp = [(hz0 - 0.05, hy0), (hz1, hy0), (hz1, hy1 - 0.5), (hz1 - 0.55, hy1 - 0.12), (hz0 - 0.05, hy1 + 0.04)]
        c.extrude_profile("Hood", hp, hx1 - hx0, hood["color"], bev=0.07)
    # sleeper or high roof
    sl = part(spec, "Sleeper")
    if sl:
        sx0, sx1, sy0, sy1, sz0, sz1 = extent(sl)
        sp = [(sz0, sy0), (sz1 + 0.05, sy0), (sz1 + 0.05, sy1 - 0.1), (sz1 - 0.1, sy1), (sz0 + 0.1, sy1), (sz0, sy1 - 0.1)]
        c.extrude_profile("Sleeper", sp, sx1 - sx0, sl["color"], bev=0.08)
        if st.get("bunk"):
            bunk = c.box("Bunk Window", (0.02, 0.32, 0.5), (sx1 + 0.005, sy1 - 0.75, (sz0 + sz1) / 2), None, "Glass",
                         bev=0)
            c.mirror_x(bunk)
    roof = part(spec, "Roof")
    if roof and st.get("roof"):
        rx0, rx1, ry0, ry1, rz0, rz1 = extent(roof)
        if st["roof"] == "sleeper":  # a tall, rounded sleeper roof swept back from the visor
            rp = [(cz0, cy1 - 0.02), (cz1 - slope - 0.1, cy1 - 0.02), (cz1 - slope - 0.35, ry1 + 0.1),
                  (cz0 + 0.6, ry1 + 0.35), (cz0, ry1 + 0.35)]
            c.extrude_profile("Roof", rp, cw - 0.06, roof["color"], bev=0.1)
        else:
            rp = [(rz0, cy1 - 0.02), (rz1 - 0.1, cy1 - 0.02), (rz1, ry0 + 0.2), (rz1 - 0.1, ry1), (rz0, ry1)]
            c.extrude_profile("Roof", rp, rx1 - rx0, roof["color"], bev=0.06)
    if st.get("deflector"):
        d = part(spec, "Roof Deflector")
        dx0, dx1, dy0, dy1, dz0, dz1 = extent(d)
        c.extrude_profile("Deflector", [(dz0, cy1 - 0.02), (dz1, cy1 - 0.02), (dz0 + 0.15, dy1), (dz0, dy1)], dx1 - dx0,
                          d["color"], bev=0.05)
    if st.get("fairing"):
        d = part(spec, "Roof Fairing")
        dx0, dx1, dy0, dy1, dz0, dz1 = extent(d)
        c.extrude_profile("Fairing", [(cz1 - slope - 0.15, cy1 - 0.02), (dz0 - 0.4, cy1 - 0.02), (dz0 - 0.4, dy1),
                                      (dz0 + 0.1, dy1)], dx1 - dx0, d["color"], bev=0.06)
    if st.get("skirts"):
        s = part(spec, "Side Skirt L")
        kx0, kx1, ky0, ky1, kz0, kz1 = extent(s)
        sk = c.box("Skirt", s["size"], s["position"], s["color"], bev=0.02)
        c.mirror_x(sk)
    if st.get("stripe"):
        s = part(spec, "Stripe")
        c.box("Stripe", (cw + 0.02, s["size"][1], cz1 - cz0 - 0.1), (0, s["position"][1], (cz0 + cz1) / 2 - 0.04),
              s["color"], bev=0.0)
    if st.get("visor"):
        v = part(spec, "Visor")
        c.panel("Visor", (cz1 - slope + 0.05, cy1 - 0.06), (cz1 - slope + 0.5, cy1 - 0.16), v["size"][0], v["color"],
                surface="Paint", thick=0.06)
    if st.get("beacon"):
        lb = part(spec, "Light Bar")
        c.box("LightBar Base", (lb["size"][0] + 0.1, 0.08, 0.26), (lb["position"][0], lb["position"][1] - 0.11,
              lb["position"][2]), P["dark"], bev=0.0)
        top = max(cy1, (roof["position"][1] + roof["size"][1] / 2) if roof else cy1)
        c.box("LightBar", lb["size"], (lb["position"][0], max(lb["position"][1], top + 0.1), lb["position"][2] - 0.1),
              lb["color"], "Lamp", bev=0.0)
        origins["LightBar"] = (0, max(lb["position"][1], top + 0.1), lb["position"][2] - 0.1)

    # ---- glass: windscreen (leaning with the cab's front) and the doors' windows
    a, b = outward(ws_a, ws_b, 0.02)
    c.panel("Windscreen", a, b, ws["size"][0], None, thick=0.03)
    dz_mid = (door_front + door_back) / 2
    door_top, door_bottom = ys + 0.78, cy0 + 0.18
    for side, sgn in (("L", 1), ("R", -1)):
        node = f"Door_{side}"
        x = sgn * (cw / 2 + 0.02)
        c.box(f"{node} Panel", (0.04, door_top - door_bottom, door_front - door_back), (x, (door_top + door_bottom) / 2,
              dz_mid), accent, node=node, bev=0.015)
        c.box(f"{node} Window", (0.02, door_top - ys - 0.12, door_front - door_back - 0.16),
              (x + sgn * 0.025, (door_top + ys) / 2, dz_mid + 0.02), None, "Glass", node=node, bev=0.0)
        c.box(f"{node} Handle", (0.03, 0.04, 0.18), (x + sgn * 0.03, ys - 0.12, door_back + 0.22), P["chrome"], "Metal",
              node=node, bev=0.0)
        origins[node] = (x, (door_top + door_bottom) / 2, door_front)

    # ---- front: grille, bumper, lamps
    if st["cab"] == "conventional":
        g = part(spec, "Grille")
        gw, gh = g["size"][0], g["size"][1]
        gy, gz = g["position"][1], g["position"][2]
    else:
        gw, gh = cw * 0.62, (ys - cy0) * 0.55
        gy, gz = cy0 + 0.22 + gh / 2, front_z + 0.01
    gcol = {"chrome": P["chrome"], "dark": P["grille"], "slats": P["grille"], "mesh": P["grille"]}[st["grille"]]
    c.box("Grille Frame", (gw, gh, 0.06), (0, gy, gz), gcol, "Metal" if st["grille"] == "chrome" else "Paint", bev=0.02)
    bars = 6 if c.hi() else 3
    slat = c.box("Grille Slat", (gw - 0.12, 0.05, 0.03), (0, gy - gh / 2 + 0.1, gz + 0.035),
                 P["chrome"] if st["grille"] in ("chrome", "slats") else P["dark"], "Metal", bev=0.0)
    c.array(slat, bars, (0, (gh - 0.2) / (bars - 1), 0))
    bp = part(spec, "Bumper") or part(spec, "Bull Bar")
    bcol = st.get("bumper", bp["color"])
    if part(spec, "Bull Bar"):
        bx0, bx1, by0, by1, bz0, bz1 = extent(bp)
        c.box("Bumper", (bx1 - bx0, 0.3, 0.3), (0, by0 + 0.15, (bz0 + bz1) / 2 - 0.05), bcol, "Metal", bev=0.05)
        c.cylinder("Bull Bar Top", 0.055, bx1 - bx0 - 0.3, (0, by1 + 0.25, bz1), bcol, axis="x", surface="Metal",
                   segs=6)
        post = c.cylinder("Bull Bar Post", 0.05, by1 - by0 + 0.2, (0.45, by1 - 0.05, bz1), bcol, surface="Metal",
                          segs=6)
        c.array(post, 2, (0.7, 0, 0))
        c.mirror_x(post)
    else:
        c.box("Bumper", bp["size"], bp["position"], bcol if st["cab"] == "cabover" else bp["color"],
              "Metal" if st["cab"] == "conventional" else "Paint", bev=0.07)
    for side, sgn in (("L", 1), ("R", -1)):
        p = part(spec, f"Headlamp {side}")
        (sx, sy, sz), (x, y, z) = p["size"], p["position"]
        c.box(f"Headlamp Bezel {side}", (sx + 0.08, sy + 0.08, 0.08), (x, y, z - 0.03), P["chrome"], "Metal", bev=0.015)
        c.box(f"Headlight_{side}", (sx, sy, 0.04), (x, y, z + 0.01), P["lamp"], "Lamp", bev=0.01)
        origins[f"Headlight_{side}"] = (x, y, z + 0.03)
        t = part(spec, f"Tail Lamp {side}")
        (sx, sy, sz), (x, y, z) = t["size"], t["position"]
        c.box(f"TailLight_{side}", (sx, sy, 0.05), (x, y, z), P["tail"], "Lamp", bev=0.01)
        origins[f"TailLight_{side}"] = (x, y, z - 0.025)
    tl = part(spec, "Tail Lamp L")
    c.box("Light Bracket", (2.0 * tl["position"][0] + 0.3, 0.08, 0.1), (0, tl["position"][1] - 0.13, tl["position"][2] + 0.06),
          P["chassis"], bev=0.0)

    # ---- mirrors and steps (one side, mirrored)
    mz = front_z - 0.12 if st["cab"] == "cabover" else cz1 - 0.05
    arm = c.box("Mirror Arm", (0.28, 0.04, 0.04), (cw / 2 + 0.12, ys + 0.05, mz), P["dark"], bev=0.0)
    c.mirror_x(arm)
    head = c.box("Mirror", (0.1, 0.42 if number > 1 else 0.32, 0.16), (cw / 2 + 0.27, ys + 0.1, mz), P["dark"], bev=0.0)
    c.mirror_x(head)
    step = c.box("Step", (0.22, 0.05, 0.42), (cw / 2 - 0.06, door_bottom - 0.05, door_back + 0.35), P["steel"], "Metal",
                 bev=0.0)
    c.array(step, 2, (0, -0.3, 0))
    c.mirror_x(step)

    # ---- tanks, stacks, snorkel
    for name in ("Fuel Tank", "Air Tank"):
        t = part(spec, name)
        if not t:
            continue
        (x, y, z), r, ln = t["position"], t["size"][0] / 2, t["size"][1]
        tank_y = max(y, fy0 + r * 0.6)
        c.cylinder(name, r, ln, (x, tank_y, z), t["color"], axis="z", surface="Metal", bev=0.04)
        if not c.hi():
            continue
        strap = c.cylinder(name + " Strap", r + 0.015, 0.06, (x, tank_y, z + ln / 2 - 0.2), P["dark"], axis="z",
                           segs=c.d("round"), bev=0.0)
        c.array(strap, 2, (0, 0, -(ln - 0.4)))
    stacks = [p for p in spec["body"] if p["name"].startswith("Exhaust")]
    for i, s in enumerate(stacks):
        (x, y, z), r, ln = s["position"], s["size"][0] / 2, s["size"][1]
        c.cylinder(f"Stack {i}", r, ln, (x, y, z), s["color"], surface="Metal", bev=0.01)
        if c.hi():
            c.cylinder(f"Stack {i} Shield", r * 1.35, ln * 0.35, (x, y - ln * 0.1, z), P["chrome"], surface="Metal",
                       segs=c.d("small"), bev=0.0)
        c.cylinder(f"Stack {i} Tip", r * 1.05, 0.12, (x, y + ln / 2 + 0.05, z), P["dark"], surface="Metal",
                   segs=c.d("small"), bev=0.0)
        c.empty(f"ExhaustTip_{i}", (x, y + ln / 2 + 0.12, z))
    if st.get("snorkel"):
        s = part(spec, "Snorkel")
        (x, y, z), r, ln = s["position"], s["size"][0] / 2, s["size"][1]
        c.cylinder("Snorkel", r, ln, (x, y, z), s["color"], segs=c.d("small"), bev=0.02)
        c.cylinder("Snorkel Cap", r * 1.3, 0.3, (x, y + ln / 2, z + 0.1), P["dark"], axis="z", segs=c.d("small"))
    if st.get("guard"):
        c.box("Skid Plate", (1.6, 0.06, 1.2), (0, fy0 - 0.05, front_z - 0.5), P["steel"], "Metal", bev=0.0)

    # ---- mudguards: arches over steered wheels (boolean), flat guards and flaps over the rest
    steered = [w for w, t in zip(wheels, tun["wheels"]) if t.get("steered") and w[0] > 0]
    for i, w in enumerate(steered):
        x, y, z = w
        top = y + radius + 0.16
        block = c.box(f"Arch {i}", (width + 0.12, top - y, 2 * radius + 0.34), (x, (top + y) / 2, z), P["chassis"], bev=0.0)
        cutter = c.cylinder(f"Arch Cut {i}", radius + 0.09, width + 0.6, (x, y, z), P["chassis"], axis="x",
                            segs=c.d("round"), bev=0.0)
        c.cut(block, cutter)
        c.mirror_x(block)
    rear = [w for w, t in zip(wheels, tun["wheels"]) if not t.get("steered") and w[0] > 0]
    if rear:
        z0, z1 = min(w[2] for w in rear) - radius - 0.12, max(w[2] for w in rear) + radius + 0.12
        x = rear[0][0]
        guard = c.box("Rear Guard", (width + 0.14, 0.06, z1 - z0), (x, wy + radius + 0.14, (z0 + z1) / 2), P["chassis"],
                      bev=0.02)
        c.mirror_x(guard)
        flap = c.box("Mud Flap", (width + 0.1, 0.55, 0.02), (x, wy + radius + 0.14 - 0.3, z0 - 0.02), P["rubber"], bev=0.0)
        c.mirror_x(flap)

    # ---- fifth wheel: a plate with its V-slot cut out, origin at the hitch
    fw = part(spec, "Fifth Wheel")
    (hx, hy, hz), fr = spec["hitch"], fw["size"][0] / 2
    plate = c.cylinder("FifthWheel", fr, fw["size"][1], fw["position"], fw["color"], surface="Metal", bev=0.02)
    slot = c.box("Slot", (0.5, 0.6, 0.5), (0, fw["position"][1], hz - fr), fw["color"], bev=0.0, rot=("y", 45))
    c.cut(plate, slot)
    c.box("FifthWheel Mount", (1.0, 0.16, 0.7), (0, fw["position"][1] - 0.14, hz), P["chassis"], node="FifthWheel",
          bev=0.0)
    origins["FifthWheel"] = (hx, hy, hz)

    # ---- the steering wheel, behind the windscreen on the driver's (left, +X) side
    sw_at = (0.55, ys + 0.02, (front_z if st["cab"] == "cabover" else cz1) - 0.6)
    ring = c.revolve("SteeringWheel", [(0.2, 0.02), (0.22, 0.0), (0.2, -0.02), (0.18, 0.0), (0.2, 0.02)], P["dark"],
                     axis="z", at=sw_at, segs=c.d("small") + 2)
    origins["SteeringWheel"] = sw_at

    nodes = c.finish(ground=ground, origins=origins)
    ring = nodes["SteeringWheel"]
    ring.rotation_euler = (math.radians(-35), 0, 0)  # leaning back towards the driver, about the game's X
    c.place_wheels(wheels, radius, width, spec["wheel"]["hubColor"], chunky=st.get("chunky", False))
    c.collider("Collider", tun["chassisCenter"], tun["chassisSize"])
    suffix = "" if lod == "high" else "_low"
    c.export(os.path.join(out_dir, f"truck_{number}{suffix}.glb"), BUDGET[lod])


if __name__ == "__main__":
    argv = c.args()
    root, out = argv[0], argv[1]
    numbers = [int(a) for a in argv[2:]] or [1, 2, 3, 4, 5, 6]
    for n in numbers:
        for lod in ("high", "low"):
            build(n, root, out, lod)
