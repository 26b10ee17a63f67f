# Shared building blocks for the model scripts: parts placed in the game's axes, modifiers,
# colours with baked ambient occlusion, named nodes and the glTF export. Run inside Blender.
#
# Every script passes game coordinates: +X the driver's left, +Y up, +Z forward, metres.
# Blender is Z up, so a game point (x, y, z) is Blender (x, -z, y); the glTF exporter's +Y up
# turns it back into (x, y, z), so the game reads node positions exactly as written here.
import json
import math
import os
import random
import struct
import sys

import bmesh
import bpy
import numpy as np
from mathutils import Matrix, Vector

# --------------------------------------------------------------------------------------------
# The look (docs/ART.md keeps these in words)

PALETTE = {
    "chassis": "#2b2b2e", "rubber": "#1c1c1e", "dark": "#3a3a3e", "chrome": "#d4d6d8",
    "steel": "#8c9096", "rim": "#c8ccd0", "lamp": "#fff4cc", "tail": "#e02a22", "amber": "#ffa21a",
    "glass_top": "#a9cfe6", "glass_bottom": "#1e2a36", "wood": "#a87c4f", "sand": "#d8bd84",
    "brick": "#b5533c", "white": "#f2f0ea", "grille": "#242428",
}

LOD = "high"
DETAIL = {
    # bevel segments (1 = a chamfer that catches the light), round parts' segments
    "high": {"bevel": 1, "round": 14, "small": 8, "wheel": 12, "hub": 8, "grid": 1.0},
    "low": {"bevel": 0, "round": 8, "small": 6, "wheel": 8, "hub": 6, "grid": 0.5},
}


# Parts the game finds by name keep their own node; every other part joins the model's one
# "Body" (trucks, trailers) or "Cargo" node, so that a model draws in a few calls.
NAMED = {"LightBar", "FifthWheel", "SteeringWheel", "Kingpin"}
NAMED_PREFIXES = ("Headlight_", "TailLight_", "Beacon_", "Door_")
DEFAULT_NODE = "Body"


def node_of(name, node):
    if node:
        return node
    return name if name in NAMED or name.startswith(NAMED_PREFIXES) else DEFAULT_NODE


def d(key):
    return DETAIL[LOD][key]


def hi():
    return LOD == "high"


def hex_linear(h):
    h = h.lstrip("#")
    c = [int(h[i:i + 2], 16) / 255.0 for i in (0, 2, 4)]
    return [x / 12.92 if x <= 0.04045 else ((x + 0.055) / 1.055) ** 2.4 for x in c]


def g2b(p):
    x, y, z = p
    return Vector((x, -z, y))


# --------------------------------------------------------------------------------------------
# Scene

def begin(lod, default_node="Body"):
    global LOD, DEFAULT_NODE
    LOD, DEFAULT_NODE = lod, default_node
    bpy.ops.wm.read_factory_settings(use_empty=True)
    for block in (bpy.data.meshes, bpy.data.materials, bpy.data.objects):
        for item in list(block):
            block.remove(item)
    random.seed(28)


_materials = {}


def material(surface):
    # Four surfaces: the game takes colour from the vertices; the surface says how it shines.
    m = bpy.data.materials.get(surface)
    if m is None:
        m = bpy.data.materials.new(surface)
        m.use_nodes = True
        p = m.node_tree.nodes["Principled BSDF"]
        p.inputs["Base Color"].default_value = (1, 1, 1, 1)
        p.inputs["Roughness"].default_value = {"Paint": 0.5, "Metal": 0.25, "Glass": 0.05, "Lamp": 0.3}[surface]
        p.inputs["Metallic"].default_value = 0.8 if surface == "Metal" else 0.0
        if surface == "Lamp":
            p.inputs["Emission Strength"].default_value = 0.0
    return m


def _link(name, bm, color, surface, node, smooth=True):
    me = bpy.data.meshes.new(name)
    bm.to_mesh(me)
    bm.free()
    ob = bpy.data.objects.new(name, me)
    bpy.context.scene.collection.objects.link(ob)
    me.materials.append(material(surface))
    me.use_auto_smooth = True
    me.auto_smooth_angle = math.radians(35)
    for poly in me.polygons:
        poly.use_smooth = smooth
    ob["color"] = color if isinstance(color, str) else ""
    ob["gradient"] = "glass" if surface == "Glass" else ("paint" if surface == "Paint" else "")
    ob["node"] = node_of(name, node)
    return ob


