#!/usr/bin/env python3
"""Writes the ten vehicles the player rides, content/templates/vehicles/Bike0..9.json, whole:
the body with its physics, handling and flight, the look of bike, rider, wings and jets (the
models of tools/vehicle_models.py), the sounds and the effects.

Handling: each dearer vehicle is faster, pulls harder, turns quicker, weighs more and flies
faster and climbs harder. Vehicle 0 is the starter bike the career's time limits are set for.
The showroom (content/scenes/MenuScene.json) shows each vehicle's figures on a card, which
tests/play/vehicle_handling_test.cpp checks against the measured ride.

Sounds:
- EngineSound and RevSound: the engine's idle and high-rev loops, which the motorbike kit
  fades between by speed; placed at the bike (spatialBlend 1) and at full volume within the
  follow camera's distance, so a bike heard from afar fades.
- CrashSound: a child of the rider, so it flies off with the thrown rider and is not among
  the bike's sounds that the game silences at the crash.
- Wings: the wind while flying (the wings object is active only then); its left jet (on while
  the jets burn) the jets' roar for both.
- The effects: the coin, nitro and ring sounds play when their effect object is switched on;
  the dust's gravel loop and the splash are played by RideEffects with them.

Effects: the coin sparkle, the ring's burst and the two boost flames (the nitro pickup's on the
ground, the flight boost's) come on from the game's pickups and controls; RideEffects switches
the dust behind the rear wheel, the vapour trails off the wing tips, the splash and the sparks.
Dust and spray cover what is behind them; flames, sparks and sparkles glow.
"""
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from content_files import write_json  # noqa: E402
from looks import bike_looks, look, mat, rider_looks, shadow_look  # noqa: E402
from vehicle_models import dress, exhaust_end, wing_tip  # noqa: E402

# top speed km/h, acceleration m/s2, handling deg/s, lean deg, mass kg,
# flight: cruise m/s, turn deg/s, climb m/s per unit of engine force, vertical m/s
TUNING = [
    (101, 6.5, 55, 30, 200, 25, 45, 0.50, 10.0),
    (110, 7.0, 58, 32, 205, 26, 47, 0.52, 10.5),
    (115, 7.5, 60, 33, 210, 27, 49, 0.54, 11.0),
    (120, 8.0, 61, 35, 215, 28, 51, 0.56, 11.5),
    (125, 8.5, 62, 35, 220, 29, 53, 0.58, 12.0),
    (130, 9.0, 64, 36, 225, 30, 54, 0.60, 12.5),
    (135, 9.5, 65, 37, 230, 31, 56, 0.62, 13.0),
    (140, 10.0, 66, 38, 240, 32, 58, 0.64, 13.5),
    (150, 11.0, 68, 40, 250, 33, 60, 0.66, 14.0),
    (160, 12.0, 70, 40, 260, 34, 62, 0.70, 15.0),
]
PAINT = [(0.85, 0.1, 0.1), (0.1, 0.35, 0.9), (0.1, 0.7, 0.25), (0.95, 0.55, 0.05), (0.55, 0.15, 0.75),
         (0.95, 0.85, 0.1), (0.1, 0.75, 0.8), (0.9, 0.9, 0.92), (0.2, 0.2, 0.22), (0.9, 0.3, 0.6)]
SUITS = [(0.12, 0.12, 0.14), (0.9, 0.9, 0.9), (0.15, 0.2, 0.4)]
CHROME = mat((0.8, 0.8, 0.85), smoothness=0.95)

