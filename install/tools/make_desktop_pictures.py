#!/usr/bin/env python3
"""Draws the small pictures of the desktop page (our own artwork) and writes
them as GIF files into install/Data/HTML/IMAGES_Desktop/. Run by hand when a
picture changes; the files are committed."""
import os
import struct
import sys


def gif(width, height, palette, pixels):
    """A GIF89a image; palette of up to 256 (r, g, b), pixels row by row,
    index 0 transparent. LZW codes are written without compression (a clear
    code before the code width would grow)."""
    colours = list(palette) + [(0, 0, 0)] * (256 - len(palette))
    out = bytearray(b"GIF89a")
    out += struct.pack("<HHBBB", width, height, 0xF7, 0, 0)
    for r, g, b in colours:
        out += bytes((r, g, b))
    out += b"\x21\xf9\x04\x01\x00\x00\x00\x00"  # index 0 transparent
    out += b"\x2c" + struct.pack("<HHHHB", 0, 0, width, height, 0)
    out += b"\x08"
    clear, end = 256, 257
    bits, nbits, data = 0, 0, bytearray()

    def put(code):
        nonlocal bits, nbits
        bits |= code << nbits
        nbits += 9
        while nbits >= 8:
            data.append(bits & 0xFF)
            bits >>= 8
            nbits -= 8

    for i, p in enumerate(pixels):
        if i % 250 == 0:
            put(clear)
        put(p)
    put(end)
    if nbits:
        data.append(bits & 0xFF)
    for i in range(0, len(data), 255):
        chunk = data[i:i + 255]
        out += bytes((len(chunk),)) + chunk
    out += b"\x00\x3b"
    return bytes(out)


def disc(size, colour, rim):
    palette = [(255, 255, 255), colour, rim]
    pixels = []
    c = (size - 1) / 2
    for y in range(size):
        for x in range(size):
            d = ((x - c) ** 2 + (y - c) ** 2) ** 0.5
            pixels.append(1 if d <= c - 1.5 else 2 if d <= c else 0)
    return gif(size, size, palette, pixels)


def folder():
    palette = [(255, 255, 255), (240, 200, 80), (150, 110, 30)]
    pixels = []
    for y in range(16):
        for x in range(16):
            inside = 1 <= x <= 14 and 4 <= y <= 13 or 1 <= x <= 6 and y == 3
            edge = inside and (x in (1, 14) or y in (3, 4, 13))
            pixels.append(2 if edge else 1 if inside else 0)
    return gif(16, 16, palette, pixels)


def go_arrow():
    palette = [(255, 255, 255), (60, 120, 200), (20, 60, 120)]
    pixels = []
    for y in range(18):
        for x in range(30):
            shaft = 4 <= x <= 18 and 7 <= y <= 10
            head = 18 <= x <= 26 and abs(y - 8.5) <= (26 - x)
            pixels.append(1 if shaft or head else 0)
    return gif(30, 18, palette, pixels)


def main():
    folder_path = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(__file__), "..", "Data", "HTML", "IMAGES_Desktop")
    pictures = {
        "FOLDER_CLOSED.gif": folder(),
        "ALERTS_NONE.gif": disc(16, (200, 200, 200), (120, 120, 120)),
        "ALERTS_INACTIVE.gif": disc(16, (250, 190, 40), (160, 110, 0)),
        "ALERTS_ACTIVE.gif": disc(16, (230, 40, 40), (140, 0, 0)),
        "GoToNotification.gif": go_arrow(),
    }
    for name, data in pictures.items():
        with open(os.path.join(folder_path, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
