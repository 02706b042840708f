#!/usr/bin/env python3
"""An independent peer of the simulator's UDP protocol, written from the record tables
alone: it packs and unpacks every payload with `struct` (words and floats most
significant byte first, doubles as 8-byte values most significant byte first, text as
it is, the "STAT" byte fields reversed within their 4-byte groups, the "VEHA" camera
doubles as two words, the low one first).

Driven line by line on stdin by the test program; every command answers one line:
  target PORT                  the simulator listens on 127.0.0.1:PORT
  from ADDRESS                 send from a socket bound to ADDRESS (127.0.0.x) from now on
  send LABEL INDEX JSON        pack the fields given (the rest zero) and send; -> "host HEX"
  rand LABEL INDEX SEED JSON   the same with every other field random and finite
  text LABEL INDEX JSON-STRING send text as it is (no terminator added)
  raw HEX                      send these bytes as the whole datagram
  rows INDEX JSON              send "DATA" rows [[set, v1 .. v8], ...]: a value is a
                               number, "nan", "inf" or "-inf", or {"i": n} for the bits
                               of the integer n; absent values are -999
  sets LABEL INDEX JSON        send a selection ("DSEL", "USEL", "DCOC", "UCOC") of ints
  recv SECONDS                 -> "got LABEL INDEX HEX" (payload in host order) or "none"
  values SECONDS               -> "got LABEL INDEX BYTES ; ROW ; ROW ..." or "none": the
                                  numbers of a "DATA" (a row: its set, then its eight
                                  floats), "MOTI" (7 floats) or "TARN" (14 floats) packet
                                  as repr() texts; "bad LABEL BYTES" for a payload that is
                                  not whole rows or of the wrong size
  ip TEXT                      -> the address ipaddress reads as a network-order int, or "none"
"""
import ipaddress
import json
import random
import select
import socket
import struct
import sys

# Field lists in record order: (name, kind, count). Kinds: i int, f float, d double,
# B unsigned byte, s text of count bytes, x padding of count bytes, w a 4-byte word
# carried bit for bit.
RECORDS = {
    "GSET": [("index", "i", 1), ("change_it_to", "f", 1)],
    "ISET": [("index", "i", 1), ("their_ip_str", "s", 16), ("their_port_str", "s", 6), ("pad", "x", 2),
             ("use_ip", "i", 1)],
    "PAPT": [("apt_ID", "s", 4), ("type_start", "i", 1), ("lcl_rwy_ram", "i", 1), ("backwards", "i", 1)],
    "SOUN": [("path", "s", 500)],
    "VEHN": [("p", "i", 1), ("path", "s", 150), ("pad", "x", 2)],
    "VEH1": [("p", "i", 1), ("lat_lon_ele", "d", 3), ("psi_the_phi", "f", 3)],
    "VEHA": [("num_p", "i", 1), ("lat_lon_ele", "d", 30), ("lat_view", "D", 1), ("lon_view", "D", 1),
             ("ele_view", "D", 1), ("psi_the_phi", "f", 30), ("psi_view", "f", 1), ("the_view", "f", 1),
             ("phi_view", "f", 1)],
    "OBJN": [("index", "i", 1), ("path", "s", 500)],
    "OBJL": [("index", "i", 1), ("lat_lon_ele", "d", 3), ("psi_the_phi", "f", 3), ("on_ground", "i", 1),
             ("smoke_size", "f", 1)],
    "STAT": [("chr_dat", "B", 3), ("cld_type", "B", 2), ("pad0", "x", 3), ("tops_h_MSL", "f", 2),
             ("base_h_MSL", "f", 2), ("set_wind_alt_mtrs", "f", 3), ("set_wind_dir_mag", "f", 3),
             ("set_wind_spd_kts", "f", 3), ("set_shear_dir", "f", 3), ("set_shear_spd_kts", "f", 3),
             ("set_turb_inc", "f", 3), ("z_time", "f", 1), ("local_date", "f", 1), ("vis_rep", "f", 1),
             ("rain_set", "f", 1), ("tstm_set", "f", 1), ("sl_T_cel", "f", 1), ("sl_P_pas", "f", 1),
             ("wave_amp", "f", 1), ("wave_dir", "f", 1), ("m_fuel", "f", 3), ("m_fixed", "f", 1),
             ("m_jettison", "f", 1), ("cgz_ref_to_default", "f", 1), ("fail_stat", "B", 174), ("pad1", "x", 2)],
    # The snapshot: two words, the position doubles, 17 words, then 124 bytes carried as they are.
    "SNAP": [("head", "w", 2), ("lat_lon_ele", "d", 3), ("words", "w", 17), ("chr_dat", "s", 122),
             ("pad", "x", 2)],
}
SIZES = {"GSET": 8, "ISET": 32, "PAPT": 16, "SOUN": 500, "VEHN": 156, "VEH1": 40, "VEHA": 400,
         "OBJN": 504, "OBJL": 48, "STAT": 332, "SNAP": 224}