# effect: particles, then its sound (None: the effect is silent)
EFFECTS = {
    "CoinEffect": ({"rate": 80, "lifetime": 0.5, "startSpeed": 3, "spread": 70, "startSize": 0.25, "endSize": 0.05,
                    "startColor": [1, 0.9, 0.3, 1], "endColor": [1, 0.6, 0.1, 0]},
                   {"clip": "audio/coin.wav", "playOnAwake": False}),
    "BlueNitro": ({"rate": 90, "lifetime": 0.3, "startSpeed": 6, "spread": 8, "startSize": 0.3, "endSize": 0.08,
                   "startColor": [0.55, 0.8, 1, 1], "endColor": [0.1, 0.2, 1, 0]},
                  {"clip": "audio/nitro.wav", "playOnAwake": False}),
    "RingEffect": ({"rate": 80, "lifetime": 0.6, "startSpeed": 4, "spread": 80, "startSize": 0.35, "endSize": 0.05,
                    "startColor": [1, 0.7, 0.2, 1], "endColor": [1, 0.3, 0.05, 0]},
                   {"clip": "audio/ring.wav"}),
    "FlyNitro": ({"rate": 100, "lifetime": 0.35, "startSpeed": 9, "spread": 7, "startSize": 0.4, "endSize": 0.08,
                  "startColor": [1, 0.95, 0.6, 1], "endColor": [1, 0.3, 0.05, 0]},
                 {"clip": "audio/nitro.wav"}),
}
# RideEffects' effects: particles (off until it switches them or throws a burst), then the sound it
# plays with them (the sparks have the rider's crash sound).
RIDE_EFFECTS = {
    "Dust": ({"rate": 90, "lifetime": 0.9, "startSpeed": 3.5, "spread": 50, "startSize": 0.7, "endSize": 2.6,
              "startColor": [0.86, 0.76, 0.6, 0.8], "endColor": [0.82, 0.74, 0.6, 0], "gravity": -0.5,
              "additive": False},
             {"clip": "audio/gravel.wav", "loop": True, "volume": 0.5, "spatialBlend": 1, "minDistance": 8,
              "maxDistance": 200}),
    "Splash": ({"burstCount": 120, "lifetime": 1.0, "startSpeed": 8, "spread": 55, "startSize": 0.7, "endSize": 1.6,
                "startColor": [0.9, 0.96, 1, 0.8], "endColor": [0.75, 0.85, 0.95, 0], "gravity": 9.8,
                "additive": False},
               {"clip": "audio/splash.wav"}),
    "Sparks": ({"burstCount": 70, "lifetime": 0.6, "startSpeed": 7, "spread": 65, "startSize": 0.14, "endSize": 0.04,
                "startColor": [1, 0.9, 0.5, 1], "endColor": [1, 0.35, 0.05, 0], "gravity": 12},
               None),
}
# Where each comes from, and its turn: particles leave along the object's back (-z).
RIDE_EFFECT_PLACES = {"Dust": ((0, 0.12, -0.95), (20, 0, 0)), "Splash": ((0, 0.2, 0), (90, 0, 0)),
                      "Sparks": ((0, 0.35, 0.95), (55, 0, 0))}
VAPOUR = {"rate": 300, "lifetime": 0.6, "startSpeed": 0.6, "spread": 6, "startSize": 0.35, "endSize": 1.0,
          "startColor": [1, 1, 1, 0.4], "endColor": [0.95, 0.97, 1, 0], "additive": False,
          "playOnAwake": False}
JET = {"rate": 240, "lifetime": 0.3, "startSpeed": 8, "spread": 6, "startSize": 0.32, "endSize": 0.06,
       "startColor": [1, 0.85, 0.4, 1], "endColor": [1, 0.2, 0.05, 0]}


def sound(**fields):
    return dict({"type": "AudioSource"}, **fields)


def engine_loop(clip, volume):
    """Placed at the bike, at full volume within the follow camera's distance."""
    return sound(clip=clip, volume=volume, loop=True, spatialBlend=1, minDistance=8, maxDistance=300)


def wing(name, side, index):
    color = PAINT[index]
    paint = mat(color, smoothness=0.6, emission=[c * 0.1 for c in color])
    span = 1.5 + 0.1 * (index % 4)
    return {"name": name, "position": [0.6 * side, 0, 0],
            "components": [{"type": "RotationTween", "enabled": False, "from": [0, 0, 5 * side], "to": [0, 0, -20 * side],
                            "duration": 0.35}],
            "children": [look("Look", "box", paint, position=(span / 2 * side, 0, 0), scale=(span, 0.05, 0.7)),
                         vapour(side, index)]}


def jet(name, side, roar):
    components = [dict({"type": "ParticleSystem"}, **JET)]
    if roar:
        components.append(sound(clip="audio/jet.wav", loop=True, volume=0.45))
    return {"name": name, "active": False, "position": [0.4 * side, 0, -0.6], "components": components,
            "children": [look("Look", "cone", CHROME, scale=(0.2, 0.35, 0.2), rotation=(-90, 0, 0))]}


def effect(name, index):
    particles, noise = EFFECTS[name]
    obj = {"name": name, "active": False,
           "components": [dict({"type": "ParticleSystem"}, **particles), sound(**noise)]}
    if name in ("BlueNitro", "FlyNitro"):  # the flame comes out of the exhaust
        obj["position"] = [round(v, 3) for v in exhaust_end(index)]
    return obj


def ride_effect(name):
    particles, noise = RIDE_EFFECTS[name]
    position, rotation = RIDE_EFFECT_PLACES[name]
    components = [dict({"type": "ParticleSystem", "playOnAwake": False}, **particles)]
    if noise:
        components.append(sound(playOnAwake=False, **noise))
    return {"name": name, "position": list(position), "rotation": list(rotation), "components": components}


