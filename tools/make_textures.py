#!/usr/bin/env python3
"""Writes the placeholder pictures of content/textures: grass, asphalt with a centre line,
the water's ripple normal map and a chequered banner. Plain Python (zlib), so it runs anywhere."""
import math
import random
import struct
import sys
import zlib
from pathlib import Path


def write_png(path, width, height, pixel, alpha=False):
    """pixel(x, y) gives (r, g, b), or (r, g, b, a) with alpha."""
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            rows.extend(bytes(max(0, min(255, int(c))) for c in pixel(x, y)))
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6 if alpha else 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")
    path.write_bytes(png)


def noise(seed, size):
    rng = random.Random(seed)
    return [[rng.random() for _ in range(size)] for _ in range(size)]


# Ripples as crossing waves of whole periods over the tile, so that it repeats without seams:
# (kx, ky, amplitude, phase).
WAVES = [(1, 2, 1.0, 0.0), (3, -1, 0.6, 1.3), (-2, 3, 0.45, 2.1), (5, 2, 0.25, 0.4), (-4, -5, 0.2, 4.0), (7, -6, 0.12, 2.7)]


def water_normal(x, y):
    """The water's normal map: x and y slopes of the ripples in red and green, up in blue."""
    u, v = x / 128 * 2 * math.pi, y / 128 * 2 * math.pi
    dx = sum(a * kx * math.cos(kx * u + ky * v + p) for kx, ky, a, p in WAVES) * 0.06
    dy = sum(a * ky * math.cos(kx * u + ky * v + p) for kx, ky, a, p in WAVES) * 0.06
    n = (-dx, -dy, 1.0)
    length = math.sqrt(sum(c * c for c in n))
    return tuple(127.5 + 127.5 * c / length for c in n)


def main(out):
    out.mkdir(parents=True, exist_ok=True)
    n = noise(1, 128)
    write_png(out / "grass.png", 128, 128, lambda x, y: (
        70 + 40 * n[y][x], 130 + 50 * n[(y * 7) % 128][(x * 3) % 128], 50 + 20 * n[x][y]))
    a = noise(2, 128)
    def road(x, y):
        g = 70 + 25 * a[y][x]
        if 60 <= x <= 67 and (y // 16) % 2 == 0:
            return (235, 225, 170)
        if x < 4 or x > 123:
            return (225, 225, 225)
        return (g, g, g + 4)
    write_png(out / "road.png", 128, 128, road)
    write_png(out / "water.png", 128, 128, water_normal)
    write_png(out / "checker.png", 64, 64, lambda x, y: (
        (245, 245, 245) if ((x // 16) + (y // 16)) % 2 == 0 else (25, 25, 25)))


if __name__ == "__main__":
    main(Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent / "content" / "textures")
