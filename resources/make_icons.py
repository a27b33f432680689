#!/usr/bin/env python3
"""Draws the window icons 100, 101 and 102 as 32 x 32 RGBA PNG files."""
import math
import struct
import zlib

SIZE = 32
MID = (SIZE - 1) / 2


def write_png(path, pixel):
    raw = b''.join(b'\x00' + b''.join(bytes(pixel(x, y)) for x in range(SIZE))
                   for y in range(SIZE))

    def chunk(kind, data):
        return (struct.pack('>I', len(data)) + kind + data
                + struct.pack('>I', zlib.crc32(kind + data) & 0xffffffff))

    header = struct.pack('>IIBBBBB', SIZE, SIZE, 8, 6, 0, 0, 0)
    with open(path, 'wb') as f:
        f.write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header)
                + chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b''))


def rgb(text):
    return tuple(int(text[i:i + 2], 16) for i in (1, 3, 5)) + (255,)


def ring(x, y):  # 100: an orange ring on deep blue
    return rgb('#f4a261') if 8 <= math.hypot(x - MID, y - MID) <= 12.5 else rgb('#1d3557')


def triangle(x, y):  # 101: a white triangle on teal
    top, bottom = 4, 27
    if top <= y <= bottom and abs(x - MID) <= (y - top) / (bottom - top) * 13:
        return rgb('#ffffff')
    return rgb('#2a9d8f')


def diamond(x, y):  # 102: a yellow diamond on wine red
    return rgb('#ffd166') if abs(x - MID) + abs(y - MID) <= 13 else rgb('#6d1a36')


if __name__ == '__main__':
    write_png('icon100.png', ring)
    write_png('icon101.png', triangle)
    write_png('icon102.png', diamond)
