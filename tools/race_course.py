#!/usr/bin/env python3
"""Writes the race courses of the career under content/templates/missions/ (RaceCourse.json,
two laps; RaceCourseLong.json, three laps): the waypoint course, three opponents with their own
tuning and the engine sound the player's bike has, the rank list with the wrong-way sign, and the checkpoint gates that end the race. The
waypoints and gates of one lap repeat once per lap; the finish line sits just past the last gate
of each lap. Positions are relative to the layout's origin."""
import math
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from content_files import write_json  # noqa: E402


def arc(cx, cz, r, degrees):
    return [(cx + r * math.cos(math.radians(d)), cz + r * math.sin(math.radians(d))) for d in degrees]


def loop(side, width, length):
    """One lap of a rounded rectangle: north along x = 0, a U-turn to `side` (-1 left, +1 right),
    south along x = side * width, and the U-turn back onto the start lane."""
    half = width / 2
    far = arc(side * half, length, half, (30, 60, 90, 120, 150) if side < 0 else (150, 120, 90, 60, 30))
    near = arc(side * half, 20, half, (210, 240, 270, 300, 330) if side < 0 else (330, 300, 270, 240, 210))
    x = side * width
    return ([(0, 100), (0, length - 40), (0, length)] + far +
            [(x, length), (x, length - 90), (x, 60), (x, 30)] + near)


def course(side, width, length, laps):
    """Waypoints, gates and finish of a race of `laps` laps; the course ends on the return lane."""
    points = [(0, 5)]
    for lap in range(laps):
        points += loop(side, width, length)
    points = points[:-5] + [(side * width, 10)]  # the last lap stops on the return lane
    x = side * width
    gates = [(0, length - 60), (x, 45)] * laps
    return points, gates, (x, 60)


COURSES = {  # template: (turn side, width, length, laps, opponents)
    "RaceCourse": (-1, 40, 240, 2, [  # name, start, top speed km/h, acceleration, throttle, corner speed m/s, look
        ("Ace", (-5, -2), 74, 5.2, 1.0, 9, "Racer0"),
        ("Blaze", (5, -2), 78, 5.0, 0.95, 8.5, "Racer1"),
        ("Comet", (0, -7), 80, 5.4, 1.0, 8, "Racer2"),
    ]),
    "RaceCourseLong": (1, 60, 200, 3, [
        ("Dash", (-5, -2), 76, 5.4, 1.0, 9, "Racer3"),
        ("Ember", (5, -2), 79, 5.2, 1.0, 8.5, "Racer4"),
        ("Flint", (0, -7), 82, 5.6, 0.95, 8.5, "Racer5"),
    ]),
}
ROOT = ""
POINTS = []
LOOKS = "templates/missions/looks/"  # written by tools/mission_looks.py


def yaw(a, b):
    return round(math.degrees(math.atan2(b[0] - a[0], b[1] - a[1])) % 360, 2)


def waypoint(i):
    here = POINTS[i]
    toward = POINTS[i + 1] if i + 1 < len(POINTS) else None
    heading = yaw(here, toward) if toward else yaw(POINTS[i - 1], here)
    return {"name": "W%d" % i, "position": [round(here[0], 2), 0, round(here[1], 2)], "rotation": [0, heading, 0]}


def engine_sound(name, clip, volume):
    """One of the engine's loops, placed at the bike as the player's are (tools/make_vehicles.py);
    the motorbike kit sets its pitch and volume from the bike's speed."""
    return {"name": name, "components": [{"type": "AudioSource", "clip": clip, "volume": volume, "loop": True,
                                          "spatialBlend": 1, "minDistance": 8, "maxDistance": 300}]}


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
             "rearWheel": [0, 0.52, -0.75], "wheelRadius": 0.33, "suspensionLength": 0.25,
             "engineSound": path + "/EngineSound", "revSound": path + "/RevSound"},
            {"type": "WaypointDriver", "throttle": throttle, "cornerSpeed": corner},
            {"type": "TrackPoint"},
            {"type": "CounterUp"},
            {"type": "OpponentTrigger", "blueNos": path + "/BlueNos", "yellowNos": path + "/YellowNos"},
        ],
        "children": [effect("BlueNos"), effect("YellowNos"),
                     engine_sound("EngineSound", "audio/engine_idle.wav", 0.8), engine_sound("RevSound", "audio/engine_rev.wav", 0),
                     {"name": "Look", "template": LOOKS + livery + ".json"}],
    }


def gate(i, at):
    return {"name": "Gate%d" % (i + 1), "template": "templates/missions/CheckpointGate.json",
            "position": [at[0], 0, at[1]]}


def race(name, side, width, length, laps, opponents):
    global ROOT, POINTS
    ROOT = "/" + name
    POINTS, gates, finish = course(side, width, length, laps)
    return {
        "name": name,
        "components": [
            {"type": "RaceEntrant", "wrongWayText": ROOT + "/RankPanel/WrongWay"},
            {"type": "CheckpointController",
             "CheckpointsList": [ROOT + "/Gates/Gate%d" % (i + 1) for i in range(len(gates))]},
        ],
        "children": [
            {"name": "Waypoints", "components": [{"type": "WaypointsManager"}],
             "children": [waypoint(i) for i in range(len(POINTS))]},
            {"name": "Gates", "children": [gate(i, g) for i, g in enumerate(gates)]},
            {"name": "Finish", "template": "templates/course/Finish.json", "position": [finish[0], 0, finish[1]]},
            *[opponent(*o) for o in opponents],
            {"name": "RankPanel", "template": "templates/missions/RankPanel.json"},  # rank list and wrong-way sign
        ],
    }


for name, (side, width, length, laps, opponents) in COURSES.items():
    write_json("templates/missions/%s.json" % name, race(name, side, width, length, laps, opponents))
