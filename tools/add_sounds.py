#!/usr/bin/env python3
"""Wires the clips of content/audio into the ten vehicle templates.

Running it again gives the same files (it sets, it does not append twice); files keep their
one-space indentation.

- EngineSound and RevSound: the engine's idle and high-rev loops, which the motorbike kit
  fades between by speed; placed at the bike (spatialBlend 1) and at full volume within the
  follow camera's distance, so a bike heard from afar fades.
- CrashSound: a child of the rider, so it flies off with the thrown rider and is not among
  the bike's sounds that the game silences at the crash.
- Wings: the wind while flying (the wings object is active only then); its left jet (on while
  the jets burn) the jets' roar for both.
- RingEffect: the ring chime; FlyNitro: the nitro whoosh as the flight's boost starts (both
  play when their effect object is switched on).
"""

import json
import pathlib

ROOT = pathlib.Path(__file__).resolve().parent.parent / "content"
VEHICLES = 10


def child(obj, name):
    for c in obj.get("children", []):
        if c["name"] == name:
            return c
    return None


def component(obj, kind):
    for c in obj.get("components", []):
        if c["type"] == kind:
            return c
    return None


def set_audio(obj, **fields):
    """The object's audio source with these fields, added when it has none."""
    source = component(obj, "AudioSource")
    if source is None:
        source = {"type": "AudioSource"}
        obj.setdefault("components", []).append(source)
    source.update(fields)
    return source


def wire(bike):
    name = bike["name"]
    engine = child(bike, "EngineSound")
    placed = {"loop": True, "spatialBlend": 1, "minDistance": 8, "maxDistance": 300}
    set_audio(engine, clip="audio/engine_idle.wav", volume=0.8, **placed)
    rev = child(bike, "RevSound")
    if rev is None:
        rev = {"name": "RevSound"}
        bike["children"].insert(bike["children"].index(engine) + 1, rev)
    set_audio(rev, clip="audio/engine_rev.wav", volume=0, **placed)
    component(bike, "MotorbikeController")["revSound"] = f"/{name}/RevSound"

    rider = child(bike, "Rider")
    crash = child(bike, "CrashSound")
    if crash is not None:
        bike["children"].remove(crash)
    crash = child(rider, "CrashSound") or crash or {"name": "CrashSound"}
    if child(rider, "CrashSound") is None:
        rider.setdefault("children", []).append(crash)  # last: nothing reaches the rider's children by index
    set_audio(crash, clip="audio/crash.wav", playOnAwake=False)
    component(bike, "RiderAnimation")["crashSound"] = f"/{name}/Rider/CrashSound"

    wings = child(bike, "Wings")
    set_audio(wings, clip="audio/wind.wav", loop=True, volume=0.5)

    jets = child(wings, "JetLeft")
    set_audio(jets, clip="audio/jet.wav", loop=True, volume=0.45)

    effects = child(bike, "Effects")
    set_audio(child(effects, "RingEffect"), clip="audio/ring.wav")
    set_audio(child(effects, "FlyNitro"), clip="audio/nitro.wav")


def main():
    for index in range(VEHICLES):
        path = ROOT / "templates" / "vehicles" / f"Bike{index}.json"
        bike = json.loads(path.read_text())
        wire(bike)
        path.write_text(json.dumps(bike, indent=1, ensure_ascii=False) + "\n")
        print(path.relative_to(ROOT))


if __name__ == "__main__":
    main()