def bevel(ob, width, segments=None, angle=40):
    segs = d("bevel") if segments is None else segments
    if segs <= 0 or width <= 0:
        return ob
    m = ob.modifiers.new("Bevel", "BEVEL")
    m.width = width
    m.segments = segs
    m.limit_method = "ANGLE"
    m.angle_limit = math.radians(angle)
    m.harden_normals = False
    return ob


def mirror_x(ob):
    m = ob.modifiers.new("Mirror", "MIRROR")
    m.use_axis[0] = True
    return ob


def array(ob, count, offset):
    # offset in game axes, metres, between copies
    m = ob.modifiers.new("Array", "ARRAY")
    m.count = count
    m.use_relative_offset = False
    m.use_constant_offset = True
    m.constant_offset_displace = g2b(offset)
    return ob


def cut(ob, cutter):
    m = ob.modifiers.new("Cut " + cutter.name, "BOOLEAN")
    m.operation = "DIFFERENCE"
    m.solver = "EXACT"
    m.object = cutter
    cutter["cutter"] = True
    cutter.hide_render = True
    return ob


def box(name, size, at, color, surface="Paint", node=None, bev=0.04, rot=None):
    """A box of size (x, y, z) centred at `at`; rot = (axis, degrees) about its centre."""
    bm = bmesh.new()
    bmesh.ops.create_cube(bm, size=1.0)
    sx, sy, sz = size
    m = Matrix.Diagonal((sx, sz, sy, 1.0))
    if rot:
        m = _rotation(rot) @ m
    bmesh.ops.transform(bm, matrix=Matrix.Translation(g2b(at)) @ m, verts=bm.verts)
    ob = _link(name, bm, color, surface, node)
    return bevel(ob, min(bev, 0.45 * min(size)))


def _rotation(rot):
    # a turn about a game axis, in degrees, right-handed as the game's Euler angles are
    axis, deg = rot
    b = {"x": Vector((1, 0, 0)), "y": Vector((0, 0, 1)), "z": Vector((0, -1, 0))}[axis]
    return Matrix.Rotation(math.radians(deg), 4, b)


def _axis_matrix(axis):
    # Blender's cone axis is its Z; turn it onto the game axis asked for.
    if axis == "y":
        return Matrix.Identity(4)
    if axis == "x":
        return Matrix.Rotation(math.radians(90), 4, "Y")
    return Matrix.Rotation(math.radians(90), 4, "X")  # game z (Blender -Y)


def cylinder(name, radius, length, at, color, axis="y", surface="Paint", node=None, segs=None, bev=0.02,
             radius2=None):
    bm = bmesh.new()
    bmesh.ops.create_cone(bm, cap_ends=True, cap_tris=False, segments=segs or d("round"), radius1=radius,
                          radius2=radius if radius2 is None else radius2, depth=length)
    bmesh.ops.transform(bm, matrix=Matrix.Translation(g2b(at)) @ _axis_matrix(axis), verts=bm.verts)
    ob = _link(name, bm, color, surface, node)
    return bevel(ob, min(bev, 0.3 * radius)) if radius >= 0.25 else ob  # thin round parts stay sharp


def extrude_profile(name, points, width, color, x=0.0, surface="Paint", node=None, bev=0.04):
    """A side silhouette: points (z, y) anticlockwise or not, pushed out across the truck's width."""
    bm = bmesh.new()
    verts = [bm.verts.new(g2b((x - width / 2, y, z))) for z, y in points]
    face = bm.faces.new(verts)
    ext = bmesh.ops.extrude_face_region(bm, geom=[face])
    moved = [v for v in ext["geom"] if isinstance(v, bmesh.types.BMVert)]
    bmesh.ops.translate(bm, vec=Vector((width, 0, 0)), verts=moved)
    bmesh.ops.recalc_face_normals(bm, faces=bm.faces)
    ob = _link(name, bm, color, surface, node)
    return bevel(ob, bev)


