#!/usr/bin/env python3
"""Adds the controls screen to the menu scene: a CONTROLS button in the settings panel and a
panel of one row per input, each a BindingButton that rebinds its input. Run it again after
changing it: it replaces what it wrote."""
import json
import pathlib

SCENE = pathlib.Path(__file__).resolve().parent.parent / "content" / "scenes" / "MenuScene.json"
INPUTS = [("throttle", "THROTTLE"), ("reverse", "BRAKE / REVERSE"), ("left", "STEER LEFT"), ("right", "STEER RIGHT"),
          ("fly", "FLY"), ("climb", "CLIMB (FLYING)"), ("sink", "SINK (FLYING)"), ("boost", "BOOST"), ("pause", "PAUSE"), ("submit", "OK"), ("back", "BACK")]
PANEL_BG = [0.06, 0.08, 0.14, 0.98]
ROW = [0.16, 0.18, 0.24, 0.85]
ROW_PITCH = 40


def rect(anchor_min, anchor_max, pivot, position, size):
    return {"type": "ScreenRect", "anchorMin": anchor_min, "anchorMax": anchor_max, "pivot": pivot,
            "position": position, "size": size}


def text(value, size, align="center", color=(1, 1, 1, 1)):
    return {"type": "Text", "text": value, "fontSize": size, "color": list(color), "alignment": align}


def label(value, size=28):
    return {"name": "Label", "components": [rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0]), text(value, size)],
            "children": []}


def button(name, rect_component, on_click, caption, hotkey=None):
    b = {"type": "Button", "onClick": on_click}
    if hotkey:
        b["hotkey"] = hotkey
    return {"name": name, "components": [rect_component, b], "children": [label(caption)]}


CLICK = {"target": "/Sound", "component": "SoundManager", "operation": "PlayOneShotSounds", "args": ["audio/click.wav"]}


def switch(target, operation):
    return [{"target": target, "component": "ObjectSwitch", "operation": operation}, CLICK]


def row(index, name, caption):
    path = f"/MenuCanvas/Controls/Rows/{name}"
    return {"name": name,
            "components": [rect([0.5, 0], [0.5, 0], [0.5, 0], [0, ROW_PITCH * index], [820, ROW_PITCH - 4]),
                           {"type": "Button", "onClick": [{"target": path, "component": "BindingButton", "operation": "Listen"}, CLICK]},
                           {"type": "BindingButton", "input": name, "label": path + "/Keys"}],
            "children": [
                {"name": "Name", "components": [rect([0, 0], [0, 1], [0, 0.5], [20, 0], [300, 0]), text(caption, 22, "left")],
                 "children": []},
                {"name": "Keys", "components": [rect([1, 0], [1, 1], [1, 0.5], [-20, 0], [480, 0]),
                                                text("", 20, "right", (1, 0.9, 0.55, 1))], "children": []}]}


def controls_panel():
    rows = {"name": "Rows", "components": [rect([0.5, 0], [0.5, 0], [0.5, 0], [0, 94], [820, ROW_PITCH * len(INPUTS)])],
            "children": [row(i, name, caption) for i, (name, caption) in enumerate(INPUTS)]}
    return {"name": "Controls", "active": False,
            # Short enough, and raised, to keep its buttons clear of a bottom banner on a small screen.
            "components": [rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, -20], [880, 600]),
                           {"type": "Image", "color": PANEL_BG}, {"type": "ObjectSwitch"}, {"type": "Modal"}],
            "children": [
                {"name": "Title", "components": [rect([0.5, 0], [0.5, 0], [0.5, 0], [0, 14], [800, 56]), text("CONTROLS", 40)],
                 "children": []},
                {"name": "Hint", "components": [rect([0.5, 0], [0.5, 0], [0.5, 0], [0, 68], [800, 28]),
                                                text("click a row, then press a key or gamepad control", 20,
                                                     color=(0.75, 0.8, 0.9, 1))], "children": []},
                rows,
                button("Reset", rect([0, 1], [0, 1], [0, 1], [20, -12], [300, 50]),
                       [{"target": "/MenuCanvas/Controls/Rows/throttle", "component": "BindingButton", "operation": "ResetAll"},
                        CLICK], "RESET TO DEFAULTS"),
                button("Back", rect([0.5, 1], [0.5, 1], [0.5, 1], [0, -12], [220, 50]),
                       switch("/MenuCanvas/Controls", "Deactivate"), "BACK", hotkey="back")]}


def main():
    scene = json.loads(SCENE.read_text())
    menu = next(o for o in scene["objects"] if o["name"] == "MenuCanvas")
    menu["children"] = [c for c in menu["children"] if c["name"] != "Controls"] + [controls_panel()]
    settings = next(c for c in menu["children"] if c["name"] == "SettingsPanel")
    settings["children"] = [c for c in settings["children"] if c["name"] != "Controls"]
    back = next(i for i, c in enumerate(settings["children"]) if c["name"] == "Back")
    settings["children"].insert(back, button("Controls", rect([0.5, 0], [0.5, 0], [0.5, 0], [0, 374], [260, 50]),
                                             switch("/MenuCanvas/Controls", "Activate"), "CONTROLS"))
    SCENE.write_text(json.dumps(scene, indent=1, ensure_ascii=False) + "\n")


if __name__ == "__main__":
    main()
