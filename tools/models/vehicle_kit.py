"""Builds one of the game's winged motorbikes from a description (the vehicle_*.py scripts
each describe one). The model has three nodes: "Body" (origin where the game's vehicle
carries its body, 0.6 m above the ground point), "WingLeft" and "WingRight" (origins at the
wings' hinges, which the game turns when the wings open). Wheels sit at z +-0.75 m with a
0.33 m radius, as the handling expects."""
import math

import model_kit as k

BODY_ORIGIN = (0, 0.6, 0)
HINGE = (0.6, 1.0, -0.2)   # the right wing's; the left is mirrored
AXLE_Y, AXLE_Z, WHEEL_R = 0.52, 0.75, 0.33


def tread(u, v):
    groove = (int(u * 24) + int(v * 4)) % 2 == 0 and abs((v * 4) % 1 - 0.5) < 0.3
    g = 0.05 if groove else 0.11
    return (g, g, g * 1.05, 1.0)


def materials(design):
    return {
        "paint": k.material("Paint", design["paint"], metallic=0.3, roughness=0.25),
        "accent": k.material("Accent", design["accent"], metallic=0.2, roughness=0.35),
        "chrome": k.material("Chrome", (0.85, 0.86, 0.9), metallic=1.0, roughness=0.15),
        "metal": k.material("DarkMetal", (0.16, 0.16, 0.18), metallic=0.8, roughness=0.4),
        "black": k.material("Black", (0.03, 0.03, 0.035), roughness=0.6),
        "rubber": k.material("Tyre", (1, 1, 1), roughness=0.9, texture=("tread", 32, tread)),
        "seat": k.material("Seat", (0.06, 0.05, 0.05), roughness=0.7),
        "glass": k.material("Screen", (0.12, 0.16, 0.2), metallic=0.1, roughness=0.05),
        "lamp": k.material("Lamp", (1, 1, 0.9), emission=(1.0, 0.95, 0.75)),
        "tail": k.material("TailLight", (0.9, 0.05, 0.05), emission=(0.9, 0.05, 0.02)),
    }


def wheel(m, z, design, rear):
    parts = []
    width = design["rear_tyre"] if rear else design["front_tyre"]
    at = (0, AXLE_Y, z)
    parts.append(k.ring(at, WHEEL_R - width * 0.5, width * 0.5, m["rubber"], segments=36, sides=8))
    parts.append(k.ring(at, WHEEL_R - width * 1.05, 0.018, m["chrome" if design["wheels"] == "spoked" else "metal"],
                        segments=32, sides=6))
    parts.append(k.disc(at, 0.06, width * 1.2, m["metal"], segments=12))
    rim = WHEEL_R - width * 1.05
    if design["wheels"] == "spoked":
        for i in range(16):
            a = 2 * math.pi * i / 16
            side = 0.03 if i % 2 else -0.03
            parts.append(k.tube((side, AXLE_Y, z), (0, AXLE_Y + rim * math.sin(a), z + rim * math.cos(a)), 0.005,
                                m["chrome"], segments=4, ends=False))
    else:
        for i in range(design.get("cast_spokes", 5)):
            a = 2 * math.pi * i / design.get("cast_spokes", 5)
            parts.append(k.tube((0, AXLE_Y, z), (0, AXLE_Y + rim * math.sin(a), z + rim * math.cos(a)), 0.022,
                                m["accent"], segments=6))
        parts.append(k.disc((0.07 if not rear else -0.07, AXLE_Y, z), 0.2 if not rear else 0.15, 0.012, m["chrome"],
                            segments=24))
    return parts


def frame(m, design):
    head, pivot = (0, 1.02, 0.5), (0, 0.66, -0.08)
    p = []
    for side in (-0.09, 0.09):
        # forks, from the steering head to the axle, with the sliders at the bottom
        p.append(k.tube((side, head[1] + 0.08, head[2] - 0.02), (side, AXLE_Y + 0.15, AXLE_Z - 0.06), 0.022, m["chrome"]))
        p.append(k.tube((side, AXLE_Y + 0.2, AXLE_Z - 0.07), (side, AXLE_Y, AXLE_Z), 0.03, m["metal"]))
        # swingarm
        p.append(k.tube((side * 1.2, pivot[1], pivot[2]), (side * 1.2, AXLE_Y, -AXLE_Z), 0.025, m["metal"]))
    frame_mat = m[design.get("frame", "metal")]
    p.append(k.tube(head, (0, 0.98, -0.08), 0.035, frame_mat))
    p.append(k.tube((0, 0.98, -0.08), pivot, 0.035, frame_mat))
    p.append(k.tube(head, (0, 0.55, 0.32), 0.03, frame_mat))
    p.append(k.tube((0, 0.55, 0.32), pivot, 0.03, frame_mat))
    p.append(k.tube((0, 0.98, -0.08), (0, 1.0, -0.62), 0.022, frame_mat))
    # rear shock
    p.append(k.tube((0, 0.95, -0.15), (0, 0.62, -0.45), 0.03, m["accent"]))
    # engine block with cylinder fins, and the crankcase
    p.append(k.box((0, 0.6, 0.12), (0.3, 0.26, 0.42), m["metal"], bevel=0.04))
    for i in range(design.get("fins", 4)):
        p.append(k.box((0, 0.78 + 0.035 * i, 0.2 - 0.01 * i), (0.26, 0.015, 0.24), m["chrome" if design["wheels"] == "spoked" else "metal"]))
    p.append(k.disc((0.16, 0.58, 0.05), 0.09, 0.04, m["chrome"], segments=16))
    # steering head, triple clamp and bars
    p.append(k.tube((0, head[1] + 0.1, head[2] - 0.03), (0, head[1] - 0.06, head[2] + 0.02), 0.045, m["metal"]))
    bar_y, bar_z, bar_w = design["bars"]
    for side in (-1, 1):
        p.append(k.tube((0, head[1] + 0.1, head[2] - 0.03), (side * bar_w, bar_y, bar_z), 0.014, m["chrome"]))
        p.append(k.tube((side * bar_w, bar_y, bar_z), (side * (bar_w + 0.1), bar_y, bar_z - 0.01), 0.02, m["black"]))
        p.append(k.box((side * (bar_w + 0.06), bar_y + 0.08, bar_z + 0.03), (0.08, 0.01, 0.05), m["chrome"]))  # mirror
    return p


