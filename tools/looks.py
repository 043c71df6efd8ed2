"""Building blocks of the content tools' looks: materials, mesh children named "Look..." (so
colliders keep their sizes), interface components, and the motorbike and rider figures that the
player's vehicles and the racers share. Writes nothing itself."""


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


def set_component(obj, comp):
    comps = [c for c in obj.get("components", []) if c["type"] != comp["type"]]
    comps.append(comp)
    obj["components"] = comps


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


# ---- motorbikes ---------------------------------------------------------------------------

def bike_looks(index, color):
    """The motorbike's parts under its Body (at y 0.6; the wheels sit at y 0.52, z +-0.75)."""
    paint = mat(color, smoothness=0.75)
    dark = mat((0.08, 0.08, 0.09), smoothness=0.3)
    chrome = mat((0.8, 0.8, 0.85), smoothness=0.95)
    sport = index % 2 == 0          # sport bikes have a long fairing, the others a round tank
    big = 1.0 + 0.04 * (index % 5)  # later bikes are a little bulkier
    looks = [
        look("LookWheelFront", "cylinder", dark, position=(0, -0.08, 0.75), scale=(0.66, 0.14 * big, 0.66), rotation=(0, 0, 90)),
        look("LookWheelRear", "cylinder", dark, position=(0, -0.08, -0.75), scale=(0.68, 0.2 * big, 0.68), rotation=(0, 0, 90)),
        look("LookHubFront", "cylinder", chrome, position=(0, -0.08, 0.75), scale=(0.3, 0.16, 0.3), rotation=(0, 0, 90)),
        look("LookHubRear", "cylinder", chrome, position=(0, -0.08, -0.75), scale=(0.3, 0.22, 0.3), rotation=(0, 0, 90)),
        look("LookFrame", "box", paint, position=(0, 0.12, 0), scale=(0.28 * big, 0.3, 1.25)),
        look("LookSeat", "box", dark, position=(0, 0.33, -0.3), scale=(0.3 * big, 0.1, 0.55)),
        look("LookFork", "box", chrome, position=(0, 0.15, 0.62), scale=(0.08, 0.55, 0.08), rotation=(-25, 0, 0)),
        look("LookBars", "cylinder", chrome, position=(0, 0.46, 0.5), scale=(0.05, 0.7, 0.05), rotation=(0, 0, 90)),
        look("LookExhaust", "cylinder", chrome, position=(0.2, -0.02, -0.45), scale=(0.1, 0.6, 0.1), rotation=(80, 0, 0)),
    ]
    if sport:
        looks.append(look("LookFairing", "sphere", paint, position=(0, 0.3, 0.38), scale=(0.42 * big, 0.42, 0.75)))
        looks.append(look("LookScreen", "sphere", mat((0.6, 0.8, 1.0, 0.55), smoothness=0.95), position=(0, 0.52, 0.5),
                          scale=(0.3, 0.22, 0.2), shadows=False))
    else:
        looks.append(look("LookTank", "capsule", paint, position=(0, 0.34, 0.18), scale=(0.36 * big, 0.2, 0.36),
                          rotation=(90, 0, 0)))
        looks.append(look("LookLamp", "sphere", mat((1, 1, 0.85), emission=[0.8, 0.8, 0.6]), position=(0, 0.4, 0.72),
                          scale=(0.16, 0.16, 0.1)))
    return looks


def rider_looks(suit_color, helmet_color):
    """The rider's figure under its Rider object (at y 0.9, z -0.1)."""
    suit = mat(suit_color, smoothness=0.3)
    return [
        look("LookTorso", "capsule", suit, position=(0, 0.3, 0.05), scale=(0.36, 0.3, 0.26), rotation=(25, 0, 0)),
        look("LookHelmet", "sphere", mat(helmet_color, smoothness=0.9), position=(0, 0.72, 0.2), scale=(0.3, 0.3, 0.32)),
        look("LookVisor", "sphere", mat((0.05, 0.05, 0.08), smoothness=1.0), position=(0, 0.72, 0.3), scale=(0.22, 0.14, 0.16)),
        look("LookArmLeft", "capsule", suit, position=(-0.2, 0.35, 0.3), scale=(0.1, 0.22, 0.1), rotation=(70, 0, 0)),
        look("LookArmRight", "capsule", suit, position=(0.2, 0.35, 0.3), scale=(0.1, 0.22, 0.1), rotation=(70, 0, 0)),
        look("LookLegLeft", "capsule", suit, position=(-0.2, -0.05, 0.1), scale=(0.12, 0.25, 0.12), rotation=(60, 0, 0)),
        look("LookLegRight", "capsule", suit, position=(0.2, -0.05, 0.1), scale=(0.12, 0.25, 0.12), rotation=(60, 0, 0)),
    ]


def shadow_look():
    return look("Look", "cylinder", mat((0, 0, 0, 0.35), unlit=True), scale=(1.0, 0.005, 2.1), shadows=False)
