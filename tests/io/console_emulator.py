#!/usr/bin/env python3
"""A serial cockpit console on a pseudo-terminal, written from the byte tables alone: it
sends the console's messages (levers, yoke, switches, radio stack, knobs, autopilot keys)
and reads back the display and light groups, splitting them by each code's own length
and showing their digits as the console's displays would.

On start it prints "port PATH", the device the simulator is to open. Then it is driven
line by line on stdin; every command answers one line:
  lever CH RAW          analogue channel CH (0..8) at raw value RAW    -> "sent HEX"
  toe SIDE RAW          the left or right toe brake at raw value RAW   -> "sent HEX"
  yoke BUTTON           yoke button state 0..8 pressed                 -> "sent HEX"
  msg NAME [TIMES]      a named two-byte message, TIMES times          -> "sent HEX"
  switch NAME [TIMES]   a named one-byte message, TIMES times          -> "sent HEX"
  raw HEX               these bytes as they are                        -> "sent HEX"
  read SECONDS          everything that arrives until SECONDS pass or the line is quiet
                        -> "groups G G ... ; shown K=V K=V ... ; ff N ; bad N"
A group G is its bytes in hex ("c1111704"); ff counts the 0xFF bytes seen, bad the bytes
that start no group. "shown" is what each display and light shows now (a console keeps
what it was last sent), sorted by name: NAV1, NAV2, COM1, COM2, ADF, DME and their
_STBY displays as digit texts with the point where the point code puts it and blank
digits left out; XPDR "7700" and XPDR_REPLY 0/1; MARKER outer, middle, inner or off; AP
off, director or engaged with AP_BITS in hex; GEAR "dm,dm,dm" (down, moving per leg);
DME_MODE speed or frequency.
"""
import os
import select
import sys
import termios
import time
import tty

# Analogue channels 0..8 by their channel byte.
CHANNEL_BYTE = [0x85, 0x89, 0x84, 0x88, 0x83, 0x87, 0x80, 0x81, 0x82]
# Yoke button states 0..8 by their value after 0x9B.
YOKE_BUTTON = [0x0A, 0x0C, 0x0B, 0x02, 0x00, 0x03, 0x01, 0x05, 0x07]

# Two-byte messages: radio stack, knobs, GPS and speed keys, autopilot panel, switches.
MESSAGES = {
    "nav1_swap": (0xF1, 0x01), "nav1_mhz_down": (0xF1, 0x03), "nav1_mhz_up": (0xE1, 0x03),
    "nav1_khz_down": (0xF1, 0x04), "nav1_khz_up": (0xE1, 0x04),
    "com1_swap": (0xF0, 0x01), "com1_mhz_up": (0xE0, 0x03), "com1_khz_up": (0xE0, 0x04),
    "nav2_swap": (0xF3, 0x01), "nav2_mhz_up": (0xE3, 0x03),
    "com2_swap": (0xF2, 0x01), "com2_mhz_up": (0xE2, 0x03),
    "dme_mode_0": (0xF4, 0x07), "dme_mode_1": (0xF4, 0x08), "dme_mode_2": (0xF4, 0x01),
    "dme_mhz_up": (0xE4, 0x03), "dme_source_0": (0xF4, 0x05), "dme_source_1": (0xF4, 0x06),
    "adf_swap": (0xF5, 0x01), "adf_20_down": (0xF5, 0x03), "adf_20_up": (0xE5, 0x03),
    "adf_1_down": (0xF5, 0x04), "adf_1_up": (0xE5, 0x04),
    "xpdr_ident": (0xF7, 0x04), "xpdr_1000_up": (0xE7, 0x05), "xpdr_1_down": (0xF7, 0x08),
    "obs1_down": (0xF8, 0x01), "obs1_up": (0xE8, 0x01),
    "hdg_down": (0xF8, 0x02), "hdg_up": (0xE8, 0x02), "hdg_down_3": (0xF8, 0x12), "hdg_up_3": (0xE8, 0x12),
    "baro_down": (0xF8, 0x03), "baro_up": (0xE8, 0x03),
    "alt_sel_down": (0xF9, 0x0F), "alt_sel_up": (0xE9, 0x0F),
    "vvi_sel_down": (0xF9, 0x10), "vvi_sel_up": (0xE9, 0x10),
    "ap_director": (0xF6, 0x00), "ap_vvi_down": (0xF6, 0x01), "ap_vvi_up": (0xF6, 0x02),
    "ap_heading": (0xF6, 0x05), "ap_nav": (0xF6, 0x06), "ap_approach": (0xF6, 0x07),
    "ap_back_course": (0xF6, 0x08), "ap_test_down": (0xF6, 0x09), "ap_test_up": (0xE6, 0x09),
    "flaps_up": (0x90, 0x01), "flaps_down": (0x90, 0x02),
    "autobrake_0": (0x96, 0x10), "autobrake_3": (0x96, 0x13),
    "starter_1": (0x92, 0x16), "starter_2": (0x92, 0x19), "starters_off": (0x92, 0x15),
    "lights_all": (0x9A, 0x0F), "lights_off": (0x9A, 0x00),
}
TOE_BRAKE = {"left": 0x86, "right": 0x8A}
# One-byte messages: switches closed (0xDn), opened (0xCn), momentary buttons (0xBn).
SWITCHES = {
    "trim_down_on": 0xD0, "trim_down_off": 0xC0, "trim_up_on": 0xD1, "trim_up_off": 0xC1,
    "gear_down": 0xD2, "gear_up": 0xC2, "timer_reset": 0xB0, "timer_start_stop": 0xB1,
    "pause": 0xB5, "carb_heat_on": 0xD4, "carb_heat_off": 0xC4, "brake": 0xD5,
    "battery_on": 0xDB, "battery_off": 0xCB, "avionics_on": 0xDC, "avionics_off": 0xCC,
}

