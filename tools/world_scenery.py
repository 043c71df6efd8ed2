"""The scenery that tools/make_world.py sets on the world, placed from the world's seed: farms
(a house, a shed, trees and a fence) along the roads, bushes and trees on the level ground beside
the roads, woods and rocks on the hills, in one set of plants per look of the gameplay scene
(meadow, desert, snow: one template each, of which the scene's ChangeEnviroment places the one
of the look it picks).

Nothing is placed on a road, in water, near a layout's objects or on the lines between them (the
routes the rides take), nor near the terrain's edge. Only props near a road or a layout carry a
collider, and a simple one; the others are looks only. Every look is one model of content/models/
drawn as a static prop (the renderer files it once and culls it by area). Writes nothing itself."""
import math
import random

# The plants of each look, as (model, share, size range, solid near the road). Same order as the
# gameplay scene's looks.
LOOKS = [
    ("Meadow", [("tree_broadleaf", 0.45, (0.8, 1.25), True), ("tree_pine", 0.3, (0.8, 1.3), True),
                ("bush", 0.25, (0.7, 1.3), False)]),
    ("Desert", [("cactus", 0.4, (0.7, 1.3), True), ("bush_dry", 0.6, (0.7, 1.4), False)]),
    ("Snow", [("tree_pine_snow", 0.75, (0.8, 1.35), True), ("bush_snow", 0.25, (0.7, 1.3), False)]),
]
ROAD_CLEAR = 14.0      # metres from a road's middle line that stay bare (the road is 12 m wide)
ROUTE_CLEAR = 18.0     # metres round a layout's objects and the lines between them
WATER_CLEAR = 8.0      # metres beyond water's edge
EDGE_CLEAR = 40.0      # metres inside the terrain's edge
SOLID_REACH = 60.0     # props nearer than this to a road or a route carry a collider
GRID = 4.0             # metres per cell of the clearance maps

# Colliders of the solid props: (kind, size or (radius, height), centre height), at scale 1.
SOLIDS = {
    "tree_broadleaf": ("capsule", (0.45, 6.0), 3.0), "tree_pine": ("capsule", (0.4, 6.0), 3.0),
    "tree_pine_snow": ("capsule", (0.4, 6.0), 3.0), "cactus": ("capsule", (0.45, 4.8), 2.4),
    "rock": ("box", (2.0, 1.3, 1.7), 0.55), "house": ("box", (8.0, 5.0, 6.0), 2.5),
    "shed": ("box", (5.0, 3.2, 4.0), 1.6), "fence": ("box", (10.0, 1.2, 0.3), 0.6),
}


class Map:
    """Cells of the terrain marked by distance to the things that stay bare."""

    def __init__(self, x0, z0, width, depth):
        self.x0, self.z0 = x0, z0
        self.nx, self.nz = int(width / GRID) + 1, int(depth / GRID) + 1
        self.cells = bytearray(self.nx * self.nz)

    def _index(self, x, z):
        ix, iz = int((x - self.x0) / GRID), int((z - self.z0) / GRID)
        if 0 <= ix < self.nx and 0 <= iz < self.nz:
            return iz * self.nx + ix
        return None

    def mark_segment(self, ax, az, bx, bz, reach):
        lo_x, hi_x = min(ax, bx) - reach, max(ax, bx) + reach
        lo_z, hi_z = min(az, bz) - reach, max(az, bz) + reach
        dx, dz = bx - ax, bz - az
        length2 = dx * dx + dz * dz
        iz0, iz1 = max(0, int((lo_z - self.z0) / GRID)), min(self.nz - 1, int((hi_z - self.z0) / GRID))
        ix0, ix1 = max(0, int((lo_x - self.x0) / GRID)), min(self.nx - 1, int((hi_x - self.x0) / GRID))
        for iz in range(iz0, iz1 + 1):
            z = self.z0 + (iz + 0.5) * GRID
            row = iz * self.nx
            for ix in range(ix0, ix1 + 1):
                x = self.x0 + (ix + 0.5) * GRID
                t = 0.0 if length2 == 0 else max(0.0, min(1.0, ((x - ax) * dx + (z - az) * dz) / length2))
                px, pz = ax + t * dx - x, az + t * dz - z
                if px * px + pz * pz <= reach * reach:
                    self.cells[row + ix] = 1

    def mark_rect(self, x0, x1, z0, z1, reach):
        for iz in range(max(0, int((z0 - reach - self.z0) / GRID)), min(self.nz, int((z1 + reach - self.z0) / GRID) + 1)):
            for ix in range(max(0, int((x0 - reach - self.x0) / GRID)), min(self.nx, int((x1 + reach - self.x0) / GRID) + 1)):
                self.cells[iz * self.nx + ix] = 1

    def marked(self, x, z, radius=0.0):
        """Whether any cell within `radius` of the point is marked (or lies off the map)."""
        steps = int(math.ceil(radius / GRID))
        for j in range(-steps, steps + 1):
            for i in range(-steps, steps + 1):
                k = self._index(x + i * GRID, z + j * GRID)
                if k is None or self.cells[k]:
                    return True
        return False


