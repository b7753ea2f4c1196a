#!/usr/bin/env python3
"""Writes KORVANE's icon and bitmap resources beside this script.

The icon is a Windows .ico file with one 32 x 32 image of 4 bits per pixel
in the standard 16-colour palette; the bitmaps are .bmp files of 4 bits per
pixel with the same palette, each a 3-D button face (raised, or pressed
with its light and shadow lines swapped) with a glyph on it. All are drawn
here as pictures of letters, one per pixel. Run it again after changing a
picture; the resource script embeds the files that it writes, byte for byte.
"""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))

# The standard palette of 16-colour displays, in index order.
PALETTE = [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128), (0, 128, 128),
           (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0), (0, 0, 255),
           (255, 0, 255), (0, 255, 255), (255, 255, 255)]
BLACK, LIGHT_GREY, DARK_GREY, RED, GREEN, BLUE, CYAN, WHITE = 0, 7, 8, 9, 10, 12, 14, 15

# The letters of the icon's picture; '.' lets the screen show through.
ICON_INK = {"K": BLACK, "g": LIGHT_GREY, "d": DARK_GREY, "r": RED, "G": GREEN, "c": CYAN, "w": WHITE}

def monitor_picture():
    """A monitor: a light grey case with a raised edge, a cyan screen in a
    black bezel, a small green lamp at the lower right and a stand; over the
    top left corner of the case a red zig-zag mark. Returns rows of letters."""
    size = 32
    rows = [["."] * size for _ in range(size)]

    def fill(left, top, right, bottom, letter):
        for y in range(top, bottom + 1):
            for x in range(left, right + 1):
                rows[y][x] = letter

    # The case, with a black outline, a white light edge at the top and
    # left and a dark grey shadow at the bottom and right.
    fill(3, 4, 29, 25, "K")
    fill(4, 5, 28, 24, "g")
    fill(4, 5, 28, 5, "w")
    fill(4, 5, 4, 24, "w")
    fill(5, 24, 28, 24, "d")
    fill(28, 6, 28, 24, "d")
    # The screen in its bezel, and the lamp below it.
    fill(7, 8, 25, 20, "K")
    fill(8, 9, 24, 19, "c")
    fill(23, 22, 25, 22, "G")
    # The stand: a neck and a foot.
    fill(13, 26, 18, 27, "d")
    fill(8, 28, 23, 30, "K")
    fill(9, 29, 22, 29, "g")
    # The zig-zag: three strokes two pixels thick, down and to the right,
    # back to the left, and down and to the right again.
    strokes = [((0, 0), (6, 6)), ((6, 6), (2, 8)), ((2, 8), (9, 15))]
    for (x0, y0), (x1, y1) in strokes:
        steps = max(abs(x1 - x0), abs(y1 - y0))
        for i in range(steps + 1):
            x = x0 + (x1 - x0) * i // steps
            y = y0 + (y1 - y0) * i // steps
            for dx, dy in ((0, 0), (1, 0), (0, 1), (1, 1)):
                rows[y + dy][x + dx] = "r"
    return ["".join(row) for row in rows]


DRAGICON = monitor_picture()


def packed_rows(pixels, bits):
    """Rows bottom-up, each packed at `bits` per pixel and padded to 4 bytes."""
    width = len(pixels[0])
    stride = (width * bits + 31) // 32 * 4
    data = b""
    for row in reversed(pixels):
        packed = bytearray(stride)
        per_byte = 8 // bits
        for x, value in enumerate(row):
            shift = (per_byte - 1 - x % per_byte) * bits
            packed[x // per_byte] |= value << shift
        data += bytes(packed)
    return data


def ico_file(picture):
    """An icon file of one image: its colour picture (black where the
    screen shows through) followed by the AND mask (set where it does)."""
    size = len(picture)
    assert all(len(row) == size for row in picture), "the picture must be square"
    colours = [[ICON_INK.get(letter, BLACK) for letter in row] for row in picture]
    mask = [[0 if letter in ICON_INK else 1 for letter in row] for row in picture]
    xor = packed_rows(colours, 4)
    and_mask = packed_rows(mask, 1)
    palette = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in PALETTE)
    info = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 4, 0, len(xor) + len(and_mask), 0, 0, 16, 0)
    image = info + palette + xor + and_mask
    directory = struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", size, size, 16, 0, 1, 4, len(image), 22)
    return directory + image


# The letters of the button glyphs below.
BUTTON_INK = {"X": BLUE, "K": BLACK, "w": WHITE}

