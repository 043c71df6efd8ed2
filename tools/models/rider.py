"""The rider, seated and leaning to the bars. Nodes, each with its origin at its joint so the
game can turn it: "Torso" (hips to neck, origin at the rider's seat point), "Head" (the helmet,
origin at the neck), "ArmLeft"/"ArmRight" (origin at the shoulder), "LegLeft"/"LegRight"
(origin at the hip). Origins are in the game's rider space (0, 0.9, -0.1) of the vehicle.
Materials named "Paint..." take the colour the game gives each figure (suit, helmet)."""
import os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import model_kit as k

RIDER = (0, 0.9, -0.1)


def at(x, y, z):
    """A point of the rider's space, in the vehicle's."""
    return (RIDER[0] + x, RIDER[1] + y, RIDER[2] + z)


def stripe(u, v):
    band = abs(u - 0.5) < 0.08 or abs(u - 0.0) < 0.04 or abs(u - 1.0) < 0.04
    return (0.15, 0.15, 0.16, 1.0) if band else (1.0, 1.0, 1.0, 1.0)


out = k.start()
suit = k.material("PaintSuit", (0.92, 0.92, 0.92), roughness=0.55)
trim = k.material("Leather", (0.05, 0.05, 0.06), roughness=0.5)
shell = k.material("PaintHelmet", (1, 1, 1), metallic=0.1, roughness=0.15, texture=("helmet", 32, stripe))
visor = k.material("Visor", (0.02, 0.02, 0.03), metallic=0.6, roughness=0.05)
armour = k.material("Armour", (0.3, 0.3, 0.32), metallic=0.2, roughness=0.4)

hip = at(0, 0.18, -0.12)
chest = at(0, 0.56, 0.1)
torso = [
    k.rounded(at(0, 0.15, -0.14), (0.34, 0.18, 0.26), suit),                          # hips
    k.rounded(at(0, 0.38, -0.02), (0.38, 0.42, 0.24), suit, rotation=(30, 0, 0)),      # chest and back
    k.rounded(at(0, 0.45, -0.1), (0.3, 0.3, 0.08), armour, rotation=(30, 0, 0)),       # back protector
    k.box(at(0, 0.24, -0.06), (0.36, 0.05, 0.26), trim, rotation=(25, 0, 0)),          # belt
    k.tube(at(0, 0.56, 0.1), at(0, 0.66, 0.15), 0.06, trim),                           # neck
]
k.join("Torso", torso, origin=at(0, 0, 0))

head = [
    k.blob(at(0, 0.78, 0.2), (0.27, 0.28, 0.31), shell, segments=20, rings=10),
    k.blob(at(0, 0.77, 0.31), (0.21, 0.11, 0.12), visor),
    k.rounded(at(0, 0.67, 0.3), (0.16, 0.07, 0.08), shell),                            # chin bar
    k.box(at(0, 0.9, 0.12), (0.12, 0.03, 0.1), trim, rotation=(-20, 0, 0)),            # spoiler
]
k.join("Head", head, origin=at(0, 0.64, 0.14))

for side, name in ((-1, "ArmLeft"), (1, "ArmRight")):
    shoulder, elbow, hand = at(side * 0.21, 0.54, 0.08), at(side * 0.29, 0.38, 0.3), at(side * 0.36, 0.32, 0.52)
    arm = [
        k.blob(shoulder, (0.14, 0.14, 0.14), armour),
        k.tube(shoulder, elbow, 0.055, suit),
        k.blob(elbow, (0.1, 0.1, 0.1), armour),
        k.tube(elbow, hand, 0.045, suit),
        k.blob(hand, (0.09, 0.07, 0.11), trim),                                        # glove
    ]
    k.join(name, arm, origin=shoulder)

for side, name in ((-1, "LegLeft"), (1, "LegRight")):
    hip_at, knee, ankle = at(side * 0.11, 0.16, -0.12), at(side * 0.2, 0.12, 0.26), at(side * 0.2, -0.3, 0.04)
    leg = [
        k.tube(hip_at, knee, 0.075, suit),
        k.blob(knee, (0.13, 0.13, 0.13), armour),
        k.tube(knee, ankle, 0.06, suit),
        k.box(at(side * 0.2, -0.33, 0.08), (0.1, 0.12, 0.26), trim, bevel=0.02),       # boot
    ]
    k.join(name, leg, origin=hip_at)

k.export(out)
