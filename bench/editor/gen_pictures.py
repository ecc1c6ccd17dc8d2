#!/usr/bin/env python3
# Writes an RTF document of about TARGET bytes (default 1 MiB) whose weight is in
# PNG pictures, with captions and a small table per picture, for the picture
# part of the RTF benchmark.  Usage: gen_pictures.py OUT [TARGET]
import random
import struct
import sys
import zlib

out = sys.argv[1]
target = int(sys.argv[2]) if len(sys.argv) > 2 else 1 << 20
random.seed(7)


def png(width, height):
    # Smooth gradients with some noise: compresses about as well as a photo-like chart.
    rows = []
    for y in range(height):
        row = bytearray([0])
        for x in range(width):
            n = random.randint(0, 24)
            row += bytes(((x * 255 // width + n) & 255, (y * 255 // height + n) & 255, (x + y + n) & 255))
        rows.append(bytes(row))
    raw = zlib.compress(b"".join(rows), 9)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", raw) + chunk(b"IEND", b""))


def hexlines(data):
    h = data.hex()
    return "\n".join(h[i:i + 128] for i in range(0, len(h), 128))


head = (r"{\rtf1\ansi\ansicpg1252\deff0\deflang1040\uc1"
        r"{\fonttbl{\f0\froman\fcharset0 Times New Roman;}{\f1\fswiss\fcharset0 Arial;}}"
        r"{\colortbl;\red0\green0\blue0;\red217\green217\blue217;}" "\n")
parts = [head]
size = len(head)
n = 0
while size < target:
    n += 1
    w, h = random.choice([(120, 90), (160, 120), (200, 150)])
    pic = png(w, h)
    p = [r"\pard\plain\qc\f1\fs24\b Figura %d\b0\par" % n + "\n",
         r"\pard\plain\qc{\pict\pngblip\picw%d\pich%d\picwgoal%d\pichgoal%d" % (w, h, w * 15, h * 15) + "\n" +
         hexlines(pic) + "}\\par\n",
         r"\pard\plain\qj\f0\fs20 Didascalia della figura %d: qualit\'e0 dell'aria, " % n +
         r"carica microbica \u945? e \u946?, perch\'e9 il campionamento \'e8 stato ripetuto.\par" "\n"]
    for r in range(3):
        p.append(r"\trowd\trgaph108\clbrdrt\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clcbpat2\cellx3000"
                 r"\clbrdrt\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\cellx6000" "\n"
                 r"\pard\intbl Campione %d\cell %d,%d UFC/m\super 3\nosupersub\cell\row" % (r + 1, n, r) + "\n")
    p.append(r"\pard\plain\par" "\n")
    chunk = "".join(p)
    parts.append(chunk)
    size += len(chunk)
parts.append("}\n")
data = "".join(parts)
open(out, "w", newline="").write(data)
print(out, len(data), "bytes,", n, "pictures")
