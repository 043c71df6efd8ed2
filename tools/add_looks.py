#!/usr/bin/env python3
"""Gives the gameplay scene, its templates and the placeholder scenes their look: meshes and
materials as child objects named "Look..." (so colliders keep their sizes), the interface
layout (ScreenRect, text styles, button labels and hotkeys), sky and sun.

Running it again replaces what it added before; files keep their indentation."""
import json
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent / "content"


def load(rel):
    text = (ROOT / rel).read_text()
    indent = 1 if text.startswith("{\n \"") else 2
    return json.loads(text), indent


def save(rel, data, indent):
    (ROOT / rel).write_text(json.dumps(data, indent=indent, ensure_ascii=False) + "\n")


def mat(color, **extra):
    m = {"color": list(color) if len(color) == 4 else list(color) + [1]}
    m.update(extra)
    return m


def look(name, mesh, material, position=(0, 0, 0), scale=(1, 1, 1), rotation=None, shadows=True):
    o = {"name": name, "position": list(position), "scale": list(scale),
         "components": [{"type": "MeshRenderer", "mesh": mesh, "material": material}]}
    if rotation:
        o["rotation"] = list(rotation)
    if not shadows:
        o["components"][0]["castShadows"] = False
    return o


def set_looks(obj, looks):
    kids = [c for c in obj.get("children", []) if not c["name"].startswith("Look")]
    obj["children"] = kids + looks  # after the others: game code may reach children by index


def set_component(obj, comp):
    comps = [c for c in obj.get("components", []) if c["type"] != comp["type"]]
    comps.append(comp)
    obj["components"] = comps


def child(obj, name):
    for c in obj.get("children", []):
        if c["name"] == name:
            return c
    raise KeyError(name)


def path(obj, *names):
    for n in names:
        obj = child(obj, n)
    return obj


# ---- pickups and course -------------------------------------------------------------------

GOLD = mat((1.0, 0.78, 0.2), emission=[0.25, 0.17, 0.0], smoothness=0.85)


def templates():
    coin, i = load("templates/pickups/Coin.json")
    set_looks(coin, [look("Look", "cylinder", GOLD, scale=(0.9, 0.12, 0.9), rotation=(90, 0, 0))])
    save("templates/pickups/Coin.json", coin, i)

    ring, i = load("templates/pickups/Ring.json")
    set_looks(ring, [look("Look", "torus", mat((1.0, 0.55, 0.1), emission=[0.9, 0.45, 0.05], smoothness=0.6),
                          scale=(6.4, 6.4, 6.4), shadows=False)])
    save("templates/pickups/Ring.json", ring, i)

    for name, color in (("BlueNitro", (0.15, 0.45, 1.0)), ("YellowNitro", (1.0, 0.85, 0.1))):
        t, i = load(f"templates/pickups/{name}.json")
        set_looks(t, [look("Look", "cylinder", mat(color, emission=[c * 0.35 for c in color], smoothness=0.7),
                           scale=(0.5, 1.0, 0.5)),
                      look("LookCap", "cylinder", mat((0.85, 0.85, 0.9), smoothness=0.9), position=(0, 0.6, 0),
                           scale=(0.25, 0.2, 0.25))])
        save(f"templates/pickups/{name}.json", t, i)

    finish, i = load("templates/course/Finish.json")
    post = mat((0.9, 0.9, 0.92), smoothness=0.5)
    set_looks(finish, [look("LookBanner", "box", mat((1, 1, 1), texture="textures/checker.png", tiling=[8, 1]),
                            position=(0, 6.4, 0), scale=(16.6, 1.2, 0.2))])
    set_looks(child(finish, "PostLeft"), [look("Look", "cylinder", post, position=(0, 3.4, 0), scale=(0.5, 6.8, 0.5))])
    set_looks(child(finish, "PostRight"), [look("Look", "cylinder", post, position=(0, 3.4, 0), scale=(0.5, 6.8, 0.5))])
    save("templates/course/Finish.json", finish, i)

    lap, i = load("templates/course/LapCounter.json")
    set_looks(lap, [look("Look", "plane", mat((1, 1, 1, 0.8), unlit=True), position=(0, 0.03, 0), scale=(10, 1, 0.6),
                         shadows=False)])
    save("templates/course/LapCounter.json", lap, i)

    water, i = load("templates/course/Water.json")
    set_looks(water, [look("Look", "plane", mat((0.06, 0.22, 0.28, 0.72), texture="textures/water.png", tiling=[4, 4],
                                                smoothness=0.9, water=True), position=(0, 0.04, 0), scale=(20, 1, 20),
                           shadows=False)])
    save("templates/course/Water.json", water, i)


