"""A person on foot for the mission figures' scripts (it writes no file itself): a body built
from its joints, so each script poses it, in the game's axes with the feet at y 0, facing +z.

`pose` gives the joints that move: each of "arm_left", "arm_right" is (elbow, hand) and each of
"leg_left", "leg_right" is (knee, ankle); the hips, shoulders and neck stay where STANDING has
them. Clothes are the materials `m` names: skin, hair, top, sleeves, trousers, shoes."""
import model_kit as k

HIP = (0.1, 0.93, 0.0)
SHOULDER = (0.23, 1.43, 0.0)
STANDING = {
    "arm_left": ((-0.28, 1.14, 0.0), (-0.3, 0.86, 0.04)),
    "arm_right": ((0.28, 1.14, 0.0), (0.3, 0.86, 0.04)),
    "leg_left": ((-0.1, 0.5, 0.03), (-0.1, 0.09, 0.0)),
    "leg_right": ((0.1, 0.5, 0.03), (0.1, 0.09, 0.0)),
}


def mirror(p, side):
    return (side * abs(p[0]), p[1], p[2])


def body(m, pose=None, lean=0.0):
    """The parts of a person: legs, hips, torso, arms, neck and head (face and hair). `lean`
    tips the upper body forward by that many degrees (a runner)."""
    joints = dict(STANDING)
    joints.update(pose or {})
    parts = []
    for side, leg in ((-1, "leg_left"), (1, "leg_right")):
        hip = mirror(HIP, side)
        knee, ankle = joints[leg]
        parts += [k.tube(hip, knee, 0.075, m["trousers"], segments=10), k.blob(knee, (0.14, 0.14, 0.14), m["trousers"]),
                  k.tube(knee, ankle, 0.062, m["trousers"], segments=10),
                  k.rounded((ankle[0], ankle[1] - 0.03, ankle[2] + 0.06), (0.12, 0.1, 0.27), m["shoes"])]
    parts.append(k.rounded((0, 0.95, 0), (0.36, 0.22, 0.22), m["trousers"]))                      # hips
    parts.append(k.rounded((0, 1.22, 0.01), (0.44, 0.5, 0.25), m["top"], rotation=(lean, 0, 0), taper=0.95))
    for side, arm in ((-1, "arm_left"), (1, "arm_right")):
        shoulder = mirror(SHOULDER, side)
        elbow, hand = joints[arm]
        parts += [k.blob(shoulder, (0.15, 0.15, 0.15), m["top"]), k.tube(shoulder, elbow, 0.058, m["sleeves"], segments=10),
                  k.blob(elbow, (0.11, 0.11, 0.11), m["sleeves"]), k.tube(elbow, hand, 0.048, m["sleeves"], segments=10),
                  k.blob(hand, (0.09, 0.11, 0.07), m["skin"])]
    neck_z = 0.02 + lean * 0.004
    parts.append(k.tube((0, 1.44, neck_z - 0.02), (0, 1.56, neck_z), 0.05, m["skin"]))
    head = (0, 1.66, neck_z + 0.01)
    parts.append(k.blob(head, (0.2, 0.25, 0.22), m["skin"], segments=20, rings=10))
    parts.append(k.blob((0, head[1] + 0.05, head[2] - 0.02), (0.215, 0.18, 0.23), m["hair"]))          # hair
    for side in (-1, 1):
        parts.append(k.blob((side * 0.045, head[1] + 0.01, head[2] + 0.1), (0.03, 0.03, 0.015), m["eyes"]))
    return parts


def clothes(skin=(0.87, 0.66, 0.5), hair=(0.2, 0.12, 0.06), top=(0.8, 0.8, 0.8), sleeves=None,
            trousers=(0.2, 0.25, 0.4), shoes=(0.1, 0.1, 0.1)):
    return {"skin": k.material("Skin", skin, roughness=0.6), "hair": k.material("Hair", hair, roughness=0.8),
            "top": k.material("Top", top, roughness=0.7), "sleeves": k.material("Sleeves", sleeves or top, roughness=0.7),
            "trousers": k.material("Trousers", trousers, roughness=0.75), "shoes": k.material("Shoes", shoes, roughness=0.4),
            "eyes": k.material("Eyes", (0.03, 0.03, 0.04), roughness=0.2)}
