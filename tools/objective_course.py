#!/usr/bin/env python3
"""Writes content/templates/missions/ObjectiveCourse.json: an objective level with its intro
(a cinematic camera that travels along trigger points while the intro banner shows), three
objectives (secure a flag, topple three targets, rescue a hostage), the fade and hint panel,
and an orbit camera that spins around the hostage once the objectives are done. The handler's
list for career level LEVEL sits at index LEVEL - 1, and again for each later level number that
replays this layout. Positions are relative to the layout's
origin."""
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from content_files import write_json  # noqa: E402

LEVEL = 6
SELECTABLE = 21  # level numbers 11 to 21 replay layouts 1 to 10 (the gameplay scene's level tables)
ROOT = "/ObjectiveCourse"
FLAG = (0, 300)
TARGETS = [(-15, 340), (0, 350), (15, 360)]
HOSTAGE = (-200, 500)
CAMERA_PATH = [(0, 12), (0, 70), (0, 140), (0, 200)]
LOOKS = "templates/missions/looks/"  # written by tools/mission_looks.py


PANEL = [0.05, 0.07, 0.12, 0.75]


def screen(anchor, size, anchor_max=None):
    return {"type": "ScreenRect", "anchorMin": list(anchor), "anchorMax": list(anchor_max or anchor), "pivot": [0.5, 0.5],
            "position": [0, 0], "size": list(size)}


def trigger(size=(4, 4, 4)):
    return {"type": "BoxCollider", "isTrigger": True, "size": list(size), "center": [0, size[1] / 2, 0]}


def place(name, at, report, look):
    return {"name": name, "active": False, "position": [at[0], 0, at[1]],
            "components": [trigger(), {"type": "ObjectiveZone", "report": report}],
            "children": [{"name": "Marker", "template": LOOKS + look + ".json"}]}


def associated(name, disable):
    return {"DisableOnNext": disable, "AObject": ROOT + "/" + name}


def camera_point(i):
    last = i + 1 == len(CAMERA_PATH)
    controller = {"type": "CamWayPointController", "isLastDestination": last}
    if not last:
        controller["nextDestinationPoint"] = ROOT + "/CameraPath/P%d" % (i + 1)
    x, z = CAMERA_PATH[i]
    return {"name": "P%d" % i, "position": [x, 0, z], "components": [trigger((6, 4, 6)), controller]}


level = {"All": [
    {"type": "Secure", "AsociatedObjects": [associated("Flag", True)]},
    {"type": "Kill", "AsociatedObjects": [associated("Target%d" % (i + 1), False) for i in range(len(TARGETS))]},
    {"type": "Rescue", "AsociatedObjects": [associated("Hostage", False)]},
]}

course = {
    "name": "ObjectiveCourse",
    "components": [
        {"type": "NavMeshSurface", "cellSize": 0.5},
        {"type": "ObjectiveHandler", "AllObjectives": [level if n % 10 == LEVEL % 10 else {"All": []} for n in range(1, SELECTABLE + 1)],
         "toFade": ROOT + "/Overlay/Fade", "lastcheckpointtext": ROOT + "/Overlay/Hint/Text"},
    ],
    "children": [
        {"name": "Street", "position": [0, -0.5, 110], "components": [{"type": "BoxCollider", "size": [60, 1, 220]}]},
        place("Flag", FLAG, "Progressed", "Flag"),
        *[place("Target%d" % (i + 1), at, "EnemyKilled", "Target") for i, at in enumerate(TARGETS)],
        place("Hostage", HOSTAGE, "Progressed", "Hostage"),
        {"name": "Intro", "components": [{"type": "LevelIntro", "Cam": ROOT + "/IntroCam/Lens",
                                           "ToEnable": [ROOT + "/Overlay/IntroBanner"], "CamDummie": ROOT + "/IntroDummy",
                                           "DontRotate": True, "delay": 4}]},
        {"name": "IntroDummy", "position": [0, 8, 0], "rotation": [20, 0, 0]},
        {"name": "IntroCam", "tag": "CinematicCam", "position": [CAMERA_PATH[0][0], 0, CAMERA_PATH[0][1]],
         "components": [{"type": "Rigidbody", "isKinematic": True, "useGravity": False},
                        # A trigger: the path's points feel it pass, a rider who sets off under the
                        # intro rides through it.
                        {"type": "CapsuleCollider", "isTrigger": True, "center": [0, 0.9, 0], "radius": 0.4, "height": 1.8},
                        {"type": "NavMeshAgent", "speed": 14, "acceleration": 20, "angularSpeed": 360}],
         "children": [{"name": "Lens", "position": [0, 8, 0], "components": [{"type": "Camera", "nearClipPlane": 0.1}]}]},
        {"name": "CameraPath", "children": [camera_point(i) for i in range(len(CAMERA_PATH))]},
        # The orbit circles the hostage without drawing: the window shows the camera enabled last,
        # and this one would take the player's view from the level's start.
        {"name": "Orbit", "position": [HOSTAGE[0], 6, HOSTAGE[1] - 12], "rotation": [15, 0, 0],
         "components": [{"type": "Camera", "nearClipPlane": 0.1, "enabled": False},
                        {"type": "OrbitCamera", "target": ROOT + "/Hostage", "distance": 12}]},
        {"name": "Overlay", "components": [{"type": "Canvas", "sortOrder": -1}], "children": [
            {"name": "Fade", "active": False, "components": [screen((0, 0), (0, 0), anchor_max=(1, 1)),
                                                             {"type": "Image", "color": [0, 0, 0, 0]}]},
            {"name": "Hint", "active": False,
             "components": [screen((0.5, 0.84), (760, 84)), {"type": "Image", "color": PANEL}],
             "children": [{"name": "Text", "components": [{"type": "Text", "text": "", "fontSize": 34}]}]},
            {"name": "IntroBanner", "active": False,
             "components": [screen((0.5, 0.752), (840, 60)), {"type": "Image", "color": PANEL},
                            {"type": "Text", "text": "Secure the flag, topple the three targets, rescue the hostage",
                             "fontSize": 28, "color": [1, 0.9, 0.5, 1]}]},
        ]},
    ],
}

write_json("templates/missions/ObjectiveCourse.json", course)
