#!/usr/bin/env python3
"""Writes the sample promotion served on loopback (content/promo/sample/) and the list
page's built-in picture (content/pictures/promo/): a descriptor and one icon per app, each
icon a coloured tile with a lighter diagonal band, as plain PNG files.

    tools/promo_sample.py            # rewrites the files in place
"""
import struct
import sys
import zlib
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from content_files import write_bytes, write_json  # noqa: E402

SIDE = 64
PORT = 8765

APPS = [
    ("Bike Hill Climb", "com.orvane.hillclimb", (214, 64, 52)),
    ("Sky Race", "com.orvane.skyrace", (46, 134, 222)),
    ("Water Jet Rush", "com.orvane.waterjet", (39, 174, 96)),
]
BUILT_IN = (142, 68, 173)


def png(colour, side=SIDE):
    light = tuple(min(255, c + 90) for c in colour)
    rows = b""
    for y in range(side):
        row = bytearray([0])  # filter: none
        for x in range(side):
            band = abs(x - y) < side // 6
            edge = x < 3 or y < 3 or x >= side - 3 or y >= side - 3
            r, g, b = (255, 255, 255) if edge else (light if band else colour)
            row += bytes((r, g, b, 255))
        rows += bytes(row)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", side, side, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")


def main():
    base = f"http://127.0.0.1:{PORT}/promo/sample"
    apps = []
    for i, (title, app_id, colour) in enumerate(APPS):
        write_bytes(f"promo/sample/icon{i}.png", png(colour))
        apps.append({"AppTitle": title, "IconUrl": f"{base}/icon{i}.png", "Id": app_id})
    descriptor = {"Version": 1, "AppsList-Android": apps, "AppsList-iOS": []}
    write_json("promo/sample/descriptor.json", descriptor)
    write_bytes("pictures/promo/builtin_racer.png", png(BUILT_IN))


if __name__ == "__main__":
    main()
