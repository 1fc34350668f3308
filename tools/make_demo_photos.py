#!/usr/bin/env python3
"""Writes the demo photo library (the pictures `kib` seeds the device's album with by default)
into demo/data/photos/ as small PNGs: a gradient in each photo's own colours. The pictures are
ours; only that they are real pictures matters. Run from anywhere:
    python3 tools/make_demo_photos.py
"""
import pathlib
import struct
import zlib

# name: (width, height, top-left RGB, bottom-right RGB)
PHOTOS = {
    "IMG_0001.png": (160, 120, (250, 200, 120), (40, 90, 160)),
    "IMG_0002.png": (120, 160, (120, 200, 120), (20, 60, 40)),
    "IMG_0003.png": (160, 120, (200, 220, 250), (90, 60, 120)),
    "IMG_0004.png": (160, 160, (250, 160, 170), (120, 40, 60)),
}


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def png(width, height, start, end):
    rows = []
    for y in range(height):
        row = bytearray([0])
        for x in range(width):
            t = (x / width + y / height) / 2
            row += bytes(int(a + (b - a) * t) for a, b in zip(start, end))
        rows.append(bytes(row))
    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + chunk(b"IEND", b""))


def main():
    folder = pathlib.Path(__file__).resolve().parent.parent / "demo" / "data" / "photos"
    folder.mkdir(parents=True, exist_ok=True)
    for name, (width, height, start, end) in PHOTOS.items():
        (folder / name).write_bytes(png(width, height, start, end))


if __name__ == "__main__":
    main()