def bodywork(m, design):
    p = []
    tx, ty, tz = design["tank"]
    p.append(k.rounded((0, 1.04, 0.22), (tx, ty, tz), m["paint"], bevel=min(tx, ty) * 0.4, taper=0.8))
    p.append(k.box((0, 1.04 + ty * 0.5, 0.22), (0.05, 0.01, tz * 0.8), m["accent"]))  # a stripe
    seat_h, seat_l = design["seat"]
    p.append(k.rounded((0, seat_h, -0.3), (0.27, 0.08, seat_l), m["seat"]))
    # tail unit and light
    tail_z = -0.3 - seat_l / 2
    p.append(k.rounded((0, seat_h - 0.02, tail_z), (0.22, 0.12, 0.26), m["paint"], bevel=0.04, taper=1.3))
    p.append(k.box((0, seat_h - 0.03, tail_z - 0.14), (0.12, 0.04, 0.02), m["tail"]))
    # rear fender and plate holder
    p.append(k.box((0, seat_h - 0.16, tail_z - 0.12), (0.14, 0.02, 0.2), m["black"], rotation=(-30, 0, 0)))
    # front fender
    if design.get("high_fender"):
        p.append(k.rounded((0, 0.98, AXLE_Z + 0.1), (0.12, 0.03, 0.5), m["paint"], rotation=(-8, 0, 0)))
    else:
        p.append(k.rounded((0, AXLE_Y + WHEEL_R + 0.04, AXLE_Z + 0.02), (0.14, 0.03, 0.36), m["paint"], rotation=(-10, 0, 0)))
    kind = design["fairing"]
    if kind == "none":
        lamp_r = design.get("lamp", 0.09)
        p.append(k.cone((0, 1.0, 0.63), lamp_r + 0.02, 0.12, m["chrome"], rotation=(-90, 0, 0), segments=20, tip=0.04))
        p.append(k.cone((0, 1.0, 0.695), lamp_r, 0.01, m["lamp"], rotation=(90, 0, 0), segments=20, tip=lamp_r))
    elif kind == "half":
        p.append(k.rounded((0, 1.08, 0.62), (0.4, 0.3, 0.3), m["paint"], rotation=(-15, 0, 0), bevel=0.1, taper=0.7))
        p.append(k.rounded((0, 1.28, 0.6), (0.34, design.get("screen", 0.22), 0.04), m["glass"], rotation=(-30, 0, 0)))
        p.append(k.blob((0, 1.07, 0.77), (0.14, 0.1, 0.04), m["lamp"]))
    else:  # full fairing: nose, sides down to the engine, screen, twin lamps
        p.append(k.rounded((0, 1.0, 0.6), (0.4, 0.34, 0.46), m["paint"], rotation=(-12, 0, 0), bevel=0.08, taper=0.45))
        p.append(k.rounded((0, 0.68, 0.3), (0.4, 0.3, 0.62), m["paint"], bevel=0.07, taper=0.7))
        p.append(k.rounded((0, 0.62, 0.3), (0.42, 0.05, 0.5), m["accent"], bevel=0.02, taper=0.75))
        p.append(k.rounded((0, 1.22, 0.52), (0.3, 0.04, 0.26), m["glass"], rotation=(-35, 0, 0)))
        for side in (-0.09, 0.09):
            p.append(k.blob((side, 1.0, 0.79), (0.11, 0.06, 0.04), m["lamp"]))
        if design.get("winglets"):
            for side in (-1, 1):
                p.append(k.box((side * 0.24, 0.98, 0.55), (0.14, 0.015, 0.12), m["accent"], rotation=(0, 0, side * 10)))
    if design.get("panniers"):
        for side in (-1, 1):
            p.append(k.box((side * 0.27, 0.85, -0.55), (0.16, 0.3, 0.42), m["black"], bevel=0.04))
            p.append(k.box((side * 0.355, 0.85, -0.55), (0.01, 0.06, 0.38), m["paint"]))
    if design.get("number_plate"):
        p.append(k.box((0, 1.0, 0.7), (0.22, 0.2, 0.02), m["accent"], rotation=(-15, 0, 0)))
    # foot pegs
    for side in (-1, 1):
        p.append(k.tube((side * 0.12, 0.58, -0.1), (side * 0.22, 0.58, -0.1), 0.014, m["chrome"]))
    return p


