#!/usr/bin/env python3
"""Draws the menu pictures into assets/Textures: the loading mark, the tick,
the star, the padlock and the four panels of the opening comic. Plain
shapes in a few colours, written as PNG with the standard library only.
Run: python3 tools/menus/make_pictures.py"""
import math
import os
import struct
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "Textures")


def png(path, w, h, px):
    raw = b"".join(b"\0" + bytes(c for p in px[y * w:(y + 1) * w] for c in p) for y in range(h))
    def chunk(t, d):
        return struct.pack(">I", len(d)) + t + d + struct.pack(">I", zlib.crc32(t + d) & 0xffffffff)
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)) + \
        chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    open(full, "wb").write(data)


def canvas(w, h, f):
    return [f(x + 0.5, y + 0.5) for y in range(h) for x in range(w)]


def cover(a):  # 0..1 coverage -> alpha byte
    return max(0, min(255, int(a * 255)))


def loading():
    # A ring of eight lanterns' glows, brightest at the top.
    def f(x, y):
        cx, cy = x - 64, y - 64
        a = 0
        for i in range(8):
            ang = i * math.pi / 4
            px, py = 44 * math.sin(ang), -44 * math.cos(ang)
            d = math.hypot(cx - px, cy - py)
            a = max(a, (1 - i / 9) * max(0, min(1, 9 - d)))
        return (255, 200, 120, cover(a))
    png("UI/loading.png", 128, 128, canvas(128, 128, f))


def tick():
    def f(x, y):
        u, v = x / 64, y / 64
        d1 = abs((v - 0.55) - (u - 0.2)) / 1.414 if 0.15 < u < 0.42 else 9
        d2 = abs((v - 0.77) + (u - 0.42) * 1.3) / 1.64 if 0.38 < u < 0.88 else 9
        d = min(d1, d2)
        return (255, 255, 255, cover((0.09 - d) * 40))
    png("UI/tick.png", 64, 64, canvas(64, 64, f))


def star():
    pts = []
    for i in range(10):
        r = 30 if i % 2 == 0 else 12
        a = -math.pi / 2 + i * math.pi / 5
        pts.append((32 + r * math.cos(a), 33 + r * math.sin(a)))

    def inside(x, y):
        c = False
        for i in range(10):
            (x1, y1), (x2, y2) = pts[i], pts[(i + 1) % 10]
            if (y1 > y) != (y2 > y) and x < (x2 - x1) * (y - y1) / (y2 - y1) + x1:
                c = not c
        return c

    def f(x, y):
        n = sum(inside(x + dx, y + dy) for dx in (-0.25, 0.25) for dy in (-0.25, 0.25))
        return (255, 255, 255, cover(n / 4))
    png("UI/star.png", 64, 64, canvas(64, 64, f))


def lock():
    def f(x, y):
        body = 14 <= x <= 50 and 28 <= y <= 56
        ring = 15 <= y <= 30 and 8 <= math.hypot(x - 32, y - 26) <= 14 and y <= 28 or (
            (17 <= x <= 23 or 41 <= x <= 47) and 22 <= y <= 30)
        hole = math.hypot(x - 32, y - 39) < 4 or (30 <= x <= 34 and 39 <= y <= 48)
        return (255, 255, 255, 255 if (body and not hole) or ring else 0)
    png("UI/lock.png", 64, 64, canvas(64, 64, f))


def mix(a, b, t):
    return tuple(int(a[i] + (b[i] - a[i]) * t) for i in range(3))


def panel(i):
    W, H = 320, 160
    sky_top, sky_bottom = (10, 12, 20), (40, 44, 58)

    def sky(x, y):
        return mix(sky_top, sky_bottom, y / H)

    def f(x, y):
        c = sky(x, y)
        fog = max(0, 1 - abs(y - 110) / 40) * 0.35
        if i == 0:  # a minivan on a road through the woods at night, headlights on
            if y > 118:
                c = (28, 26, 24)
            for tx in range(0, W, 23):
                h = 40 + (tx * 37 % 30)
                if abs(x - tx) < 6 + (118 - y) * 0.12 and 118 - h < y < 120:
                    c = (8, 10, 12)
            if 150 < x < 230 and 92 < y < 120:
                c = (60, 70, 90) if y > 100 else (50, 60, 80)
            if (math.hypot(x - 165, y - 122) < 8 or math.hypot(x - 215, y - 122) < 8):
                c = (12, 12, 12)
            if 230 < x < 320 and abs(y - 108) < (x - 230) * 0.25:
                c = mix(c, (255, 235, 170), 0.55)
        elif i == 1:  # the mansion in fog with one lit window
            if y > 125:
                c = (20, 24, 20)
            if 90 < x < 230 and 55 < y < 125:
                c = (14, 14, 18)
            if 90 < x < 230 and 55 - (160 - abs(x - 160) * 2) * 0.2 < y <= 55:
                c = (14, 14, 18)
            if 180 < x < 194 and 80 < y < 98:
                c = (255, 200, 110)
            if math.hypot(x - 260, y - 30) < 12:
                c = (220, 225, 235)
        elif i == 2:  # a figure with a cleaver in a doorway
            c = (12, 10, 10)
            if 110 < x < 210 and 20 < y < 150:
                c = mix((120, 80, 40), (40, 25, 15), (y - 20) / 130)
            fx, fy = x - 160, y - 95
            if (fx * fx) / 380 + (fy * fy) / 1800 < 1 or math.hypot(fx, y - 45) < 12:
                c = (6, 5, 5)
            if 178 < x < 186 and 60 < y < 92 or (184 < x < 200 and 52 < y < 64):
                c = (150, 150, 160)
        else:  # eyes in the fog
            c = mix((5, 6, 8), (30, 34, 40), y / H)
            for ex in (135, 185):
                d = math.hypot(x - ex, (y - 70) * 1.8)
                if d < 9:
                    c = mix((255, 40, 20), c, d / 9)
        c = mix(c, (140, 150, 160), fog)
        # a comic border
        if x < 4 or y < 4 or x > W - 5 or y > H - 5:
            c = (230, 220, 200)
        return c + (255,)
    png(f"Promo/panel{i}.png", W, H, canvas(W, H, f))


if __name__ == "__main__":
    loading()
    tick()
    star()
    lock()
    for n in range(4):
        panel(n)