WIDTH = {"i": 4, "f": 4, "d": 8, "D": 8, "B": 1, "w": 4}


def host_bytes(label, values):
    """The record as the simulator's memory holds it: little-endian, packed to 4."""
    out = b""
    for name, kind, n in RECORDS[label]:
        v = values.get(name)
        if kind in "sx":
            out += (v if isinstance(v, bytes) else b"").ljust(n, b"\0")[:n]
        else:
            vs = v if isinstance(v, list) else [v if v is not None else 0] * n if n == 1 else [0] * n
            fmt = {"i": "<i", "f": "<f", "d": "<d", "D": "<d", "B": "<B", "w": "<I"}[kind]
            for x in vs:
                out += struct.pack(fmt, x)
    assert len(out) == SIZES[label], (label, len(out))
    return out


def wire_bytes(label, values):
    """The same record as it travels: built from the field tables, not from host_bytes."""
    out = b""
    pending = b""                       # byte fields gather into 4-byte groups, reversed
    for name, kind, n in RECORDS[label]:
        v = values.get(name)
        if kind == "B":
            vs = v if isinstance(v, list) else [v or 0] * n if n == 1 else [0] * n
            pending += bytes(vs)
        elif kind == "x" and label == "STAT":
            pending += b"\0" * n
        else:
            assert not pending
            if kind in "sx":
                out += (v if isinstance(v, bytes) else b"").ljust(n, b"\0")[:n]
                continue
            vs = v if isinstance(v, list) else [v if v is not None else 0] * n if n == 1 else [0] * n
            for x in vs:
                if kind == "i":
                    out += struct.pack(">i", x)
                elif kind == "f":
                    out += struct.pack(">f", x)
                elif kind == "w":
                    out += struct.pack(">I", x)
                elif kind == "d":
                    out += struct.pack(">d", x)
                elif kind == "D":       # two words, the low one first
                    bits = struct.unpack("<Q", struct.pack("<d", x))[0]
                    out += struct.pack(">II", bits & 0xFFFFFFFF, bits >> 32)
        while len(pending) >= 4:
            out += pending[:4][::-1]
            pending = pending[4:]
    assert not pending
    assert len(out) == SIZES[label], (label, len(out))
    return out


def decode_wire(label, data):
    """A received payload back in host order, field by field from the tables."""
    if label not in RECORDS:
        return data                     # text and empty payloads travel as they are
    values, at, pending = {}, 0, []
    fields = RECORDS[label]
    for name, kind, n in fields:
        if kind == "B" or (kind == "x" and label == "STAT"):
            pending.append((name, kind, n))
            at += n
            continue
        if kind in "sx":
            values[name] = data[at:at + n]
            at += n
            continue
        vs = []
        for _ in range(n):
            if kind == "i":
                vs.append(struct.unpack(">i", data[at:at + 4])[0])
            elif kind == "f":
                vs.append(struct.unpack(">f", data[at:at + 4])[0])
            elif kind == "w":
                vs.append(struct.unpack(">I", data[at:at + 4])[0])
            elif kind == "d":
                vs.append(struct.unpack(">d", data[at:at + 8])[0])
            else:
                lo, hi = struct.unpack(">II", data[at:at + 8])
                vs.append(struct.unpack("<d", struct.pack("<Q", (hi << 32) | lo))[0])
            at += WIDTH[kind]
        values[name] = vs if n > 1 else vs[0]
    # The "STAT" byte groups: bytes 0-7 and 156-331.
    if pending:
        raw = b""
        for start, end in ((0, 8), (156, 332)):
            for g in range(start, end, 4):
                raw += data[g:g + 4][::-1]
        values["chr_dat"] = list(raw[0:3])
        values["cld_type"] = list(raw[3:5])
        values["fail_stat"] = list(raw[8:182])
    return host_bytes(label, values)


# The numeric payloads the simulator sends out: (bytes of one row, its struct format).
# A "DATA" payload is any number of rows, the others exactly one.
NUMERIC = {"DATA": (36, ">i8f"), "MOTI": (28, ">7f"), "TARN": (56, ">14f")}


def values_answer(data):
    label, index, payload = data[:4].decode("latin-1"), data[4], data[5:]
    if label not in NUMERIC:
        return "got %s %d %d ; ?" % (label, index, len(payload))
    size, fmt = NUMERIC[label]
    rows = len(payload) // size
    if len(payload) % size or rows == 0 or (label != "DATA" and rows != 1):
        return "bad %s %d" % (label, len(payload))
    out = ["got %s %d %d" % (label, index, len(payload))]
    for r in range(rows):
        out.append(" ".join(repr(v) for v in struct.unpack(fmt, payload[r * size:(r + 1) * size])))
    return " ; ".join(out)


