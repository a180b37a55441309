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


# Further PNG kinds: palette (with transparency), low bit depths, Adam7 interlacing, and each row
# filter, so that the checks made before decoding see every layout the decoder reads.
ADAM7 = [(0, 0, 8, 8), (4, 0, 8, 8), (0, 4, 4, 8), (2, 0, 4, 4), (0, 2, 2, 4), (1, 0, 2, 2), (0, 1, 1, 2)]


def pack_row(samples, bit_depth):
    if bit_depth == 16:
        return b"".join(struct.pack(">H", s) for s in samples)
    if bit_depth == 8:
        return bytes(samples)
    per_byte = 8 // bit_depth
    out = bytearray((len(samples) + per_byte - 1) // per_byte)
    for index, sample in enumerate(samples):
        out[index // per_byte] |= sample << (8 - bit_depth * (index % per_byte + 1))
    return bytes(out)


def filter_rows(rows, bytes_per_pixel):
    """Each row with filter (row number % 5): none, sub, up, average, Paeth."""
    out = b""
    prior = bytes(len(rows[0])) if rows else b""
    for number, row in enumerate(rows):
        kind = number % 5
        line = bytearray()
        for i, x in enumerate(row):
            a = row[i - bytes_per_pixel] if i >= bytes_per_pixel else 0
            b = prior[i]
            c = prior[i - bytes_per_pixel] if i >= bytes_per_pixel else 0
            p = a + b - c
            paeth = a if abs(p - a) <= abs(p - b) and abs(p - a) <= abs(p - c) else b if abs(p - b) <= abs(p - c) else c
            line.append((x - [0, a, b, (a + b) // 2, paeth][kind]) & 255)
        out += bytes([kind]) + bytes(line)
        prior = row
    return out


def png_image(name, pixels, color_type, bit_depth, palette=None, transparency=None, interlaced=False):
    """pixels: rows of lists of samples (one list per pixel)."""
    height, width = len(pixels), len(pixels[0])
    samples_per_pixel = len(pixels[0][0])
    bytes_per_pixel = max(1, samples_per_pixel * bit_depth // 8)
    passes = ADAM7 if interlaced else [(0, 0, 1, 1)]
    raw = b""
    for x0, y0, dx, dy in passes:
        rows = [pack_row([s for x in range(x0, width, dx) for s in pixels[y][x]], bit_depth)
                for y in range(y0, height, dy)]
        rows = [r for r in rows if r]
        if rows:
            raw += filter_rows(rows, bytes_per_pixel)

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)
    data = b"\x89PNG\r\n\x1a\n"
    data += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, bit_depth, color_type, 0, 0, int(interlaced)))
    if palette:
        data += chunk(b"PLTE", b"".join(bytes(entry) for entry in palette))
    if transparency:
        data += chunk(b"tRNS", bytes(transparency))
    data += chunk(b"IDAT", zlib.compress(raw, 9))
    data += chunk(b"IEND", b"")
    open(name, "wb").write(data)
    return data


# 4 x 2, 2-bit palette of 3 colours, the second half transparent: RGBA out.
png_image("palette_4x2.png", [[[0], [1], [2], [1]], [[2], [2], [0], [0]]], 3, 2,
          palette=[(255, 0, 0), (0, 255, 0), (0, 0, 255)], transparency=[255, 128])
# 5 x 5, 8-bit palette of 6 colours, interlaced, every filter.
png_image("interlaced_palette_5x5.png", [[[(x * 2 + y) % 6] for x in range(5)] for y in range(5)], 3, 8,
          palette=[(i * 40, 255 - i * 40, i * 10) for i in range(6)], interlaced=True)
# 9 x 2 grey of 1 bit.
png_image("grey1_9x2.png", [[[x % 2] for x in range(9)], [[(x // 3) % 2] for x in range(9)]], 0, 1)
# 3 x 3 RGB, 16 bits per channel, interlaced.
png_image("rgb16_interlaced_3x3.png", [[[x * 0x1111, y * 0x2222, 0xFFFF - x * 0x0101] for x in range(3)]
                                       for y in range(3)], 2, 16, interlaced=True)


def bmp_indexed(name, width, bits, palette, index_rows):
    """Colour-mapped BMP, rows given top down, stored bottom up and padded to 4 bytes."""
    rows = b""
    for indices in reversed(index_rows):
        line = pack_row(indices, bits)
        rows += line + b"\x00" * ((4 - len(line) % 4) % 4)
    offset = 54 + 4 * len(palette)
    header = b"BM" + struct.pack("<IHHI", offset + len(rows), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, width, len(index_rows), 1, bits, 0, len(rows), 2835, 2835, len(palette), 0)
    data = header + info + b"".join(bytes([b, g, r, 0]) for r, g, b in palette) + rows
    open(name, "wb").write(data)
    return data


# 4 x 2, 8 bits per index, 3 colours; 5 x 2, 1 bit per index.
bmp_indexed("palette_4x2.bmp", 4, 8, [(255, 0, 0), (0, 255, 0), (0, 0, 255)], [[0, 1, 2, 1], [2, 2, 0, 0]])
bmp_indexed("mono_5x2.bmp", 5, 1, [(0, 0, 0), (255, 255, 255)], [[0, 1, 0, 1, 1], [1, 1, 0, 0, 0]])

# 2 x 2 TGA, plain true colour (type 2), origin top left; 3 x 2 colour-mapped run-length TGA (type 9).
tga_plain = struct.pack("<BBBHHBHHHHBB", 0, 0, 2, 0, 0, 0, 0, 0, 2, 2, 24, 0x20)
tga_plain += bytes([0, 0, 255, 0, 255, 0, 255, 0, 0, 10, 20, 30])
open("rgb_2x2.tga", "wb").write(tga_plain)
tga_mapped = struct.pack("<BBBHHBHHHHBB", 0, 1, 9, 0, 2, 24, 0, 0, 3, 2, 8, 0x20)
tga_mapped += bytes([0, 0, 255, 0, 255, 0])            # map: red, green (B, G, R)
tga_mapped += bytes([0x82, 1]) + bytes([0x02, 0, 1, 0])  # 3 green, then red, green, red
open("indexed_rle_3x2.tga", "wb").write(tga_mapped)

# 8 x 2 Radiance HDR in run-length scanlines: per channel one run of 8 (R, G, B, exponent);
# (1, 0.5, 0.25) in the first row, (2, 1, 0.5) in the second.
hdr_rle = b"#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n\n-Y 2 +X 8\n"
for exponent in (129, 130):
    hdr_rle += bytes([2, 2, 0, 8]) + b"".join(bytes([128 + 8, v]) for v in (128, 64, 32, exponent))
open("rle_8x2.hdr", "wb").write(hdr_rle)

# 2 x 1 Softimage PIC files, uncompressed: a 104-byte header, the chained channel packets (size 8,
# type 0, a mask of R 0x80, G 0x40, B 0x20, A 0x10), then each packet's channels pixel by pixel.
def pic(name, packets, row):
    header = b"\x53\x80\xF6\x34" + struct.pack(">f", 3.71) + b"\x00" * 80 + b"PICT"
    header += struct.pack(">HHfHH", 2, 1, 1.0, 3, 0)
    chained = b"".join(bytes([1 if index + 1 < len(packets) else 0, 8, 0, mask])
                       for index, mask in enumerate(packets))
    open(name, "wb").write(header + chained + bytes(row))


pic("rgb_2x1.pic", [0xE0], [1, 2, 3, 4, 5, 6])
pic("rgba_2x1.pic", [0xE0, 0x10], [1, 2, 3, 4, 5, 6, 40, 50])
