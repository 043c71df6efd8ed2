"""A checkpoint arch 12 m wide and 6.4 m tall, its origin on the ground at the middle of its
opening: two pylons with glowing stripes on footings and a beam across the top, its faces a
glowing blue panel under a chequered band."""
import os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import model_kit as k


def checks(u, v):
    dark = (int(u * 16) + int(v * 2)) % 2 == 0
    return (0.08, 0.08, 0.1, 1.0) if dark else (0.97, 0.97, 0.97, 1.0)


out = k.start()
white = k.material("Pylon", (0.93, 0.94, 0.97), roughness=0.35)
glow = k.material("Glow", (0.0, 0.38, 1.0), roughness=0.8, emission=(0.0, 0.25, 0.75))
base = k.material("Footing", (0.2, 0.22, 0.25), roughness=0.8)
band = k.material("Chequers", (1, 1, 1), roughness=0.6, texture=("chequers", 32, checks))

parts = []
for x in (-6.3, 6.3):
    parts += [
        k.box((x, 0.15, 0), (1.2, 0.3, 1.2), base, bevel=0.04),
        k.box((x, 3.0, 0), (0.6, 6.0, 0.6), white, bevel=0.06),
        k.box((x, 1.6, 0), (0.66, 0.3, 0.66), glow),
        k.box((x, 3.4, 0), (0.66, 0.3, 0.66), glow),
    ]
parts += [
    k.box((0, 5.8, 0), (13.2, 1.3, 0.5), white, bevel=0.05),
    k.box((0, 5.55, 0.27), (12.4, 0.7, 0.04), glow),
    k.box((0, 5.55, -0.27), (12.4, 0.7, 0.04), glow),
    k.box((0, 6.18, 0.27), (12.4, 0.34, 0.04), band),
    k.box((0, 6.18, -0.27), (12.4, 0.34, 0.04), band),
]
k.join("Arch", parts)
k.export(out)
