#!/usr/bin/env python3
"""Writes the game's icon: dist/icons/hicolor/scalable/apps/com.orvane.skyshift.svg and the
48, 128 and 256 px PNGs beside it, all from the one drawing below (a winged motorbike against
the sky). Plain Python: the PNGs are filled scanline by scanline, 4x4 samples per pixel.

    tools/make_icons.py [OUTPUT_FOLDER]    # default: dist/ (the icons go under icons/hicolor/)
"""
import math
import os
import struct
import sys
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
NAME = "com.orvane.skyshift"
SIZES = (48, 128, 256)
SAMPLES = 4  # per pixel, in each direction
VIEW = 256.0  # the drawing's own units


def circle(cx, cy, r, clockwise=True, steps=72):
    points = []
    for i in range(steps):
        a = 2 * math.pi * i / steps * (1 if clockwise else -1)
        points.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return points


def rounded_square(x0, y0, x1, y1, r, steps=12):
    points = []
    corners = ((x1 - r, y0 + r, -90), (x1 - r, y1 - r, 0), (x0 + r, y1 - r, 90), (x0 + r, y0 + r, 180))
    for cx, cy, start in corners:
        for i in range(steps + 1):
            a = math.radians(start + 90 * i / steps)
            points.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return points


def bar(x0, y0, x1, y1, width):
    """A straight stroke from (x0, y0) to (x1, y1) as a polygon."""
    dx, dy = x1 - x0, y1 - y0
    length = math.hypot(dx, dy)
    nx, ny = -dy / length * width / 2, dx / length * width / 2
    return [(x0 + nx, y0 + ny), (x1 + nx, y1 + ny), (x1 - nx, y1 - ny), (x0 - nx, y0 - ny)]


def wing(x, y, scale):
    """A feathered wing from its root at (x, y): a curved leading edge up to the tip, three
    rounded feathers along the trailing edge."""
    def at(dx, dy):
        return (x + dx * scale, y + dy * scale)
    leading = [at(-100 * t * t + 6 * t, -78 * t + 10 * t * t) for t in (i / 12 for i in range(13))]
    feathers = [(-82, -46), (-84, -36), (-66, -24), (-70, -16), (-48, -4), (-52, 4), (-28, 12), (-14, 18), (0, 10)]
    return leading + [at(dx, dy) for dx, dy in feathers]


def ring(cx, cy, r, width):
    return [circle(cx, cy, r), circle(cx, cy, r - width, clockwise=False)]


SKY_TOP, SKY_BOTTOM = (0x1F, 0x6F, 0xD0), (0xA8, 0xDE, 0xF7)
DARK = (0x1B, 0x22, 0x30)
STEEL = (0x5A, 0x66, 0x7A)
# Each shape: (contours, colour); a colour is (r, g, b) or ("sky", top, bottom) for the
# background's vertical gradient. Contours are filled even-odd, so a ring is two circles.
SHAPES = [
    ([rounded_square(12, 12, 244, 244, 48)], ("sky", SKY_TOP, SKY_BOTTOM)),
    ([circle(192, 66, 24)], (0xFF, 0xD6, 0x5C)),
    # The far wing, then the near one with a shadow under it, sweeping up and back from the seat.
    ([wing(136, 126, 0.72)], (0xC4, 0xD3, 0xE6)),
    ([[(x + 3, y + 3) for x, y in wing(122, 134, 1.0)]], (0x2A, 0x4E, 0x80)),
    ([wing(122, 134, 1.0)], (0xF6, 0xF8, 0xFC)),
    (ring(72, 182, 32, 11), DARK),
    (ring(186, 182, 32, 11), DARK),
    ([circle(72, 182, 7)], STEEL),
    ([circle(186, 182, 7)], STEEL),
    ([bar(72, 182, 112, 146, 10), bar(112, 146, 160, 150, 10), bar(160, 150, 186, 182, 9)], STEEL),
    ([bar(186, 182, 166, 114, 9)], DARK),
    ([bar(156, 112, 180, 108, 8)], DARK),
    ([[(100, 136), (146, 122), (176, 132), (164, 150), (110, 152)]], (0xE0, 0x2E, 0x3A)),
    ([[(92, 130), (126, 126), (124, 136), (94, 140)]], DARK),
]


