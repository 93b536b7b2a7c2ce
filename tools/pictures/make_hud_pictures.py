#!/usr/bin/env python3
"""Paints the HUD's own pictures, white on clear so that a widget's colour
tints them. Run from the repository root:
    tools/pictures/make_hud_pictures.py
writes assets/Engine/UI/hurt_vignette.png (clear in the middle, opaque toward
the edges), assets/Engine/UI/blood_spot.png (a splat of blood), heart.png and drop.png
(the HUD's health and water marks) and
assets/Engine/LoadWorld/Controls/flashlight.png (a torch with its beam)."""
import math, struct, zlib

def png(path, w, h, rgba):
    def chunk(kind, data):
        return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data) & 0xffffffff)
    rows = b''.join(b'\0' + bytes(rgba[y * w * 4:(y + 1) * w * 4]) for y in range(h))
    with open(path, 'wb') as f:
        f.write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 6, 0, 0, 0))
                + chunk(b'IDAT', zlib.compress(rows, 9)) + chunk(b'IEND', b''))

def smooth(t):
    t = min(max(t, 0.0), 1.0)
    return t * t * (3 - 2 * t)

def paint(path, size, coverage, samples=4):
    """coverage(x, y) in 0..1 for x, y in 0..1 (y down); supersampled."""
    out = []
    for py in range(size):
        for px in range(size):
            a = 0.0
            for sy in range(samples):
                for sx in range(samples):
                    a += coverage((px + (sx + 0.5) / samples) / size, (py + (sy + 0.5) / samples) / size)
            out += [255, 255, 255, round(min(a / samples ** 2, 1.0) * 255)]
    png(path, size, size, out)

def vignette(x, y):
    # Elliptical distance from the centre: 0 there, 1 at the edge midpoints.
    d = math.hypot(x * 2 - 1, y * 2 - 1)
    return smooth((d - 0.45) / 0.85)

def inside_polygon(x, y, pts):
    c = False
    for i in range(len(pts)):
        (x0, y0), (x1, y1) = pts[i], pts[i - 1]
        if (y0 > y) != (y1 > y) and x < (x1 - x0) * (y - y0) / (y1 - y0) + x0:
            c = not c
    return c

def flashlight(x, y):
    # Turned 30 degrees up from pointing right, about the middle.
    a = math.radians(30)
    u = (x - 0.5) * math.cos(a) - (y - 0.5) * math.sin(a) + 0.5
    v = (x - 0.5) * math.sin(a) + (y - 0.5) * math.cos(a) + 0.5
    body = 0.08 <= u <= 0.42 and abs(v - 0.5) <= 0.075
    head = inside_polygon(u, v, [(0.42, 0.42), (0.56, 0.35), (0.56, 0.65), (0.42, 0.58)])
    if body or head:
        return 1.0
    # The beam: a fan from the lens, fading with distance.
    if u > 0.58:
        spread = abs(v - 0.5) / (0.15 + (u - 0.58) * 0.9)
        if spread <= 1.0:
            return 0.55 * (1 - smooth((u - 0.58) / 0.42)) * (1 - smooth((spread - 0.75) / 0.25))
    return 0.0

# A blood splat: a body of overlapping drops with a few flung droplets.
import random
_rng = random.Random(7)
_drops = [(0.5 + _rng.uniform(-0.12, 0.12), 0.5 + _rng.uniform(-0.12, 0.12), _rng.uniform(0.12, 0.22)) for _ in range(7)]
_drops += [(0.5 + math.cos(a) * d, 0.5 + math.sin(a) * d, _rng.uniform(0.025, 0.05))
           for a, d in ((_rng.uniform(0, 6.283), _rng.uniform(0.3, 0.44)) for _ in range(9))]

def blood(x, y):
    a = 0.0
    for cx, cy, rad in _drops:
        a = max(a, smooth((rad - math.hypot(x - cx, y - cy)) / 0.02))
    return a * 0.92

def heart(x, y):
    # The classic heart curve, (x^2 + y^2 - 1)^3 - x^2 y^3 <= 0, filling the square.
    u, v = (x - 0.5) * 2.6, (0.45 - y) * 2.6
    return 1.0 if (u * u + v * v - 1) ** 3 - u * u * v ** 3 <= 0 else 0.0

def drop(x, y):
    # A drop: a circle below, drawn up into a point above.
    cx, cy, rad = 0.5, 0.64, 0.3
    d = math.hypot(x - cx, y - cy)
    if y >= cy:
        return 1.0 if d <= rad else 0.0
    top = 0.08
    half = rad * ((y - top) / (cy - top)) ** 0.8 if y > top else 0.0
    return 1.0 if abs(x - cx) <= half else 0.0

if __name__ == '__main__':
    paint('assets/Engine/UI/hurt_vignette.png', 256, vignette, samples=1)
    paint('assets/Engine/UI/heart.png', 64, heart)
    paint('assets/Engine/UI/drop.png', 64, drop)
    paint('assets/Engine/UI/blood_spot.png', 128, blood, samples=2)
    paint('assets/Engine/LoadWorld/Controls/flashlight.png', 128, flashlight)