def extrude_front(name, points, length, color, z=0.0, surface="Paint", node=None, bev=0.02):
    """A cross-section: points (x, y), pushed along the length (game z) centred on z."""
    bm = bmesh.new()
    verts = [bm.verts.new(g2b((px, py, z - length / 2))) for px, py in points]
    face = bm.faces.new(verts)
    ext = bmesh.ops.extrude_face_region(bm, geom=[face])
    moved = [v for v in ext["geom"] if isinstance(v, bmesh.types.BMVert)]
    bmesh.ops.translate(bm, vec=g2b((0, 0, length)), verts=moved)
    bmesh.ops.recalc_face_normals(bm, faces=bm.faces)
    ob = _link(name, bm, color, surface, node)
    return bevel(ob, bev)


def revolve(name, profile, color, axis="x", at=(0, 0, 0), segs=None, surface="Paint", node=None, smooth=True):
    """Turns a profile of (radius, along-axis) points a full turn about a game axis through `at`."""
    bm = bmesh.new()
    verts = [bm.verts.new((a, 0.0, r)) for r, a in profile]  # profile in Blender's XZ, axis X
    edges = [bm.edges.new((verts[i], verts[i + 1])) for i in range(len(verts) - 1)]
    bmesh.ops.spin(bm, geom=verts + edges, cent=(0, 0, 0), axis=(1, 0, 0), angle=2 * math.pi,
                   steps=segs or d("round"), use_merge=True, use_duplicate=False)
    bmesh.ops.remove_doubles(bm, verts=bm.verts, dist=1e-5)
    rot = {"x": Matrix.Identity(4), "y": Matrix.Rotation(math.radians(90), 4, "Y"),
           "z": Matrix.Rotation(math.radians(90), 4, "Z")}[axis]
    bmesh.ops.transform(bm, matrix=Matrix.Translation(g2b(at)) @ rot, verts=bm.verts)
    bmesh.ops.recalc_face_normals(bm, faces=bm.faces)
    return _link(name, bm, color, surface, node, smooth)


def panel(name, a, b, width, color, x=0.0, surface="Glass", node=None, thick=0.03):
    """A thin slab in side view from point a=(z, y) to b=(z, y), across `width`, e.g. a windscreen."""
    (za, ya), (zb, yb) = a, b
    length = math.hypot(zb - za, yb - ya)
    ob = box(name, (width, thick, length), (x, 0, 0), color, surface, node, bev=0.0)
    tilt = math.atan2(yb - ya, zb - za)  # angle from +Z towards +Y
    ob.data.transform(Matrix.Rotation(tilt, 4, "X"))
    ob.data.transform(Matrix.Translation(g2b((0, (ya + yb) / 2, (za + zb) / 2))))
    return ob


def empty(name, at, parent=None, half=None):
    ob = bpy.data.objects.new(name, None)
    bpy.context.scene.collection.objects.link(ob)
    ob.location = g2b(at)
    if half:
        ob.empty_display_type = "CUBE"
        ob.scale = (half[0], half[2], half[1])
    if parent:
        ob.parent = parent
    return ob


def collider(name, center, size):
    """A collision box: an empty cube whose scale is the half-size (Blender's cube spans -1..1)."""
    return empty(name, center, half=(size[0] / 2, size[1] / 2, size[2] / 2))


# --------------------------------------------------------------------------------------------
# Wheels: tyre, rim and hub turned from profiles, one shared mesh per part

def wheel_parts(prefix, radius, width, rim_color, tyre_color=PALETTE["rubber"], chunky=False, segs=None):
    """Builds the three parts of a wheel for the +X side at the origin; returns them."""
    w = width / 2
    r_in = radius * 0.62
    s = 0.07 * radius / 0.5
    if hi():
        tyre = [(r_in, w * 0.9), (radius - s, w), (radius, w - s), (radius, -w + s), (radius - s, -w), (r_in, -w * 0.9)]
        if chunky:  # square, deep-shouldered off-road tyres
            tyre = [(r_in, w * 0.95), (radius - s * 1.7, w * 1.04), (radius, w - s * 0.4), (radius, -w + s * 0.4),
                    (radius - s * 1.7, -w * 1.04), (r_in, -w * 0.95)]
        rim = [(r_in * 1.02, w * 0.88), (r_in * 0.88, w * 0.7), (r_in * 0.52, w * 0.72)]
        hub = [(r_in * 0.52, w * 0.72), (r_in * 0.3, w * 0.98), (0.0, w * 1.04)]
    else:
        tyre = [(r_in, w), (radius, w), (radius, -w), (r_in, -w)]
        rim = [(r_in, w * 0.8), (r_in * 0.5, w * 0.8)]
        hub = [(r_in * 0.5, w * 0.8), (r_in * 0.3, w), (0.0, w)]
    t = revolve(prefix + "_Tyre", tyre, tyre_color, segs=segs or d("wheel"))
    r = revolve(prefix + "_Rim", rim, rim_color, segs=segs or d("wheel"), surface="Metal")
    h = revolve(prefix + "_Hub", hub, PALETTE["chrome"], segs=d("hub"), surface="Metal")
    return [t, r, h]