# ---- vehicles -----------------------------------------------------------------------------

# The bodies, wings and riders are models: tools/vehicle_models.py dresses the vehicles with them.


def shadow_look():
    return look("Look", "cylinder", mat((0, 0, 0, 0.35), unlit=True), scale=(1.0, 0.005, 2.1), shadows=False)


def vehicle(index):
    rel = f"templates/vehicles/Bike{index}.json"
    bike, i = load(rel)
    chrome = mat((0.8, 0.8, 0.85), smoothness=0.95)
    set_looks(child(bike, "Shadow"), [shadow_look()])

    wings = child(bike, "Wings")
    for jet in ("JetLeft", "JetRight"):
        j = child(wings, jet)
        set_looks(j, [look("Look", "cone", chrome, scale=(0.2, 0.35, 0.2), rotation=(-90, 0, 0))])
        j["components"] = [{"type": "ParticleSystem", "rate": 60, "lifetime": 0.5, "startSpeed": 6, "spread": 8,
                            "startSize": 0.35, "endSize": 0.08, "startColor": [1, 0.85, 0.4, 1], "endColor": [1, 0.2, 0.05, 0]}]
    effects = child(bike, "Effects")
    styles = {
        "CoinEffect": {"rate": 80, "lifetime": 0.5, "startSpeed": 3, "spread": 70, "startSize": 0.25, "endSize": 0.05,
                       "startColor": [1, 0.9, 0.3, 1], "endColor": [1, 0.6, 0.1, 0]},
        "BlueNitro": {"rate": 90, "lifetime": 0.4, "startSpeed": 7, "spread": 10, "startSize": 0.4, "endSize": 0.1,
                      "startColor": [0.4, 0.7, 1, 1], "endColor": [0.1, 0.2, 1, 0]},
        "RingEffect": {"rate": 80, "lifetime": 0.6, "startSpeed": 4, "spread": 80, "startSize": 0.35, "endSize": 0.05,
                       "startColor": [1, 0.7, 0.2, 1], "endColor": [1, 0.3, 0.05, 0]},
        "FlyNitro": {"rate": 100, "lifetime": 0.45, "startSpeed": 9, "spread": 8, "startSize": 0.5, "endSize": 0.1,
                     "startColor": [1, 0.95, 0.6, 1], "endColor": [1, 0.3, 0.05, 0]},
    }
    for name, style in styles.items():
        e = child(effects, name)
        for c in e["components"]:
            if c["type"] == "ParticleSystem":
                for k in list(c):
                    if k != "type":
                        del c[k]
                c.update(style)
    save(rel, bike, i)


# ---- interface ----------------------------------------------------------------------------

def rect(obj, anchor, size, position=(0, 0), pivot=None, anchor_max=None):
    comp = {"type": "ScreenRect", "anchorMin": list(anchor), "anchorMax": list(anchor_max or anchor),
            "pivot": list(pivot or anchor), "position": list(position), "size": list(size)}
    set_component(obj, comp)


def text(obj, value=None, size=30, color=(1, 1, 1, 1), align="center"):
    existing = next((c for c in obj.get("components", []) if c["type"] == "Text"), None)
    comp = {"type": "Text", "text": value if value is not None else (existing["text"] if existing else "")}
    comp.update({"color": list(color), "fontSize": size, "alignment": align})
    set_component(obj, comp)


def image(obj, color):
    existing = next((c for c in obj.get("components", []) if c["type"] == "Image"), None)
    comp = dict(existing) if existing else {"type": "Image"}
    comp["color"] = list(color)
    set_component(obj, comp)


