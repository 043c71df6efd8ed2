#!/usr/bin/env python3
"""Writes content/templates/missions/RaceCourse.json: the waypoint course, three opponents with
their own tuning, the rank list with the wrong-way sign, and the checkpoint gates that end the
race. Positions are relative to the layout's origin. Run from the project root."""
import json
import math

ROOT = "/RaceCourse"
# Out along x = 0, a U-turn to the left, back along x = -40 through the finish.
TURN = [(-20 + 20 * math.cos(a), 240 + 20 * math.sin(a)) for a in (math.radians(d) for d in (30, 60, 90, 120, 150))]
POINTS = [(0, 5), (0, 100), (0, 200), (0, 240)] + TURN + [(-40, 240), (-40, 150), (-40, 60), (-40, 30)]
GATES = [(0, 180), (-40, 200), (-40, 45)]
OPPONENTS = [  # name, start, top speed km/h, acceleration, throttle, corner speed m/s, look
    ("Ace", (-5, -2), 95, 6.2, 1.0, 12, "Racer0"),
    ("Blaze", (5, -2), 100, 6.0, 0.95, 11, "Racer1"),
    ("Comet", (0, -7), 104, 6.4, 1.0, 10, "Racer2"),
]
LOOKS = "templates/missions/looks/"  # written by tools/mission_looks.py


def yaw(a, b):
    return round(math.degrees(math.atan2(b[0] - a[0], b[1] - a[1])) % 360, 2)


def waypoint(i):
    here = POINTS[i]
    toward = POINTS[i + 1] if i + 1 < len(POINTS) else None
    heading = yaw(here, toward) if toward else yaw(POINTS[i - 1], here)
    return {"name": "W%d" % i, "position": [round(here[0], 2), 0, round(here[1], 2)], "rotation": [0, heading, 0]}


def effect(name):
    return {"name": name, "active": False, "components": [{"type": "ParticleSystem", "playOnAwake": False}]}


def opponent(name, start, top, accel, throttle, corner, livery):
    path = ROOT + "/" + name
    return {
        "name": name,
        "position": [start[0], 0.05, start[1]],
        "components": [
            {"type": "Rigidbody", "mass": 200, "drag": 0.05, "angularDrag": 0.05, "freezeRotation": True},
            {"type": "CapsuleCollider", "center": [0, 0.65, 0], "radius": 0.35, "height": 1.9, "direction": 2},
            {"type": "MotorbikeController", "readPlayerInput": False, "topSpeed": top, "acceleration": accel,
             "handling": 55, "maxLeanAngle": 30, "brakeDeceleration": 12, "frontWheel": [0, 0.52, 0.75],
             "rearWheel": [0, 0.52, -0.75], "wheelRadius": 0.33, "suspensionLength": 0.25},
            {"type": "WaypointDriver", "throttle": throttle, "cornerSpeed": corner},
            {"type": "TrackPoint"},
            {"type": "CounterUp"},
            {"type": "OpponentTrigger", "blueNos": path + "/BlueNos", "yellowNos": path + "/YellowNos"},
        ],
        "children": [effect("BlueNos"), effect("YellowNos"), {"name": "Look", "template": LOOKS + livery + ".json"}],
    }


def gate(i, at):
    return {"name": "Gate%d" % (i + 1), "template": "templates/missions/CheckpointGate.json",
            "position": [at[0], 0, at[1]]}


course = {
    "name": "RaceCourse",
    "components": [
        {"type": "RaceEntrant", "wrongWayText": ROOT + "/RankPanel/WrongWay"},
        {"type": "CheckpointController", "CheckpointsList": [ROOT + "/Gates/Gate%d" % (i + 1) for i in range(len(GATES))]},
    ],
    "children": [
        {"name": "Waypoints", "components": [{"type": "WaypointsManager"}],
         "children": [waypoint(i) for i in range(len(POINTS))]},
        {"name": "Gates", "children": [gate(i, g) for i, g in enumerate(GATES)]},
        *[opponent(*o) for o in OPPONENTS],
        {"name": "RankPanel", "template": "templates/missions/RankPanel.json"},  # rank list and wrong-way sign
    ],
}

with open("content/templates/missions/RaceCourse.json", "w") as out:
    out.write(json.dumps(course, indent=1) + "\n")
