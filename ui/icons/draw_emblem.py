#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Kelmora developers
"""Draws the 32 x 32, 16-colour emblem (a banded resistor on a tile) as an
indexed PNG. Run it again only when the drawing changes; the PNG is committed."""
import struct
import sys
import zlib

PALETTE = [
    (0, 0, 0, 0),          # 0 transparent
    (24, 44, 84, 255),     # 1 tile edge
    (44, 78, 140, 255),    # 2 tile
    (70, 110, 180, 255),   # 3 tile highlight
    (160, 164, 170, 255),  # 4 wire
    (220, 224, 228, 255),  # 5 wire highlight
    (206, 170, 110, 255),  # 6 body
    (236, 208, 150, 255),  # 7 body highlight
    (150, 112, 60, 255),   # 8 body shadow
    (110, 60, 20, 255),    # 9 brown band
    (200, 30, 30, 255),    # 10 red band
    (232, 120, 20, 255),   # 11 orange band
    (212, 175, 55, 255),   # 12 gold band
    (250, 250, 250, 255),  # 13 highlight
    (16, 16, 16, 255),     # 14 black
    (90, 90, 96, 255),     # 15 wire shadow
]

SIZE = 32


def draw():
    px = [[0] * SIZE for _ in range(SIZE)]
    # Tile with rounded corners.
    for y in range(SIZE):
        for x in range(SIZE):
            corner = min(x, SIZE - 1 - x) + min(y, SIZE - 1 - y)
            if corner < 3:
                continue
            edge = x in (0, SIZE - 1) or y in (0, SIZE - 1) or corner == 3
            px[y][x] = 1 if edge else (3 if y < 6 else 2)
    # Leads.
    for x in range(2, 30):
        px[15][x] = 5
        px[16][x] = 4
        px[17][x] = 15
    # Body, rounded at the ends.
    for y in range(10, 23):
        for x in range(7, 25):
            if (x in (7, 24)) and y in (10, 22):
                continue
            if y == 10 or (y == 11 and x not in (7, 24)):
                px[y][x] = 7
            elif y >= 21:
                px[y][x] = 8
            else:
                px[y][x] = 6
    # Bands: brown, red, red, gold (1k2).
    for x0, colour in ((10, 9), (13, 10), (16, 10), (21, 12)):
        for y in range(10, 23):
            for x in (x0, x0 + 1):
                if px[y][x] in (6, 7, 8):
                    px[y][x] = colour
    # A small spark of light on the body.
    px[12][8] = 13
    px[12][9] = 13
    return px


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def png(px):
    raw = b"".join(b"\x00" + bytes(
        (row[x] << 4) | row[x + 1] for x in range(0, SIZE, 2)) for row in px)
    return (b"\x89PNG\r\n\x1a\n"
            + chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 4, 3, 0, 0, 0))
            + chunk(b"PLTE", b"".join(bytes(c[:3]) for c in PALETTE))
            + chunk(b"tRNS", bytes(c[3] for c in PALETTE))
            + chunk(b"IDAT", zlib.compress(raw, 9))
            + chunk(b"IEND", b""))


if __name__ == "__main__":
    out = sys.argv[1] if len(sys.argv) > 1 else "kelmora.png"
    with open(out, "wb") as f:
        f.write(png(draw()))
