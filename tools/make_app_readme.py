#!/usr/bin/env python3
"""The application folder's README.md: what a pilot needs from the project's README
(how to fly, the editors, what is not built yet), without the developers' part.

usage: make_app_readme.py <README.md> <out>"""
import sys

KEPT = ("## Flying Skyvale", "## What it does not do yet")


def sections(text):
    """(heading, body) for each second-level section, in order."""
    out, head, body = [], None, []
    for line in text.splitlines(keepends=True):
        if line.startswith("## "):
            if head is not None:
                out.append((head, "".join(body)))
            head, body = line.rstrip("\n"), []
        elif head is not None:
            body.append(line)
    if head is not None:
        out.append((head, "".join(body)))
    return out


def main():
    src, dst = sys.argv[1], sys.argv[2]
    with open(src, encoding="utf-8") as f:
        found = dict(sections(f.read()))
    missing = [h for h in KEPT if h not in found]
    if missing:
        sys.exit("make_app_readme: README.md has no section " + ", ".join(missing))
    text = "# Aerodeck\n\n" + "".join(h + "\n" + found[h].rstrip("\n") + "\n\n" for h in KEPT)
    with open(dst, "w", encoding="utf-8") as f:
        f.write(text.rstrip("\n") + "\n")


if __name__ == "__main__":
    main()
