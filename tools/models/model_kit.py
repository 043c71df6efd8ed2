"""Shared building blocks of the model scripts in this folder (it writes no file itself).

Every placement here is in the game's axes: x to the right, y up, z forward, metres. The
glTF exporter turns Blender's Z-up into glTF's Y-up, and the game's loader mirrors glTF's x,
so a model built here shows in the game the way it is described.
"""
import math
import sys

import bpy
from mathutils import Matrix, Vector


def start():
    """An empty scene; returns the output path given after `--`."""
    bpy.ops.wm.read_factory_settings(use_empty=True)
    args = sys.argv[sys.argv.index("--") + 1:] if "--" in sys.argv else []
    if len(args) != 1:
        raise SystemExit("usage: blender --background --factory-startup --python SCRIPT -- OUT.glb")
    return args[0]


def to_blender(p):
    x, y, z = p
    return Vector((-x, -z, y))


_materials = {}


def material(name, color, metallic=0.0, roughness=0.5, emission=None, texture=None):
    """A Principled BSDF material; `texture` is (image name, size, pixel function (u, v) -> rgba)."""
    if name in _materials:
        return _materials[name]
    m = bpy.data.materials.new(name)
    m.use_nodes = True
    bsdf = m.node_tree.nodes["Principled BSDF"]
    bsdf.inputs["Base Color"].default_value = (*color, 1.0)
    bsdf.inputs["Metallic"].default_value = metallic
    bsdf.inputs["Roughness"].default_value = roughness
    if emission:
        bsdf.inputs["Emission"].default_value = (*emission, 1.0)
        bsdf.inputs["Emission Strength"].default_value = 1.0
    if texture:
        image_name, size, pixel = texture
        image = bpy.data.images.new(image_name, size, size, alpha=False)
        pixels = []
        for j in range(size):
            for i in range(size):
                pixels.extend(pixel((i + 0.5) / size, (j + 0.5) / size))
        image.pixels = pixels
        image.file_format = "PNG"
        node = m.node_tree.nodes.new("ShaderNodeTexImage")
        node.image = image
        m.node_tree.links.new(node.outputs["Color"], bsdf.inputs["Base Color"])
    _materials[name] = m
    return m


def _finish(obj, mat, smooth=True):
    obj.data.materials.clear()
    obj.data.materials.append(mat)
    if smooth:
        for poly in obj.data.polygons:
            poly.use_smooth = True
    return obj


# The game's axes as Blender's: x -> -X, y -> Z, z -> -Y (a mirror, as the game is left-handed).
_GAME = Matrix(((-1, 0, 0, 0), (0, 0, -1, 0), (0, 1, 0, 0), (0, 0, 0, 1)))


def _place(obj, at, rotation=(0, 0, 0), scale=(1, 1, 1)):
    """`rotation` in degrees about the game's x, y, z, composed as the game composes them (yaw,
    then pitch, then roll: a positive pitch tips the top forward); `scale` along the game's axes."""
    rx, ry, rz = (math.radians(a) for a in rotation)
    game = (Matrix.Rotation(ry, 4, "Y") @ Matrix.Rotation(rx, 4, "X") @ Matrix.Rotation(rz, 4, "Z")
            @ Matrix.Diagonal((scale[0], scale[1], scale[2], 1.0)))
    obj.matrix_world = Matrix.Translation(to_blender(at)) @ _GAME @ game @ _GAME.inverted()
    return obj


def box(at, size, mat, rotation=(0, 0, 0), bevel=0.0, smooth=False):
    bpy.ops.mesh.primitive_cube_add(size=1.0)
    obj = _place(bpy.context.object, at, rotation, size)
    if bevel > 0:
        bpy.ops.object.transform_apply(location=False, rotation=False, scale=True)
        mod = obj.modifiers.new("bevel", "BEVEL")
        mod.width = bevel
        mod.segments = 2
        smooth = True
    return _finish(obj, mat, smooth)


def blob(at, size, mat, rotation=(0, 0, 0), segments=16, rings=8):
    """An ellipsoid of the given full sizes along x, y, z."""
    bpy.ops.mesh.primitive_uv_sphere_add(segments=segments, ring_count=rings, radius=0.5)
    return _finish(_place(bpy.context.object, at, rotation, size), mat)


