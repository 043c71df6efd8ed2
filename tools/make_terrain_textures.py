#!/usr/bin/env python3
"""Writes the terrain paint layers of content/textures/terrain: three looks (meadow, desert,
snow) of four seamless pictures each, in the order of a terrain's paint layers:
0 ground cover, 1 bare earth or track, 2 rock for steep slopes, 3 shore by the water.
Plain Python (zlib), deterministic, so it runs anywhere and rewrites the same bytes."""
import math
import random
import struct
import sys
import zlib
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from content_files import write_bytes  # noqa: E402

SIZE = 256


def png(size, pixels):
    rows = bytearray()
    for y in range(size):
        rows.append(0)
        for x in range(size):
            rows.extend(bytes(max(0, min(255, int(round(c)))) for c in pixels[y][x]))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0))
    return data + chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")


def tiling_noise(seed, size, octaves):
    """Fractal value noise that wraps around at the picture's edges, in 0..1."""
    rng = random.Random(seed)
    out = [[0.0] * size for _ in range(size)]
    total = 0.0
    for octave in range(octaves):
        cells = 4 << octave
        lattice = [[rng.random() for _ in range(cells)] for _ in range(cells)]
        weight = 0.55 ** octave
        total += weight
        step = cells / size
        for y in range(size):
            fy = y * step
            y0 = int(fy) % cells
            y1 = (y0 + 1) % cells
            ty = fy - int(fy)
            ty = ty * ty * (3 - 2 * ty)
            row0, row1 = lattice[y0], lattice[y1]
            line = out[y]
            for x in range(size):
                fx = x * step
                x0 = int(fx) % cells
                x1 = (x0 + 1) % cells
                tx = fx - int(fx)
                tx = tx * tx * (3 - 2 * tx)
                top = row0[x0] + (row0[x1] - row0[x0]) * tx
                bottom = row1[x0] + (row1[x1] - row1[x0]) * tx
                line[x] += weight * (top + (bottom - top) * ty)
    return [[v / total for v in line] for line in out]


def mix(a, b, t):
    return tuple(p + (q - p) * t for p, q in zip(a, b))


def paint(seed, dark, light, octaves=6, speckle=0.0, streaks=0.0):
    """A picture between two colours by fractal noise, with optional fine speckles (grass
    blades, gravel) and horizontal streaks (wind-blown sand, layered rock)."""
    base = tiling_noise(seed, SIZE, octaves)
    fine = tiling_noise(seed + 1000, SIZE, 2) if streaks else None
    rng = random.Random(seed + 7)
    pixels = []
    for y in range(SIZE):
        line = []
        for x in range(SIZE):
            t = base[y][x]
            if streaks:
                t = t * (1 - streaks) + streaks * (0.5 + 0.5 * math.sin(2 * math.pi * (y / SIZE * 12 + fine[y][x] * 2)))
            if speckle:
                t += (rng.random() - 0.5) * speckle
            line.append(mix(dark, light, min(1.0, max(0.0, t))))
        pixels.append(line)
    return pixels


LOOKS = {
    "meadow": [
        dict(dark=(48, 92, 30), light=(120, 170, 70), speckle=0.35),        # grass
        dict(dark=(88, 62, 38), light=(150, 118, 80), speckle=0.25),        # earth track
        dict(dark=(82, 82, 80), light=(160, 158, 150), streaks=0.35),       # rock
        dict(dark=(170, 150, 110), light=(220, 205, 160), speckle=0.2),     # shore sand
    ],
    "desert": [
        dict(dark=(186, 130, 70), light=(236, 190, 120), streaks=0.3),      # dune sand
        dict(dark=(160, 120, 80), light=(214, 180, 140), speckle=0.3),      # hardpan
        dict(dark=(120, 58, 36), light=(190, 100, 62), streaks=0.45),       # red rock
        dict(dark=(96, 84, 70), light=(150, 136, 116), speckle=0.45),       # gravel
    ],
    "snow": [
        dict(dark=(200, 210, 226), light=(250, 252, 255), speckle=0.1),     # snow
        dict(dark=(150, 170, 196), light=(206, 220, 236), streaks=0.25),    # packed snow
        dict(dark=(52, 56, 64), light=(120, 124, 132), streaks=0.35),       # dark rock
        dict(dark=(110, 96, 84), light=(170, 160, 150), speckle=0.35),      # frozen earth
    ],
}


def main():
    for look_index, (look, layers) in enumerate(LOOKS.items()):
        for layer_index, layer in enumerate(layers):
            seed = 100 * look_index + layer_index
            write_bytes(f"textures/terrain/{look}_{layer_index}.png", png(SIZE, paint(seed, **layer)))


if __name__ == "__main__":
    main()