def colour_at(colour, y):
    if colour[0] != "sky":
        return colour
    _, top, bottom = colour
    t = min(1.0, max(0.0, (y - 12) / 232))
    return tuple(round(a + (b - a) * t) for a, b in zip(top, bottom))


def rasterise(size):
    """RGBA rows of the drawing at size x size pixels."""
    width = size * SAMPLES
    scale = width / VIEW
    rows = [[bytearray(width) for _ in range(4)] for _ in range(width)]
    for contours, colour in SHAPES:
        edges = []
        for contour in contours:
            for (x0, y0), (x1, y1) in zip(contour, contour[1:] + contour[:1]):
                if y0 != y1:
                    edges.append((x0 * scale, y0 * scale, x1 * scale, y1 * scale))
        top = max(0, int(min(min(e[1], e[3]) for e in edges)))
        bottom = min(width, int(max(max(e[1], e[3]) for e in edges)) + 1)
        for j in range(top, bottom):
            y = j + 0.5
            xs = sorted(x0 + (y - y0) * (x1 - x0) / (y1 - y0) for x0, y0, x1, y1 in edges
                        if (y0 <= y < y1) or (y1 <= y < y0))
            rgb = colour_at(colour, y / scale)
            row = rows[j]
            for a, b in zip(xs[0::2], xs[1::2]):
                i0, i1 = max(0, math.ceil(a - 0.5)), min(width, math.ceil(b - 0.5))
                if i1 <= i0:
                    continue
                for channel, value in zip(row, rgb + (255,)):
                    channel[i0:i1] = bytes([value]) * (i1 - i0)
    # Each pixel is the mean of its samples, colour weighted by coverage.
    out = []
    n = SAMPLES * SAMPLES
    for py in range(size):
        line = bytearray()
        block = rows[py * SAMPLES:(py + 1) * SAMPLES]
        for px in range(size):
            s = slice(px * SAMPLES, (px + 1) * SAMPLES)
            total = [0, 0, 0, 0]
            for r, g, b, a in block:
                for vr, vg, vb, va in zip(r[s], g[s], b[s], a[s]):
                    total[0] += vr * va
                    total[1] += vg * va
                    total[2] += vb * va
                    total[3] += va
            alpha = total[3]
            if alpha == 0:
                line += b"\0\0\0\0"
            else:
                line += bytes([round(total[0] / alpha), round(total[1] / alpha), round(total[2] / alpha), round(alpha / n)])
        out.append(bytes(line))
    return out


def png(rows, size):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    raw = b"".join(b"\0" + row for row in rows)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def svg():
    def path(contours):
        return " ".join("M" + " L".join(f"{x:.2f},{y:.2f}" for x, y in contour) + " Z" for contour in contours)
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">',
             '  <defs>',
             '    <linearGradient id="sky" gradientUnits="userSpaceOnUse" x1="0" y1="12" x2="0" y2="244">',
             '      <stop offset="0" stop-color="#%02x%02x%02x"/>' % SKY_TOP,
             '      <stop offset="1" stop-color="#%02x%02x%02x"/>' % SKY_BOTTOM,
             '    </linearGradient>',
             '  </defs>']
    for contours, colour in SHAPES:
        fill = "url(#sky)" if colour[0] == "sky" else "#%02x%02x%02x" % colour
        lines.append(f'  <path fill="{fill}" fill-rule="evenodd" d="{path(contours)}"/>')
    lines.append('</svg>')
    return "\n".join(lines) + "\n"


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def main():
    icons = os.path.join(sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "dist"), "icons", "hicolor")
    write(os.path.join(icons, "scalable", "apps", NAME + ".svg"), svg().encode())
    for size in SIZES:
        write(os.path.join(icons, f"{size}x{size}", "apps", NAME + ".png"), png(rasterise(size), size))


if __name__ == "__main__":
    main()