def button(obj, label, hotkey=None, color=None, size=30):
    b = next(c for c in obj["components"] if c["type"] == "Button")
    for k in ("hotkey", "normalColor"):
        b.pop(k, None)
    if hotkey:
        b["hotkey"] = hotkey
    if color:
        b["normalColor"] = list(color)
    text(obj, label, size=size)


PANEL = (0.05, 0.07, 0.12, 0.88)
DIM = (0.0, 0.0, 0.0, 0.55)
GREEN = (0.15, 0.6, 0.3, 0.92)
RED = (0.7, 0.15, 0.15, 0.92)


def modal(obj):
    """The screen holds the keys' focus while it is shown."""
    set_component(obj, {"type": "Modal"})


def full(obj, color):
    rect(obj, (0, 0), (0, 0), anchor_max=(1, 1), pivot=(0.5, 0.5))
    image(obj, color)


def panel(obj, size, color=PANEL):
    rect(obj, (0.5, 0.5), size)
    image(obj, color)


def gameplay_interface(scene):
    objs = {o["name"]: o for o in scene["objects"]}
    hud = objs["HUD"]
    rect(child(hud, "CoinText"), (0, 0), (300, 60), position=(28, 20))
    text(child(hud, "CoinText"), size=44, color=(1, 0.85, 0.25, 1), align="left")
    rect(child(hud, "LapsText"), (0.5, 0), (360, 50), position=(0, 20))
    text(child(hud, "LapsText"), size=34)
    rect(child(hud, "TimerText"), (1, 0), (260, 56), position=(-140, 20))
    text(child(hud, "TimerText"), size=40, align="right")
    rect(child(hud, "Countdown"), (0.5, 0), (420, 64), position=(0, 72))
    text(child(hud, "Countdown"), size=48, color=(1, 0.95, 0.8, 1))
    rect(child(hud, "Pause"), (1, 0), (96, 72), position=(-24, 20))
    button(child(hud, "Pause"), "II", hotkey="pause", size=36)
    up = child(hud, "TimeUp")
    panel(up, (560, 300))
    rect(child(up, "Label"), (0.5, 0), (520, 80), position=(0, 30), pivot=(0.5, 0))
    text(child(up, "Label"), size=44, color=(1, 0.6, 0.3, 1))
    rect(child(up, "MoreTime"), (0.5, 1), (240, 80), position=(-130, -30), pivot=(0.5, 1))
    button(child(up, "MoreTime"), "MORE TIME", hotkey="submit", color=GREEN)
    rect(child(up, "Replay"), (0.5, 1), (240, 80), position=(130, -30), pivot=(0.5, 1))
    button(child(up, "Replay"), "REPLAY")

    controls = child(hud, "Controls")  # under the HUD, so the level screens hide it with the HUD
    riding = child(controls, "Riding")
    rect(child(riding, "Fly"), (1, 1), (200, 110), position=(-40, -40))
    button(child(riding, "Fly"), "FLY", hotkey="fly", color=(0.1, 0.45, 0.85, 0.9), size=44)
    flying = child(controls, "Flying")
    height = child(flying, "Height")
    rect(height, (0, 1), (56, 320), position=(48, -48))
    slider = next(c for c in height["components"] if c["type"] == "Slider")
    slider["vertical"] = True
    rect(child(flying, "Boost"), (1, 1), (200, 110), position=(-40, -40))
    button(child(flying, "Boost"), "BOOST", hotkey="boost", color=(0.85, 0.4, 0.05, 0.9), size=40)
    rect(child(flying, "Down"), (1, 1), (200, 56), position=(-40, -166))
    button(child(flying, "Down"), "DOWN", size=24)
    info = child(flying, "InfoPanel")
    panel(info, (700, 320))
    modal(info)
    rect(child(info, "Text"), (0.5, 0), (640, 160), position=(0, 24), pivot=(0.5, 0))
    text(child(info, "Text"), size=32)
    rect(child(info, "Close"), (0.5, 1), (220, 80), position=(-140, -28), pivot=(0.5, 1))
    button(child(info, "Close"), "OK", hotkey="submit", color=GREEN)
    rect(child(info, "DontShowAgain"), (0.5, 1), (300, 80), position=(150, -28), pivot=(0.5, 1))
    button(child(info, "DontShowAgain"), "DON'T SHOW AGAIN", size=24)

    screens = objs["Screens"]
    obj = child(screens, "Objective")
    panel(obj, (760, 300))
    modal(obj)
    rect(child(obj, "Text"), (0.5, 0), (700, 170), position=(0, 20), pivot=(0.5, 0))
    text(child(obj, "Text"), size=38)
    rect(child(obj, "Ok"), (0.5, 1), (240, 80), position=(0, -24), pivot=(0.5, 1))
    button(child(obj, "Ok"), "GO!", hotkey="submit", color=GREEN, size=36)

    pause = child(screens, "Pause")
    full(pause, DIM)
    modal(pause)
    text(pause, "PAUSED", size=72)
    pause_buttons = [c for c in pause["children"]]
    for n, b in enumerate(pause_buttons):
        rect(b, (0.5, 0.5), (300, 80), position=(0, 110 + 96 * n))
        label = {"Resume": "RESUME", "Home": "HOME"}.get(b["name"], b["name"].upper())
        button(b, label, hotkey="pause,submit" if b["name"] == "Resume" else None, color=GREEN if b["name"] == "Resume" else None)

    done = child(screens, "LevelComplete")
    full(done, (0.05, 0.25, 0.1, 0.72))
    modal(done)
    rect(child(done, "Title"), (0.5, 0), (900, 110), position=(0, 70), pivot=(0.5, 0))
    text(child(done, "Title"), size=80, color=(1, 0.9, 0.3, 1))
    stars = child(done, "Stars")
    rect(stars, (0.5, 0), (420, 120), position=(0, 200), pivot=(0.5, 0))
    for n, star in enumerate(stars["children"]):
        rect(star, (0.5, 0.5), (110, 110), position=(-140 + 140 * n, 0))
        image(star, (1, 0.82, 0.15, 1))
        next(c for c in star["components"] if c["type"] == "Image")["sprite"] = "textures/star.png"
        star["components"] = [c for c in star["components"] if c["type"] != "AudioSource"] + [
            {"type": "AudioSource", "clip": "audio/star.wav", "volume": 0.8}]  # sounds as the star is revealed
    # Dim stars under the revealed ones show how many could be earned.
    slots = {"name": "StarSlots", "components": [], "children": []}
    rect(slots, (0.5, 0), (420, 120), position=(0, 200), pivot=(0.5, 0))
    for n in range(3):
        slot = {"name": "Slot%d" % (n + 1), "components": []}
        rect(slot, (0.5, 0.5), (110, 110), position=(-140 + 140 * n, 0))
        image(slot, (0, 0, 0, 0.35))
        slot["components"][-1]["sprite"] = "textures/star.png"
        slots["children"].append(slot)
    done["children"] = [c for c in done["children"] if c["name"] != "StarSlots"]
    done["children"].insert(done["children"].index(stars), slots)
    reward = child(done, "Reward")
    rect(reward, (0.5, 0), (600, 70), position=(0, 340), pivot=(0.5, 0))
    text(reward, size=56, color=(1, 0.85, 0.25, 1))
    coin = {"name": "CoinIcon", "components": []}
    rect(coin, (0.5, 0.5), (64, 64), position=(-150, 0))
    image(coin, (1, 1, 1, 1))
    coin["components"][-1]["sprite"] = "textures/coin.png"
    set_looks(reward, [])
    reward["children"] = [c for c in reward["children"] if c["name"] != "CoinIcon"] + [coin]
    buttons = child(done, "Buttons")
    rect(buttons, (0.5, 1), (1000, 100), position=(0, -60), pivot=(0.5, 1))
    pressed = [b for b in buttons["children"] if any(c["type"] == "Button" for c in b["components"])]
    for n, b in enumerate(pressed):
        rect(b, (0.5, 0.5), (280, 80), position=(-320 + 320 * n, 0))
        label = {"Next": "NEXT", "Replay": "REPLAY", "Home": "HOME"}.get(b["name"], b["name"].upper())
        button(b, label, hotkey="submit" if b["name"] == "Next" else None, color=GREEN if b["name"] == "Next" else None)

    career_done(screens, done)

    failed = child(screens, "LevelFailed")
    full(failed, (0.35, 0.02, 0.02, 0.72))
    modal(failed)
    text(failed, "LEVEL FAILED", size=80, color=(1, 0.8, 0.75, 1))
    rect(child(failed, "Replay"), (0.5, 0.5), (300, 80), position=(-170, 140))
    button(child(failed, "Replay"), "REPLAY", hotkey="submit", color=GREEN)
    rect(child(failed, "Home"), (0.5, 0.5), (300, 80), position=(170, 140))
    button(child(failed, "Home"), "HOME")

    cont = child(screens, "Continue")
    panel(cont, (560, 260))
    modal(cont)
    text(cont, "CONTINUE?", size=48)
    rect(child(cont, "Close"), (0.5, 1), (240, 80), position=(0, -24), pivot=(0.5, 1))
    button(child(cont, "Close"), "CLOSE", hotkey="submit")

    dialog = child(screens, "Dialog")
    rect(dialog, (0.5, 0), (720, 90), position=(0, 150), pivot=(0.5, 0))
    image(dialog, (0.05, 0.07, 0.12, 0.6))
    text(child(dialog, "Line"), size=46, color=(1, 0.9, 0.4, 1))

    loading = child(screens, "Loading")
    full(loading, (0.04, 0.05, 0.09, 1))
    text(loading, "LOADING", size=64)
    rect(child(loading, "Bar"), (0.5, 1), (800, 24), position=(0, -120))
    image(child(loading, "Bar"), (0.3, 0.7, 1, 1))
    rect(child(loading, "Percent"), (0.5, 1), (300, 50), position=(0, -170))
    text(child(loading, "Percent"), size=32)


