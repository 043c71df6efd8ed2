#!/usr/bin/env python3
"""Writes the world the gameplay scene is played in, from a fixed seed:

- content/terrains/gameplay.json with its height map (world_height.png, 16-bit grey) and paint
  map (world_paint.png: the weights of grass, earth, rock and sand in red, green, blue, alpha): a flat band along the career layouts
  and the free-ride roads, hills to the north and south, a lake in a basin at the end of a
  valley road, and a river that winds from the northern hills across the band;
- content/templates/world/World.json: the water of the river, the lake and
  the ponds of the layouts, bridges where the roads cross the river, the road markings, fences
  and crates ("Props" layer), rocks and trees on the hills;
- content/templates/world/MeadowScenery.json, DesertScenery.json, SnowScenery.json: the trees and
  bushes of each look (tools/world_scenery.py places them with the farms and rocks);
- content/templates/play/WorldBorders.json: walls along the edge of the terrain.

The gameplay scene places them: the world template in /Environment, /TerrainSpot (where
ChangeEnviroment builds the drawn and solid terrain) and the landing's extra ground
(/GroundCollider/Terrain) at the terrain's first corner (X0, Z0).

The ground under every career layout and free-ride road is exactly level (height 0), so the
layouts' own geometry sits on it as on a table; water footprints of the layout templates are
dug into it so their surfaces show. Plain Python (zlib), so it runs anywhere; run it after
tools/make_levels.py, whose layouts it reads."""
import math
import random
import struct
import sys
import zlib
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from content_files import read_json, write_bytes, write_json  # noqa: E402
from world_scenery import Scenery  # noqa: E402

SEED = 1307
X0, Z0 = -1000, -1000  # the terrain's first corner
CELL = 4  # metres between height samples
WIDTH, DEPTH = 1050, 500  # cells: 4.2 km by 2 km
LOW, HIGH = -5.0, 60.535  # height map range: one millimetre per step, 0 on a whole step
PAINT_CELL = 8  # metres per paint map pixel

BAND = (-790, 2970, -360, 545)  # x0, x1, z0, z1 of the level band
VALLEY = (565, 635, 540, 660)  # the road up to the lake
LAKE = (600, 800, 170, 115)  # centre x, z, half axes x, z of the lake's water
BASIN = 240  # flat ground around the lake's centre
RIVER_BED = 18  # half width of the river bed
RIVER_BANK = 26  # half width where its banks reach the ground
WATER_LEVEL = -2.2  # instance height of river and lake water
BRIDGES_Z = [-320, 100, 440]
HIGHWAY_Z = -320


def river_x(z):
    return 1640 + 22 * math.sin(z / 130.0)


def smoothstep(a, b, v):
    t = min(1.0, max(0.0, (v - a) / (b - a)))
    return t * t * (3 - 2 * t)


class ValueNoise:
    def __init__(self, seed, size=256):
        rng = random.Random(seed)
        self.size = size
        self.grid = [rng.random() for _ in range(size * size)]

    def at(self, x, z):
        xi, zi = math.floor(x), math.floor(z)
        fx, fz = x - xi, z - zi
        fx, fz = fx * fx * (3 - 2 * fx), fz * fz * (3 - 2 * fz)
        s = self.size
        g = self.grid
        a = g[(zi % s) * s + xi % s]
        b = g[(zi % s) * s + (xi + 1) % s]
        c = g[((zi + 1) % s) * s + xi % s]
        d = g[((zi + 1) % s) * s + (xi + 1) % s]
        return (a * (1 - fx) + b * fx) * (1 - fz) + (c * (1 - fx) + d * fx) * fz

    def fbm(self, x, z, octaves=4):
        total, amp, norm = 0.0, 1.0, 0.0
        for o in range(octaves):
            total += amp * self.at(x * (2 ** o) + 17 * o, z * (2 ** o) - 31 * o)
            norm += amp
            amp *= 0.5
        return total / norm


def rect_distance(x, z, r):
    dx = max(r[0] - x, 0, x - r[1])
    dz = max(r[2] - z, 0, z - r[3])
    return math.hypot(dx, dz)


