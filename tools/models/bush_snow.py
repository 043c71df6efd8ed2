"""A bush of the snow look, about 2.2 m across, its origin on the ground at its middle: dark
evergreen lumps under a cap of snow."""
import os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import model_kit as k

out = k.start()
leaves = k.material("Needles", (0.12, 0.25, 0.18), roughness=0.85)
snow = k.material("Snow", (0.92, 0.94, 0.98), roughness=0.6)
parts = [
    k.blob((0, 0.55, 0), (2.1, 1.4, 1.9), leaves, segments=8, rings=5),
    k.blob((0.7, 0.45, 0.3), (1.3, 1.0, 1.2), leaves, segments=7, rings=4),
    k.blob((0, 1.05, 0), (1.7, 0.6, 1.5), snow, segments=8, rings=4),
    k.blob((0.75, 0.82, 0.3), (0.9, 0.35, 0.8), snow, segments=7, rings=3),
]
k.join("Bush", parts)
k.export(out)