def place_wheels(positions, radius, width, rim_color, chunky=False, prefix="Wheel", segs=None):
    """Wheel_<i> nodes at the given centres (in the order of the truck file), each with its
    Tyre, Rim and Hub children; the right side's children are turned to face outwards."""
    proto = wheel_parts("WheelProto", radius, width, rim_color, chunky=chunky, segs=segs)
    bake_ao(proto, ground=None)
    finish_colours(proto)
    nodes = []
    for i, p in enumerate(positions):
        node = empty(f"{prefix}_{i}", p)
        for part in proto:
            kind = part.name.split("_")[-1]
            ob = bpy.data.objects.new(f"{prefix}_{i}_{kind}", part.data)
            bpy.context.scene.collection.objects.link(ob)
            ob.parent = node
            if p[0] < 0:
                ob.rotation_euler = (0, 0, math.pi)
            ob["done"] = True
        nodes.append(node)
    for part in proto:
        bpy.data.objects.remove(part)
    return nodes


# --------------------------------------------------------------------------------------------
# Colours, ambient occlusion and nodes

def apply_modifiers(objs):
    dg = bpy.context.evaluated_depsgraph_get()
    for ob in objs:
        if not ob.modifiers:
            continue
        ev = ob.evaluated_get(dg)
        me = bpy.data.meshes.new_from_object(ev)
        old = ob.data
        ob.modifiers.clear()
        ob.data = me
        bpy.data.meshes.remove(old)
    for ob in [o for o in bpy.data.objects if o.get("cutter")]:
        bpy.data.objects.remove(ob)


def bake_ao(objs, ground=0.0):
    """Cycles (CPU) ambient occlusion into each object's byte colour attribute "AO"; a ground
    plane at `ground` (not exported) darkens what faces the road."""
    scene = bpy.context.scene
    scene.render.engine = "CYCLES"
    scene.cycles.device = "CPU"
    scene.cycles.samples = 48 if hi() else 16
    scene.cycles.seed = 28
    if scene.world is None:
        scene.world = bpy.data.worlds.new("World")
    scene.world.light_settings.distance = 1.2
    apply_modifiers(objs)
    plane = None
    if ground is not None:
        bm = bmesh.new()
        bmesh.ops.create_grid(bm, x_segments=1, y_segments=1, size=30)
        bmesh.ops.translate(bm, vec=Vector((0, 0, ground)), verts=bm.verts)
        plane = _link("AO Ground", bm, "#ffffff", "Paint", "AO Ground")
    bpy.ops.object.select_all(action="DESELECT")
    for ob in objs:
        me = ob.data
        attr = me.color_attributes.new("AO", "BYTE_COLOR", "CORNER")
        me.color_attributes.active_color = attr
        me.attributes.active_color = attr
        ob.select_set(True)
    bpy.context.view_layer.objects.active = objs[0]
    bpy.ops.object.bake(type="AO", target="VERTEX_COLORS")
    if plane:
        bpy.data.objects.remove(plane)


def _gradient(ob, kind, base, z):
    # Glass: a sky reflection, light at the top edge fading to a dark base; paint: a gentle grade.
    lo, hi_ = z.min(), z.max()
    t = (z - lo) / max(hi_ - lo, 1e-6)
    if kind == "glass":
        top, bottom = np.array(hex_linear(PALETTE["glass_top"])), np.array(hex_linear(PALETTE["glass_bottom"]))
        k = np.clip((t - 0.35) / 0.65, 0, 1) ** 1.6
        return bottom[None, :] * (1 - k[:, None]) + top[None, :] * k[:, None]
    grade = 0.86 + 0.18 * t if kind == "paint" else np.ones_like(t)
    return np.array(base)[None, :] * grade[:, None]