def water_footprints():
    """(x0, x1, z0, z1) of every Water instance the career layouts and free ride place."""
    found = []

    def visit(obj, ox, oz, yaw):
        for child in obj.get("children", []):
            px, _, pz = child.get("position", [0, 0, 0])
            c, s = math.cos(math.radians(yaw)), math.sin(math.radians(yaw))
            wx, wz = ox + px * c + pz * s, oz - px * s + pz * c
            if child.get("template") == "templates/course/Water.json":
                sx, _, sz = child.get("scale", [1, 1, 1])
                found.append((wx - 10 * sx, wx + 10 * sx, wz - 10 * sz, wz + 10 * sz))
            elif "template" in child and child["template"].startswith("templates/missions/"):
                visit(read_json(child["template"]), wx, wz, yaw)

    for inst in layouts():
        visit(read_json(inst["template"]), inst["position"][0], inst["position"][2], inst.get("rotation", [0, 0, 0])[1])
    visit(read_json("templates/levels/FreeRide.json"), 0, 0, 0)
    return found


def layout_routes():
    """Polylines through the objects of every career layout, group by group in their order (gates,
    waypoints, coins, zones), and the spots of free ride's objects: the ground the rides cover."""
    lines = []

    def visit(obj, ox, oz, yaw, chained=True):
        line = []
        c, s = math.cos(math.radians(yaw)), math.sin(math.radians(yaw))
        for child in obj.get("children", []):
            px, _, pz = child.get("position", [0, 0, 0])
            wx, wz = ox + px * c + pz * s, oz - px * s + pz * c
            line.append((wx, wz))
            template = child.get("template", "")
            if template.startswith("templates/missions/") and "/looks/" not in template:
                visit(read_json(template), wx, wz, yaw + child.get("rotation", [0, 0, 0])[1], chained)
            visit(child, wx, wz, yaw + child.get("rotation", [0, 0, 0])[1], chained)
        if not chained:
            lines.extend([p] for p in line)
        elif line:
            lines.append([(ox, oz)] + line if len(line) == 1 else line)

    for inst in layouts():
        visit(read_json(inst["template"]), inst["position"][0], inst["position"][2], inst.get("rotation", [0, 0, 0])[1])
    # Free ride's coins and pickups are strewn over the open ground: each keeps only its own spot.
    visit(read_json("templates/levels/FreeRide.json"), 0, 0, 0, chained=False)
    scene = read_json("scenes/For AI Testing.json")
    starts = next(o for o in scene["objects"] if o["name"] == "StartPoints")["children"]
    lines += [[(s["position"][0], s["position"][2]), (s["position"][0], s["position"][2] + 60)] for s in starts]
    return lines


def wet(x, z, margin):
    """Whether a point lies within `margin` metres of the river, the lake or a layout's pond."""
    if abs(x - river_x(z)) < RIVER_BANK + margin:
        return True
    if math.hypot((x - LAKE[0]) / (LAKE[2] + margin), (z - LAKE[1]) / (LAKE[3] + margin)) < 1.15:
        return True
    return any(x0 - margin < x < x1 + margin and z0 - margin < z < z1 + margin for (x0, x1, z0, z1) in PONDS)


def layouts():
    """The career layout instances the gameplay scene places under /Levels."""
    scene = read_json("scenes/For AI Testing.json")
    return next(o for o in scene["objects"] if o["name"] == "Levels")["children"]


NOISE = ValueNoise(SEED)
DETAIL = ValueNoise(SEED + 1)
PONDS = []


