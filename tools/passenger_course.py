#!/usr/bin/env python3
"""Writes the passenger routes of the career under content/templates/missions/: a pickup and a
destination zone on the road (PassengerRoute.json) and one whose destination lies across a lake
that only a flight crosses (PassengerAcrossWater.json). Each has its own overlay canvas with the
boarding progress and the fade images. Positions are relative to the layout's origin."""
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from content_files import write_json  # noqa: E402

# name: (pickup (x, z), destination (x, z), extra children)
ROUTES = {
    "PassengerRoute": ((0, 260), (0, 520), []),
    "PassengerAcrossWater": ((0, 450), (300, 450), [
        {"name": "Lake", "template": "templates/course/Water.json", "position": [150, -0.4, 450], "scale": [8, 1, 5]}]),
}


LOOKS = "templates/missions/looks/"  # written by tools/mission_looks.py


def zone(size=(8, 4, 8)):
    return {"type": "BoxCollider", "isTrigger": True, "size": list(size), "center": [0, size[1] // 2, 0]}


def screen(anchor, size, anchor_max=None, pivot=None):
    return {"type": "ScreenRect", "anchorMin": list(anchor), "anchorMax": list(anchor_max or anchor),
            "pivot": list(pivot or anchor), "position": [0, 0], "size": list(size)}


def fade(name):
    return {"name": name, "active": False, "components": [
        {"type": "Image", "color": [0, 0, 0, 0.5]}, screen((0, 0), (0, 0), anchor_max=(1, 1), pivot=(0.5, 0.5))]}


def route(name, pickup, destination, extra):
    root = "/" + name
    overlay = root + "/Overlay"
    return {"name": name, "children": [
        {"name": "Pickup", "active": True, "position": [pickup[0], 0, pickup[1]],
         "components": [zone(), {"type": "Continue", "continueImage": overlay + "/Progress",
                                 "FadeImage": overlay + "/BoardFade", "controller": root + "/Destination",
                                 "pessanger": root + "/Passenger"}],
         "children": [{"name": "Marker", "template": LOOKS + "PickupZone.json"}]},  # the zone shows child 0
        {"name": "Passenger", "template": LOOKS + "Passenger.json", "position": [pickup[0] + 3, 0, pickup[1]],
         "rotation": [0, -90, 0]},  # waving at the road
        {"name": "Destination", "active": False, "position": [destination[0], 0, destination[1]],
         "components": [zone(), {"type": "ContinueEnd", "continueImage": overlay + "/Progress",
                                 "fade": overlay + "/DropFade", "controller": root + "/DroppedPassenger"}],
         "children": [{"name": "Marker", "template": LOOKS + "DropOffZone.json"}]},
        {"name": "DroppedPassenger", "template": LOOKS + "Passenger.json", "active": False,
         "position": [destination[0] + 3, 0, destination[1]]},
        {"name": "Overlay", "components": [{"type": "Canvas", "sortOrder": -1}], "children": [
            {"name": "Progress", "active": False, "components": [
                screen((0.5, 0.78), (520, 30)), {"type": "Image", "fillAmount": 0, "color": [0.25, 0.9, 0.4, 0.95]}]},
            fade("BoardFade"), fade("DropFade"),
        ]},
    ] + extra}


for name, (pickup, destination, extra) in ROUTES.items():
    write_json("templates/missions/%s.json" % name, route(name, pickup, destination, extra))
