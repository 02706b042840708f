#!/usr/bin/env python3
"""The joystick screen's names of the 118 button commands, entries 1000 to 1117, as the
build wrote them for every language: each present, not empty, not shared by two commands
(the screen would show two alike), and short enough for its column of four.

Usage: check_command_labels.py <application folder>"""
import os
import sys

LANGS = ("english", "french", "german", "italian", "spanish", "korean", "portugese")
WESTERN_MAX, KOREAN_MAX = 26, 16   # characters; Korean glyphs are twice as wide


def korean_width(t):
    """Width in Korean glyphs: a pair (first byte below the blank) is one, two of the
    interface font's own characters are one."""
    pairs = singles = 0
    i = 0
    while i < len(t):
        if 1 <= t[i] < 32 and i + 1 < len(t):
            pairs += 1
            i += 2
        else:
            singles += 1
            i += 1
    return pairs + (singles + 1) // 2


def entries(path):
    out = {}
    with open(path, "rb") as f:
        for line in f.read().split(b"\n"):
            head, _, rest = line.partition(b" ")
            if head.lstrip(b"-").isdigit():
                out[int(head)] = rest.rstrip(b"\r")
    return out


def main():
    faults = []
    for lang in LANGS:
        table = entries(os.path.join(sys.argv[1], "Resources", "text", lang, "Skyvale.txt"))
        seen = {}
        for n in range(118):
            t = table.get(1000 + n)
            if not t:
                faults.append(f"{lang}: command {n} has no name")
                continue
            width = korean_width(t) if lang == "korean" else len(t)
            if width > (KOREAN_MAX if lang == "korean" else WESTERN_MAX):
                faults.append(f"{lang}: command {n}'s name is {width} wide: {t!r}")
            if t in seen:
                faults.append(f"{lang}: commands {seen[t]} and {n} share the name {t!r}")
            seen[t] = n
        if 1118 in table:
            faults.append(f"{lang}: an entry 1118 past the commands")
    print("\n".join(faults) or "118 names in 7 languages")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