def rounded(at, size, mat, rotation=(0, 0, 0), level=2, bevel=None, taper=1.0):
    """A box smoothed by subdivision into a pebble of about the given sizes (seats, helmets'
    parts), or with `bevel` a box with rounded edges and flat sides (tanks, fairings). `taper`
    scales its front end's width and height (the front face 1 + taper less ... 0.3 is sleek)."""
    bpy.ops.mesh.primitive_cube_add(size=1.0)
    obj = bpy.context.object
    if taper != 1.0:
        for v in obj.data.vertices:
            if v.co.y < 0:  # Blender's -Y is the game's forward
                v.co.x *= taper
                v.co.z *= taper
    obj = _place(obj, at, rotation, size)
    if bevel:
        bpy.ops.object.transform_apply(location=False, rotation=False, scale=True)
        mod = obj.modifiers.new("bevel", "BEVEL")
        mod.width = bevel
        mod.segments = 3
        mod.limit_method = "NONE"
    else:
        mod = obj.modifiers.new("smooth", "SUBSURF")
        mod.levels = level
        mod.render_levels = level
    return _finish(obj, mat)


def tube(a, b, radius, mat, segments=8, ends=True):
    """A cylinder from point a to point b."""
    a, b = to_blender(a), to_blender(b)
    d = b - a
    bpy.ops.mesh.primitive_cylinder_add(vertices=segments, radius=radius, depth=d.length,
                                        end_fill_type="NGON" if ends else "NOTHING")
    obj = bpy.context.object
    obj.matrix_world = Matrix.Translation((a + b) / 2) @ d.to_track_quat("Z", "Y").to_matrix().to_4x4()
    return _finish(obj, mat)


def disc(at, radius, thickness, mat, segments=24):
    """A wheel-like cylinder whose axis is the game's x."""
    bpy.ops.mesh.primitive_cylinder_add(vertices=segments, radius=radius, depth=thickness)
    obj = _place(bpy.context.object, at, (0, 0, 90))
    return _finish(obj, mat, smooth=False)


def ring(at, radius, thickness, mat, segments=32, sides=8):
    """A torus round the game's x axis (tyres, rims)."""
    bpy.ops.mesh.primitive_torus_add(major_segments=segments, minor_segments=sides, major_radius=radius,
                                     minor_radius=thickness)
    obj = _place(bpy.context.object, at, (0, 0, 90))
    return _finish(obj, mat)


def cone(at, radius, length, mat, rotation=(0, 0, 0), segments=12, tip=0.0):
    bpy.ops.mesh.primitive_cone_add(vertices=segments, radius1=radius, radius2=tip, depth=length)
    return _finish(_place(bpy.context.object, at, rotation), mat)


def solid(vertices, faces, mat):
    """A closed mesh from game-space vertices and faces (index lists), normals facing out."""
    import bmesh
    mesh = bpy.data.meshes.new("solid")
    mesh.from_pydata([to_blender(v) for v in vertices], [], faces)
    bm = bmesh.new()
    bm.from_mesh(mesh)
    bmesh.ops.recalc_face_normals(bm, faces=bm.faces)
    bm.to_mesh(mesh)
    bm.free()
    obj = bpy.data.objects.new("solid", mesh)
    bpy.context.collection.objects.link(obj)
    return _finish(obj, mat, smooth=False)


def prism(at, width, depth, height, mat):
    """A gable: a triangular prism with its ridge along the game's x, `height` above its base."""
    x, y, z = at
    w, d = width / 2, depth / 2
    v = [(x - w, y, z - d), (x - w, y, z + d), (x - w, y + height, z),
         (x + w, y, z - d), (x + w, y, z + d), (x + w, y + height, z)]
    return solid(v, [(0, 1, 2), (3, 5, 4), (0, 3, 4, 1), (1, 4, 5, 2), (2, 5, 3, 0)], mat)


def join(name, parts, origin=(0, 0, 0)):
    """One object of the parts (one glTF mesh, a primitive per material) named `name`, whose
    origin is the game point `origin`."""
    bpy.ops.object.select_all(action="DESELECT")
    for p in parts:
        p.select_set(True)
    bpy.context.view_layer.objects.active = parts[0]
    bpy.ops.object.convert(target="MESH")  # applies modifiers
    bpy.ops.object.join()
    obj = bpy.context.object
    obj.name = name
    obj.data.name = name
    o = to_blender(origin)
    obj.data.transform(Matrix.Translation(-o) @ obj.matrix_world)
    obj.matrix_world = Matrix.Translation(o)
    return obj


def parent(child, parent_obj):
    world = child.matrix_world.copy()
    child.parent = parent_obj
    child.matrix_world = world


def export(path):
    bpy.ops.export_scene.gltf(filepath=path, export_format="GLB", export_apply=True, export_yup=True,
                              export_texcoords=True, export_normals=True, export_materials="EXPORT",
                              export_colors=False, export_cameras=False, export_lights=False, export_extras=False)