def career_done(screens, done):
    """The end of the career, over the last level's complete screen once its reward is paid:
    a CareerEnd among the screen's buttons wakes with them and shows it."""
    gold = (1, 0.84, 0.3, 1)
    panel_obj = {"name": "CareerDone", "active": False, "components": [], "children": []}
    full(panel_obj, (0.04, 0.05, 0.16, 1))
    modal(panel_obj)
    panel_obj["components"].append({"type": "AudioSource", "clip": "audio/career_complete.wav", "volume": 0.9})
    band = {"name": "Band", "components": []}
    rect(band, (0.5, 0), (0, 250), position=(0, 40), pivot=(0.5, 0), anchor_max=(0.5, 0))
    band["components"][-1]["anchorMin"] = [0, 0]
    band["components"][-1]["anchorMax"] = [1, 0]
    image(band, (0.16, 0.12, 0.3, 1))
    title = {"name": "Title", "components": []}
    rect(title, (0.5, 0), (1000, 110), position=(0, 60), pivot=(0.5, 0))
    text(title, "CAREER COMPLETE", size=84, color=gold)
    line = {"name": "Line", "components": []}
    rect(line, (0.5, 0), (1000, 50), position=(0, 180), pivot=(0.5, 0))
    text(line, "All ten levels ridden. The sky is yours.", size=34, color=(0.9, 0.9, 1, 1))
    trophy = {"name": "Trophy", "components": [], "children": []}
    rect(trophy, (0.5, 0), (480, 150), position=(0, 300), pivot=(0.5, 0))
    for n, (x, size) in enumerate(((-160, 110), (0, 150), (160, 110))):
        star = {"name": "Star%d" % (n + 1), "components": []}
        rect(star, (0.5, 0.5), (size, size), position=(x, 0))
        image(star, gold)
        star["components"][-1]["sprite"] = "textures/star.png"
        trophy["children"].append(star)
    stars = {"name": "Stars", "components": []}
    rect(stars, (0.5, 0), (700, 70), position=(0, 470), pivot=(0.5, 0))
    text(stars, "0 of 30 stars", size=52, color=gold)
    offers = {"name": "Buttons", "components": [], "children": []}
    rect(offers, (0.5, 1), (1020, 100), position=(0, -60), pivot=(0.5, 1))
    for n, (name, label, target, component, operation) in enumerate((
            ("FreeRide", "FREE RIDE", "/Screens/LevelComplete/Buttons/CareerEnd", "CareerEnd", "FreeRide"),
            ("Replay", "REPLAY LEVEL 10", "/Screens/LevelComplete", "LevelCompleteScript", "ReplayButtonEvent"),
            ("Home", "HOME", "/Screens", "UIManagerObject", "RedirectHome"))):
        b = {"name": name, "components": [{"type": "Button", "onClick": [
            {"target": target, "component": component, "operation": operation}]}]}
        rect(b, (0.5, 0.5), (320, 80), position=(-350 + 350 * n, 0))
        button(b, label, hotkey="submit" if name == "FreeRide" else None, color=GREEN if name == "FreeRide" else None)
        offers["children"].append(b)
    panel_obj["children"] = [band, title, line, trophy, stars, offers]
    screens["children"] = [c for c in screens["children"] if c["name"] != "CareerDone"]
    screens["children"].insert(screens["children"].index(done) + 1, panel_obj)

    buttons = child(done, "Buttons")
    buttons["children"] = [c for c in buttons["children"] if c["name"] != "CareerEnd"] + [
        {"name": "CareerEnd", "components": [{"type": "CareerEnd", "lastLevel": 10, "panel": "/Screens/CareerDone",
                                              "starsText": "/Screens/CareerDone/Stars", "LOADING": "/Screens/Loading"}]}]


