"""A road bridge 84 m long along x and 12 m wide, its origin at the middle of its deck (the deck
is 0.6 m thick, its top 0.3 m above the origin): an asphalt deck with a dashed centre line and
kerbs, railings of posts and two rails 6.4 m either side of the middle, girders and piers below."""
import os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import model_kit as k

out = k.start()
asphalt = k.material("Asphalt", (0.22, 0.22, 0.23), roughness=0.9)
line = k.material("Line", (0.92, 0.92, 0.85), roughness=0.7)
concrete = k.material("Concrete", (0.68, 0.66, 0.62), roughness=0.9)
rail = k.material("Railing", (0.75, 0.77, 0.8), metallic=0.7, roughness=0.35)

parts = [
    k.box((0, 0, 0), (84, 0.6, 12), asphalt),
    k.box((0, -0.9, 4.5), (84, 1.2, 0.8), concrete),                # girders
    k.box((0, -0.9, -4.5), (84, 1.2, 0.8), concrete),
]
for side in (-1, 1):
    parts.append(k.box((0, 0.42, side * 6.2), (84, 0.25, 0.8), concrete))   # kerbs
    parts.append(k.box((0, 1.45, side * 6.4), (84, 0.1, 0.12), rail))       # top rail
    parts.append(k.box((0, 0.95, side * 6.4), (84, 0.07, 0.08), rail))      # mid rail
    parts += [k.box((x, 0.95, side * 6.4), (0.12, 1.1, 0.12), rail) for x in range(-40, 41, 5)]
parts += [k.box((x, 0.31, 0), (3.0, 0.02, 0.2), line) for x in range(-39, 40, 6)]
for x in (-14, 14):  # piers down into the river bed
    parts.append(k.box((x, -3.5, 0), (2.0, 5.0, 10.0), concrete))
k.join("Bridge", parts)
k.export(out)
