#!/usr/bin/env python3
"""Writes the looks of mission objects as templates under content/templates/missions/looks/
(zone markers, people, the pointer arrows, the racers' bikes, flags, targets, the evidence),
the mission interface template (the rank list with its wrong-way sign, RankPanel.json) and the
pictures of stars and coins (content/textures/star.png, coin.png).

The course tools (checkpoint_course.py, passenger_course.py, race_course.py, chase_course.py,
objective_course.py) and the vehicles (make_vehicles.py) reference these templates by file, so
a regenerated layout keeps its looks. Running it again gives the same files."""
import math
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from content_files import write_bytes, write_json  # noqa: E402
from looks import image, look, mat, rect, shadow_look, text  # noqa: E402
from make_textures import png  # noqa: E402
import vehicle_models  # noqa: E402

LOOKS = "templates/missions/looks"
GLOW = dict(unlit=True)


def group(name, looks, **extra):
    obj = {"name": name}
    obj.update(extra)
    obj["children"] = looks
    return obj


def spin(obj):
    obj.setdefault("components", []).append({"type": "Rotate"})
    return obj


# ---- people --------------------------------------------------------------------------------

def model(name):
    """A figure modelled by tools/models/<name>.py, in its own colours."""
    return {"name": "LookModel", "components": [{"type": "MeshRenderer", "mesh": f"models/{name}.glb"}]}


def people():
    write_json(f"{LOOKS}/Passenger.json", group("Passenger", [model("passenger")]))
    write_json(f"{LOOKS}/Thief.json", group("Thief", [model("thief")]))
    # The siren is placed at the unit, so it swells as the rider closes in.
    write_json(f"{LOOKS}/Police.json", group("Police", [model("police")], components=[
        {"type": "AudioSource", "clip": "audio/siren.wav", "loop": True, "volume": 0.35, "spatialBlend": 1,
         "minDistance": 8, "maxDistance": 150}]))

    write_json(f"{LOOKS}/Hostage.json", group("Hostage", [model("hostage"), ground_ring((1.0, 0.5, 0.1), 3.0)]))


# ---- zones and markers --------------------------------------------------------------------

def ground_ring(color, diameter):
    return look("LookRing", "torus", mat(color, emission=[c * 0.8 for c in color], **GLOW), position=(0, 0.08, 0),
                scale=(diameter / 0.9, diameter / 0.9, 2), rotation=(90, 0, 0), shadows=False)


def zone_marker(name, color, size=8.0, height=3.6):
    """A glowing column over the zone's floor with a spinning pointer above it."""
    column = look("LookColumn", "cylinder", mat(tuple(color) + (0.22,), **GLOW), position=(0, height / 2, 0),
                  scale=(size * 0.92, height, size * 0.92), shadows=False)
    floor = look("LookFloor", "cylinder", mat(tuple(color) + (0.35,), **GLOW), position=(0, 0.04, 0),
                 scale=(size * 0.92, 0.02, size * 0.92), shadows=False)
    pointer = spin(group("LookPointer", [
        look("LookHead", "cone", mat(color, emission=[c * 0.9 for c in color]), rotation=(180, 0, 0), scale=(1.3, 1.4, 0.35)),
        look("LookStem", "box", mat(color, emission=[c * 0.9 for c in color]), position=(0, 1.1, 0), scale=(0.5, 1.0, 0.2)),
    ], position=[0, height + 1.6, 0]))
    write_json(f"{LOOKS}/{name}.json", group(name, [floor, column, ground_ring(color, size), pointer]))


def arrows():
    """Flat arrows tipped nose-up, so that the camera behind the bike sees their shape even when
    they point straight ahead: ahead then reads as up on the screen."""
    for name, color in (("PointerArrow", (0.35, 1.0, 0.2)), ("ThiefArrow", (1.0, 0.2, 0.1))):
        paint = mat(color, emission=[c * 0.7 for c in color], smoothness=0.6)
        write_json(f"{LOOKS}/{name}.json", group(name, [group("LookTilt", [
            look("LookShaft", "box", paint, position=(0, 0, -0.3), scale=(0.22, 0.1, 0.6), shadows=False),
            look("LookHead", "cone", paint, position=(0, 0, 0.2), rotation=(90, 0, 0), scale=(0.62, 0.45, 0.12), shadows=False),
        ], rotation=[-35, 0, 0])]))