def gameplay_world(scene):
    objs = {o["name"]: o for o in scene["objects"]}
    camera = objs["Main Camera"]
    set_component(camera, {"type": "Skybox", "material": {"name": "clear day"}})
    env = objs["Environment"]
    sun = child(env, "Sun")
    set_component(sun, {"type": "Light", "kind": "directional", "intensity": 1.1})
    grass = mat((0.75, 0.9, 0.6), texture="textures/grass.png", tiling=[40, 100], smoothness=0.05)
    road = mat((1, 1, 1), texture="textures/road.png", tiling=[1, 100], smoothness=0.15)
    for tile in child(env, "Ground")["children"]:
        size = next(c for c in tile["components"] if c["type"] == "BoxCollider")["size"]
        set_looks(tile, [look("Look", "box", grass, scale=size),
                         look("LookRoad", "box", road, position=(0, size[1] / 2 + 0.005, 0), scale=(12, 0.01, size[2]),
                              shadows=False)])
    props = {"Crates": mat((0.6, 0.42, 0.22), smoothness=0.1), "Wall": mat((0.65, 0.62, 0.58), smoothness=0.1),
             "PropFence": mat((0.85, 0.85, 0.85), smoothness=0.3)}
    for name, m in props.items():
        o = child(env, name)
        size = next(c for c in o["components"] if c["type"] == "BoxCollider")["size"]
        set_looks(o, [look("Look", "box", m, scale=size)])


