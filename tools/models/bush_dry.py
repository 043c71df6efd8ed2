"""A dry shrub of the desert look, about 2 m across, its origin on the ground at its middle:
bare twigs round a low tuft of grey-green leaves."""
import math, os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import model_kit as k

out = k.start()
twig = k.material("Twig", (0.45, 0.35, 0.25), roughness=0.9)
tuft = k.material("Tuft", (0.55, 0.55, 0.35), roughness=0.85)
parts = [k.blob((0, 0.35, 0), (1.6, 0.7, 1.5), tuft, segments=7, rings=4)]
for i in range(7):
    a = math.radians(i * 360 / 7 + 10)
    r = 0.9 + 0.15 * (i % 3)
    parts.append(k.tube((0, 0.1, 0), (r * math.cos(a), 1.0 + 0.2 * (i % 2), r * math.sin(a)), 0.04, twig, segments=4))
k.join("Shrub", parts)
k.export(out)
