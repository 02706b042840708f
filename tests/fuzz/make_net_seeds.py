#!/usr/bin/env python3
"""Writes the seeds of the peer-datagram fuzz target (corpus/net/): a label pick byte,
the index byte, then a payload in wire order packed by the independent peer."""
import os
import random
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "io"))
import net_peer  # noqa: E402

LABELS = ["GSET", "ISET", "SOUN", "VEH1", "VEHA", "OBJL", "STAT", "FAIL", "RECO", "MESS", "TEST", "PING",
          "ECHO", "DATA", "DSEL", "UCOC", "R_FF", "STOP", "VEHN", "XXXX"]
out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus", "net")
os.makedirs(out, exist_ok=True)
rng = random.Random(68)
seeds = {
    "gset_fov": ("GSET", 14, {"index": 21, "change_it_to": 60.0}),
    "iset_slot": ("ISET", 14, {"index": 30, "their_ip_str": b"10.0.0.2", "their_port_str": b"49000", "use_ip": 1}),
    "veh1": ("VEH1", 14, {"p": 0, "lat_lon_ele": [47.5, -122.3, 120.0], "psi_the_phi": [90.0, 2.0, 0.0]}),
    "veha_camera": ("VEHA", 14, {"num_p": 1, "lat_lon_ele": [47.5, -122.3, 120.0] + [0.0] * 27,
                                 "lat_view": 47.5, "lon_view": -122.3, "ele_view": 200.0}),
    "objl": ("OBJL", 14, {"index": 7, "lat_lon_ele": [47.5, -122.3, 10.0], "on_ground": 1, "smoke_size": 2.0}),
    "stat_random": ("STAT", 3, net_peer.random_values("STAT", rng, {"chr_dat": [0, 1, 0]})),
    # rain and a wind past any screen's range from a multiplayer peer
    "stat_hurricane": ("STAT", 3, {"chr_dat": [0, 1, 0], "cld_type": [5, 0], "base_h_MSL": [4000.0, 9000.0],
                                   "tops_h_MSL": [7000.0, 9500.0], "set_wind_spd_kts": [1e30, 1e30, 1e30],
                                   "rain_set": 1.0, "sl_T_cel": 15.0, "sl_P_pas": 101325.0}),
    "soun_path": ("SOUN", 14, {"path": b"contact:BOOM1.WAV"}),
    "soun_traversal": ("SOUN", 14, {"path": b"contact:..:..:..:etc:passwd"}),
    "vehn_master_index": ("VEHN", 9, {"p": 0, "path": b"Aircraft:a.acf"}),
}
for name, (label, index, values) in seeds.items():
    with open(os.path.join(out, name), "wb") as f:
        f.write(bytes([LABELS.index(label), index]) + net_peer.wire_bytes(label, values))
for name, label, index, payload in [("mess", "MESS", 2, b"hello" + b"x" * 200), ("fail_300", "FAIL", 14, b"\0\0\1\x2c"),
                                    ("ping", "PING", 21, b""), ("data_35", "DATA", 14, bytes(35)),
                                    # a gear row (set 12, the int 1 in column 1) and a DME selector row
                                    ("data_rows", "DATA", 20, struct.pack(">ii7f", 12, 1, *[-999.0] * 7)
                                     + struct.pack(">i8f", 91, *[-999.0] * 8)),
                                    ("dsel_mixed", "DSEL", 20, struct.pack(">4i", 20, 220, 0x1234, 111))]:
    with open(os.path.join(out, name), "wb") as f:
        f.write(bytes([LABELS.index(label), index]) + payload)