def placeholder(rel, title, subtitle):
    scene, i = load(rel)
    objs = {o["name"]: o for o in scene["objects"]}
    set_component(objs["Main Camera"], {"type": "Skybox", "material": {"zenithColor": [0.12, 0.2, 0.45], "horizonColor": [0.95, 0.6, 0.35]}})
    scene["objects"] = [o for o in scene["objects"] if o["name"] != "LookCanvas"]
    scene["objects"].append({"name": "LookCanvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Title", "components": [
            {"type": "ScreenRect", "anchorMin": [0.5, 0.4], "anchorMax": [0.5, 0.4], "size": [1000, 140]},
            {"type": "Text", "text": title, "fontSize": 110, "color": [1, 0.9, 0.5, 1]}]},
        {"name": "Subtitle", "components": [
            {"type": "ScreenRect", "anchorMin": [0.5, 0.6], "anchorMax": [0.5, 0.6], "size": [1000, 60]},
            {"type": "Text", "text": subtitle, "fontSize": 36}]}]})
    save(rel, scene, i)


def main():
    templates()
    for n in range(10):
        vehicle(n)
    scene, i = load("scenes/For AI Testing.json")
    gameplay_world(scene)
    gameplay_interface(scene)
    save("scenes/For AI Testing.json", scene, i)


if __name__ == "__main__":
    sys.exit(main())