# What the console makes of each code it is sent: its data length.
DISPLAYS = {0xC1: "NAV1", 0xC3: "NAV2", 0xC0: "COM1", 0xC2: "COM2", 0xC5: "ADF",
            0xD1: "NAV1_STBY", 0xD3: "NAV2_STBY", 0xD0: "COM1_STBY", 0xD2: "COM2_STBY", 0xD5: "ADF_STBY",
            0xD4: "DME_STBY"}
MARKERS = {0xA0: "off", 0xA1: "middle", 0xA2: "outer", 0xA4: "inner"}


def data_length(code):
    if code in (0x78, 0xA8, 0xAA, 0xA9):
        return 1
    if 0xC0 <= code <= 0xC7 or 0xD0 <= code <= 0xD5:
        return 3
    if code in MARKERS or 0xB0 <= code <= 0xB7:
        return 0
    return None


def digits_text(d1, d2, d3):
    """Five digit nibbles and a point code: blanks left out, the point where it stands.
    Point code 4 puts it after the third digit; 2 shows the first three digits alone
    with the point before the last (the DME's tenths of a mile); 0 shows no point."""
    nibbles = [d1 >> 4, d1 & 15, d2 >> 4, d2 & 15, d3 >> 4]
    point = d3 & 15
    if point == 2:
        nibbles = nibbles[:3]
    after = {4: 3, 2: 2}.get(point)     # the point follows this many digits
    out = ""
    for i, n in enumerate(nibbles):
        if after is not None and i == after and any(m != 15 for m in nibbles[i:]):
            out += "."
        if n != 15:
            out += str(n) if n < 10 else "?"
    return out


class Console:
    def __init__(self):
        self.master, self.slave = os.openpty()
        tty.setraw(self.master)
        os.set_blocking(self.master, False)
        self.shown = {}

    def path(self):
        return os.ttyname(self.slave)

    def send(self, data):
        data = bytes(data)
        view = memoryview(data)
        while view:
            try:
                n = os.write(self.master, view)
            except BlockingIOError:
                select.select([], [self.master], [], 0.05)
                continue
            view = view[n:]
        return "sent " + data.hex()

    def read(self, seconds):
        got = b""
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            r, _, _ = select.select([self.master], [], [], 0.005)
            if not r:
                if got:
                    break            # the line went quiet after a burst
                continue
            try:
                got += os.read(self.master, 4096)
            except (BlockingIOError, OSError):
                break
        return self.decode(got)

    def decode(self, got):
        groups, bad, i = [], 0, 0
        while i < len(got):
            n = data_length(got[i])
            if n is None or i + 1 + n > len(got):
                bad += 1
                i += 1
                continue
            groups.append(list(got[i:i + 1 + n]))
            i += 1 + n
        for g in groups:
            self.show(g)
        shown = " ".join(f"{k}={v}" for k, v in sorted(self.shown.items()))
        return (" ".join("groups".split() + [bytes(g).hex() for g in groups]) + " ; shown " + shown
                + f" ; ff {got.count(0xFF)} ; bad {bad}")

    def show(self, g):
        code = g[0]
        s = self.shown
        if code in MARKERS:
            s["MARKER"] = MARKERS[code]
        elif code == 0xB6:
            s["AP"], s["AP_BITS"] = "off", "00"
        elif code in (0xA8, 0xAA):
            s["AP"], s["AP_BITS"] = "engaged" if code == 0xA8 else "director", f"{g[1]:02x}"
        elif code == 0xA9:
            s["GEAR"] = ",".join(f"{(g[1] >> (2 * k)) & 1}{(g[1] >> (2 * k + 1)) & 1}" for k in range(3))
        elif code == 0xC7:
            s["XPDR"] = f"{g[1] >> 4}{g[1] & 15}{g[2] >> 4}{g[2] & 15}"
            s["XPDR_REPLY"] = 1 if g[3] == 0xE0 else 0
        elif code == 0xC4:
            # The display-mode group and the distance share the code; the point code
            # tells them apart (the distance has its point after two digits).
            if g[3] & 15 == 2:
                s["DME"] = digits_text(g[1], g[2], g[3])
            else:
                s["DME_MODE"] = "speed" if g[3] == 0x40 else "frequency"
        elif code in DISPLAYS:
            s[DISPLAYS[code]] = digits_text(g[1], g[2], g[3])


def main():
    c = Console()
    print("port " + c.path(), flush=True)
    for line in sys.stdin:
        w = line.split()
        if not w:
            continue
        try:
            if w[0] == "lever":
                out = c.send([CHANNEL_BYTE[int(w[1])], int(w[2])])
            elif w[0] == "toe":
                out = c.send([TOE_BRAKE[w[1]], int(w[2])])
            elif w[0] == "yoke":
                out = c.send([0x9B, YOKE_BUTTON[int(w[1])]])
            elif w[0] == "msg":
                out = c.send(list(MESSAGES[w[1]]) * (int(w[2]) if len(w) > 2 else 1))
            elif w[0] == "switch":
                out = c.send([SWITCHES[w[1]]] * (int(w[2]) if len(w) > 2 else 1))
            elif w[0] == "raw":
                out = c.send(bytes.fromhex(w[1]))
            elif w[0] == "read":
                out = c.read(float(w[1]))
            else:
                out = "error unknown command " + w[0]
        except (KeyError, IndexError, ValueError) as e:
            out = "error " + repr(e)
        print(out, flush=True)


if __name__ == "__main__":
    main()
