"""A boulder about 2 m across and 1.4 m high, its origin at the middle of its foot (sunk a little
into the ground): a lumpy, flat-faced stone with a smaller one leaning on it. The lumps come from
a fixed seed, so every build is the same stone."""
import os, random, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import bpy
import model_kit as k

out = k.start()
stone = k.material("Stone", (0.5, 0.48, 0.45), roughness=0.85)
rng = random.Random(11)


def boulder(at, size):
    bpy.ops.mesh.primitive_ico_sphere_add(subdivisions=1, radius=0.5)
    obj = bpy.context.object
    for v in obj.data.vertices:
        v.co *= rng.uniform(0.78, 1.12)
    k._place(obj, at, (0, rng.uniform(0, 360), 0), size)
    return k._finish(obj, stone, smooth=False)


parts = [boulder((0, 0.55, 0), (2.0, 1.5, 1.7)), boulder((0.9, 0.3, 0.6), (0.9, 0.7, 0.8))]
k.join("Rock", parts)
k.export(out)
