#!/usr/bin/env python3
"""Synthesises the game's sound clips into content/audio (16-bit mono WAV).

Deterministic: the same script writes the same bytes (noise comes from seeded generators).
Loops (music, engine, wind) are cut to whole periods and their tails wrap around to the
start, so they repeat without a click.

    python3 tools/make_sounds.py            # writes content/audio/*.wav
"""

import math
import random
import struct
import sys
import wave
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from content_files import path  # noqa: E402

RATE = 22050  # sample frames per second: small files, plenty for these sounds
TAU = 2.0 * math.pi


def note(name):
    """Frequency of a note such as 'A4' or 'C#5' (equal temperament, A4 = 440 Hz)."""
    steps = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semitone = steps[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        semitone += 1
        rest = rest[1:]
    elif rest.startswith("b"):
        semitone -= 1
        rest = rest[1:]
    octave = int(rest)
    return 440.0 * 2.0 ** ((semitone + 12 * (octave - 4)) / 12.0)


class Track:
    """A buffer of samples; with `loop`, what is added past the end wraps to the start."""

    def __init__(self, seconds, loop=False):
        self.samples = [0.0] * int(round(seconds * RATE))
        self.loop = loop

    def add(self, start_seconds, values, gain=1.0):
        n = len(self.samples)
        first = int(round(start_seconds * RATE))
        for i, v in enumerate(values):
            j = first + i
            if self.loop:
                j %= n
            elif j >= n:
                break
            self.samples[j] += v * gain

    def normalise(self, peak):
        top = max(abs(s) for s in self.samples) or 1.0
        self.samples = [s * peak / top for s in self.samples]


def envelope(n, attack, decay_per_second, release=0.02):
    """Attack ramp, exponential decay, short release at the end (all in seconds)."""
    a = max(1, int(attack * RATE))
    r = max(1, int(release * RATE))
    out = []
    for i in range(n):
        t = i / RATE
        level = min(1.0, i / a) * math.exp(-decay_per_second * t)
        if i > n - r:
            level *= (n - i) / r
        out.append(level)
    return out


def tone(freq, seconds, harmonics=((1, 1.0),), attack=0.005, decay=3.0, vibrato=0.0):
    n = int(seconds * RATE)
    env = envelope(n, attack, decay)
    out = []
    for i in range(n):
        t = i / RATE
        wobble = 1.0 + vibrato * math.sin(TAU * 5.0 * t)
        s = sum(a * math.sin(TAU * freq * k * wobble * t) for k, a in harmonics)
        out.append(s * env[i])
    return out


def noise(seconds, seed, smooth=0.0):
    """White noise, low-passed by a one-pole filter when `smooth` (0..1) is above 0."""
    rng = random.Random(seed)
    out, last = [], 0.0
    for _ in range(int(seconds * RATE)):
        x = rng.uniform(-1.0, 1.0)
        last = smooth * last + (1.0 - smooth) * x
        out.append(last)
    return out


def pad(freqs, seconds, gain=1.0):
    """A soft chord: sines with a little second harmonic, slow swell in and out."""
    n = int(seconds * RATE)
    out = []
    for i in range(n):
        t = i / RATE
        swell = math.sin(math.pi * i / n) ** 0.5
        s = sum(math.sin(TAU * f * t) + 0.2 * math.sin(TAU * 2 * f * t) for f in freqs)
        out.append(gain * swell * s / len(freqs))
    return out


def kick(seconds=0.25):
    n = int(seconds * RATE)
    out, phase = [], 0.0
    for i in range(n):
        t = i / RATE
        freq = 50.0 + 90.0 * math.exp(-t * 30.0)
        phase += TAU * freq / RATE
        out.append(math.sin(phase) * math.exp(-t * 14.0))
    return out


def snare(seed, seconds=0.18):
    hiss = noise(seconds, seed, smooth=0.2)
    return [h * math.exp(-i / RATE * 22.0) for i, h in enumerate(hiss)]


def hat(seed, seconds=0.05):
    hiss = noise(seconds, seed)
    high = [hiss[i] - (hiss[i - 1] if i else 0.0) for i in range(len(hiss))]
    return [h * math.exp(-i / RATE * 80.0) for i, h in enumerate(high)]


# --- the clips ---------------------------------------------------------------------------

def click():
    return [0.6 * s for s in tone(1800.0, 0.045, harmonics=((1, 1.0), (2, 0.3)), attack=0.001, decay=90.0)]


def coin():
    # Two bright bell notes, the second a fourth above: the classic pickup chime.
    track = Track(0.4)
    bell = ((1, 1.0), (2, 0.35), (3, 0.15))
    track.add(0.0, tone(note("B5"), 0.12, bell, decay=20.0), 0.8)
    track.add(0.07, tone(note("E6"), 0.33, bell, decay=11.0))
    track.normalise(0.8)
    return track.samples


def ring():
    # A rising major arpeggio with a shimmer, longer and brighter than a coin.
    track = Track(0.9)
    bell = ((1, 1.0), (2, 0.4), (3, 0.2), (4.2, 0.08))
    for k, name in enumerate(("C6", "E6", "G6", "C7")):
        track.add(0.06 * k, tone(note(name), 0.9 - 0.06 * k, bell, decay=5.0, vibrato=0.004), 0.7)
    track.normalise(0.8)
    return track.samples


def nitro():
    # A whoosh: noise whose brightness rises, over a low rumble.
    seconds = 0.8
    n = int(seconds * RATE)
    rng = random.Random(7)
    out, low, band = [], 0.0, 0.0
    for i in range(n):
        t = i / RATE
        x = rng.uniform(-1.0, 1.0)
        cutoff = 0.05 + 0.5 * (t / seconds)
        low += cutoff * (x - low)
        band += 0.02 * (x - band)
        rumble = math.sin(TAU * (70.0 + 40.0 * t) * t)
        level = min(1.0, t / 0.05) * (1.0 - t / seconds) ** 1.5
        out.append(level * (0.8 * low + 0.3 * rumble + 0.5 * band))
    top = max(abs(s) for s in out)
    return [s * 0.8 / top for s in out]


def crash():
    # A thump, a burst of crunching noise and a metallic clang that rings out.
    track = Track(1.2)
    track.add(0.0, kick(0.35), 1.0)
    crunch = noise(0.9, 11, smooth=0.35)
    track.add(0.0, [c * math.exp(-i / RATE * 5.0) for i, c in enumerate(crunch)], 0.9)
    clang = ((1, 1.0), (2.76, 0.6), (5.4, 0.35))
    track.add(0.03, tone(310.0, 1.1, clang, attack=0.001, decay=4.0), 0.5)
    track.normalise(0.9)
    return track.samples


def splash():
    # The bike meeting water: a low plunge, then a hiss of spray that falls back in drops.
    track = Track(1.4)
    plunge = noise(0.6, 61, smooth=0.9)
    track.add(0.0, [c * math.exp(-i / RATE * 6.0) for i, c in enumerate(plunge)], 1.0)
    spray = noise(1.2, 62, smooth=0.2)
    track.add(0.04, [c * min(1.0, i / (0.05 * RATE)) * math.exp(-i / RATE * 3.0) for i, c in enumerate(spray)], 0.5)
    rng = random.Random(63)
    for _ in range(14):
        track.add(rng.uniform(0.15, 1.1), tone(rng.uniform(700.0, 1500.0), 0.08, attack=0.002, decay=40.0), 0.12)
    track.normalise(0.85)
    return track.samples


def gravel():
    # Two seconds of a tyre on loose ground: crackling low-passed noise with grains in it.
    seconds = 2.0
    body = circular_noise(seconds, 71, smooth=0.6)
    grains = circular_noise(seconds, 72, smooth=0.0)
    rng = random.Random(73)
    out = []
    for i in range(len(body)):
        crackle = grains[i] if rng.random() < 0.04 else 0.0
        out.append(body[i] + 0.6 * crackle)
    top = max(abs(s) for s in out)
    return [s * 0.6 / top for s in out]


def level_complete():
    # A short fanfare: rising arpeggio, then the chord held. The music channel that plays it
    # loops, so a quiet rest follows before it comes round again.
    track = Track(6.0)
    brass = ((1, 1.0), (2, 0.5), (3, 0.3), (4, 0.15))
    for k, name in enumerate(("C5", "E5", "G5")):
        track.add(0.16 * k, tone(note(name), 0.2, brass, attack=0.01, decay=4.0), 0.7)
    for name in ("C5", "E5", "G5", "C6"):
        track.add(0.5, tone(note(name), 1.9, brass, attack=0.02, decay=1.6, vibrato=0.003), 0.45)
    track.normalise(0.8)
    return track.samples


def level_fail():
    # Three falling notes and a low sigh: the wah-wah of a lost try.
    track = Track(2.0)
    horn = ((1, 1.0), (2, 0.4), (3, 0.2))
    for k, name in enumerate(("G4", "F#4", "F4")):
        track.add(0.32 * k, tone(note(name), 0.34, horn, attack=0.02, decay=3.0, vibrato=0.01), 0.8)
    track.add(0.96, tone(note("E4"), 1.0, horn, attack=0.02, decay=1.8, vibrato=0.012), 0.9)
    track.normalise(0.8)
    return track.samples


def engine_loop(base, seed, roughness):
    """One second of a single-cylinder engine: firing pulses at `base` Hz with harmonics and
    a little combustion noise that follows each pulse. Every partial is a whole number of Hz,
    so the second repeats without a seam."""
    n = RATE
    hiss = noise(1.0, seed, smooth=0.6)
    out = []
    for i in range(n):
        t = i / RATE
        firing = (t * base) % 1.0
        pulse = math.exp(-firing * 6.0)
        s = (math.sin(TAU * base * t) + 0.6 * math.sin(TAU * 2 * base * t) + 0.35 * math.sin(TAU * 3 * base * t)
             + 0.2 * math.sin(TAU * 5 * base * t))
        out.append(0.55 * s * (0.6 + 0.4 * pulse) + roughness * hiss[i] * pulse)
    # Below the other clips: the engine sounds all the time and should not bury the music.
    top = max(abs(s) for s in out)
    return [s * 0.55 / top for s in out]


def engine_idle():
    return engine_loop(48, 21, 0.5)


def engine_rev():
    return engine_loop(96, 22, 0.8)


def wind():
    # Two seconds of airflow: low-passed noise that swells and fades twice.
    seconds = 2.0
    n = int(seconds * RATE)
    body = circular_noise(seconds, 31, smooth=0.92)
    out = []
    for i in range(n):
        t = i / RATE
        gust = 0.65 + 0.35 * math.sin(TAU * t / seconds * 2.0)
        out.append(body[i] * gust)
    top = max(abs(s) for s in out)
    return [s * 0.7 / top for s in out]


def circular_noise(seconds, seed, smooth):
    """Low-passed noise whose end runs into its start (a quarter-second cross-fade)."""
    n = int(seconds * RATE)
    raw = noise(seconds + 0.25, seed, smooth)
    fade = int(0.25 * RATE)
    body = raw[:n]
    for i in range(fade):
        w = i / fade
        body[i] = body[i] * w + raw[n + i] * (1.0 - w)
    return body


def jet():
    # Two seconds of the wings' jets: a steady roar (noise) over a low hum whose partials are
    # whole hertz, so the loop has no seam.
    seconds = 2.0
    roar = circular_noise(seconds, 51, smooth=0.75)
    hiss = circular_noise(seconds, 52, smooth=0.3)
    out = []
    for i in range(len(roar)):
        t = i / RATE
        hum = 0.5 * math.sin(TAU * 60 * t) + 0.25 * math.sin(TAU * 120 * t) + 0.1 * math.sin(TAU * 181 * t)
        out.append(roar[i] + 0.25 * hiss[i] + 0.35 * hum)
    top = max(abs(s) for s in out)
    return [s * 0.7 / top for s in out]


def ambience():
    # A breeze with now and then a bird.
    track = Track(4.0, loop=True)
    track.add(0.0, wind() * 2, 0.4)
    rng = random.Random(41)
    for k in range(5):
        start = rng.uniform(0.0, 4.0)
        f = rng.uniform(2500.0, 3600.0)
        chirp = [math.sin(TAU * (f + 900.0 * math.sin(TAU * 18.0 * i / RATE)) * i / RATE) * math.exp(-i / RATE * 25.0)
                 for i in range(int(0.12 * RATE))]
        track.add(start, chirp, 0.25)
    track.normalise(0.5)
    return track.samples


def menu_music():
    # Eight seconds at 90 beats a minute: C - Am - F - G, soft pads and a plucked arpeggio.
    beat = 60.0 / 90.0
    bar = 4 * beat
    track = Track(3 * bar, loop=True)
    chords = [("C4", "E4", "G4"), ("A3", "C4", "E4"), ("F3", "A3", "C4"), ("G3", "B3", "D4")]
    chord_seconds = 3 * bar / 4
    pluck = ((1, 1.0), (2, 0.5), (3, 0.25), (4, 0.1))
    for k, chord in enumerate(chords):
        start = k * chord_seconds
        freqs = [note(n) for n in chord]
        track.add(start, pad(freqs, chord_seconds + 0.3), 0.35)
        track.add(start, tone(freqs[0] / 2, chord_seconds, ((1, 1.0), (2, 0.3)), attack=0.02, decay=1.2), 0.4)
        steps = int(round(chord_seconds / (beat / 2)))
        for s in range(steps):
            f = freqs[[0, 1, 2, 1][s % 4]] * 2
            track.add(start + s * beat / 2, tone(f, 0.5, pluck, attack=0.003, decay=7.0), 0.25)
    track.normalise(0.7)
    return track.samples


def level_music():
    # Eight seconds at 120 beats a minute in A minor: driving bass, drums and a short riff.
    beat = 0.5
    bar = 4 * beat
    track = Track(4 * bar, loop=True)
    roots = ["A2", "F2", "C3", "G2"]
    bass = ((1, 1.0), (2, 0.6), (3, 0.3), (4, 0.15))
    lead = ((1, 1.0), (2, 0.3), (3, 0.2))
    riff = [("E5", 0), ("A5", 1), ("G5", 2), ("E5", 3), ("D5", 5), ("C5", 6)]
    for b, root in enumerate(roots):
        start = b * bar
        for e in range(8):
            f = note(root) * (2 if e % 4 == 3 else 1)
            track.add(start + e * beat / 2, tone(f, 0.24, bass, attack=0.004, decay=7.0), 0.55)
        for q in range(4):
            t = start + q * beat
            track.add(t, kick(), 0.8 if q % 2 == 0 else 0.5)
            if q % 2 == 1:
                track.add(t, snare(100 + b * 4 + q), 0.45)
            track.add(t + beat / 2, hat(200 + b * 4 + q), 0.25)
        for name, eighth in riff:
            track.add(start + eighth * beat / 2, tone(note(name), 0.3, lead, attack=0.01, decay=5.0, vibrato=0.004), 0.3)
    track.normalise(0.7)
    return track.samples


# --- mission clips ------------------------------------------------------------------------

def checkpoint():
    # Two quick bright notes a fifth apart: the next gate is open.
    track = Track(0.45)
    bell = ((1, 1.0), (2, 0.3), (3, 0.12))
    track.add(0.0, tone(note("A5"), 0.14, bell, decay=18.0), 0.8)
    track.add(0.09, tone(note("E6"), 0.36, bell, decay=9.0))
    track.normalise(0.75)
    return track.samples


def wrong_way():
    # Two low buzzes, flat and hard, that say turn round.
    track = Track(0.6)
    buzz = ((1, 1.0), (3, 0.45), (5, 0.25), (7, 0.12))
    for k in range(2):
        track.add(0.28 * k, tone(note("A2") * 2, 0.2, buzz, attack=0.005, decay=2.0), 0.8)
    track.normalise(0.7)
    return track.samples


def siren():
    # A police two-tone, high and low half a second each; whole cycles of each tone fit, so the
    # loop repeats without a seam.
    track = Track(2.0, loop=True)
    horn = ((1, 1.0), (2, 0.5), (3, 0.3), (4, 0.15))
    for k, freq in enumerate((960.0, 770.0, 960.0, 770.0)):
        track.add(0.5 * k, tone(freq, 0.5, horn, attack=0.01, decay=0.3), 0.6)
    track.normalise(0.6)
    return track.samples


def star():
    # A sparkle for each star the reward screen reveals.
    track = Track(0.6)
    bell = ((1, 1.0), (2.76, 0.3), (5.4, 0.12))
    for k, name in enumerate(("E6", "B6")):
        track.add(0.05 * k, tone(note(name), 0.55 - 0.05 * k, bell, decay=7.0, vibrato=0.003), 0.7)
    track.normalise(0.7)
    return track.samples


def career_complete():
    # The end of the career: a bright climb through two octaves, a drum roll, then a held
    # major chord with bells on top, longer and grander than a level's fanfare. Played once.
    track = Track(4.5)
    brass = ((1, 1.0), (2, 0.5), (3, 0.3), (4, 0.15))
    bell = ((1, 1.0), (2.76, 0.3), (5.4, 0.12))
    for k, name in enumerate(("C5", "E5", "G5", "C6", "E6", "G6")):
        track.add(0.12 * k, tone(note(name), 0.22, brass, attack=0.01, decay=4.0), 0.55)
    for k in range(8):
        track.add(0.55 + 0.05 * k, snare(100 + k, 0.08), 0.18 + 0.03 * k)
    for name in ("C4", "G4", "C5", "E5", "G5", "C6"):
        track.add(1.0, tone(note(name), 3.3, brass, attack=0.03, decay=0.9, vibrato=0.004), 0.3)
    for k, name in enumerate(("G6", "C7", "E7", "G7")):
        track.add(1.05 + 0.18 * k, tone(note(name), 0.9, bell, decay=5.0, vibrato=0.002), 0.35)
    track.add(1.0, kick(0.4), 0.6)
    track.normalise(0.8)
    return track.samples


CLIPS = {
    "click.wav": click,
    "coin.wav": coin,
    "ring.wav": ring,
    "nitro.wav": nitro,
    "crash.wav": crash,
    "level_complete.wav": level_complete,
    "level_fail.wav": level_fail,
    "engine_idle.wav": engine_idle,
    "engine_rev.wav": engine_rev,
    "wind.wav": wind,
    "jet.wav": jet,
    "ambience.wav": ambience,
    "menu_music.wav": menu_music,
    "level_music.wav": level_music,
    "checkpoint.wav": checkpoint,
    "wrong_way.wav": wrong_way,
    "siren.wav": siren,
    "star.wav": star,
    "career_complete.wav": career_complete,
    "splash.wav": splash,
    "gravel.wav": gravel,
}


def without_offset(samples):
    """The clip less its mean: a loop that sits off zero shifts the whole mix (several engines
    at once add up), and a loop can drop it without a seam."""
    mean = sum(samples) / len(samples)
    return [s - mean for s in samples]


# Clips that play round and round; their offsets are taken out.
LOOPS = {"engine_idle.wav", "engine_rev.wav", "wind.wav", "jet.wav", "ambience.wav", "menu_music.wav",
         "level_music.wav", "siren.wav", "gravel.wav"}


def write_wav(path, samples):
    frames = b"".join(struct.pack("<h", int(round(max(-1.0, min(1.0, s)) * 32767))) for s in samples)
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(frames)


def main():
    out = path("audio")
    out.mkdir(parents=True, exist_ok=True)
    for name, make in CLIPS.items():
        samples = make()
        if name in LOOPS:
            samples = without_offset(samples)
        write_wav(str(out / name), samples)


if __name__ == "__main__":
    main()
