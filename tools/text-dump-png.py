#!/usr/bin/env python3
"""Turns a text-mode dump (25 lines of 80 characters, UTF-8, as a `snap` in
text mode writes it) into a PNG the size of the window: the characters in
the 8 x 16 font of text mode, light grey on black, the 25 rows 40 pixels
down as the window shows them. The dump keeps no colours, so neither does
the picture.

    text-dump-png.py DUMP.txt PICTURE.png
"""
import gzip
import struct
import sys
import zlib

FONT = "/usr/share/consolefonts/default8x16.psf.gz"
WIDTH, HEIGHT, TOP = 640, 480, 40
INK, PAPER = (0xAA, 0xAA, 0xAA), (0, 0, 0)


def read_font(path):
    data = gzip.open(path).read()
    if data[:2] != b"\x36\x04":
        sys.exit(f"{path}: not a PSF1 font")
    mode, height = data[2], data[3]
    count = 512 if mode & 1 else 256
    glyphs = [data[4 + i * height:4 + (i + 1) * height] for i in range(count)]
    table = {}
    if mode & 2:  # a Unicode value list per glyph, each ended by 0xFFFF
        at, glyph = 4 + count * height, 0
        while at + 1 < len(data) and glyph < count:
            (value,) = struct.unpack_from("<H", data, at)
            at += 2
            if value == 0xFFFF:
                glyph += 1
            elif value != 0xFFFE:
                table.setdefault(chr(value), glyph)
    return glyphs, table, height


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    glyphs, table, height = read_font(FONT)
    lines = open(sys.argv[1], encoding="utf-8").read().split("\n")[:25]
    rows = [bytearray(PAPER * WIDTH) for _ in range(HEIGHT)]
    for r, line in enumerate(lines):
        for c, ch in enumerate(line[:80]):
            glyph = glyphs[table.get(ch, ord(ch) if ord(ch) < 128 else ord("?"))]
            for y in range(min(height, 16)):
                bits = glyph[y]
                row = rows[TOP + r * 16 + y]
                for x in range(8):
                    if bits & (0x80 >> x):
                        at = 3 * (c * 8 + x)
                        row[at:at + 3] = bytes(INK)
    raw = b"".join(b"\x00" + bytes(row) for row in rows)

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", WIDTH, HEIGHT, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(sys.argv[2], "wb") as out:
        out.write(png)


if __name__ == "__main__":
    main()