def vapour(side, index):
    return {"name": "Vapour", "position": [round(v, 3) for v in wing_tip(index, side)],
            "components": [dict({"type": "ParticleSystem"}, **VAPOUR)]}


def vehicle(index):
    top, accel, handling, lean, mass, cruise, turn, climb, vertical = TUNING[index]
    root = f"/Bike{index}"
    return {
        "name": f"Bike{index}",
        "tag": "Player",
        "layer": "Player",
        "components": [
            {"type": "Rigidbody", "mass": mass, "drag": 0.05, "angularDrag": 0.05, "freezeRotation": True},
            {"type": "CapsuleCollider", "center": [0, 0.65, 0], "radius": 0.35, "height": 1.9, "direction": 2},
            {"type": "MotorbikeController", "topSpeed": top, "acceleration": accel, "handling": handling,
             "maxLeanAngle": lean, "brakeDeceleration": 12, "reverseTopSpeed": 20, "frontWheel": [0, 0.52, 0.75],
             "rearWheel": [0, 0.52, -0.75], "wheelRadius": 0.33, "suspensionLength": 0.25,
             "engineSound": f"{root}/EngineSound", "revSound": f"{root}/RevSound"},
            {"type": "FlightController", "enabled": False, "cruiseSpeed": cruise, "boostMultiplier": 2, "turnRate": turn,
             "climbRate": climb, "maxVerticalSpeed": vertical},
            {"type": "RiderAnimation", "animator": f"{root}/Rider", "rider": f"{root}/Rider",
             "crashSound": f"{root}/Rider/CrashSound"},
            # Before TriggerObject: the splash's sound is taken before water silences the vehicle.
            {"type": "RideEffects", "dust": f"{root}/Effects/Dust", "dustSound": f"{root}/Effects/Dust",
             "vapourLeft": f"{root}/Wings/WingLeft/Vapour", "vapourRight": f"{root}/Wings/WingRight/Vapour",
             "splash": f"{root}/Effects/Splash", "splashSound": f"{root}/Effects/Splash",
             "sparks": f"{root}/Effects/Sparks"},
            {"type": "TriggerObject", "coinEffect": f"{root}/Effects/CoinEffect", "blueNos": f"{root}/Effects/BlueNitro",
             "flyCoinEffect": f"{root}/Effects/RingEffect", "arrow": f"{root}/Arrow", "wings": f"{root}/Wings",
             "PlayerBody": f"{root}/Body", "shadow": f"{root}/Shadow", "flyNitroEffect": f"{root}/Effects/FlyNitro",
             "playerAnimation": root},
            {"type": "CounterUp"},
        ],
        "children": [
            {"name": "Body", "position": [0, 0.6, 0], "children": bike_looks(index, PAINT[index])},
            {"name": "Rider", "position": [0, 0.9, -0.1], "components": [{"type": "Animator"}],
             "children": rider_looks(SUITS[index % 3], PAINT[(index + 3) % 10]) + [
                 {"name": "CrashSound", "components": [sound(clip="audio/crash.wav", playOnAwake=False)]}]},
            {"name": "Shadow", "position": [0, 0.01, 0], "children": [shadow_look()]},
            {"name": "Wings", "active": False, "position": [0, 1.0, -0.2],
             "components": [{"type": "Animator", "parameters": {"wingsOpen": False}},
                            {"type": "ParticilController", "fireparticleLeft": f"{root}/Wings/JetLeft",
                             "fireparticlRight": f"{root}/Wings/JetRight"},
                            sound(clip="audio/wind.wav", loop=True, volume=0.5)],
             "children": [wing("WingLeft", -1, index), wing("WingRight", 1, index),
                          jet("JetLeft", -1, roar=True), jet("JetRight", 1, roar=False)]},
            {"name": "Arrow", "position": [0, 2.2, 0], "components": [{"type": "LookAt"}],
             "children": [{"name": "Look", "template": "templates/missions/looks/PointerArrow.json"}]},
            {"name": "EngineSound", "components": [engine_loop("audio/engine_idle.wav", 0.8)]},
            {"name": "RevSound", "components": [engine_loop("audio/engine_rev.wav", 0)]},
            {"name": "Effects", "children": [effect(name, index) for name in EFFECTS] + [ride_effect(name) for name in RIDE_EFFECTS]},
        ],
    }


def main():
    for index in range(len(TUNING)):
        write_json(f"templates/vehicles/Bike{index}.json", dress(vehicle(index), index))


if __name__ == "__main__":
    main()
