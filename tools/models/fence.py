"""A wooden fence section 10 m long along x, 1.2 m high, its origin on the ground at its middle:
five posts and two rails."""
import os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import model_kit as k

out = k.start()
wood = k.material("Wood", (0.55, 0.4, 0.26), roughness=0.85)
parts = [k.box((x, 0.6, 0), (0.16, 1.25, 0.16), wood) for x in (-4.9, -2.45, 0, 2.45, 4.9)]
parts += [k.box((0, y, 0.09), (10.0, 0.14, 0.05), wood) for y in (0.5, 1.0)]
k.join("Fence", parts)
k.export(out)