def finish_colours(objs, ao_floor=0.42):
    """Col = base colour (graded) x ambient occlusion, written per corner; the AO layer goes."""
    for ob in objs:
        me = ob.data
        n = len(me.loops)
        ao = np.zeros(n * 4, dtype=np.float32)
        me.color_attributes["AO"].data.foreach_get("color", ao)
        ao = ao.reshape(n, 4)[:, 0]
        vidx = np.zeros(n, dtype=np.int32)
        me.loops.foreach_get("vertex_index", vidx)
        co = np.zeros(len(me.vertices) * 3, dtype=np.float32)
        me.vertices.foreach_get("co", co)
        z = co.reshape(-1, 3)[vidx, 2]
        base = hex_linear(ob["color"] or "#ffffff")
        rgb = _gradient(ob, ob["gradient"], base, z)
        rgb = rgb * (ao_floor + (1.0 - ao_floor) * ao)[:, None]
        out = np.concatenate([np.clip(rgb, 0, 1), np.ones((n, 1))], axis=1).astype(np.float32)
        me.color_attributes.remove(me.color_attributes["AO"])
        # Per vertex: parts share no vertices, and the exporter mixes up per-corner colours of a
        # mesh with several surfaces.
        nv = len(me.vertices)
        acc = np.zeros((nv, 4), dtype=np.float64)
        np.add.at(acc, vidx, out)
        hits = np.bincount(vidx, minlength=nv).astype(np.float64)
        per_vertex = (acc / np.maximum(hits, 1)[:, None]).astype(np.float32)
        col = me.color_attributes.new("Col", "BYTE_COLOR", "POINT")
        col.data.foreach_set("color", per_vertex.ravel())
        me.color_attributes.active_color = col
        ob["done"] = True


def _merge(parts, name):
    # One mesh from several parts, keeping each part's colours and surface (material).
    mats, bm = [], bmesh.new()
    for ob in parts:
        tmp = ob.data.copy()
        names = [m.name for m in mats]
        for m in tmp.materials:
            if m.name not in names:
                mats.append(m)
                names.append(m.name)
        remap = np.array([names.index(m.name) for m in tmp.materials], dtype=np.int32)
        mi = np.zeros(len(tmp.polygons), dtype=np.int32)
        tmp.polygons.foreach_get("material_index", mi)
        tmp.polygons.foreach_set("material_index", remap[mi])
        tmp.transform(ob.matrix_world)
        bm.from_mesh(tmp)
        bpy.data.meshes.remove(tmp)
    for ob in parts:
        bpy.data.objects.remove(ob)
    me = bpy.data.meshes.new(name)
    bm.to_mesh(me)
    bm.free()
    for m in mats:
        me.materials.append(m)
    me.use_auto_smooth = True
    me.auto_smooth_angle = math.radians(35)
    ob = bpy.data.objects.new(name, me)
    bpy.context.scene.collection.objects.link(ob)
    ob["done"] = True
    return ob


def join_nodes(objs):
    """Joins the parts of each node into one object named after it (parts sorted by name)."""
    groups = {}
    for ob in objs:
        groups.setdefault(ob["node"], []).append(ob)
    result = {}
    for node in sorted(groups):
        parts = sorted(groups[node], key=lambda o: o.name)
        result[node] = _merge(parts, node)
    return result


def finish(ground=0.0, origins=None, parents=None):
    """Bakes, colours and joins every part not yet done. origins: node -> game point to move the
    node's origin to (a hinge, a light's centre); parents: node -> parent node name."""
    parts = [o for o in bpy.data.objects if o.type == "MESH" and not o.get("done") and not o.get("cutter")]
    bake_ao(parts, ground)
    finish_colours(parts)
    nodes = join_nodes(parts)
    for name, p in (origins or {}).items():
        ob = nodes[name]
        off = g2b(p)
        ob.data.transform(Matrix.Translation(-off))
        ob.location = off
    for name, parent in (parents or {}).items():
        child = bpy.data.objects[name]
        world = child.matrix_world.copy()
        child.parent = bpy.data.objects[parent]
        child.matrix_world = world
    return nodes


def triangles():
    dg = bpy.context.evaluated_depsgraph_get()
    count = 0
    for ob in bpy.data.objects:
        if ob.type == "MESH":
            me = ob.evaluated_get(dg).data
            me.calc_loop_triangles()
            count += len(me.loop_triangles)
    return count