class Scenery:
    """Placement of the props over the world's ground: `ground(x, z)` its height, `roads` the
    road lines (name, x0, z0, x1, z1), `routes` polylines of the layouts' objects, `water` the
    tests for water (a function of x, z and a margin), `band` the level ground (x0, x1, z0, z1)."""

    def __init__(self, seed, area, ground, roads, routes, wet, band):
        self.rng = random.Random(seed)
        self.area, self.ground, self.roads, self.band = area, ground, roads, band
        x0, z0, width, depth = area
        self.bare = Map(x0, z0, width, depth)    # no prop stands here
        self.near = Map(x0, z0, width, depth)    # props here carry colliders
        for _, ax, az, bx, bz in roads:
            self.bare.mark_segment(ax, az, bx, bz, ROAD_CLEAR)
            self.near.mark_segment(ax, az, bx, bz, SOLID_REACH)
        for line in routes:
            for (ax, az), (bx, bz) in zip(line, line[1:] or line):
                self.bare.mark_segment(ax, az, bx, bz, ROUTE_CLEAR)
                self.near.mark_segment(ax, az, bx, bz, SOLID_REACH)
        self.wet = wet
        self.count = 0

    def free(self, x, z, radius):
        x0, z0, width, depth = self.area
        if not (x0 + EDGE_CLEAR < x < x0 + width - EDGE_CLEAR and z0 + EDGE_CLEAR < z < z0 + depth - EDGE_CLEAR):
            return False
        return not self.bare.marked(x, z, radius) and not self.wet(x, z, WATER_CLEAR + radius)

    def claim(self, x, z, radius):
        self.bare.mark_rect(x, x, z, z, radius)

    def foot(self, x, z, radius):
        """The lowest ground under a prop's footprint, so no side floats over a slope."""
        return min(self.ground(x + dx, z + dz) for dx, dz in ((0, 0), (radius, 0), (-radius, 0), (0, radius), (0, -radius)))

    def prop(self, model, x, z, yaw, scale=1.0, radius=1.0):
        """A prop standing on the ground, solid when it stands near a road or a route."""
        self.count += 1
        y = self.foot(x, z, radius * scale)
        name = "%s%d" % ("".join(p.title() for p in model.split("_")), self.count)
        look = {"type": "MeshRenderer", "mesh": "models/%s.glb" % model, "isStatic": True}
        where = [round(x, 1), round(y, 2), round(z, 1)]
        obj = {"name": name, "position": where, "rotation": [0, round(yaw % 360), 0], "components": [look]}
        if scale != 1.0:
            obj["scale"] = [round(scale, 2)] * 3
        if model in SOLIDS and self.near.marked(x, z):
            # Sizes at scale 1: a collider scales with its object.
            kind, size, centre = SOLIDS[model]
            if kind == "capsule":
                collider = {"type": "CapsuleCollider", "center": [0, centre, 0], "radius": size[0], "height": size[1]}
            else:
                collider = {"type": "BoxCollider", "center": [0, centre, 0], "size": list(size)}
            obj["layer"] = "Props"
            obj["components"].insert(0, collider)
        return obj

    # ---- the sets -----------------------------------------------------------------------

    def farms(self):
        """A farm every few hundred metres along each long road, on one side or the other, its
        house facing the road behind a fence, a shed beside it."""
        out = []
        for name, ax, az, bx, bz in self.roads:
            length = math.hypot(bx - ax, bz - az)
            if length < 250:
                continue
            ux, uz = (bx - ax) / length, (bz - az) / length
            along = self.rng.uniform(60, 160)
            while along < length - 60:
                side = self.rng.choice((-1, 1))
                nx, nz = -uz * side, ux * side           # from the road towards the farm
                hx, hz = ax + ux * along + nx * 32, az + uz * along + nz * 32
                sx, sz = hx + ux * 12 + nx * 4, hz + uz * 12 + nz * 4
                # The house's door (+z) faces the road.
                yaw = math.degrees(math.atan2(-nx, -nz))
                if self.free(hx, hz, 8) and self.free(sx, sz, 5) and self.ground(hx, hz) == 0:
                    out.append(self.prop("house", hx, hz, yaw, radius=5))
                    out.append(self.prop("shed", sx, sz, yaw + self.rng.choice((0, 90, -90)), radius=3.5))
                    # The yard's fence along the road's side, with a gap for the gate.
                    fence_yaw = math.degrees(math.atan2(ux, uz)) + 90
                    for k in (-1.5, -0.5, 0.5, 1.5):
                        fx, fz = hx - nx * 13 + ux * k * 10, hz - nz * 13 + uz * k * 10
                        if (abs(k) > 1 or self.rng.random() < 0.75) and self.free(fx, fz, 0):
                            out.append(self.prop("fence", fx, fz, fence_yaw, radius=0.5))
                            self.claim(fx, fz, 2)
                    self.claim(hx, hz, 9)
                    self.claim(sx, sz, 5)
                along += self.rng.uniform(160, 320)
        return out

    def rocks(self, count):
        """Boulders on the hills, some in pairs."""
        out, tries = [], 0
        x0, z0, width, depth = self.area
        while len(out) < count and tries < count * 50:
            tries += 1
            x, z = self.rng.uniform(x0, x0 + width), self.rng.uniform(z0, z0 + depth)
            if self.ground(x, z) < 2 or not self.free(x, z, 3):
                continue
            scale = self.rng.uniform(0.8, 2.6)
            out.append(self.prop("rock", x, z, self.rng.uniform(0, 360), scale, radius=1.0))
            self.claim(x, z, 3 * scale)
        return out

    def plant_spots(self, spacing, keep):
        """Spots on a jittered grid: thick woods on the hills that face the level ground, thinner
        further off, a scatter on the level ground beside the roads. `keep(x, z)` gives the chance."""
        spots = []
        x0, z0, width, depth = self.area
        for j in range(int(depth / spacing)):
            for i in range(int(width / spacing)):
                x = x0 + (i + self.rng.random()) * spacing
                z = z0 + (j + self.rng.random()) * spacing
                chance = keep(x, z)
                pick = self.rng.random()
                if pick < chance and self.free(x, z, 2):
                    spots.append((x, z, self.rng.random(), self.rng.uniform(0, 360), self.rng.random()))
                    self.claim(x, z, 2)
        return spots

    def roadside_spots(self):
        """Spots for trees and bushes in a loose row on each side of every road."""
        spots = []
        for _, ax, az, bx, bz in self.roads:
            length = math.hypot(bx - ax, bz - az)
            ux, uz = (bx - ax) / length, (bz - az) / length
            along = self.rng.uniform(5, 30)
            while along < length:
                for side in (-1, 1):
                    off = self.rng.uniform(17, 34)
                    x, z = ax + ux * along - uz * side * off, az + uz * along + ux * side * off
                    if self.rng.random() < 0.45 and self.free(x, z, 2):
                        spots.append((x, z, self.rng.random(), self.rng.uniform(0, 360), self.rng.random()))
                        self.claim(x, z, 3)
                along += self.rng.uniform(16, 36)
        return spots

    def plants(self, spots, kinds):
        out = []
        for x, z, pick, yaw, size in spots:
            total = 0.0
            for model, share, (lo, hi), _ in kinds:
                total += share
                if pick < total or model == kinds[-1][0]:
                    out.append(self.prop(model, x, z, yaw, lo + (hi - lo) * size, radius=0.6))
                    break
        return out

    def build(self):
        """The scenery group of the world, and the plants of each look by its name."""
        bx0, bx1, bz0, bz1 = self.band

        def keep(x, z):
            off = math.hypot(max(bx0 - x, 0, x - bx1), max(bz0 - z, 0, z - bz1))
            if off == 0:
                return 0.1           # the level ground: a bush or a tree here and there
            if off < 350:
                return 0.25          # the slopes that face the rides
            return 0.08

        farms = self.farms()
        rocks = self.rocks(260)
        spots = self.roadside_spots() + self.plant_spots(30.0, keep)
        looks = {}
        for name, kinds in LOOKS:
            start = self.count
            looks[name] = {"name": name, "children": self.plants(spots, kinds)}
            self.count = start  # each look's plants take the same names
        # The plants are placed by the scene's ChangeEnviroment, those of the look it picks only.
        return {"name": "Scenery", "children": [
            {"name": "Farms", "children": farms}, {"name": "Rocks", "children": rocks}, {"name": "Plants"}]}, looks
