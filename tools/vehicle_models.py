"""The ten vehicles' models (the glTF files under content/models/, made by tools/models/): the
body under "Body", each wing under its hinge object, and the rider's six parts under "Rider",
each at its joint, with the arms turned so that the hands rest on that vehicle's bars and the
torso leaning as far as the bars are low; the vehicle's RiderAnimation poses the torso, head
and arms from the ride. The rider's suit and helmet take each vehicle's colours.
tools/make_vehicles.py dresses the vehicles it writes with them; the showroom's turntable in
the hand-edited menu scene carries the same looks. Writes nothing itself."""
import math

# Vehicle index -> model file; the scripts are tools/models/vehicle_<name>.py.
MODELS = ["trail", "scrambler", "roadster", "cafe", "naked", "tourer", "cruiser", "sport", "superbike", "hyper"]
PAINT = [(0.85, 0.1, 0.1), (0.1, 0.35, 0.9), (0.1, 0.7, 0.25), (0.95, 0.55, 0.05), (0.55, 0.15, 0.75),
         (0.95, 0.85, 0.1), (0.1, 0.75, 0.8), (0.9, 0.9, 0.92), (0.2, 0.2, 0.22), (0.9, 0.3, 0.6)]
SUITS = [(0.25, 0.25, 0.28), (0.95, 0.95, 0.95), (0.2, 0.28, 0.6)]
# Each vehicle's grip (x, y, z) in vehicle space, from tools/models/vehicle_*.py's "bars"
# (height, half width, z): the grip is 5 cm out from the bar's end.
BARS = [(1.22, 0.42, 0.36), (1.2, 0.44, 0.33), (1.16, 0.42, 0.32), (1.04, 0.5, 0.24), (1.14, 0.46, 0.34),
        (1.16, 0.4, 0.32), (1.26, 0.5, 0.16), (1.02, 0.48, 0.26), (1.0, 0.46, 0.26), (0.98, 0.44, 0.28)]

# Where each vehicle's exhaust ends (x, y, z) in vehicle space, from tools/models/vehicle_kit.py's
# exhaust kinds and the scripts' "exhaust": the boost flame comes out there.
EXHAUST_ENDS = {"high": (0.2, 1.02, -0.66), "underseat": (0.06, 0.9, -0.74), "low": (0.2, 0.55, -0.84),
                "side": (0.215, 0.79, -0.7)}
EXHAUSTS = ["high", "high", "low", "low", "side", "low", "low", "side", "underseat", "underseat"]
# Each vehicle's wing (span, sweep) from the scripts' "wing": the tip's place under its hinge.
WINGS = [(1.5, 0.15), (1.6, 0.18), (1.7, 0.2), (1.8, 0.24), (1.5, 0.2), (1.6, 0.22), (1.7, 0.26), (1.9, 0.32),
         (2.0, 0.38), (2.1, 0.45)]

RIDER = (0.0, 0.9, -0.1)         # the Rider object in vehicle space
SHOULDER = (0.21, 0.54, 0.08)    # in rider space (the right one), from tools/models/rider.py
HAND = (0.36, 0.32, 0.52)
HIP = (0.11, 0.16, -0.12)
NECK = (0.0, 0.64, 0.14)


def child(obj, name):
    return next(c for c in obj.get("children", []) if c["name"] == name)


def set_looks(obj, looks):
    obj["children"] = [c for c in obj.get("children", []) if not c["name"].startswith("Look")] + looks


def look(name, mesh, position=(0, 0, 0), rotation=None, color=None, shadows=True):
    renderer = {"type": "MeshRenderer", "mesh": mesh}
    if color:
        renderer["material"] = {"color": [round(c, 3) for c in color] + [1]}
    if not shadows:
        renderer["castShadows"] = False
    o = {"name": name, "position": [round(p, 4) for p in position], "components": [renderer]}
    if rotation:
        o["rotation"] = [round(r, 2) for r in rotation]
    return o


def sub(a, b):
    return [x - y for x, y in zip(a, b)]


def norm(v):
    n = math.sqrt(sum(x * x for x in v))
    return [x / n for x in v]


def matmul(a, b):
    return [[sum(a[i][k] * b[k][j] for k in range(3)) for j in range(3)] for i in range(3)]


