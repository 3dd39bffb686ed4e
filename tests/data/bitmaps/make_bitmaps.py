#!/usr/bin/env python3
"""Writes the bitmap resources of the tests.

101.bmp: an uncompressed 8-bit BMP, 5 x 3 pixels, with a four-colour table (magenta, red, green,
blue). The top row is magenta, red, green, blue, magenta; the middle row red; the bottom row blue.
Rows are stored bottom first, each padded to 8 bytes.

102.bmp to 112.bmp: one picture of 7 x 3 pixels (PICTURE below; 102 has two colours of its own) at
every depth and layout the graphics interface takes:

  102  1 bit, two colours            108  32 bits, rows stored top first
  103  4 bits, magenta twice         109  32 bits in bit fields (red low), a 108-byte header
  104  8 bits, eight colours used    110  RLE4 (runs and literals)
  105  16 bits, 5-5-5                111  RLE8 (runs, literals, a delta over the black pixels)
  106  16 bits in bit fields, 5-6-5  112  24 bits with a colour table of two entries
  107  24 bits

Every channel is 0 or 255, so that each depth holds the colours exactly."""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))

COLOURS = {
    "K": (0, 0, 0),
    "W": (255, 255, 255),
    "R": (255, 0, 0),
    "G": (0, 255, 0),
    "B": (0, 0, 255),
    "Y": (255, 255, 0),
    "C": (0, 255, 255),
    "M": (255, 0, 255),
}
PICTURE = ["MRGBYCW", "KKRRRMM", "WWWWBBB"]  # top row first
TWO_COLOURS = ["MBMBBBM", "BBBBBBB", "MMMBBBB"]
# Black first: a pixel that runs leave out is black, whatever a reader takes index 0 for.
TABLE = ["K", "W", "R", "G", "B", "Y", "C", "M"]
# 4 bits: sixteen entries, magenta at 5 and 9 (both used), the rest black.
TABLE4 = ["K", "W", "R", "G", "B", "M", "C", "Y", "K", "M", "K", "K", "K", "K", "K", "K"]
PICTURE4 = [[0x5, 0x2, 0x3, 0x4, 0x7, 0x6, 0x1], [0x0, 0x0, 0x2, 0x2, 0x2, 0x9, 0x9], [0x1, 0x1, 0x1, 0x1, 0x4, 0x4, 0x4]]


def write(name, data):
    with open(os.path.join(HERE, name), "wb") as out:
        out.write(data)


def bmp(width, height, bits, pixels, table=(), compression=0, masks=None, header_size=40, used=None):
    """A BMP file: the file header, the information header (and the masks after a 40-byte one, or
    inside a longer one), the colour table, the pixels."""
    table_bytes = b"".join(bytes((b, g, r, 0)) for r, g, b in table)
    extra = b""
    if header_size == 40 and masks:
        extra = struct.pack("<III", *masks)
    used = len(table) if used is None else used
    info = struct.pack("<IiiHHIIiiII", header_size, width, height, 1, bits, compression, len(pixels), 2835, 2835,
                       used, 0)
    if header_size > 40:
        info += struct.pack("<IIII", *(masks or (0, 0, 0)), 0)  # red, green, blue, alpha masks
        info += b"\0" * (header_size - len(info))
    offset = 14 + len(info) + len(extra) + len(table_bytes)
    header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    return header + info + extra + table_bytes + pixels


def pad(row):
    return row + bytes(-len(row) % 4)


