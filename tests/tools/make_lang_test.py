#!/usr/bin/env python3
"""The text-table encoding of the language generator: the label markers, blanks and
template fields stay single bytes in every language, Korean characters become glyph
pairs that start below the blank, and no pair ever holds a byte a reader treats as a
marker.

Usage: make_lang_test.py <source folder>"""
import os
import sys
import unittest

TOP = sys.argv.pop(1) if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..")
sys.path.insert(0, os.path.join(TOP, "tools"))
import make_lang  # noqa: E402

# A few glyph cells, as the sheet would number them.
GLYPH = {"속": 0, "도": 40, "참": 130, '"': 1000, "}": 1111}


def pair(c):
    n = GLYPH[c]
    return bytes((n // 127 + 1, n % 127 + 1))


class Encoding(unittest.TestCase):
    def test_texts_with_markers(self):
        cases = [
            ("Speed|kt{ True airspeed", 0, b"Speed|kt{ True airspeed"),
            ("Vitesse|kt{ Vitesse réelle", 1, b"Vitesse|kt{ Vitesse reelle"),
            ("Höhe|ft{ Flughöhe", 2, b"Hoehe|ft{ Flughoehe"),
            ("속도|kt{ 참 속도", 5, pair("속") + pair("도") + b"|kt{ " + pair("참") + b" " + pair("속") + pair("도")),
            ("Vne|kts{ 참", 5, b"Vne|kts{ " + pair("참")),
            ("$1도, $2 ft", 5, b"$1" + pair("도") + b", $2 ft"),
            ("plain-list-참", 5, b"plain-list-" + pair("참")),
            # characters the interface font lacks are glyphs, never markers
            ('"속"', 5, pair('"') + pair("속") + pair('"')),
            ("a}b", 5, b"a" + pair("}") + b"b"),
        ]
        for text, lang, want in cases:
            with self.subTest(text=text, lang=lang):
                self.assertEqual(make_lang.text_line(text, lang, GLYPH, "test"), want)

    def test_no_glyph_pair_holds_a_marker(self):
        # Every cell the sheet can hand out: the first byte below the blank and no line
        # end, the second none of the bytes readers look for.
        codes = list(make_lang.glyph_codes())
        self.assertGreater(len(codes), 1000)
        for n in codes:
            lead, second = make_lang.korean_text("가", {"가": n})
            self.assertTrue(1 <= lead < 32 and lead not in (9, 10, 13), n)
            self.assertNotIn(second, make_lang.BAD_BYTES, n)
            self.assertNotEqual(second, 0, n)

    def test_shipped_korean_lines_keep_the_english_markers(self):
        common, tables = make_lang.load_tables(os.path.join(TOP, "resources", "lang"))
        glyph = make_lang.glyph_map(common, tables)
        checked = 0
        for p, tab in tables.items():
            for k, t in {**common.TEXT, **tab.TEXT}.items():
                english = make_lang.text_line(t[0], 0, glyph, p)
                korean = make_lang.text_line(t[make_lang.KOREAN], make_lang.KOREAN, glyph, p)
                with self.subTest(program=p, line=k):
                    self.assertEqual(korean.count(b"|"), english.count(b"|"))
                    self.assertEqual(korean.count(b"{"), english.count(b"{"))
                checked += 1
        self.assertGreater(checked, 1000)


if __name__ == "__main__":
    unittest.main()
