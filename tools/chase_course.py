#!/usr/bin/env python3
"""Writes the chase courses of the career under content/templates/missions/: ChaseCourse.json (a
street with its walkable surface, the thief and the volumes of its route, two police units with
their meeting point and stop volume, the pointer at the thief that rides along with the player,
the chase camera, and the gate the player must reach) and ChaseInvestigation.json (the same on a
mirrored street, where the evidence tagged "Proof" is the first gate and a pointer shows it
before the thief's trail). Gates stand on the thief's street between the start and the roadblock,
so that the ride is rated against a chain that grows with the street's length: the player passes
each gate to open the next (the thief runs through them without counting). Positions are relative to the layout's origin."""
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from content_files import write_json  # noqa: E402

# template: (thief route, meeting point, police units, gates on the street as (x, z, yaw), roadblock,
# evidence or None)
CHASES = {
    "ChaseCourse": ([(0, 50), (0, 150), (0, 280), (0, 400), (0, 520)], (0, 532),
                    [("Police1", (30, 540)), ("Police2", (-35, 540))],
                    [(0, 260, 0)], (-16, 522), None),
    "ChaseInvestigation": ([(0, 60), (45, 110), (50, 260), (-25, 340), (-35, 480)], (-35, 492),
                           [("Police1", (-65, 505)), ("Police2", (-5, 525))],
                           [], (-5, 495), (-30, 30)),
}
# The thief runs faster than any bike rides, so the ride to the roadblock is the rider's own pace.
THIEF_SPEED = 30
ROOT = ""
ROUTE = []
LOOKS = "templates/missions/looks/"  # written by tools/mission_looks.py
# The thief's and the evidence's pointers hang level with the bike's own (2.2 m up), one each side of
# it, so the three never stack up into the countdown at the top of the picture.
POINTER_ASIDE = 1.8


def trigger(size, centre_y=2):
    return {"type": "BoxCollider", "isTrigger": True, "size": size, "center": [0, centre_y, 0]}


def body():
    return {"type": "Rigidbody", "isKinematic": True, "useGravity": False}


def route_volume(i):
    nxt = min(i + 1, len(ROUTE) - 1)  # the last volume keeps the thief where it is
    x, z = ROUTE[i]
    return {"name": "R%d" % i, "position": [x, 0, z],
            "components": [trigger([6, 4, 6]), {"type": "WaypointReached", "nextDestination": ROOT + "/Route/R%d" % nxt}]}


def police(name, at):
    return {"name": name, "tag": "Police", "position": [at[0], 0, at[1]],
            "components": [body(), {"type": "CapsuleCollider", "center": [0, 0.9, 0], "radius": 0.4, "height": 1.8},
                           {"type": "NavMeshAgent", "speed": 6, "acceleration": 10, "angularSpeed": 360},
                           {"type": "Animator", "parameters": {"val": 0}},
                           {"type": "PoliceCatchManager"}],
            "children": [{"name": "Figure", "template": LOOKS + "Police.json"}]}


def street_gate(i, at):
    x, z, yaw = at
    return {"name": "Gate%d" % (i + 1), "template": "templates/missions/CheckpointGate.json",
            "position": [x, 0, z], "rotation": [0, yaw, 0]}


def chase(name, route, meeting, units, street, roadblock, evidence):
    global ROOT, ROUTE
    ROOT, ROUTE = "/" + name, route
    gates = (([ROOT + "/Proof"] if evidence else []) + [ROOT + "/Gate%d" % (i + 1) for i in range(len(street))]
             + [ROOT + "/Roadblock"])
    course = {
    "name": name,
    "components": [
        {"type": "NavMeshSurface", "cellSize": 0.5},
        {"type": "CheckpointController", "CheckpointsList": gates},
    ],
    "children": [
        {"name": "Street", "position": [0, -0.5, 270], "components": [{"type": "BoxCollider", "size": [160, 1, 540]}]},
        {"name": "Thief", "tag": "Enemy", "position": [ROUTE[0][0], 0, ROUTE[0][1]],
         "components": [body(), {"type": "CapsuleCollider", "center": [0, 0.9, 0], "radius": 0.4, "height": 1.8},
                        {"type": "NavMeshAgent", "speed": THIEF_SPEED, "acceleration": 30, "angularSpeed": 360},
                        {"type": "Animator", "parameters": {"running": True}},
                        {"type": "GangThief"}],
         "children": [{"name": "Figure", "template": LOOKS + "Thief.json"}]},
        {"name": "Route", "children": [route_volume(i) for i in range(len(ROUTE))]},
        *[police(n, at) for n, at in units],
        {"name": "MeetingPoint", "tag": "PlayerPoint", "position": [meeting[0], 0, meeting[1]]},
        {"name": "PoliceStop", "position": [meeting[0], 0, meeting[1]],
         "components": [trigger([14, 4, 8]), {"type": "PoliceManReached"}]},
        {"name": "ThiefPointer", "components": [{"type": "RideAlong", "offset": [0, 2.2, 0], "toTheRight": -POINTER_ASIDE},
                                                 {"type": "ArrowThiefPointer"}],
         "children": [{"name": "Arrow", "template": LOOKS + "ThiefArrow.json"}]},
        {"name": "ChaseCam", "position": [0, 6, 40],
         "components": [{"type": "Camera", "nearClipPlane": 0.1},
                        {"type": "CameraFollow", "target": ROOT + "/Thief", "distance": 12, "height": 6},
                        {"type": "SecondaryCamera"}]},
        *[street_gate(i, at) for i, at in enumerate(street)],
        {"name": "Roadblock", "template": "templates/missions/CheckpointGate.json", "position": [roadblock[0], 0, roadblock[1]]},
    ],
    }
    if evidence:
        course["children"] += [
            {"name": "Proof", "tag": "Proof", "position": [evidence[0], 0, evidence[1]],
             "components": [trigger([6, 4, 6]), {"type": "Checkpoint"}],
             "children": [{"name": "Marker", "template": LOOKS + "Evidence.json"}]},
            {"name": "ProofPointer", "components": [{"type": "RideAlong", "offset": [0, 2.2, 0], "toTheRight": POINTER_ASIDE},
                                                    {"type": "ArrowPointer", "isInvestigatedLevel": True}],
             "children": [{"name": "Arrow", "template": LOOKS + "PointerArrow.json"}]},
        ]
    return course


for name, arguments in CHASES.items():
    write_json("templates/missions/%s.json" % name, chase(name, *arguments))