def data_rows(rows):
    out = b""
    for r in rows:
        out += struct.pack(">i", r[0])
        cols = (list(r[1:]) + [-999.0] * 8)[:8]
        for v in cols:
            out += struct.pack(">i", v["i"]) if isinstance(v, dict) else struct.pack(">f", float(v))
    return out


def random_values(label, rng, fixed):
    values = {}
    for name, kind, n in RECORDS[label]:
        if name in fixed:
            v = fixed[name]
            values[name] = v.encode("latin-1") if kind == "s" else v
            continue
        if kind == "x":
            continue
        if kind == "s":
            values[name] = bytes(rng.randrange(1, 256) for _ in range(n - 1))
            continue
        vs = []
        for _ in range(n):
            if kind == "i":
                vs.append(rng.randrange(-2**31, 2**31))
            elif kind in "wB":
                vs.append(rng.randrange(0, 2**32 if kind == "w" else 256))
            else:
                fmt = "<f" if kind == "f" else "<d"
                while True:
                    x = struct.unpack(fmt, bytes(rng.randrange(256) for _ in range(WIDTH[kind])))[0]
                    if x == x and abs(x) != float("inf"):
                        break
                vs.append(x)
        values[name] = vs if n > 1 else vs[0]
    return values


def given_values(label, fields):
    out = {}
    kinds = {name: kind for name, kind, _ in RECORDS[label]}
    counts = {name: n for name, _, n in RECORDS[label]}
    for k, v in fields.items():
        if isinstance(v, list):
            v = v + [0] * (counts[k] - len(v))
        out[k] = v.encode("latin-1") if kinds[k] == "s" else v
    return out


def ip_answer(text):
    try:
        return str(struct.unpack("<I", ipaddress.IPv4Address(text).packed)[0])
    except ValueError:
        return "none"


def main():
    sock = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    sock.bind(("127.0.0.1", 0))
    port = sock.getsockname()[1]
    sockets = [sock]
    print("port", port, flush=True)
    target = None
    for line in sys.stdin:
        words = line.rstrip("\n").split(" ", 4)
        cmd = words[0]
        answer = "ok"
        if cmd == "target":
            target = ("127.0.0.1", int(words[1]))
        elif cmd == "from":
            # Each address a socket of its own on the same port, so answers to it arrive.
            sock = next((s for s in sockets if s.getsockname()[0] == words[1]), None)
            if sock is None:
                sock = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
                sock.bind((words[1], port))
                sockets.append(sock)
        elif cmd in ("send", "rand"):
            label, index = words[1], int(words[2])
            if cmd == "rand":
                rest = line.rstrip("\n").split(" ", 4)
                values = random_values(label, random.Random(int(rest[3])), json.loads(rest[4]))
            else:
                values = given_values(label, json.loads(line.rstrip("\n").split(" ", 3)[3]))
            sock.sendto(label.encode() + bytes([index]) + wire_bytes(label, values), target)
            answer = "host " + host_bytes(label, values).hex()
        elif cmd == "text":
            label, index = words[1], int(words[2])
            body = json.loads(line.rstrip("\n").split(" ", 3)[3]).encode("latin-1")
            sock.sendto(label.encode() + bytes([index]) + body, target)
        elif cmd == "rows":
            body = data_rows(json.loads(line.rstrip("\n").split(" ", 2)[2]))
            sock.sendto(b"DATA" + bytes([int(words[1])]) + body, target)
        elif cmd == "sets":
            sets = json.loads(line.rstrip("\n").split(" ", 3)[3])
            sock.sendto(words[1].encode() + bytes([int(words[2])]) + b"".join(struct.pack(">i", n) for n in sets),
                        target)
        elif cmd == "raw":
            sock.sendto(bytes.fromhex(words[1]) if len(words) > 1 else b"", target)
        elif cmd == "recv":
            ready = select.select(sockets, [], [], float(words[1]))[0]
            if not ready:
                answer = "none"
            else:
                data = ready[0].recv(4096)
                label = data[:4].decode("latin-1")
                answer = "got %s %d %s" % (label, data[4], decode_wire(label, data[5:]).hex() or "-")
        elif cmd == "values":
            ready = select.select(sockets, [], [], float(words[1]))[0]
            answer = values_answer(ready[0].recv(4096)) if ready else "none"
        elif cmd == "ip":
            answer = ip_answer(words[1] if len(words) > 1 else "")
        else:
            answer = "error unknown command " + cmd
        print(answer, flush=True)


if __name__ == "__main__":
    main()
