#!/usr/bin/env python3
"""Writes the checkpoint routes of the career under content/templates/missions/: gates on the
ground (CheckpointRoute.json), gates in the air that only a flight reaches (SkyRings.json) and
the final route that mixes both across a lake (FinalCourse.json). Each route is a chain of
CheckpointGate instances under one CheckpointController; the last gate completes the level.
Positions are relative to the layout's origin. Run from the project root."""
import json

# name: (gates as (x, y, z, yaw), extra children)
ROUTES = {
    # Straight up the first road, past the pond.
    "CheckpointRoute": ([(0, 0, 35, 0), (0, 0, 75, 0), (0, 0, 105, 0), (0, 0, 140, 0)], []),
    # Take off on the road, then thread the rings in a climbing left-hand arc at 30-45 m.
    "SkyRings": ([(0, 34, 110, 0), (-25, 38, 190, 340), (-80, 42, 245, 300), (-150, 42, 260, 270),
                  (-215, 38, 225, 220), (-240, 34, 150, 180)], []),
    # Ground gates to the lake shore, one gate over the lake, ground gates home on the far side.
    "FinalCourse": ([(0, 0, 60, 0), (20, 0, 120, 20), (20, 36, 220, 0), (20, 34, 300, 0), (0, 0, 380, 340),
                     (-40, 0, 440, 320), (-100, 0, 460, 270)],
                    [{"name": "Lake", "template": "templates/course/Water.json", "position": [20, -0.4, 260],
                      "scale": [6, 1, 4]}]),
}


def gate(i, g):
    x, y, z, yaw = g
    return {"name": "Gate%d" % (i + 1), "template": "templates/missions/CheckpointGate.json",
            "position": [x, y, z], "rotation": [0, yaw, 0]}


def route(name, gates, extra):
    root = "/" + name
    return {
        "name": name,
        "components": [{"type": "CheckpointController",
                        "CheckpointsList": [root + "/Gate%d" % (i + 1) for i in range(len(gates))]}],
        "children": [gate(i, g) for i, g in enumerate(gates)] + extra,
    }


for name, (gates, extra) in ROUTES.items():
    with open("content/templates/missions/%s.json" % name, "w") as out:
        out.write(json.dumps(route(name, gates, extra), indent=1) + "\n")
