#!/usr/bin/env python3
"""Writes damaged image files into damaged/, each derived from a valid fixture of this folder by a
change the decoder would not notice: sizes the file cannot hold, palettes indices run past, bad
CRCs, undefined tables, cut data. Run after make_fixtures.py and make_jpeg.c; the files are
committed. The name says the fault."""
import struct
import zlib


def read(name):
    return bytearray(open(name, "rb").read())


def write(name, data):
    open("damaged/" + name, "wb").write(bytes(data))


def chunk(kind, body, crc=None):
    if crc is None:
        crc = zlib.crc32(kind + body) & 0xFFFFFFFF
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", crc)


def png(ihdr, *chunks):
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + b"".join(chunks) + chunk(b"IEND", b"")


# PNG. A 16 x 16 grey image of 1 bit (as PngSuite's xcsn0g01) with a wrong IDAT CRC, and an 8-bit
# one (as xhdn0g08) with a wrong IHDR CRC.
grey1 = zlib.compress(b"".join(b"\x00" + bytes([0x55 * (y % 2)] * 2) for y in range(16)))
write("png_idat_crc.png", png(struct.pack(">IIBBBBB", 16, 16, 1, 0, 0, 0, 0),
                              chunk(b"IDAT", grey1, crc=zlib.crc32(b"IDAT" + grey1) ^ 1)))
grey8 = png(struct.pack(">IIBBBBB", 16, 16, 8, 0, 0, 0, 0),
            chunk(b"IDAT", zlib.compress(b"".join(b"\x00" + bytes(range(16)) for _ in range(16)))))
grey8 = bytearray(grey8)
grey8[29] ^= 0xFF  # the last byte of the IHDR CRC
write("png_ihdr_crc.png", grey8)
# A chunk length of 0x7FFFFFFF.
huge = read("rgba_3x2.png")
huge[33:37] = struct.pack(">I", 0x7FFFFFFF)
write("png_chunk_length.png", huge)
# A palette image of 8 bits whose PLTE has one entry and whose indices run to 3.
indices = zlib.compress(b"".join(b"\x00" + bytes([0, 1, 2, 3]) for _ in range(2)))
write("png_palette_index.png", png(struct.pack(">IIBBBBB", 4, 2, 8, 3, 0, 0, 0), chunk(b"PLTE", b"\xff\x00\x00"),
                                   chunk(b"IDAT", indices)))
# A palette of 4 entries for indices of 1 bit.
write("png_palette_size.png", png(struct.pack(">IIBBBBB", 4, 1, 1, 3, 0, 0, 0), chunk(b"PLTE", bytes(12)),
                                  chunk(b"IDAT", zlib.compress(b"\x00\x50"))))
# A 1 x 1 image whose stream inflates to a megabyte.
write("png_inflates_past_rows.png", png(struct.pack(">IIBBBBB", 1, 1, 8, 0, 0, 0, 0),
                                        chunk(b"IDAT", zlib.compress(bytes(1 << 20), 9))))
# A stream cut before its end.
write("png_stream_cut.png", png(struct.pack(">IIBBBBB", 16, 16, 8, 0, 0, 0, 0),
                                chunk(b"IDAT", zlib.compress(bytes(range(256)) * 2)[:40])))
# Two extra rows of zeros after the image's rows: kept by the decoder, the image is the same.
write("png_trailing_rows.png", png(struct.pack(">IIBBBBB", 2, 1, 8, 0, 0, 0, 0),
                                   chunk(b"IDAT", zlib.compress(b"\x00\x10\x20" + bytes(6)))))

