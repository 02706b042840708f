#!/usr/bin/env python3
"""Writes the seeds of the star-catalogue and WAV-check fuzz targets into
corpus/astro/ and corpus/wav/ beside this script: small catalogues of each shape the
reader meets and WAV headers of each kind the check takes or refuses."""
import os
import struct

here = os.path.dirname(os.path.abspath(__file__))


def put(target, name, data):
    d = os.path.join(here, "corpus", target)
    os.makedirs(d, exist_ok=True)
    with open(os.path.join(d, name), "wb") as f:
        f.write(data)


def wav(rate, fmt=1, extra=b""):
    body = b"WAVE" + extra + b"fmt " + struct.pack("<IHHIIHH", 16, fmt, 1, rate, rate * 2, 2, 16)
    body += b"data" + struct.pack("<I", 4) + b"\0\0\0\0"
    return b"RIFF" + struct.pack("<I", len(body)) + body


head = b"I\n740 Version\n"
put("astro", "bands", head + b"6.75 -16.7 -1.46 Sirius\n2.53 89.26 1.98 Polaris\n"
    b"12.0 10.0 4.0 A\n3.0 -40 6.5 B\n1.0 1.0 7.9 C\n99.0 0 99 end\n99\n")
put("astro", "first_faint", head + b"6.0 10.0 5.0 Faint\n25 0 0 end\n99\n")
put("astro", "unclosed", head + b"1 2 0.5 A\n3 4 2.0 B")
put("astro", "crlf_out_of_order", head.replace(b"\n", b"\r\n") + b"1 2 5.0 A\r\n3 4 1.0 B\r\n1 1 5.5 C\r\n99\r\n")
put("astro", "garbage", head + b"x y z\n\n-.-. +.+ --\n\0\0\n99")
put("wav", "good", wav(22050))
put("wav", "cd_rate", wav(44100))
put("wav", "float", wav(22050, fmt=3))
put("wav", "list_first", wav(22050, extra=b"LIST" + struct.pack("<I", 3) + b"abc\0"))
put("wav", "huge_chunk", b"RIFF\x24\0\0\0WAVEjunk\xff\xff\xff\xff")
put("wav", "short", b"RIFF\0\0")
