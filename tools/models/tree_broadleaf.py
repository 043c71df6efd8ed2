"""A broadleaf tree of the meadow look, 9 m tall, its origin at the foot of the trunk: a trunk
with two boughs under a crown of four leafy lumps."""
import os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import model_kit as k

out = k.start()
bark = k.material("Bark", (0.33, 0.23, 0.15), roughness=0.9)
leaves = k.material("Leaves", (0.22, 0.42, 0.16), roughness=0.8)

parts = [
    k.cone((0, 2.4, 0), 0.38, 4.8, bark, segments=7, tip=0.22),
    k.tube((0, 3.6, 0), (1.3, 5.2, 0.3), 0.14, bark, segments=5),
    k.tube((0, 3.9, 0), (-1.1, 5.6, -0.5), 0.13, bark, segments=5),
    k.blob((0, 6.6, 0), (5.0, 3.6, 4.8), leaves, segments=9, rings=6),
    k.blob((1.5, 5.6, 0.6), (3.2, 2.6, 3.0), leaves, segments=8, rings=5),
    k.blob((-1.4, 5.9, -0.7), (3.0, 2.6, 3.2), leaves, segments=8, rings=5),
    k.blob((0.2, 7.9, -0.2), (3.0, 2.2, 3.0), leaves, segments=8, rings=5),
]
k.join("Tree", parts)
k.export(out)