def height(x, z):
    flat = min(rect_distance(x, z, BAND), rect_distance(x, z, VALLEY),
               max(0.0, math.hypot(x - LAKE[0], z - LAKE[1]) - BASIN))
    hills = 55 * NOISE.fbm(x / 420.0, z / 420.0) ** 1.6 + 4 * DETAIL.fbm(x / 60.0, z / 60.0)
    h = hills * smoothstep(0, 170, flat)
    # The river: a bed between banks in the band, a valley through the hills.
    dx = abs(x - river_x(z))
    if dx < 140:
        bed = -3.5 + max(0.0, dx - RIVER_BED) * (3.5 / (RIVER_BANK - RIVER_BED))
        valley = -3.5 + max(0.0, dx - RIVER_BED) * 0.45
        h = min(h, bed) if flat <= 0 else min(h, max(bed, valley) if dx < RIVER_BANK else valley)
    # The lake: an elliptic hollow in its basin.
    e = math.hypot((x - LAKE[0]) / LAKE[2], (z - LAKE[1]) / LAKE[3])
    if e < 1.15:
        h = min(h, -4.0 + 4.0 * smoothstep(0.85, 1.1, e))
    # The layouts' ponds: dug inside their footprint, so the water's trigger covers the slope.
    for (x0, x1, z0, z1) in PONDS:
        inside = min(x - x0, x1 - x, z - z0, z1 - z)
        if inside > 0:
            h = min(h, -1.5 * smoothstep(0, 4, inside))
    return h


def paint(x, z, h, slope):
    """Weights of the four paint layers (grass, earth, rock, sand) at a point."""
    river = abs(x - river_x(z))
    lake = math.hypot((x - LAKE[0]) / LAKE[2], (z - LAKE[1]) / LAKE[3])
    sand = max(1 - smoothstep(RIVER_BANK, RIVER_BANK + 10, river), 1 - smoothstep(1.0, 1.25, lake),
               1 - smoothstep(-0.4, 0.0, h))
    rock = max(smoothstep(0.35, 0.7, slope), smoothstep(26, 38, h))
    earth = max(smoothstep(0.15, 0.35, slope), 0.6 * smoothstep(12, 24, h), 0.45 * DETAIL.fbm(x / 35.0, z / 35.0) ** 3)
    earth *= 1 - rock
    grass = max(0.0, 1 - sand - rock - earth)
    return grass, earth, rock, sand


