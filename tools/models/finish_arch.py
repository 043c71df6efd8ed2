"""The finish gantry 16 m wide and 8 m tall, its origin on the ground at the middle of the line:
two lattice towers on concrete blocks, a truss across the top that carries the banner (the game
draws the moving chequered banner in front of it) and a flag on each tower."""
import os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import model_kit as k

out = k.start()
steel = k.material("Steel", (0.8, 0.8, 0.83), metallic=0.7, roughness=0.35)
block = k.material("Concrete", (0.6, 0.58, 0.55), roughness=0.9)
red = k.material("Flag", (0.9, 0.12, 0.1), roughness=0.6)

parts = []
for x in (-8.3, 8.3):
    parts.append(k.box((x, 0.3, 0), (1.4, 0.6, 1.4), block))
    for dx in (-0.4, 0.4):
        for dz in (-0.4, 0.4):
            parts.append(k.box((x + dx, 3.9, dz), (0.14, 7.2, 0.14), steel))
    for y in range(1, 8):
        parts.append(k.box((x, y, 0.4), (0.9, 0.06, 0.06), steel, rotation=(0, 0, 35 if y % 2 else -35)))
        parts.append(k.box((x, y, -0.4), (0.9, 0.06, 0.06), steel, rotation=(0, 0, -35 if y % 2 else 35)))
    parts.append(k.tube((x, 7.5, 0), (x, 9.6, 0), 0.05, steel, segments=6))
    parts.append(k.box((x + 0.6, 9.2, 0), (1.2, 0.7, 0.04), red))
for y in (5.6, 7.2):
    for z in (-0.35, 0.35):
        parts.append(k.box((0, y, z), (17.4, 0.14, 0.14), steel))
for x in range(-7, 8, 2):
    parts.append(k.box((x, 6.4, 0.35), (0.08, 1.8, 0.08), steel, rotation=(0, 0, 40)))
    parts.append(k.box((x, 6.4, -0.35), (0.08, 1.8, 0.08), steel, rotation=(0, 0, -40)))
k.join("Gantry", parts)
k.export(out)
