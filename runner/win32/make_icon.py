#!/usr/bin/env python3
"""Writes the program icon, a container on the app's seed blue, as an .ico
with 16, 32 and 48 pixel images (32-bit, drawn here so that no binary file
is kept in the repository).

Usage: make_icon.py OUTPUT.ico
"""
import struct
import sys

SEED = (0x15, 0x65, 0xC0)  # the theme's seed colour 0xFF1565C0
WHITE = (0xFF, 0xFF, 0xFF)


def pixel(size, x, y):
    """Colour and alpha of pixel (x, y), y from the top."""
    radius = size / 5
    inside = True
    for cx, cy in ((radius, radius), (size - radius, radius),
                   (radius, size - radius), (size - radius, size - radius)):
        near_x = x + 0.5 < radius if cx == radius else x + 0.5 > size - radius
        near_y = y + 0.5 < radius if cy == radius else y + 0.5 > size - radius
        if near_x and near_y and (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 > radius ** 2:
            inside = False
    if not inside:
        return (0, 0, 0), 0
    # The container: a white outline with door bars, in the middle half.
    left, right = size * 3 // 16, size - size * 3 // 16 - 1
    top, bottom = size * 5 // 16, size - size * 5 // 16 - 1
    line = max(1, size // 16)
    in_box = left <= x <= right and top <= y <= bottom
    on_edge = in_box and (x < left + line or x > right - line or
                          y < top + line or y > bottom - line)
    bars = [left + (right - left) * k // 4 for k in (1, 2, 3)]
    on_bar = in_box and any(b <= x < b + line for b in bars)
    return (WHITE if on_edge or on_bar else SEED), 0xFF


def image(size):
    """BITMAPINFOHEADER, bottom-up BGRA rows, then the AND mask."""
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    rows = bytearray()
    for y in reversed(range(size)):
        for x in range(size):
            (r, g, b), a = pixel(size, x, y)
            rows += bytes((b, g, r, a))
    mask_row = ((size + 31) // 32) * 4
    mask = bytes(mask_row * size)  # alpha decides; the mask stays clear
    return header + bytes(rows) + mask


def main():
    sizes = (16, 32, 48)
    images = [image(s) for s in sizes]
    out = bytearray(struct.pack("<HHH", 0, 1, len(sizes)))
    offset = 6 + 16 * len(sizes)
    for size, data in zip(sizes, images):
        out += struct.pack("<BBBBHHII", size, size, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    for data in images:
        out += data
    with open(sys.argv[1], "wb") as f:
        f.write(out)


if __name__ == "__main__":
    main()
