"""A leafy bush of the meadow look, about 2.4 m across, its origin on the ground at its middle."""
import os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import model_kit as k

out = k.start()
leaves = k.material("Leaves", (0.25, 0.45, 0.17), roughness=0.8)
bloom = k.material("Bloom", (0.9, 0.85, 0.35), roughness=0.6)
parts = [
    k.blob((0, 0.6, 0), (2.2, 1.5, 2.0), leaves, segments=8, rings=5),
    k.blob((0.7, 0.5, 0.4), (1.4, 1.1, 1.3), leaves, segments=7, rings=4),
    k.blob((-0.6, 0.45, -0.3), (1.3, 1.0, 1.4), leaves, segments=7, rings=4),
]
for x, y, z in ((0.5, 1.2, 0.5), (-0.6, 1.0, 0.4), (0.2, 1.3, -0.5), (0.9, 0.8, -0.3)):
    parts.append(k.blob((x, y, z), (0.2, 0.2, 0.2), bloom, segments=5, rings=3))
k.join("Bush", parts)
k.export(out)
