#!/usr/bin/env python3
"""Writes the picture tests' image files byte by byte (PNG through zlib; BMP, TGA, PNM, PSD and HDR by
their published layouts). The JPEG files come from make_jpeg.c (libjpeg). Run once; the files are
committed."""
import struct
import zlib


def png(name, width, height, color_type, bit_depth, rows):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)
    raw = b"".join(b"\x00" + row for row in rows)
    data = b"\x89PNG\r\n\x1a\n"
    data += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, bit_depth, color_type, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(raw, 9))
    data += chunk(b"IEND", b"")
    open(name, "wb").write(data)
    return data


# 3 x 2 RGBA.
rgba = png("rgba_3x2.png", 3, 2, 6, 8, [bytes([255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0]),
                                      bytes([10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120])])
# 2 x 2 grey with alpha.
png("grey_alpha_2x2.png", 2, 2, 4, 8, [bytes([0x80, 0x40, 0x10, 0xFF]), bytes([0xFF, 0x00, 0x00, 0x20])])
# 2 x 1 RGB of 16 bits per channel.
png("rgb16_2x1.png", 2, 1, 2, 16, [struct.pack(">6H", 0xFFFF, 0x8000, 0x0000, 0x1234, 0xABCD, 0x00FF)])
# A PNG cut short.
open("truncated.png", "wb").write(rgba[:40])

# 3 x 2 BMP, 24 bits, rows bottom-up, each padded to 4 bytes.
pixels_bgr = [[(0, 0, 255), (0, 255, 0), (255, 0, 0)], [(30, 20, 10), (60, 50, 40), (90, 80, 70)]]
rows = b""
for row in reversed(pixels_bgr):
    line = b"".join(bytes(p) for p in row)
    rows += line + b"\x00" * ((4 - len(line) % 4) % 4)
header = b"BM" + struct.pack("<IHHI", 54 + len(rows), 0, 0, 54)
info = struct.pack("<IiiHHIIiiII", 40, 3, 2, 1, 24, 0, len(rows), 2835, 2835, 0, 0)
open("rgb_3x2.bmp", "wb").write(header + info + rows)

# 3 x 2 TGA, run-length encoded true colour (type 10), origin top left (descriptor bit 5).
tga = struct.pack("<BBBHHBHHHHBB", 0, 0, 10, 0, 0, 0, 0, 0, 3, 2, 24, 0x20)
tga += bytes([0x82, 255, 0, 0])                       # a run of 3 blue pixels (B, G, R)
tga += bytes([0x02, 0, 0, 255, 0, 255, 0, 255, 0, 0])  # 3 raw pixels: red, green, blue
open("rle_3x2.tga", "wb").write(tga)

# PGM and PPM, binary.
open("grey_2x2.pgm", "wb").write(b"P5\n2 2\n255\n" + bytes([0, 64, 128, 255]))
open("rgb_2x1.ppm", "wb").write(b"P6\n2 1\n255\n" + bytes([1, 2, 3, 4, 5, 6]))

# 2 x 2 PSD: 3 channels of 8 bits, RGB, raw image data, planes one after another.
psd = b"8BPS" + struct.pack(">H", 1) + b"\x00" * 6 + struct.pack(">HIIHH", 3, 2, 2, 8, 3)
psd += struct.pack(">I", 0) + struct.pack(">I", 0) + struct.pack(">I", 0) + struct.pack(">H", 0)
psd += bytes([10, 20, 30, 40]) + bytes([50, 60, 70, 80]) + bytes([90, 100, 110, 120])
open("rgb_2x2.psd", "wb").write(psd)

# 2 x 1 Radiance HDR, flat RGBE scanline: (1, 1, 1) and (0.5, 0.25, 0).
hdr = b"#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n\n-Y 1 +X 2\n"
hdr += bytes([128, 128, 128, 129]) + bytes([128, 64, 0, 128])
open("rgb_2x1.hdr", "wb").write(hdr)
