#!/usr/bin/env python3
"""Draws the colour chart of the demo (ColorChart.xpm) from the palette in IRCTags.h.

The numbers 0 to 15 in two rows of eight, each on a swatch of its colour, under a
title bar. Run it again whenever the palette changes; the output is committed.
"""
import pathlib
import re

HERE = pathlib.Path(__file__).resolve().parent
TAGS = HERE.parent.parent / "src" / "core" / "IRCTags.h"
WIDTH, HEIGHT = 179, 74
TITLE_HEIGHT = 14
TITLE = "Color index"
TITLE_BACK = (0x00, 0x00, 0x80)
TITLE_FORE = (0xFF, 0xFF, 0xFF)
GRID = (0x80, 0x80, 0x80)

# Digits 3 x 5, drawn twice as large on the swatches.
DIGITS = {
    "0": ["###", "#.#", "#.#", "#.#", "###"], "1": [".#.", "##.", ".#.", ".#.", "###"],
    "2": ["###", "..#", "###", "#..", "###"], "3": ["###", "..#", "###", "..#", "###"],
    "4": ["#.#", "#.#", "###", "..#", "..#"], "5": ["###", "#..", "###", "..#", "###"],
    "6": ["###", "#..", "###", "#.#", "###"], "7": ["###", "..#", "..#", "..#", "..#"],
    "8": ["###", "#.#", "###", "#.#", "###"], "9": ["###", "#.#", "###", "..#", "###"],
}

# Letters 5 x 7 for the title.
LETTERS = {
    "C": [".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."],
    "o": [".....", ".....", ".###.", "#...#", "#...#", "#...#", ".###."],
    "l": [".##..", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."],
    "r": [".....", ".....", "#.##.", "##..#", "#....", "#....", "#...."],
    "i": ["..#..", ".....", ".##..", "..#..", "..#..", "..#..", ".###."],
    "n": [".....", ".....", "#.##.", "##..#", "#...#", "#...#", "#...#"],
    "d": ["....#", "....#", ".##.#", "#..##", "#...#", "#...#", ".####"],
    "e": [".....", ".....", ".###.", "#...#", "#####", "#....", ".###."],
    "x": [".....", ".....", "#...#", ".#.#.", "..#..", ".#.#.", "#...#"],
    " ": ["...", "...", "...", "...", "...", "...", "..."],
}


def palette():
    text = TAGS.read_text()
    body = re.search(r"IRCColors\s*=\s*\{([^}]*)\}", text).group(1)
    values = [int(v, 16) for v in re.findall(r"0x([0-9A-Fa-f]+)", body)]
    assert len(values) == 16, "IRCColors should hold 16 colours"
    # TColor is 0x00BBGGRR.
    return [(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF) for v in values]


def glyph_run(text, font, gap):
    width = sum(len(font[c][0]) + gap for c in text) - gap
    return width


def draw_glyphs(pixels, text, font, x, y, scale, gap, color):
    for c in text:
        rows = font[c]
        for gy, row in enumerate(rows):
            for gx, bit in enumerate(row):
                if bit == "#":
                    for sy in range(scale):
                        for sx in range(scale):
                            pixels[y + gy * scale + sy][x + gx * scale + sx] = color
        x += (len(rows[0]) + gap) * scale


def chart():
    colors = palette()
    pixels = [[GRID] * WIDTH for _ in range(HEIGHT)]
    for y in range(TITLE_HEIGHT):
        pixels[y] = [TITLE_BACK] * WIDTH
    title_width = glyph_run(TITLE, LETTERS, 1)
    draw_glyphs(pixels, TITLE, LETTERS, (WIDTH - title_width) // 2, (TITLE_HEIGHT - 7) // 2, 1, 1, TITLE_FORE)

    # Grid lines on the borders; swatches fill what lies between them.
    xs = [round(i * (WIDTH - 1) / 8) for i in range(9)]
    ys = [TITLE_HEIGHT, TITLE_HEIGHT + (HEIGHT - 1 - TITLE_HEIGHT) // 2, HEIGHT - 1]
    for n, color in enumerate(colors):
        col, row = n % 8, n // 8
        left, right = xs[col] + 1, xs[col + 1]
        top, bottom = ys[row] + 1, ys[row + 1]
        for y in range(top, bottom):
            for x in range(left, right):
                pixels[y][x] = color
        r, g, b = color
        ink = (0, 0, 0) if r * 299 + g * 587 + b * 114 > 128000 else (0xFF, 0xFF, 0xFF)
        label = str(n)
        w = glyph_run(label, DIGITS, 1) * 2
        draw_glyphs(pixels, label, DIGITS, left + (right - left - w) // 2, top + (bottom - top - 10) // 2, 2, 1, ink)
    return pixels


def write_xpm(pixels, path):
    symbols = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"
    used = {}
    for row in pixels:
        for p in row:
            used.setdefault(p, symbols[len(used)])
    lines = ["/* XPM */", "static const char *const color_chart_xpm[] = {",
             f'"{WIDTH} {HEIGHT} {len(used)} 1",']
    lines += [f'"{s} c #{r:02X}{g:02X}{b:02X}",' for (r, g, b), s in used.items()]
    rows = ['"' + "".join(used[p] for p in row) + '"' for row in pixels]
    lines += [r + "," for r in rows[:-1]] + [rows[-1], "};"]
    path.write_text("\n".join(lines) + "\n")


if __name__ == "__main__":
    write_xpm(chart(), HERE / "ColorChart.xpm")