def png(path, width, height_px, color_type, depth, rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
    raw = b"".join(b"\x00" + r for r in rows)
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height_px, depth, color_type, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    write_bytes(path, data)


def write_terrain(heights):
    rows = []
    for z in range(DEPTH + 1):
        row = bytearray()
        for x in range(WIDTH + 1):
            v = round((heights[z][x] - LOW) / (HIGH - LOW) * 65535)
            row += struct.pack(">H", max(0, min(65535, v)))
        rows.append(bytes(row))
    png("terrains/world_height.png", WIDTH + 1, DEPTH + 1, 0, 16, rows)

    pw, ph = WIDTH * CELL // PAINT_CELL, DEPTH * CELL // PAINT_CELL
    rows = []
    for pz in range(ph):
        row = bytearray()
        for px in range(pw):
            gx, gz = px * PAINT_CELL // CELL, pz * PAINT_CELL // CELL
            h = heights[gz][gx]
            slope = max(abs(heights[gz][min(gx + 2, WIDTH)] - h), abs(heights[min(gz + 2, DEPTH)][gx] - h)) / (2 * CELL)
            weights = paint(X0 + gx * CELL, Z0 + gz * CELL, h, slope)
            row += bytes(round(255 * min(1.0, w)) for w in weights)
        rows.append(bytes(row))
    png("terrains/world_paint.png", pw, ph, 6, 8, rows)

    data = {"width": WIDTH, "depth": DEPTH, "cellSize": CELL,
            "heightMap": {"file": "terrains/world_height.png", "low": LOW, "high": HIGH},
            "paintMap": "terrains/world_paint.png",
            # ChangeEnviroment paints the layers of its look at each load; these are the defaults.
            "layers": [{"texture": "textures/terrain/meadow_%d.png" % k, "tileSize": [700, 700]} for k in range(4)]}
    write_json("terrains/gameplay.json", data)


def look(mesh, scale, color, texture=None, tiling=None, position=(0, 0, 0), shadows=True, name="Look"):
    material = {"color": color}
    if texture:
        material["texture"] = texture
    if tiling:
        material["tiling"] = tiling
    renderer = {"type": "MeshRenderer", "mesh": mesh, "material": material}
    if not shadows:
        renderer["castShadows"] = False
    return {"name": name, "position": list(position), "scale": list(scale), "components": [renderer]}


def model_look(model, position=(0, 0, 0), name="Look"):
    """A look of one model of content/models/ that stands still where its object stands."""
    return {"name": name, "position": list(position),
            "components": [{"type": "MeshRenderer", "mesh": "models/%s.glb" % model, "isStatic": True}]}


def solid(name, position, size, layer="Default", rotation=(0, 0, 0), children=()):
    return {"name": name, "layer": layer, "position": [round(v, 2) for v in position],
            "rotation": [round(v, 1) for v in rotation],
            "components": [{"type": "BoxCollider", "size": [round(v, 2) for v in size]}], "children": list(children)}


def water(name, x, z, sx, sz):
    return {"name": name, "template": "templates/course/Water.json", "position": [round(x, 1), WATER_LEVEL, round(z, 1)],
            "scale": [sx, 1, sz]}


def road_piece(name, x0, z0, x1, z1):
    length = math.hypot(x1 - x0, z1 - z0)
    yaw = math.degrees(math.atan2(x1 - x0, z1 - z0))
    return {"name": name, "position": [(x0 + x1) / 2, 0.01, (z0 + z1) / 2], "rotation": [0, round(yaw, 1), 0],
            "children": [look("box", (12, 0.02, length), [1, 1, 1, 1], "textures/road.png", [1, max(1, round(length / 8))],
                              shadows=False)]}


def road(name, x0, z0, x1, z1):
    """The markings of a straight road along x or z, broken where it meets a pond's water."""
    along_z = x0 == x1
    a, b = (z0, z1) if along_z else (x0, x1)
    cuts = []
    for (wx0, wx1, wz0, wz1) in PONDS:
        side0, side1, lo, hi = (wx0, wx1, wz0, wz1) if along_z else (wz0, wz1, wx0, wx1)
        if side0 - 6 < (x0 if along_z else z0) < side1 + 6:
            cuts.append((lo - 3, hi + 3))
    pieces, start = [], min(a, b)
    for lo, hi in sorted(cuts):
        if lo > start:
            pieces.append((start, min(lo, max(a, b))))
        start = max(start, hi)
    if start < max(a, b):
        pieces.append((start, max(a, b)))
    out = []
    for k, (p0, p1) in enumerate(p for p in pieces if p[1] - p[0] > 4):
        label = name if len(pieces) == 1 else "%s%c" % (name, ord("A") + k)
        out.append(road_piece(label, x0, p0, x0, p1) if along_z else road_piece(label, p0, z0, p1, z0))
    return out


def world(heights):
    rng = random.Random(SEED + 7)

    def ground_at(x, z):
        gx, gz = (x - X0) / CELL, (z - Z0) / CELL
        ix, iz = min(WIDTH - 1, max(0, int(gx))), min(DEPTH - 1, max(0, int(gz)))
        return heights[iz][ix]

    children = []  # the terrain itself is built from its data by the scene's ChangeEnviroment
    # Water: the river in 100 m reaches, the lake as one sheet (the banks hide what lies under them).
    children.append({"name": "River", "children": [
        water("Reach%d" % i, river_x(z + 50), z + 50, 3.2, 5.4) for i, z in enumerate(range(Z0, Z0 + DEPTH * CELL, 100))]})
    children.append({"name": "Lake", "children": [water("Water", LAKE[0], LAKE[1], LAKE[2] / 9, LAKE[3] / 9)]})
    # Bridges: a deck level with the road and a railing on each side.
    bridges = []
    for i, z in enumerate(BRIDGES_Z):
        x = river_x(z)
        rails = [solid("Rail%s" % side, (0, 0.9, s * 6.4), (84, 1.2, 0.4), "Props") for side, s in (("N", 1), ("S", -1))]
        deck = model_look("bridge")
        bridges.append(solid("Bridge%d" % (i + 1), (x, -0.3, z), (84, 0.6, 12), "Ground", children=[deck] + rails))
    children.append({"name": "Bridges", "children": bridges})
    # Road markings on the level ground.
    lines = [("Highway", BAND[0] + 10, HIGHWAY_Z, BAND[1] - 10, HIGHWAY_Z)]
    lines += [("Lane%d" % (n + 1), inst["position"][0], BAND[2] + 20, inst["position"][0], BAND[3] - 15)
              for n, inst in enumerate(layouts())]
    lines += [("FreeRideCentre", -300, BAND[2] + 20, -300, BAND[3] - 15),
              ("FreeRideWest", -600, BAND[2] + 20, -600, BAND[3] - 15),
              ("FreeRideCross", -600, -200, -300, -200),
              ("LakeRoad", 600, BAND[3] - 15, 600, LAKE[1] - LAKE[3] - 20),
              ("CrossRoad", 1500, 100, 1780, 100), ("NorthRoad", 1500, 440, 1780, 440)]
    roads = [piece for line in lines for piece in road(*line)]
    children.append({"name": "Roads", "children": roads})
    # Fences south of the highway, crates by the roads' ends ("Props"), rocks and trees on the hills.
    props = []
    for i, x in enumerate(range(BAND[0] + 40, BAND[1] - 40, 60)):
        if abs(x - river_x(HIGHWAY_Z)) < 60:
            continue
        props.append(solid("Fence%d" % (i + 1), (x, 0.6, HIGHWAY_Z - 10), (40, 1.2, 0.3), "Props",
                           children=[model_look("fence", (dx, -0.6, 0), "Look%d" % (k + 1))
                                     for k, dx in enumerate((-15, -5, 5, 15))]))
    crate_spots = [(-700, -250), (-700, 480), (-150, 480), (2900, 480), (2900, -250), (1500, 480), (1780, -250)]
    for i, (x, z) in enumerate(crate_spots):
        for k in range(3):
            props.append(solid("Crate%d_%d" % (i + 1, k + 1), (x + 2.2 * k, 1, z), (2, 2, 2), "Props",
                               rotation=(0, rng.uniform(-20, 20), 0),
                               children=[look("box", (2, 2, 2), [0.6, 0.42, 0.22, 1])]))
    children.append({"name": "Props", "children": props})
    # Farms, woods and rocks: props that stand still, solid only near the roads and routes.
    area = (X0, Z0, WIDTH * CELL, DEPTH * CELL)
    scenery, plants = Scenery(SEED + 11, area, ground_at, lines, layout_routes(), wet, BAND).build()
    children.append(scenery)
    for name, group in plants.items():
        write_json("templates/world/%sScenery.json" % name, group)
    return {"name": "World", "children": children}


def borders():
    """Walls just inside the terrain's edge, in 500 m pieces (long boxes lose ray precision)."""
    x1, z1 = X0 + WIDTH * CELL, Z0 + DEPTH * CELL
    walls = []
    for name, (ax, az, bx, bz) in {"North": (X0, z1 - 5, x1, z1 - 5), "South": (X0, Z0 + 5, x1, Z0 + 5),
                                   "West": (X0 + 5, Z0, X0 + 5, z1), "East": (x1 - 5, Z0, x1 - 5, z1)}.items():
        length = math.hypot(bx - ax, bz - az)
        pieces = math.ceil(length / 500)
        for k in range(pieces):
            t = (k + 0.5) / pieces
            along_x = abs(bx - ax) > 0
            size = [length / pieces, 2000, 10] if along_x else [10, 2000, length / pieces]
            walls.append({"name": "%s%d" % (name, k + 1),
                          "position": [round(ax + (bx - ax) * t, 1), 1000, round(az + (bz - az) * t, 1)],
                          "components": [{"type": "BoxCollider", "size": [round(v, 1) for v in size]}]})
    return {"name": "WorldBorders", "children": walls}


def main():
    PONDS.extend(water_footprints())
    heights = [[height(X0 + x * CELL, Z0 + z * CELL) for x in range(WIDTH + 1)] for z in range(DEPTH + 1)]
    write_terrain(heights)
    write_json("templates/world/World.json", world(heights))
    write_json("templates/play/WorldBorders.json", borders())


if __name__ == "__main__":
    main()