def exhausts(m, design):
    p = []
    kind = design["exhaust"]
    sides = (1, -1) if design.get("twin_exhaust") else (1,)
    for s in sides:
        if kind == "high":
            p.append(k.tube((s * 0.1, 0.72, 0.3), (s * 0.2, 0.95, -0.05), 0.025, m["chrome"]))
            p.append(k.tube((s * 0.2, 0.95, -0.05), (s * 0.2, 1.02, -0.6), 0.045, m["chrome"]))
            p.append(k.box((s * 0.245, 0.98, -0.3), (0.01, 0.08, 0.25), m["black"]))  # heat shield
        elif kind == "underseat":
            p.append(k.tube((s * 0.08, 0.5, 0.25), (s * 0.06, 0.72, -0.3), 0.03, m["metal"]))
            p.append(k.box((s * 0.06, 0.9, -0.62), (0.08, 0.08, 0.2), m["chrome"], bevel=0.02))
        elif kind == "low":
            p.append(k.tube((s * 0.1, 0.55, 0.3), (s * 0.17, 0.45, -0.1), 0.028, m["chrome"]))
            p.append(k.tube((s * 0.17, 0.45, -0.1), (s * 0.2, 0.55, -0.75), 0.05, m["chrome"]))
            p.append(k.cone((s * 0.2, 0.55, -0.79), 0.055, 0.06, m["black"], rotation=(90, 0, 0), tip=0.04))
        else:  # "side": a short can angled up
            p.append(k.tube((s * 0.1, 0.5, 0.3), (s * 0.18, 0.55, -0.25), 0.03, m["metal"]))
            p.append(k.tube((s * 0.19, 0.58, -0.3), (s * 0.21, 0.76, -0.62), 0.06, m["metal"]))
            p.append(k.tube((s * 0.21, 0.76, -0.62), (s * 0.215, 0.79, -0.67), 0.045, m["chrome"]))
    return p


def wing(m, design, side):
    """A tapered, swept wing surface from the hinge out to `span`, with a tip fin and a stripe."""
    span, chord, sweep = design["wing"]
    hx, hy, hz = HINGE
    hx *= side
    parts = []
    surface = k.box((hx + side * span / 2, hy, hz), (span, 0.07, chord), m["paint"])
    tip_chord = 0.45
    for v in surface.data.vertices:
        world = surface.matrix_world @ v.co
        t = min(max(abs(-world.x - hx) / span, 0.0), 1.0)  # 0 at the hinge, 1 at the tip
        game_z = -world.y
        game_z = hz + (game_z - hz) * (1 - (1 - tip_chord) * t) - sweep * t
        world.y = -game_z
        world.z = hy + (world.z - hy) * (1 - 0.6 * t)
        v.co = surface.matrix_world.inverted() @ world
    mod = surface.modifiers.new("bevel", "BEVEL")
    mod.width = 0.02
    mod.segments = 2
    parts.append(surface)
    # The flap along the trailing edge, lowered for the climb: it shows the wing's span from behind.
    flap = k.box((hx + side * span * 0.45, hy - 0.07, hz - chord * 0.5 - sweep * 0.45 - 0.06), (span * 0.8, 0.03, 0.24),
                 m["accent"], rotation=(35, 0, 0), bevel=0.01)
    parts.append(flap)
    parts.append(k.box((hx + side * span * 0.55, hy + 0.02, hz - sweep * 0.55 + 0.05), (span * 0.7, 0.01, 0.06),
                       m["accent"], rotation=(0, 0, 0)))
    tip = (hx + side * span, hy, hz - sweep)
    parts.append(k.box((tip[0], tip[1] + 0.12, tip[2] - 0.05), (0.04, 0.3, chord * tip_chord), m["accent"], bevel=0.012))
    parts.append(k.blob((tip[0], tip[1], tip[2] + chord * tip_chord * 0.5), (0.04, 0.04, 0.06), m["tail" if side < 0 else "lamp"]))
    # the hinge pod
    parts.append(k.blob((hx, hy, hz), (0.12, 0.1, 0.4), m["metal"]))
    return k.join("WingRight" if side > 0 else "WingLeft", parts, origin=(hx, hy, hz))


def build(design):
    out = k.start()
    m = materials(design)
    parts = wheel(m, AXLE_Z, design, False) + wheel(m, -AXLE_Z, design, True) + frame(m, design) + bodywork(m, design) + exhausts(m, design)
    k.join("Body", parts, origin=BODY_ORIGIN)
    wing(m, design, -1)
    wing(m, design, 1)
    k.export(out)