# BMP. The 3 x 2 image with its height raised to 8388610; the 8-bit colour-mapped image with its
# map cut to 2 entries (the pixel offset moved back, the indices left as they are); an OS/2 header
# whose pixel offset makes the decoder's palette size negative; rows cut.
bmp = read("rgb_3x2.bmp")
bmp[22:26] = struct.pack("<i", 8388610)
write("bmp_height.bmp", bmp)
mapped = read("palette_4x2.bmp")
mapped = mapped[:54 + 8] + mapped[54 + 12:]
mapped[10:14] = struct.pack("<I", 54 + 8)
write("bmp_palette_index.bmp", mapped)
os2 = b"BM" + struct.pack("<IHHI", 0, 0, 0, 26) + struct.pack("<IHHHH", 12, 4, 2, 1, 8) + bytes(8)
write("bmp_palette_offset.bmp", os2)
write("bmp_rows_cut.bmp", read("rgb_3x2.bmp")[:-5])

# TGA. Plain rows cut; a run-length image claiming 16000 x 16000; run-length packets that stop
# short of the last pixel; a colour map longer than the file.
write("tga_rows_cut.tga", read("rgb_2x2.tga")[:-4])
claim = read("rle_3x2.tga")
claim[12:16] = struct.pack("<HH", 16000, 16000)
write("tga_rle_size.tga", claim)
write("tga_rle_cut.tga", read("rle_3x2.tga")[:-4])
mapped = read("indexed_rle_3x2.tga")
mapped[5:7] = struct.pack("<H", 200)
write("tga_colormap.tga", mapped)


# JPEG. Segments are found by their markers.
def segment(data, marker):
    at = 2
    while data[at] == 0xFF and data[at + 1] != marker:
        at += 2 + (data[at + 2] << 8 | data[at + 3])
    return at


jpeg = read("rgb_8x8.jpg")
sof = segment(jpeg, 0xC0)
claim = bytearray(jpeg)
claim[sof + 5:sof + 9] = struct.pack(">HH", 16000, 16000)
write("jpeg_size.jpg", claim)
# The scan names AC table 3 for its first component: no segment defines it.
sos = segment(jpeg, 0xDA)
undefined = bytearray(jpeg)
undefined[sos + 6] = (undefined[sos + 6] & 0xF0) | 3
write("jpeg_huffman_table.jpg", undefined)
# The grey image's component uses quantisation table 2: none defined.
grey = read("grey_8x8.jpg")
gsof = segment(grey, 0xC0)
grey[gsof + 12] = 2
write("jpeg_quantisation_table.jpg", grey)
# The only scan covers the first of three components: the other two planes are never filled.
one = jpeg[:sos + 2] + struct.pack(">HB", 8, 1) + jpeg[sos + 5:sos + 7] + jpeg[sos + 11:]
write("jpeg_component_unfilled.jpg", one)
# A restart interval of one MCU and the height raised to two MCU rows: no restart marker follows
# the first MCU, so the decoder ends the scan there and never fills the second row.
restart = bytearray(jpeg[:sos] + bytes([0xFF, 0xDD, 0, 4, 0, 1]) + jpeg[sos:])
restart[sof + 5:sof + 7] = struct.pack(">H", 32)
write("jpeg_restart_unfilled.jpg", restart)

# PPM. Samples cut: the decoder copies them in one block and ignores that it failed.
write("ppm_samples_cut.ppm", read("rgb_2x1.ppm")[:-2])

# HDR. Run-length scanlines cut inside the second one (the decoder reads zero counts past the end
# forever); flat pixels cut.
write("hdr_rle_cut.hdr", read("rle_8x2.hdr")[:-3])
write("hdr_flat_cut.hdr", read("rgb_2x1.hdr")[:-3])

# Damage the decoder reads soundly, so the files still load: a wrong CRC on an ancillary chunk
# (only critical chunks are checked), and colour-map indices past the map of a TGA (the decoder
# takes entry 0 for them).
text = read("damaged/png_trailing_rows.png")
write("png_text_crc.png", text[:33] + chunk(b"tEXt", b"Comment\x00x", crc=0) + text[33:])
outside = read("indexed_rle_3x2.tga")
outside[-3] = 7  # the raw packet's first index: the map has 2 entries
write("tga_index_outside.tga", outside)

# PIC. Pixels cut: the decoder fails the rows and, asked for the file's three channels, converts
# the null buffer it is left with.
write("pic_rows_cut.pic", read("rgb_2x1.pic")[:-2])