def packed_rows(rows, bits, bottom_first=True):
    """Index rows packed bits to a pixel, first pixel in the high bits, each row padded."""
    out = []
    for row in rows:
        value = 0
        for index in row:
            value = (value << bits) | index
        total = len(row) * bits
        value <<= -total % 8
        out.append(pad(value.to_bytes((total + 7) // 8, "big")))
    return b"".join(reversed(out) if bottom_first else out)


def colour_rows(rows, pixel, bottom_first=True):
    out = [pad(b"".join(pixel(COLOURS[c]) for c in row)) for row in rows]
    return b"".join(reversed(out) if bottom_first else out)


def indices(rows, table):
    return [[table.index(c) for c in row] for row in rows]


def rle(rows, bits, delta_at_row_start=None):
    """Run-length rows, bottom first: runs of two or more equal pixels, literals of three or more
    others (single pixels as runs of one); a delta skips the first pixels of the marked row."""
    out = b""
    stored = list(reversed(rows))
    for number, row in enumerate(stored):
        i = 0
        if delta_at_row_start is not None and number == len(stored) - 1 - delta_at_row_start[0]:
            out += bytes((0, 2, delta_at_row_start[1], 0))
            i = delta_at_row_start[1]
        while i < len(row):
            j = i
            while j < len(row) and row[j] == row[i]:
                j += 1
            if j - i >= 2:
                out += bytes((j - i, row[i] * 17 if bits == 4 else row[i]))
                i = j
                continue
            j = i + 1
            while j < len(row) and (j + 1 >= len(row) or row[j] != row[j + 1]):
                j += 1
            literal = row[i:j]
            if len(literal) < 3:
                for index in literal:
                    out += bytes((1, index * 17 if bits == 4 else index))
            else:
                data = bytes(literal) if bits == 8 else bytes(
                    (literal[k] << 4) | (literal[k + 1] if k + 1 < len(literal) else 0)
                    for k in range(0, len(literal), 2))
                out += bytes((0, len(literal))) + data + bytes(len(data) % 2)
            i = j
        out += bytes((0, 0))
    return out + bytes((0, 1))


def rgb555(c):
    r, g, b = (v >> 3 for v in c)
    return struct.pack("<H", (r << 10) | (g << 5) | b)


def rgb565(c):
    return struct.pack("<H", ((c[0] >> 3) << 11) | ((c[1] >> 2) << 5) | (c[2] >> 3))


def main():
    width, height = 7, 3
    palette = [COLOURS[c] for c in TABLE]

    rows_101 = [[0, 1, 2, 3, 0], [1] * 5, [3] * 5]
    table_101 = [(255, 0, 255), (255, 0, 0), (0, 255, 0), (0, 0, 255)]
    pixels_101 = b"".join(bytes(row) + bytes(3) for row in reversed(rows_101))
    write("101.bmp", bmp(5, 3, 8, pixels_101, table_101))

    two = [COLOURS["M"], COLOURS["B"]]
    write("102.bmp", bmp(width, height, 1, packed_rows(indices(TWO_COLOURS, ["M", "B"]), 1), two))
    write("103.bmp", bmp(width, height, 4, packed_rows(PICTURE4, 4), [COLOURS[c] for c in TABLE4], used=0))
    write("104.bmp", bmp(width, height, 8, packed_rows(indices(PICTURE, TABLE), 8), palette))
    write("105.bmp", bmp(width, height, 16, colour_rows(PICTURE, rgb555)))
    write("106.bmp", bmp(width, height, 16, colour_rows(PICTURE, rgb565), compression=3,
                         masks=(0xF800, 0x07E0, 0x001F)))
    write("107.bmp", bmp(width, height, 24, colour_rows(PICTURE, lambda c: bytes((c[2], c[1], c[0])))))
    write("108.bmp", bmp(width, -height, 32, colour_rows(PICTURE, lambda c: bytes((c[2], c[1], c[0], 0)), False)))
    write("109.bmp", bmp(width, height, 32, colour_rows(PICTURE, lambda c: bytes((c[0], c[1], c[2], 0))),
                         compression=3, masks=(0x0000FF, 0x00FF00, 0xFF0000), header_size=108))
    write("110.bmp", bmp(width, height, 4, rle(indices(PICTURE, TABLE), 4), palette, compression=2))
    write("111.bmp", bmp(width, height, 8, rle(indices(PICTURE, TABLE), 8, delta_at_row_start=(1, 2)), palette,
                         compression=1))
    write("112.bmp", bmp(width, height, 24, colour_rows(PICTURE, lambda c: bytes((c[2], c[1], c[0]))),
                         [COLOURS["Y"], COLOURS["C"]]))


if __name__ == "__main__":
    main()
