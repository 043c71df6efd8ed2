"""The thief on the run: a runner in a black hoodie with the hood up, a red scarf over the face
and a bulging sack of loot marked with a gold coin at its back over the shoulder, caught mid-stride. One
node, "Thief", with its origin between the feet."""
import os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import model_kit as k
import person_kit as person

out = k.start()
m = person.clothes(top=(0.08, 0.08, 0.09), trousers=(0.12, 0.12, 0.14), shoes=(0.85, 0.85, 0.85), hair=(0.05, 0.05, 0.05),
                   skin=(0.8, 0.6, 0.45))
hood = k.material("Hood", (0.1, 0.1, 0.11), roughness=0.85)
mask = k.material("Mask", (0.85, 0.06, 0.06), roughness=0.7)
sack = k.material("Sack", (0.72, 0.6, 0.38), roughness=0.9)
gold = k.material("Gold", (1.0, 0.78, 0.2), metallic=0.9, roughness=0.25, emission=(0.35, 0.25, 0.0))

parts = person.body(m, lean=18, pose={
    "leg_left": ((-0.1, 0.58, 0.3), (-0.1, 0.2, 0.38)),     # the stride: left knee up and forward ...
    "leg_right": ((0.1, 0.5, -0.14), (0.1, 0.2, -0.42)),    # ... the right foot pushing off behind
    "arm_left": ((-0.28, 1.2, -0.22), (-0.27, 1.06, 0.0)),  # swinging back
    "arm_right": ((0.3, 1.42, 0.26), (0.2, 1.63, 0.14)),    # up over the shoulder, holding the sack
})
parts += [k.blob((0, 1.69, 0.06), (0.27, 0.31, 0.29), hood, segments=20, rings=10),                   # hood up
          k.blob((0, 1.6, 0.15), (0.21, 0.1, 0.13), mask),                                           # scarf over the face
          k.rounded((0, 1.3, 0.17), (0.3, 0.14, 0.05), hood)]                                        # the hoodie's pocket
parts += [k.blob((0.12, 1.62, -0.3), (0.46, 0.52, 0.4), sack),                                        # the loot
          k.tube((0.15, 1.84, -0.15), (0.2, 1.66, 0.12), 0.04, sack),                                # the sack's neck
          k.tube((0.12, 1.62, -0.49), (0.12, 1.62, -0.52), 0.12, gold, segments=20)]                                              # the coin sign
k.join("Thief", parts)
k.export(out)