def aim(d):
    """The engine's yaw * pitch rotation matrix that turns +z onto the direction d."""
    d = norm(d)
    p, y = math.asin(-d[1]), math.atan2(d[0], d[2])
    ry = [[math.cos(y), 0, math.sin(y)], [0, 1, 0], [-math.sin(y), 0, math.cos(y)]]
    rx = [[1, 0, 0], [0, math.cos(p), -math.sin(p)], [0, math.sin(p), math.cos(p)]]
    return matmul(ry, rx)


def turn_to(d0, d1):
    """Euler degrees (x, y, z, as the engine composes them: yaw * pitch * roll) of a turn that
    takes the direction d0 onto d1."""
    a0 = aim(d0)
    r = matmul(aim(d1), [list(row) for row in zip(*a0)])
    x = math.asin(max(-1.0, min(1.0, -r[1][2])))
    return math.degrees(x), math.degrees(math.atan2(r[0][2], r[2][2])), math.degrees(math.atan2(r[1][0], r[1][1]))


def rider_looks(index, suit=None, helmet=None):
    """The rider's parts posed on vehicle `index`, in that vehicle's colours unless given."""
    suit, helmet = suit or SUITS[index % 3], helmet or PAINT[(index + 3) % 10]
    bar_y, bar_w, bar_z = BARS[index]
    # Lower bars fold the rider forward over the tank: lean the torso about the hips.
    lean = max(0.0, (1.22 - bar_y) * 90.0)
    looks = [look("LookTorso", "models/rider.glb#Torso", rotation=(lean, 0, 0) if lean else None, color=suit),
             look("LookHead", "models/rider.glb#Head", rotate_about_hip(NECK, lean), (-lean * 0.6, 0, 0) if lean else None,
                  color=helmet)]
    for side, name in ((-1, "Left"), (1, "Right")):
        shoulder = rotate_about_hip((side * SHOULDER[0], SHOULDER[1], SHOULDER[2]), lean)
        hand = (side * HAND[0], HAND[1], HAND[2])
        grip = [side * (bar_w + 0.05) - RIDER[0], bar_y - RIDER[1], bar_z - RIDER[2]]
        rotation = turn_to(sub(hand, (side * SHOULDER[0], SHOULDER[1], SHOULDER[2])), sub(grip, shoulder))
        looks.append(look("LookArm" + name, "models/rider.glb#Arm" + name, shoulder, rotation, color=suit))
        looks.append(look("LookLeg" + name, "models/rider.glb#Leg" + name, (side * HIP[0], HIP[1], HIP[2]), color=suit))
    return looks


def rotate_about_hip(point, lean):
    """A point of the torso after leaning it `lean` degrees forward about the rider's origin."""
    a = math.radians(lean)
    x, y, z = point
    return (x, y * math.cos(a) - z * math.sin(a), y * math.sin(a) + z * math.cos(a))


def exhaust_end(index):
    return EXHAUST_ENDS[EXHAUSTS[index]]


def wing_tip(index, side):
    """The wing tip's trailing edge in its wing object's space (origin at the hinge)."""
    span, sweep = WINGS[index]
    return (side * span, 0.0, -sweep - 0.16)


def body_look(index):
    """The body of vehicle `index` in its own paint."""
    return look("LookModel", f"models/vehicle_{MODELS[index]}.glb#Body")


def dress(bike, index):
    """A vehicle template (as tools/make_vehicles.py builds it) with vehicle `index`'s models."""
    model = f"models/vehicle_{MODELS[index]}.glb"
    set_looks(child(bike, "Body"), [body_look(index)])
    wings = child(bike, "Wings")
    for wing in ("WingLeft", "WingRight"):
        set_looks(child(wings, wing), [look("Look", f"{model}#{wing}")])
    set_looks(child(bike, "Rider"), rider_looks(index))
    # The kit's rider animation poses the parts that turn with the ride.
    animation = next(c for c in bike["components"] if c["type"] == "RiderAnimation")
    for field, part in (("torso", "LookTorso"), ("head", "LookHead"), ("armLeft", "LookArmLeft"), ("armRight", "LookArmRight"),
                        ("legLeft", "LookLegLeft"), ("legRight", "LookLegRight")):
        animation[field] = f"/Bike{index}/Rider/{part}"
    return bike
