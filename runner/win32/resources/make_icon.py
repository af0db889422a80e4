#!/usr/bin/env python3
"""Writes app_icon.ico: one icon group of seven square PNG images (16 to 256 pixels, 32 bits per pixel).

The emblem is a rounded square in the brand blue with a white "H" bar shape; it is drawn here (standard
library only) so that the icon can be regenerated: python3 make_icon.py > app_icon.ico
"""
import struct
import sys
import zlib

SIZES = (16, 24, 32, 48, 64, 128, 256)
BLUE = (0x2F, 0x6B, 0xFF)


def pixel(x, y, n):
    u, v = (x + 0.5) / n, (y + 0.5) / n
    r = 0.22
    cx, cy = min(max(u, r), 1 - r), min(max(v, r), 1 - r)
    if (u - cx) ** 2 + (v - cy) ** 2 > r * r:
        return (0, 0, 0, 0)
    stem = 0.28 <= u <= 0.40 or 0.60 <= u <= 0.72
    bar = 0.45 <= v <= 0.55 and 0.28 <= u <= 0.72
    if (stem and 0.24 <= v <= 0.76) or bar:
        return (255, 255, 255, 255)
    return BLUE + (255,)


def png(n):
    rows = b"".join(b"\0" + b"".join(bytes(pixel(x, y, n)) for x in range(n)) for y in range(n))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", n, n, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")


def ico():
    images = [png(n) for n in SIZES]
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for n, data in zip(SIZES, images):
        out += struct.pack("<BBBBHHII", n % 256, n % 256, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    return out + b"".join(images)


if __name__ == "__main__":
    sys.stdout.buffer.write(ico())
