#!/usr/bin/env python3
"""Writes the menus files, the text tables and the Korean glyph sheet of every program
in every language from the tables in resources/lang/.

Usage: make_lang.py <resources/lang folder> <Resources folder of the application> <font>

Western texts are written as ASCII (the interface font has no accented glyphs). Korean
texts are glyph codes of our own sheet: the menus file gives every character as a number;
the text table keeps each character the interface font has as its own byte (so the label
markers, blanks, digits and template fields read as in every other language) and writes
every other character as its byte pair (code / 127 + 1, code % 127 + 1), whose first byte
lies below the blank: that is how the interface font tells a pair from a character."""
import importlib.util
import os
import sys
import unicodedata

PROGRAMS = ("Skyvale", "Hullwright", "Terramold", "Wingcaster", "Dovedoz")
KOREAN = 5
NAME_LIMIT = 39        # menu titles and items
TEXT_LIMIT = 499       # text-table lines
TEXT_LINES = 1400

# Sheet geometry: 13 x 13 cells, 40 to a row, addressed as 512 x 512. The 40th column
# would reach past pixel 512, so it stays empty.
CELL, PER_ROW, SHEET = 13, 40, 512
USABLE_COLS, USABLE_ROWS = 39, SHEET // CELL
# Bytes a glyph code must never produce: line ends, blanks and tabs (skipped or ending a
# line in the readers), the characters that menus, labels and choice lists treat as
# markers, the template field sign and the word breaks, so that even a reader that walks
# a text byte by byte never finds one inside a pair.
BAD_BYTES = {9, 10, 13, 32, 34, 36, 37, 45, 47, 58, 61, 91, 93, 123, 124, 125}

GERMAN = {"ä": "ae", "ö": "oe", "ü": "ue", "Ä": "Ae", "Ö": "Oe", "Ü": "Ue", "ß": "ss"}


def load_table(folder, name):
    spec = importlib.util.spec_from_file_location(name, os.path.join(folder, name + ".py"))
    mod = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(mod)
    return mod


def ascii_text(s, lang, where):
    if lang == 2:
        s = "".join(GERMAN.get(c, c) for c in s)
    s = unicodedata.normalize("NFKD", s)
    s = "".join(c for c in s if not unicodedata.combining(c))
    for c in s:
        if not (32 <= ord(c) <= 124) or c == '"':
            raise SystemExit(f"{where}: character {c!r} has no glyph in the interface font")
    return s


