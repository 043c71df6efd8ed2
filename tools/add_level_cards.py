#!/usr/bin/env python3
"""Adds to each level button of the menu scene's level selection what the player should know
before picking it: the mission kind (from tools/make_levels.py's table), the stars earned and the
best time (filled in by the LevelRecordCard component at run time). Run it again after changing
it or the levels: it replaces what it wrote."""
import json
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
sys.path.insert(0, str(ROOT / "tools"))
from make_levels import LEVELS  # noqa: E402

SCENE = ROOT / "content" / "scenes" / "MenuScene.json"
# Kinds too long for a button, told shorter.
SHORT = {"rings in the air": "sky rings", "passenger across water": "lake crossing",
         "investigation chase": "investigation", "final: flight and checkpoints": "final run"}
WRITTEN = ("Kind", "Stars", "Best")


def text_child(name, top, height, value, size, color):
    return {"name": name,
            "components": [{"type": "ScreenRect", "anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0],
                            "position": [0, top], "size": [0, height]},
                           {"type": "Text", "text": value, "fontSize": size, "color": color, "alignment": "center"}],
            "children": []}


def find(objects, path):
    name, _, rest = path.partition("/")
    for o in objects:
        if o.get("name") == name:
            return o if not rest else find(o.get("children", []), rest)
    raise SystemExit("no object %s in %s" % (path, SCENE))


def main():
    scene = json.loads(SCENE.read_text())
    for level, (kind, *_rest) in LEVELS.items():
        button = find(scene["objects"], "LevelCanvas/Levels/Level%d" % level)
        path = "/LevelCanvas/Levels/Level%d" % level
        # The lock icon stays the second child: the lock check finds it there.
        button["children"] = [c for c in button["children"] if c["name"] not in WRITTEN] + [
            text_child("Kind", 6, 24, SHORT.get(kind, kind), 17, [0.75, 0.85, 1, 1]),
            text_child("Stars", 102, 28, "", 24, [1, 0.85, 0.25, 1]),
            text_child("Best", 130, 22, "", 17, [1, 1, 1, 0.9]),
        ]
        button["components"] = [c for c in button["components"] if c["type"] != "LevelRecordCard"] + [
            {"type": "LevelRecordCard", "ID": level, "starsText": path + "/Stars", "bestText": path + "/Best"}]
    SCENE.write_text(json.dumps(scene, indent=1) + "\n")


if __name__ == "__main__":
    main()
