"""A farmhouse 8 m wide (x) and 6 m deep (z), its origin on the ground at its middle, its door
facing +z: plastered walls, a tiled gable roof, a chimney, windows and a porch step."""
import os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import model_kit as k

out = k.start()
plaster = k.material("Plaster", (0.88, 0.83, 0.72), roughness=0.9)
tiles = k.material("Tiles", (0.62, 0.24, 0.16), roughness=0.7)
wood = k.material("Wood", (0.35, 0.22, 0.14), roughness=0.8)
glass = k.material("Glass", (0.2, 0.3, 0.4), metallic=0.3, roughness=0.1)

parts = [
    k.box((0, 1.6, 0), (8, 3.2, 6), plaster),
    k.prism((0, 3.2, 0), 7.9, 6, 2.0, plaster),                     # the gables' walls
    k.box((0, 1.1, 3.03), (1.1, 2.2, 0.08), wood),                  # door
    k.box((0, 0.1, 3.5), (2.0, 0.2, 1.0), wood),                    # step
    k.box((4.5, 3.8, -1.2), (0.7, 2.4, 0.7), plaster),              # chimney
]
for side in (-1, 1):  # the roof's two slopes, overhanging the walls
    parts.append(k.box((0, 4.15, side * 1.62), (8.8, 0.16, 4.1), tiles, rotation=(side * 33.7, 0, 0)))
for x in (-2.6, 2.6):
    for z, w, d in ((3.03, 1.2, 0.08), (-3.03, 1.2, 0.08)):
        parts.append(k.box((x, 1.8, z), (w, 1.0, d), glass))
        parts.append(k.box((x, 1.25, z * 1.01), (w + 0.3, 0.1, 0.16), wood))
for z in (-1.4, 1.4):
    parts.append(k.box((4.03, 1.8, z), (0.08, 1.0, 1.0), glass))
    parts.append(k.box((-4.03, 1.8, z), (0.08, 1.0, 1.0), glass))
k.join("House", parts)
k.export(out)
