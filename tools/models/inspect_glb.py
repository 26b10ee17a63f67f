#!/usr/bin/env python3
# Lists what a .glb holds: triangles, nodes (with their parents and positions), bytes.
# Plain Python, no Blender: tools/make_models prints its table with it.
import json
import struct
import sys


def read(path):
    data = open(path, "rb").read()
    magic, version, length = struct.unpack_from("<III", data, 0)
    if magic != 0x46546C67 or version != 2 or length != len(data):
        raise ValueError(f"{path}: not a glTF 2.0 binary")
    n, kind = struct.unpack_from("<II", data, 12)
    return json.loads(data[20:20 + n]), len(data)


def triangles(gltf, mesh_index):
    count = 0
    for prim in gltf["meshes"][mesh_index]["primitives"]:
        if prim.get("mode", 4) == 4:
            acc = gltf["accessors"][prim["indices"]] if "indices" in prim else gltf["accessors"][prim["attributes"]["POSITION"]]
            count += acc["count"] // 3
    return count


def summary(path):
    gltf, size = read(path)
    total = 0
    nodes = gltf.get("nodes", [])
    for node in nodes:
        if "mesh" in node:
            total += triangles(gltf, node["mesh"])
    return gltf, size, total


if __name__ == "__main__":
    verbose = "-v" in sys.argv
    for path in [a for a in sys.argv[1:] if a != "-v"]:
        gltf, size, total = summary(path)
        print(f"{path}: {total} triangles, {size} bytes, {len(gltf.get('nodes', []))} nodes")
        if verbose:
            parent = {}
            for i, node in enumerate(gltf.get("nodes", [])):
                for c in node.get("children", []):
                    parent[c] = i
            for i, node in enumerate(gltf["nodes"]):
                t = [round(v, 3) for v in node.get("translation", [0, 0, 0])]
                p = gltf["nodes"][parent[i]]["name"] if i in parent else "-"
                tri = triangles(gltf, node["mesh"]) if "mesh" in node else 0
                extra = f" scale {[round(v, 3) for v in node['scale']]}" if "scale" in node else ""
                attrs = ",".join(sorted(gltf["meshes"][node["mesh"]]["primitives"][0]["attributes"])) if "mesh" in node else ""
                print(f"  {node['name']:<22} parent {p:<12} at {t} tris {tri} {attrs}{extra}")
