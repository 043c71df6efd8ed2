#!/usr/bin/env python3
"""Writes the handling of the ten vehicles into content/templates/vehicles/Bike0..9.json: each
dearer vehicle is faster, pulls harder, turns quicker, weighs more and flies faster and climbs
harder. Vehicle 0 is the starter bike the career's time limits are set for. The prices are the
showroom's (content/scenes/MenuScene.json, the unlock buttons' arguments); each showroom panel
gets a card with the vehicle's figures. Run from the project root; running it again gives the
same files."""
import json
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent / "content"

# top speed km/h, acceleration m/s2, handling deg/s, lean deg, mass kg,
# flight: cruise m/s, turn deg/s, climb m/s per unit of engine force, vertical m/s
TUNING = [
    (101, 6.5, 55, 30, 200, 25, 45, 0.50, 10.0),
    (110, 7.0, 58, 32, 205, 26, 47, 0.52, 10.5),
    (115, 7.5, 60, 33, 210, 27, 49, 0.54, 11.0),
    (120, 8.0, 61, 35, 215, 28, 51, 0.56, 11.5),
    (125, 8.5, 62, 35, 220, 29, 53, 0.58, 12.0),
    (130, 9.0, 64, 36, 225, 30, 54, 0.60, 12.5),
    (135, 9.5, 65, 37, 230, 31, 56, 0.62, 13.0),
    (140, 10.0, 66, 38, 240, 32, 58, 0.64, 13.5),
    (150, 11.0, 68, 40, 250, 33, 60, 0.66, 14.0),
    (160, 12.0, 70, 40, 260, 34, 62, 0.70, 15.0),
]

# The 0-100 km/h times that tests/play/vehicle_handling_test.cpp measures (it fails, naming the
# measured time, when a card shows another).
ZERO_TO_100 = [5.4, 4.0, 3.7, 3.5, 3.3, 3.1, 2.9, 2.8, 2.5, 2.3]


def component(obj, kind):
    return next(c for c in obj["components"] if c["type"] == kind)


def main():
    for index, (top, accel, handling, lean, mass, cruise, turn, climb, vertical) in enumerate(TUNING):
        path = ROOT / "templates" / "vehicles" / f"Bike{index}.json"
        text = path.read_text()
        indent = 1 if text.startswith("{\n \"") else 2
        bike = json.loads(text)
        component(bike, "Rigidbody")["mass"] = mass
        component(bike, "MotorbikeController").update(
            {"topSpeed": top, "acceleration": accel, "handling": handling, "maxLeanAngle": lean})
        component(bike, "FlightController").update(
            {"cruiseSpeed": cruise, "turnRate": turn, "climbRate": climb, "maxVerticalSpeed": vertical})
        path.write_text(json.dumps(bike, indent=indent, ensure_ascii=False) + "\n")
    showroom_cards()


def card_text(index):
    top, cruise = TUNING[index][0], TUNING[index][5]
    return "TOP SPEED %d km/h\n0-100 km/h %.1f s\nFLIGHT %d km/h" % (top, ZERO_TO_100[index], round(cruise * 3.6))


def showroom_cards():
    """A card left of each vehicle's panel in the showroom (the right corner holds the play button)."""
    path = ROOT / "scenes" / "MenuScene.json"
    scene = json.loads(path.read_text())
    canvas = next(o for o in scene["objects"] if o["name"] == "ShowroomCanvas")
    panels = next(c for c in canvas["children"] if c["name"] == "Panels")
    for index in range(len(TUNING)):
        panel = next(c for c in panels["children"] if c["name"] == "Panel%d" % index)
        card = {"name": "Stats", "components": [
            {"type": "ScreenRect", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [1, 1], "position": [-20, 0],
             "size": [300, 170]},
            {"type": "Image", "color": [0.06, 0.08, 0.14, 0.9]},
            {"type": "Text", "text": card_text(index), "fontSize": 26, "color": [0.85, 0.92, 1, 1], "alignment": "center"}]}
        # Last, after the lock overlay that the showroom reaches as the panel's first child.
        panel["children"] = [c for c in panel["children"] if c["name"] != "Stats"] + [card]
    path.write_text(json.dumps(scene, indent=1, ensure_ascii=False) + "\n")


if __name__ == "__main__":
    main()
