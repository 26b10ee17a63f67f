#!/usr/bin/env python3
# Checks what a game loader relies on in each .glb: every index within its primitive's vertices,
# whole triangles, the same vertex count in every attribute, a COLOR_0 on every primitive, and the
# Collider boxes without a mesh and with a positive half size. Prints one line per fault; exits 1
# when there is any. Plain Python, no Blender: tools/make_models runs it after making the models.
import struct
import sys

from inspect_glb import read

TYPES = {5121: "B", 5123: "H", 5125: "I"}


def faults(path):
    gltf, _ = read(path)
    data = open(path, "rb").read()
    jlen = struct.unpack_from("<I", data, 12)[0]
    binoff = 20 + jlen + 8
    for mi, mesh in enumerate(gltf.get("meshes", [])):
        for pi, prim in enumerate(mesh["primitives"]):
            where = f"mesh {mesh.get('name', mi)} primitive {pi}"
            counts = {name: gltf["accessors"][i]["count"] for name, i in prim["attributes"].items()}
            if len(set(counts.values())) != 1:
                yield f"{where}: attributes of different lengths {counts}"
            if "COLOR_0" not in counts:
                yield f"{where}: no COLOR_0"
            n = counts["POSITION"]
            a = gltf["accessors"][prim["indices"]]
            v = gltf["bufferViews"][a["bufferView"]]
            fmt = TYPES[a["componentType"]]
            start = binoff + v.get("byteOffset", 0) + a.get("byteOffset", 0)
            idx = struct.unpack_from(f"<{a['count']}{fmt}", data, start)
            if a["count"] % 3:
                yield f"{where}: {a['count']} indices, not whole triangles"
            if idx and max(idx) >= n:
                yield f"{where}: index {max(idx)} beyond its {n} vertices"
    for node in gltf.get("nodes", []):
        if node["name"].startswith("Collider"):
            if "mesh" in node:
                yield f"{node['name']}: a collision box with a mesh"
            if min(node.get("scale", [0])) <= 0:
                yield f"{node['name']}: no positive half size"


if __name__ == "__main__":
    bad = 0
    for path in sys.argv[1:]:
        for f in faults(path):
            print(f"{path}: {f}")
            bad += 1
    print(f"checked {len(sys.argv) - 1} models: {bad} faults")
    sys.exit(1 if bad else 0)
