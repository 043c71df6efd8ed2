#!/usr/bin/env python3
"""Writes the checkpoint routes of the career under content/templates/missions/: gates on the
ground (CheckpointRoute.json), gates in the air that only a flight reaches (SkyRings.json) and
the final route that mixes both across a lake (FinalCourse.json). Each route is a chain of
CheckpointGate instances under one CheckpointController; the last gate completes the level.
Positions are relative to the layout's origin."""
import math
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from content_files import write_json  # noqa: E402

# name: (gates as (x, y, z), extra children). A gate faces along the route through it. Gates in
# the air sit with the take-off height (40 m) inside their 6 m opening.
ROUTES = {
    # Straight up the first road, past the pond, to its far end.
    "CheckpointRoute": ([(0, 0, 300), (0, 0, 525)], []),
    # A long run across the open ground to the take-off gate, then two rings on a left-hand turn.
    "SkyRings": ([(-250, 0, 500), (-400, 36, 380), (-400, 37, 250)], []),
    # Up the road and back south-east on the ground, then home through a gate over each lake.
    "FinalCourse": ([(0, 0, 450), (220, 0, 150), (150, 36, -40), (40, 36, -110)],
                    [{"name": "Lake", "template": "templates/course/Water.json", "position": [150, -0.4, -40],
                      "scale": [4, 1, 3]},
                     {"name": "SecondLake", "template": "templates/course/Water.json", "position": [40, -0.4, -110],
                      "scale": [3, 1, 3]}]),
}


def heading(a, b):
    return math.degrees(math.atan2(b[0] - a[0], b[2] - a[2]))


def gate(i, gates):
    here = gates[i]
    before = gates[i - 1] if i > 0 else (here[0], here[1], here[2] - 1)
    after = gates[i + 1] if i + 1 < len(gates) else None
    yaw = heading(before, here) if after is None else heading(before, after)
    return {"name": "Gate%d" % (i + 1), "template": "templates/missions/CheckpointGate.json",
            "position": list(here), "rotation": [0, round(yaw % 360, 1), 0]}


def route(name, gates, extra):
    root = "/" + name
    return {
        "name": name,
        "components": [{"type": "CheckpointController",
                        "CheckpointsList": [root + "/Gate%d" % (i + 1) for i in range(len(gates))]}],
        "children": [gate(i, gates) for i in range(len(gates))] + extra,
    }


for name, (gates, extra) in ROUTES.items():
    write_json("templates/missions/%s.json" % name, route(name, gates, extra))