def glyph_codes():
    """Every usable cell number, in order."""
    for n in range(USABLE_ROWS * PER_ROW):
        if n % PER_ROW >= USABLE_COLS:
            continue
        if (n // 127 + 1) in BAD_BYTES or (n % 127 + 1) in BAD_BYTES:
            continue
        yield n


def has_latin_glyph(c):
    return 32 <= ord(c) <= 124 and c != '"'


def korean_text(s, glyph):
    """A Korean text-table line: characters of the interface font as bytes, others as pairs."""
    out = bytearray()
    for c in s:
        if has_latin_glyph(c):
            out.append(ord(c))
            continue
        n = glyph[c]
        if n // 127 + 1 >= 32:
            raise SystemExit(f"glyph {n} of {c!r} would not start below the blank")
        out += bytes((n // 127 + 1, n % 127 + 1))
    return bytes(out)


def text_line(s, lang, glyph, where):
    """The bytes of one text-table line in language lang."""
    return korean_text(s, glyph) if lang == KOREAN else ascii_text(s, lang, where).encode()


def menu_texts(menus):
    for _, title, items in menus:
        yield title
        for it in items:
            if not isinstance(it, str):
                yield it


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    tmp = path + ".tmp"
    with open(tmp, "wb") as f:
        f.write(data)
    os.replace(tmp, path)


def check_name(s, nbytes, where):
    if nbytes > NAME_LIMIT:
        raise SystemExit(f"{where}: {s!r} is longer than {NAME_LIMIT} characters")


def load_tables(src):
    """The common lines and every program's table from the folder src."""
    sys.path.insert(0, src)
    return load_table(src, "common"), {p: load_table(src, p) for p in PROGRAMS}


def glyph_map(common, tables):
    """One glyph per distinct character of every Korean text, in code-point order, so the
    sheet only changes when the texts do."""
    chars = set()
    for p in PROGRAMS:
        texts = list(common.TEXT.values()) + list(tables[p].TEXT.values()) + list(menu_texts(tables[p].MENUS))
        for t in texts:
            chars.update(t[KOREAN])
    free = glyph_codes()
    glyph = {}
    for c in sorted(chars):
        try:
            glyph[c] = next(free)
        except StopIteration:
            raise SystemExit("the Korean texts use more characters than the glyph sheet holds")
    return glyph


def main():
    src, out, font_path = sys.argv[1], sys.argv[2], sys.argv[3]
    common, tables = load_tables(src)
    from lang_table import LANGS

    glyph = glyph_map(common, tables)

    for p in PROGRAMS:
        tab = tables[p]
        text = dict(common.TEXT)
        for k, v in tab.TEXT.items():
            if k in text:
                raise SystemExit(f"{p}: line {k} is also a common line")
            text[k] = v
        for lang, folder in enumerate(LANGS):
            where = f"{p}/{folder}"
            # Text table: index, blank, text; ended by a negative number.
            body = bytearray(b"I\n1 version\n")
            for k in sorted(text):
                if not 0 <= k < TEXT_LINES:
                    raise SystemExit(f"{where}: line number {k} is outside 0..{TEXT_LINES - 1}")
                s = text[k][lang]
                data = text_line(s, lang, glyph, where)
                if len(data) > TEXT_LIMIT or data.strip() in (b"", b"-"):
                    raise SystemExit(f"{where}: line {k} is empty or too long")
                body += str(k).encode() + b" " + data + b"\n"
            body += b"-1\n"
            write(os.path.join(out, "text", folder, p + ".txt"), bytes(body))

            # Menus file: blocks of a title line and item lines, each "code text".
            lines = [f"I\n1 version\nMenus of {p}, {folder}\n"]
            for slot, (parent, title, items) in enumerate(tab.MENUS):
                def form(s, what):
                    if lang == KOREAN and s not in ("-", "="):
                        check_name(s, 2 * len(s), f"{where} {what}")
                        return " ".join(str(glyph[c]) for c in s)
                    a = s if s in ("-", "=") else ascii_text(s, lang, where)
                    check_name(a, len(a), f"{where} {what}")
                    return a
                lines.append(f"{parent} {form(title[lang], 'menu ' + str(slot))}\n")
                for i, it in enumerate(items):
                    s = it if isinstance(it, str) else it[lang]
                    lines.append(f"{slot * 300 + i} {form(s, f'item {slot * 300 + i}')}\n")
                lines.append("\n")
            lines.append("\n")
            write(os.path.join(out, "menus", folder, p + ".txt"), "".join(lines).encode())

    draw_sheet(glyph, font_path, os.path.join(out, "menus", "Korean", "menu_text.bmp"))


def draw_sheet(glyph, font_path, path):
    from PIL import Image, ImageDraw, ImageFont
    # The sheet is read with a colour key: magenta is clear, and the glyphs are drawn
    # without smoothing, since a blended edge pixel would show as a box around the glyph.
    img = Image.new("RGB", (SHEET, SHEET), (255, 0, 255))
    draw = ImageDraw.Draw(img)
    draw.fontmode = "1"
    font = ImageFont.truetype(font_path, 12)
    # One baseline for every cell: a syllable block centred in the cell.
    _, ref_top, _, ref_bottom = draw.textbbox((0, 0), "한", font=font)
    for c, n in glyph.items():
        if c == " ":
            continue
        col, row = n % PER_ROW, n // PER_ROW
        # Cell rows grow from the image's first stored row, which a BMP keeps at the bottom.
        x0, y0 = col * CELL, SHEET - (row + 1) * CELL
        left, _, right, _ = draw.textbbox((0, 0), c, font=font)
        x = x0 + (CELL - (right - left)) // 2 - left
        y = y0 + (CELL - (ref_bottom - ref_top)) // 2 - ref_top
        draw.text((x, y), c, font=font, fill=(255, 255, 255))
    os.makedirs(os.path.dirname(path), exist_ok=True)
    tmp = path + ".tmp"
    img.save(tmp, "BMP")
    os.replace(tmp, path)


if __name__ == "__main__":
    main()