def objective_props():
    red, white = mat((0.85, 0.1, 0.1), smoothness=0.4), mat((0.95, 0.95, 0.95), smoothness=0.4)
    write_json(f"{LOOKS}/Flag.json", group("Flag", [
        look("LookPole", "cylinder", mat((0.8, 0.8, 0.85), smoothness=0.9), position=(0, 2.2, 0), scale=(0.12, 4.4, 0.12)),
        look("LookCloth", "box", mat((0.1, 0.5, 1.0), emission=[0.05, 0.2, 0.4]), position=(0.75, 3.8, 0),
             scale=(1.4, 0.9, 0.04)),
        look("LookKnob", "sphere", mat((1, 0.85, 0.2), smoothness=0.9), position=(0, 4.45, 0), scale=(0.22, 0.22, 0.22)),
        ground_ring((0.2, 0.6, 1.0), 4.0),
    ]))
    # The target's face looks along -Z, back at the rider coming up the course.
    write_json(f"{LOOKS}/Target.json", group("Target", [
        look("LookPost", "box", mat((0.45, 0.3, 0.18)), position=(0, 0.8, 0), scale=(0.15, 1.6, 0.15)),
        look("LookBoard", "cylinder", white, position=(0, 1.9, 0), rotation=(90, 0, 0), scale=(1.6, 0.12, 1.6)),
        look("LookRingRed", "cylinder", red, position=(0, 1.9, -0.02), rotation=(90, 0, 0), scale=(1.1, 0.12, 1.1)),
        look("LookInner", "cylinder", white, position=(0, 1.9, -0.04), rotation=(90, 0, 0), scale=(0.65, 0.12, 0.65)),
        look("LookBull", "cylinder", red, position=(0, 1.9, -0.06), rotation=(90, 0, 0), scale=(0.25, 0.12, 0.25)),
        ground_ring((1.0, 0.2, 0.15), 4.0),
    ]))
    # The evidence of an investigation: a case that the pointer finds by its tag.
    write_json(f"{LOOKS}/Evidence.json", group("Evidence", [
        look("LookCase", "box", mat((0.35, 0.22, 0.12), smoothness=0.5), position=(0, 0.25, 0), scale=(0.7, 0.5, 0.2)),
        look("LookHandle", "torus", mat((0.1, 0.1, 0.1)), position=(0, 0.55, 0), scale=(0.3, 0.3, 0.6)),
        look("LookBeam", "cylinder", mat((1.0, 0.9, 0.3, 0.25), **GLOW), position=(0, 6, 0), scale=(0.8, 12, 0.8),
             shadows=False),
        ground_ring((1.0, 0.85, 0.2), 3.0),
    ], tag="Proof"))


# ---- racers -------------------------------------------------------------------------------

# The showroom's vehicle each racer rides, in that vehicle's paint (blue, orange, purple, green,
# cyan, yellow), and the racer's helmet. Each racer's suit is in the team colour of the paint, so
# an opponent reads as one at a glance beside the player's plain suit.
RACERS = [
    (1, (0.95, 0.95, 0.97)),
    (3, (1.0, 0.85, 0.1)),
    (4, (0.1, 0.1, 0.1)),
    (2, (0.95, 0.95, 0.97)),
    (6, (0.95, 0.45, 0.05)),
    (5, (0.85, 0.1, 0.1)),
]


def racers():
    for n, (vehicle, helmet) in enumerate(RACERS):
        suit = vehicle_models.PAINT[vehicle]
        write_json(f"{LOOKS}/Racer{n}.json", group(f"Racer{n}", [
            group("Body", [vehicle_models.body_look(vehicle)], position=[0, 0.6, 0]),
            group("Rider", vehicle_models.rider_looks(vehicle, suit, helmet), position=[0, 0.9, -0.1]),
            group("Shadow", [shadow_look()], position=[0, 0.01, 0]),
        ]))


# ---- mission interface --------------------------------------------------------------------

