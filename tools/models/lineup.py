# Renders a line-up of .glb models to a PNG with Cycles on the CPU, lit by a sky and a sun, each
# model drawn with its own vertex colours (the way the game draws them).
# blender -b --python lineup.py -- OUT.png COLUMNS [--spacing X Z] model.glb[+model.glb] ...  (a+b: one slot)
import math
import os
import sys

import bpy
import numpy

# The glTF importer of Blender 3.4 still names numpy.bool, which newer numpy dropped.
if not hasattr(numpy, "bool"):
    numpy.bool = bool
from mathutils import Vector

argv = sys.argv[sys.argv.index("--") + 1:]
out, columns, files = argv[0], int(argv[1]), argv[2:]
spacing_x, spacing_z = 4.0, 13.5  # metres between slots: across, and from row to row
if files[:1] == ["--spacing"]:
    spacing_x, spacing_z, files = float(files[1]), float(files[2]), files[3:]
bpy.ops.wm.read_factory_settings(use_empty=True)
scene = bpy.context.scene

shader = bpy.data.materials.new("Vertex Colour")
shader.use_nodes = True
nt = shader.node_tree
bsdf = nt.nodes["Principled BSDF"]
attr = nt.nodes.new("ShaderNodeAttribute")
attr.attribute_type = "GEOMETRY"
attr.attribute_name = "Col"
nt.links.new(attr.outputs["Color"], bsdf.inputs["Base Color"])
bsdf.inputs["Roughness"].default_value = 0.55
lamp = shader.copy()
lamp.node_tree.links.new(lamp.node_tree.nodes["Attribute"].outputs["Color"],
                         lamp.node_tree.nodes["Principled BSDF"].inputs["Emission"])
lamp.node_tree.nodes["Principled BSDF"].inputs["Emission Strength"].default_value = 0.6

for i, slot in enumerate(files):
    col, row = i % columns, i // columns
    offset = Vector(((col - (columns - 1) / 2) * spacing_x, row * spacing_z, 0))
    for f in slot.split("+"):  # a trailer and its cargo share a slot
        before = set(bpy.data.objects)
        bpy.ops.import_scene.gltf(filepath=f)
        new = [o for o in bpy.data.objects if o not in before]
        for o in new:
            if o.parent is None:
                o.location += offset
            if o.type == "MESH":
                attr_name = o.data.color_attributes[0].name
                attr.attribute_name = attr_name
                lamp.node_tree.nodes["Attribute"].attribute_name = attr_name
                is_lamp = any(s.material and s.material.name.startswith("Lamp") for s in o.material_slots)
                o.data.materials.clear()
                o.data.materials.append(lamp if is_lamp else shader)

rows = (len(files) + columns - 1) // columns
bpy.ops.mesh.primitive_plane_add(size=400, location=(0, 0, -0.08))
ground = bpy.data.materials.new("Ground")
ground.use_nodes = True
ground.node_tree.nodes["Principled BSDF"].inputs["Base Color"].default_value = (0.32, 0.30, 0.26, 1)
bpy.context.object.data.materials.append(ground)

world = bpy.data.worlds.new("Sky")
scene.world = world
world.use_nodes = True
bg = world.node_tree.nodes["Background"]
bg.inputs["Color"].default_value = (0.55, 0.68, 0.85, 1)
bg.inputs["Strength"].default_value = 0.9
sun = bpy.data.lights.new("Sun", "SUN")
sun.energy = 3.2
sun.angle = math.radians(8)
sun_ob = bpy.data.objects.new("Sun", sun)
scene.collection.objects.link(sun_ob)
sun_ob.rotation_euler = (math.radians(50), math.radians(-20), math.radians(-35))

cam = bpy.data.cameras.new("Camera")
cam.lens = 40
cam_ob = bpy.data.objects.new("Camera", cam)
scene.collection.objects.link(cam_ob)
scene.camera = cam_ob
width = columns * spacing_x
depth = (rows - 1) * spacing_z
target = Vector((width * 0.06, depth * 0.42, 0.5))
dist = max(width * 1.6, depth * 2.1, 16)
cam_ob.location = target + Vector((-0.45, -0.75, 0.5)).normalized() * dist
cam_ob.rotation_euler = (target - cam_ob.location).to_track_quat("-Z", "Y").to_euler()

scene.render.engine = "CYCLES"
scene.cycles.device = "CPU"
scene.cycles.samples = 64
scene.cycles.use_denoising = False
scene.render.resolution_x, scene.render.resolution_y = 1280, 720
scene.render.image_settings.file_format = "PNG"
scene.render.image_settings.compression = 90
scene.view_settings.view_transform = "Standard"
scene.render.filepath = out
bpy.ops.render.render(write_still=True)
print("rendered", os.path.basename(out))
