"""The accented glyphs of the proportional panel font are drawn for the characters that
Python's mac_roman codec gives their bytes.

Usage: check_mac_roman.py <make_panel_fonts>"""
import subprocess
import sys

# The bytes the font's table lists beyond ASCII, and what each should show.
WANTED = {161: "degree sign", 136: "a grave", 138: "a diaeresis", 139: "a tilde", 141: "c cedilla",
          143: "e grave", 142: "e acute", 147: "i grave", 152: "o grave", 154: "o diaeresis",
          157: "u grave", 159: "u diaeresis", 150: "n tilde", 167: "sharp s"}

out = subprocess.run([sys.argv[1], "--mac-roman"], check=True, capture_output=True, text=True).stdout
drawn = {}
for line in out.split("\n"):
    if line.strip():
        byte, code = line.split()
        drawn[int(byte)] = int(code[2:], 16)

bad = []
if set(drawn) != set(WANTED):
    bad.append("bytes drawn %s, listed %s" % (sorted(drawn), sorted(WANTED)))
for byte, code in sorted(drawn.items()):
    want = bytes([byte]).decode("mac_roman")
    if chr(code) != want:
        bad.append("byte %d draws U+%04X, mac_roman says U+%04X (%s)" % (byte, code, ord(want), WANTED.get(byte)))
for b in bad:
    print(b)
sys.exit(1 if bad else 0)
