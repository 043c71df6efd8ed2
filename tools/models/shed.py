"""A plank shed 5 m wide (x) and 4 m deep (z), its origin on the ground at its middle, its doors
facing +z: board walls under a sloping tin roof."""
import os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import model_kit as k

out = k.start()
planks = k.material("Planks", (0.5, 0.3, 0.2), roughness=0.9)
trim = k.material("Trim", (0.85, 0.82, 0.75), roughness=0.8)
tin = k.material("Tin", (0.55, 0.58, 0.6), metallic=0.6, roughness=0.45)

parts = [
    k.box((0, 1.4, 0), (5, 2.8, 4), planks),
    k.box((0, 3.1, 0), (5.6, 0.12, 4.8), tin, rotation=(-10, 0, 0)),
    k.box((0, 3.0, 0), (5, 0.5, 3.6), planks, rotation=(-10, 0, 0)),
    k.box((-0.6, 1.1, 2.03), (1.1, 2.1, 0.06), trim),
    k.box((0.6, 1.1, 2.03), (1.1, 2.1, 0.06), trim),
    k.box((0, 1.1, 2.07), (2.3, 0.12, 0.04), planks, rotation=(0, 0, 42)),
]
for x in (-2.5, 2.5):
    parts.append(k.box((x, 1.4, 2.0), (0.14, 2.8, 0.14), trim))
    parts.append(k.box((x, 1.4, -2.0), (0.14, 2.8, 0.14), trim))
k.join("Shed", parts)
k.export(out)
