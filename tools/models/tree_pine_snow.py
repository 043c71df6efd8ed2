"""A pine of the snow look, 11 m tall, its origin at the foot of the trunk: three tiers of dark
needles, each capped with snow."""
import os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import model_kit as k

out = k.start()
bark = k.material("Bark", (0.28, 0.2, 0.14), roughness=0.9)
needles = k.material("Needles", (0.1, 0.22, 0.17), roughness=0.85)
snow = k.material("Snow", (0.92, 0.94, 0.98), roughness=0.6)

parts = [k.cone((0, 1.6, 0), 0.3, 3.2, bark, segments=6, tip=0.2)]
for y, r, h in ((4.2, 2.6, 4.2), (6.6, 2.0, 3.6), (8.9, 1.3, 3.2)):
    parts.append(k.cone((0, y, 0), r, h, needles, segments=8))
    parts.append(k.cone((0, y + h * 0.22, 0), r * 0.62, h * 0.58, snow, segments=8))
k.join("Tree", parts)
k.export(out)