DIGIT_2 = [
    ".XXXX.",
    "XX..XX",
    "....XX",
    "....XX",
    "...XX.",
    "..XX..",
    ".XX...",
    "XX....",
    "XX....",
    "XXXXXX",
]
DIGIT_3 = [
    ".XXXX.",
    "XX..XX",
    "....XX",
    "....XX",
    "..XXX.",
    "....XX",
    "....XX",
    "....XX",
    "XX..XX",
    ".XXXX.",
]
DIGIT_4 = [
    "...XX.",
    "..XXX.",
    ".XXXX.",
    "XX.XX.",
    "XX.XX.",
    "XXXXXX",
    "...XX.",
    "...XX.",
    "...XX.",
    "...XX.",
]
# A magnifying glass: black ring, white lens, the handle to the lower right.
MAGNIFIER = [
    "...KKKK......",
    "..KwwwwK.....",
    ".KwwwwwwK....",
    ".KwwwwwwK....",
    ".KwwwwwwK....",
    ".KwwwwwwK....",
    "..KwwwwK.....",
    "...KKKKXX....",
    ".......XXX...",
    "........XXX..",
    ".........XXX.",
    "..........XX.",
]
LETTERS = {
    "D": ["XXXXX.", "XX..XX", "XX..XX", "XX..XX", "XX..XX", "XX..XX", "XX..XX", "XX..XX", "XXXXX."],
    "R": ["XXXXX.", "XX..XX", "XX..XX", "XX..XX", "XXXXX.", "XX.XX.", "XX..XX", "XX..XX", "XX..XX"],
    "A": ["..XX..", ".XXXX.", "XX..XX", "XX..XX", "XX..XX", "XXXXXX", "XX..XX", "XX..XX", "XX..XX"],
    "G": [".XXXX.", "XX..XX", "XX....", "XX....", "XX.XXX", "XX..XX", "XX..XX", "XX..XX", ".XXXXX"],
}


def word(text, gap=2):
    """The letters of text side by side, gap columns apart."""
    rows = []
    for y in range(len(LETTERS[text[0]])):
        rows.append(("." * gap).join(LETTERS[letter][y] for letter in text))
    return rows


def button_face(width, height, pressed):
    """A black frame, inside it a light line at the top and left and a
    shadow line at the bottom and right (swapped when pressed), and a light
    grey face. Returns rows of palette indices, top row first."""
    light, shadow = (DARK_GREY, WHITE) if pressed else (WHITE, DARK_GREY)
    pixels = [[LIGHT_GREY] * width for _ in range(height)]
    for x in range(width):
        pixels[0][x] = pixels[height - 1][x] = BLACK
    for y in range(height):
        pixels[y][0] = pixels[y][width - 1] = BLACK
    # The top and left lines stop one pixel short of the bottom and right ones.
    for x in range(1, width - 1):
        pixels[1][x] = light
        pixels[height - 2][x] = shadow
    for y in range(1, height - 1):
        pixels[y][1] = light
        pixels[y][width - 2] = shadow
    pixels[1][width - 2] = shadow
    pixels[height - 2][1] = shadow
    return pixels


def button(width, height, glyph, pressed):
    """A button face with the glyph centred on its face; a pressed glyph
    sits one pixel lower and further right, as pressed buttons draw it."""
    pixels = button_face(width, height, pressed)
    left = (width - len(glyph[0])) // 2 + (1 if pressed else 0)
    top = (height - len(glyph)) // 2 + (1 if pressed else 0)
    for y, row in enumerate(glyph):
        for x, letter in enumerate(row):
            if letter in BUTTON_INK:
                pixels[top + y][left + x] = BUTTON_INK[letter]
    return pixels


def bmp_file(pixels):
    """A 4-bit BITMAPINFOHEADER file of palette indices, top row first."""
    width, height = len(pixels[0]), len(pixels)
    data = packed_rows(pixels, 4)
    palette = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in PALETTE)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 4, 0, len(data), 0, 0, 16, 0)
    offset = 14 + len(info) + len(palette)
    header = b"BM" + struct.pack("<IHHI", offset + len(data), 0, 0, offset)
    return header + info + palette + data


BITMAPS = {
    "size2.bmp": button(18, 18, DIGIT_2, pressed=False),
    "size3.bmp": button(18, 18, DIGIT_3, pressed=False),
    "size4.bmp": button(18, 18, DIGIT_4, pressed=False),
    "membit1.bmp": button(18, 18, MAGNIFIER, pressed=False),
    "sized2.bmp": button(18, 18, DIGIT_2, pressed=True),
    "sized3.bmp": button(18, 18, DIGIT_3, pressed=True),
    "sized4.bmp": button(18, 18, DIGIT_4, pressed=True),
    "membitd1.bmp": button(18, 18, MAGNIFIER, pressed=True),
    "dragbit.bmp": button(40, 18, word("DRAG"), pressed=False),
}

ICONS = {
    "dragicon.ico": DRAGICON,
}

if __name__ == "__main__":
    for name, picture in ICONS.items():
        with open(os.path.join(HERE, name), "wb") as out:
            out.write(ico_file(picture))
    for name, picture in BITMAPS.items():
        with open(os.path.join(HERE, name), "wb") as out:
            out.write(bmp_file(picture))