PANEL = (0.05, 0.07, 0.12, 0.7)


def screen_object(name, anchor, size, position=(0, 0), pivot=None, **kw):
    obj = {"name": name, "components": []}
    for k, v in kw.items():
        obj[k] = v
    rect(obj, anchor, size, position=position, pivot=pivot)
    return obj


def rank_panel():
    """The race's standings at the left under the coins, and the wrong-way sign."""
    rows = []
    for k in range(1, 5):
        row = screen_object(f"Rank{k}", (0, 0), (300, 40), position=(40, 120 + 44 * k), pivot=(0, 0))
        text(row, "", size=32, color=(1, 0.85, 0.25, 1) if k == 1 else (1, 1, 1, 1), align="left")
        rows.append(row)
    backing = screen_object("Backing", (0, 0), (330, 222), position=(24, 124), pivot=(0, 0))
    image(backing, PANEL)
    title = screen_object("Title", (0, 0), (300, 30), position=(40, 128), pivot=(0, 0))
    text(title, "POSITIONS", size=22, color=(0.7, 0.8, 1, 1), align="left")
    wrong = screen_object("WrongWay", (0.5, 0.28), (560, 110), active=False)
    image(wrong, (0.8, 0.05, 0.05, 0.88))
    text(wrong, "Wrong Way!", size=70)
    wrong["components"].append({"type": "AudioSource", "clip": "audio/wrong_way.wav", "volume": 0.7})  # each time it shows
    panel = {"name": "RankPanel",
             # hides with the HUD (tagged "MainCanvas") under the pause, complete and failed screens
             "components": [{"type": "Canvas", "sortOrder": -1, "shownWithTag": "MainCanvas"},
                            {"type": "RankManager", "txtRanks": [f"/RankPanel/Rank{k}" for k in range(1, 5)]}],
             "children": [backing, title] + rows + [wrong]}
    write_json("templates/missions/RankPanel.json", panel)


# ---- pictures ------------------------------------------------------------------------------

def coverage(inside, x, y, samples=4):
    """How much of pixel (x, y) lies inside the shape, from samples x samples points."""
    hits = sum(inside(x + (i + 0.5) / samples, y + (j + 0.5) / samples) for i in range(samples) for j in range(samples))
    return hits / (samples * samples)


def star_inside(size):
    c = size / 2
    outer, inner = size * 0.48, size * 0.2
    corners = []
    for k in range(10):
        a = math.pi / 2 + k * math.pi / 5
        r = outer if k % 2 == 0 else inner
        corners.append((c + r * math.cos(a), c - r * math.sin(a)))

    def inside(x, y):  # even-odd rule over the star's outline
        hit = False
        for (x0, y0), (x1, y1) in zip(corners, corners[1:] + corners[:1]):
            if (y0 > y) != (y1 > y) and x < x0 + (y - y0) * (x1 - x0) / (y1 - y0):
                hit = not hit
        return hit
    return inside


def pictures():
    """A white star (tinted by the image colour) and a coin, both with soft edges."""
    size = 96
    star = star_inside(size)
    write_bytes("textures/star.png", png(size, size, lambda x, y: (255, 255, 255, 255 * coverage(star, x, y)), alpha=True))
    c = size / 2

    def coin(x, y):
        d = math.hypot(x + 0.5 - c, y + 0.5 - c) / (size * 0.47)
        rim = 0.78 < d <= 1.0
        edge = max(0.0, min(1.0, (1.0 - d) * size * 0.47))
        shade = 1.0 - 0.25 * (y / size)
        base = (250, 205, 60) if not rim else (205, 140, 25)
        return tuple(v * shade for v in base) + (255 * edge,)
    write_bytes("textures/coin.png", png(size, size, coin, alpha=True))


def main():
    pictures()
    people()
    zone_marker("PickupZone", (0.2, 1.0, 0.45))
    zone_marker("DropOffZone", (1.0, 0.65, 0.1))
    zone_marker("ObjectiveZone", (0.3, 0.7, 1.0), size=4.0, height=3.0)
    arrows()
    objective_props()
    racers()
    rank_panel()


if __name__ == "__main__":
    sys.exit(main())
