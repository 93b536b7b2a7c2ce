#!/usr/bin/env python3
"""Writes the hurt vignette: white, clear in the middle, opaque toward the
edges and corners (the widget's colour tints it red). Run from the repository
root: tools/pictures/make_vignette.py assets/Engine/UI/hurt_vignette.png"""
import struct, sys, zlib

def png(path, w, h, rgba):
    def chunk(kind, data):
        return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data) & 0xffffffff)
    rows = b''.join(b'\0' + bytes(rgba[y * w * 4:(y + 1) * w * 4]) for y in range(h))
    with open(path, 'wb') as f:
        f.write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 6, 0, 0, 0))
                + chunk(b'IDAT', zlib.compress(rows, 9)) + chunk(b'IEND', b''))

def main():
    w = h = 256
    out = []
    for y in range(h):
        for x in range(w):
            # Elliptical distance from the centre: 0 there, 1 at the edge midpoints.
            dx, dy = (x + 0.5) / w * 2 - 1, (y + 0.5) / h * 2 - 1
            d = (dx * dx + dy * dy) ** 0.5
            t = min(max((d - 0.45) / 0.85, 0.0), 1.0)
            a = t * t * (3 - 2 * t)
            out += [255, 255, 255, round(a * 255)]
    png(sys.argv[1], w, h, out)

main()