def export(path, budget):
    tris = triangles()
    if tris > budget:
        raise SystemExit(f"{os.path.basename(path)}: {tris} triangles, over its budget of {budget}")
    bpy.ops.export_scene.gltf(filepath=path, export_format="GLB", export_yup=True, export_normals=True,
                              export_colors=True, export_texcoords=False, export_tangents=False,
                              export_materials="EXPORT", export_apply=True, export_extras=False,
                              export_cameras=False, export_lights=False, use_selection=False)
    canonical_triangles(path)
    print(f"model {os.path.basename(path)} {tris} triangles")


def canonical_triangles(path):
    """Blender writes the same vertices and triangles in an order that can vary from run to run
    (threaded normals, the exact boolean), and shares equal buffers between primitives as that
    order happens to make them equal. Rewrites the file's buffer in one order: each primitive's
    vertices sorted by their data, each triangle starting at its lowest index (winding kept),
    triangles sorted, and equal blocks shared; so a file changes only when its shape does."""
    data = open(path, "rb").read()
    jlen = struct.unpack_from("<I", data, 12)[0]
    gltf = json.loads(data[20:20 + jlen])
    binoff = 20 + jlen + 8
    types = {5121: np.uint8, 5123: np.uint16, 5125: np.uint32, 5126: np.float32}
    sizes = {"SCALAR": 1, "VEC2": 2, "VEC3": 3, "VEC4": 4}

    def read(index):
        a = gltf["accessors"][index]
        v = gltf["bufferViews"][a["bufferView"]]
        dt = np.dtype(types[a["componentType"]])
        start = binoff + v.get("byteOffset", 0) + a.get("byteOffset", 0)
        n = a["count"] * sizes[a["type"]]
        return a, np.frombuffer(data, dt, n, start).reshape(a["count"], sizes[a["type"]]).copy()

    accessors, views, out, shared = [], [], bytearray(), {}

    def write(template, values, target):
        raw = values.tobytes()
        key = (raw, template["componentType"], template["type"], target)
        if key not in shared:
            out.extend(b"\0" * (-len(out) % 4))
            views.append({"buffer": 0, "byteOffset": len(out), "byteLength": len(raw), "target": target})
            out.extend(raw)
            acc = {k: template[k] for k in ("componentType", "normalized", "type", "min", "max") if k in template}
            acc.update(bufferView=len(views) - 1, count=len(values))
            accessors.append(acc)
            shared[key] = len(accessors) - 1
        return shared[key]

    for mesh in gltf["meshes"]:
        for prim in mesh["primitives"]:
            attrs = {name: read(i) for name, i in sorted(prim["attributes"].items())}
            # normals come out of a threaded sum a last bit apart: round them to 1/32767, no -0
            a, normals = attrs["NORMAL"]
            attrs["NORMAL"] = (a, (np.round(normals * 32767.0) / 32767.0 + 0.0).astype(np.float32))
            keys = np.concatenate([attrs[k][1].astype(np.float64) for k in ("POSITION", "NORMAL", "COLOR_0")
                                   if k in attrs], axis=1)
            order = np.lexsort(keys.T[::-1])
            new_index = np.empty_like(order)
            new_index[order] = np.arange(len(order))
            ia, t0 = read(prim["indices"])
            t = new_index[t0.reshape(-1, 3)]
            first = np.argmin(t, axis=1)
            rows = np.arange(len(t))
            rolled = np.stack([t[rows, (first + k) % 3] for k in range(3)], axis=1)
            rolled = rolled[np.lexsort((rolled[:, 2], rolled[:, 1], rolled[:, 0]))]
            for name, (a, values) in attrs.items():
                prim["attributes"][name] = write(a, values[order], 34962)
            prim["indices"] = write(ia, rolled.reshape(-1, 1).astype(t0.dtype), 34963)
    out.extend(b"\0" * (-len(out) % 4))
    gltf["accessors"], gltf["bufferViews"], gltf["buffers"] = accessors, views, [{"byteLength": len(out)}]
    text = json.dumps(gltf, separators=(",", ":")).encode()
    text += b" " * (-len(text) % 4)
    glb = struct.pack("<III", 0x46546C67, 2, 12 + 8 + len(text) + 8 + len(out))
    glb += struct.pack("<II", len(text), 0x4E4F534A) + text + struct.pack("<II", len(out), 0x004E4942) + bytes(out)
    open(path, "wb").write(glb)


def args():
    argv = sys.argv[sys.argv.index("--") + 1:] if "--" in sys.argv else []
    return argv
