#!/usr/bin/env python3
"""Writes the career layouts and the free-ride map: one template per career level under
content/templates/levels/ (Level1.json ... Level10.json, the mission of content/templates/missions/
plus its pickups) and content/templates/levels/FreeRide.json (start point, coin field on the roads
and in the air, rings, nitro bottles, water, ramps).

The level tables are data of the gameplay scene (content/scenes/For AI Testing.json): the layout
instances under /Levels, 300 m apart along x, the start points, and per level number the laps,
rewards, objective texts and time limits; levels 11 to 21 replay layouts 1 to 10. With
--readme-table this tool prints the README's table of the levels from them and from the courses."""
import math
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from content_files import read_json, write_json  # noqa: E402

SCENE = "scenes/For AI Testing.json"


def coin(name, x, y, z):
    return {"name": name, "template": "templates/pickups/Coin.json", "position": [round(x, 2), y, round(z, 2)]}


def item(name, template, x, y, z, **extra):
    return dict({"name": name, "template": "templates/" + template, "position": [round(x, 2), y, round(z, 2)]}, **extra)


def coin_line(prefix, start, a, b, step, y=1):
    """Coins every `step` metres from a to b (x, z), numbered from `start`."""
    length = math.dist(a, b)
    count = int(length // step) + 1
    return [coin("%s%d" % (prefix, start + i), a[0] + (b[0] - a[0]) * i * step / length, y,
                 a[1] + (b[1] - a[1]) * i * step / length) for i in range(count)]


def mission(name, template):
    return {"name": name, "template": "templates/missions/%s.json" % template, "position": [0, 0, 0]}


# The first layout keeps the pickups the tutorial rides past: three coins, a ring, both nitro
# bottles, a ring in the sky and a pond beside the road.
TUTORIAL_PICKUPS = [
    coin("Coin1", 0, 1, 20), coin("Coin2", 0, 1, 25), coin("Coin3", 0, 1, 30),
    item("Ring1", "pickups/Ring.json", 0, 2, 45),
    item("BlueNitro1", "pickups/BlueNitro.json", 0, 1, 60),
    item("YellowNitro1", "pickups/YellowNitro.json", 0, 1, 66),
    item("SkyRing1", "pickups/Ring.json", 0, 30, 140),
    item("Water", "course/Water.json", 40, 0, 80),
    item("Finish", "course/Finish.json", 0, 0, 535),
    item("LapCounter", "course/LapCounter.json", 0, 0, -20),
]

# layout: (its mission as the README names it, its children)
# The reward screen gives three stars below 15 s per checkpoint of the level's chain (half the
# time limit where there is no chain) and two stars below 1.4 times that. Each layout is laid out
# so that the slowest vehicle ridden at full throttle earns three stars while the same vehicle
# with the throttle held at 60 % falls short of them; the time limit stays above the two-star
# time, so a careful rider keeps a margin and one who dawdles sees the time run out.
LEVELS = {
    1: ("checkpoints",
        TUTORIAL_PICKUPS + [mission("Checkpoints", "CheckpointRoute")]),
    2: ("passenger",
        coin_line("Coin", 1, (0, 15), (0, 35), 5) + coin_line("Coin", 6, (0, 60), (0, 100), 10)
        + [item("BlueNitro1", "pickups/BlueNitro.json", 4, 1, 70), mission("Passenger", "PassengerRoute")]),
    3: ("rings in the air",
        coin_line("Coin", 1, (-10, 20), (-30, 60), 10)
        + [coin("SkyCoin%d" % i, -400, 36, 380 - 30 * i) for i in range(1, 4)]
        + [mission("SkyRings", "SkyRings")]),
    4: ("race, 2 laps",
        coin_line("Coin", 1, (0, 120), (0, 150), 10) + [item("BlueNitro1", "pickups/BlueNitro.json", -40, 1, 120),
                                                        mission("Race", "RaceCourse")]),
    5: ("chase",
        coin_line("Coin", 1, (0, 120), (0, 180), 10) + [mission("Chase", "ChaseCourse")]),
    6: ("objectives",
        coin_line("Coin", 1, (0, 120), (0, 150), 10) + [mission("Objectives", "ObjectiveCourse")]),
    7: ("passenger across water",
        coin_line("Coin", 1, (0, 10), (0, 30), 10) + [coin("SkyCoin%d" % i, 110 + 20 * i, 30, 450) for i in range(4)]
        + [mission("Passenger", "PassengerAcrossWater")]),
    8: ("race, 3 laps",
        coin_line("Coin", 1, (60, 150), (60, 110), 10) + [item("YellowNitro1", "pickups/YellowNitro.json", 0, 1, 120),
                                                          mission("Race", "RaceCourseLong")]),
    9: ("investigation chase",
        coin_line("Coin", 1, (35, 130), (35, 190), 10) + [mission("Chase", "ChaseInvestigation")]),
    10: ("final: flight and checkpoints",
         coin_line("Coin", 1, (0, 20), (0, 50), 10) + [coin("SkyCoin%d" % i, 150 - 28 * i, 36, -40 - 18 * i) for i in range(1, 4)]
         + [item("BlueNitro1", "pickups/BlueNitro.json", 10, 1, 90), mission("Checkpoints", "FinalCourse")]),
}


def ramp(name, x, z, yaw, length=14, width=8, slope=12):
    """A wedge to jump from: a tilted box whose low edge meets the ground."""
    rise = math.sin(math.radians(slope)) * length / 2
    look = {"name": "Look", "scale": [width, 1, length],
            "components": [{"type": "MeshRenderer", "mesh": "box",
                            "material": {"color": [0.55, 0.5, 0.45, 1], "texture": "textures/road.png", "tiling": [1, 2]}}]}
    return {"name": name, "layer": "Ground", "position": [x, round(rise - 0.5, 2), z], "rotation": [-slope, yaw, 0],
            "components": [{"type": "BoxCollider", "size": [width, 1, length]}], "children": [look]}


def free_ride():
    start = (-300, 0)
    coins = [coin("Coin%d" % (i + 1), -300 + 6 * (i % 5), 1, 30 + 8 * (i // 5)) for i in range(10)]
    coins += coin_line("Coin", 11, (-300, 60), (-300, 460), 10)  # the centre road
    coins += coin_line("Coin", len(coins) + 1, (-600, -250), (-600, 450), 10)  # the west road
    coins += coin_line("Coin", len(coins) + 1, (-580, -200), (-320, -200), 10)  # the south cross road
    sky = [(-450 + 60 * math.sin(k / 6), 25 + 10 * math.sin(k / 4), -100 + 12 * k) for k in range(45)]
    coins += [coin("Coin%d" % (len(coins) + 1 + i), x, round(y, 1), z) for i, (x, y, z) in enumerate(sky)]
    rings = [item("Ring%d" % (i + 1), "pickups/Ring.json", x, 30, z) for i, (x, z) in
             enumerate([(-450, -60), (-420, 120), (-480, 300), (-520, 420)])]
    rings += [item("Ring%d" % (len(rings) + 1 + i), "pickups/Ring.json", x, 2, z) for i, (x, z) in
              enumerate([(-600, 0), (-600, 300)])]
    nitro = [item("BlueNitro%d" % (i + 1), "pickups/BlueNitro.json", x, 1, z)
             for i, (x, z) in enumerate([(-300, 300), (-600, 150), (-450, -200)])]
    nitro += [item("YellowNitro%d" % (i + 1), "pickups/YellowNitro.json", x, 1, z)
              for i, (x, z) in enumerate([(-300, 420), (-600, -100)])]
    return {
        "name": "FreeRide",
        "children": [
            {"name": "Start", "position": [start[0], 0.05, start[1]], "rotation": [0, 0, 0]},
            {"name": "Coins", "active": False, "children": coins},
            {"name": "Pickups", "children": rings + nitro},
            item("Water", "course/Water.json", -360, 0, 60),
            item("Pond", "course/Water.json", -470, -0.4, 380, scale=[3, 1, 2]),
            ramp("Ramp1", -600, 60, 0), ramp("Ramp2", -600, 360, 0), ramp("Ramp3", -450, -150, 90),
        ],
    }


def scene_tables():
    """Per layout n (1..10): laps, reward, time limit and objective, from the gameplay scene's
    tables of level number n."""
    roots = {o["name"]: o for o in read_json(SCENE)["objects"]}
    manager = next(c for c in roots["LevelManager"]["components"] if c["type"] == "LevelManger")
    screens = next(c for c in roots["Screens"]["components"] if c["type"] == "UIManagerObject")
    timer = next(c for c in roots["HUD"]["components"] if c["type"] == "TimeController")
    limits = timer["timeToCompleteLevels"]  # element r: level % 10 == r
    return {n: (manager["Laps"][n - 1], manager["reward"][n - 1], limits[n % len(limits)],
                screens["ObjectiveText"][n - 1].split(": ", 1)[1]) for n in LEVELS}


SECONDS_PER_CHECKPOINT = 15
TWO_STAR_FACTOR = 1.4


def checkpoints(children):
    """The length of the checkpoint chain of a layout's mission (written by the course tools), or None."""
    for child in children:
        template = child.get("template", "")
        if not template.startswith("templates/missions/"):
            continue
        course = read_json(template)
        for component in course.get("components", []):
            if component["type"] == "CheckpointController":
                return len(component["CheckpointsList"])
    return None


def three_star_seconds(limit, children):
    gates = checkpoints(children)
    return SECONDS_PER_CHECKPOINT * gates if gates is not None else limit / 2


def clock(seconds):
    return "%d:%02d" % (seconds // 60, seconds % 60) if seconds == int(seconds) else "%d:%04.1f" % (seconds // 60, seconds % 60)


def readme_table():
    """The README's table of the career levels."""
    rows = ["| level | mission | laps | time limit | 3 stars below | 2 stars below | reward | objective |",
            "|---|---|---|---|---|---|---|---|"]
    tables = scene_tables()
    for n, (kind, children) in LEVELS.items():
        laps, reward, limit, objective = tables[n]
        three = three_star_seconds(limit, children)
        rows.append("| %d | %s | %d | %s | %s | %s | %d | %s |" % (n, kind, laps, clock(limit), clock(three),
                                                                  clock(round(TWO_STAR_FACTOR * three, 1)), reward, objective))
    return "\n".join(rows)


def main():
    if sys.argv[1:] == ["--readme-table"]:
        print(readme_table())
        return
    for n, (kind, children) in LEVELS.items():
        write_json("templates/levels/Level%d.json" % n, {"name": "Level%d" % n, "children": children})
    write_json("templates/levels/FreeRide.json", free_ride())


if __name__ == "__main__":
    main()
