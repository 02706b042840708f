#!/usr/bin/env python3
"""The names a pilot reads for the key commands and the joystick button commands say
what the command does in words: a mode or view number may follow in brackets, never
stand for the name ("heading mode 12", "view 1511").

Usage: command_names_test.py <source folder>"""
import os
import re
import sys
import unittest

TOP = sys.argv.pop(1) if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..")
sys.path.insert(0, os.path.join(TOP, "resources", "lang"))
import button_commands_text  # noqa: E402

# A number of two or more digits outside brackets: the command's code, not its words.
CODE = re.compile(r"\d{2,}")


def bare_codes(text):
    return CODE.findall(re.sub(r"\([^)]*\)", "", text))


class CommandNames(unittest.TestCase):
    def test_button_commands_in_every_language(self):
        for n, names in button_commands_text.COMMAND_TEXT.items():
            for lang, name in enumerate(names):
                with self.subTest(command=n, lang=lang):
                    self.assertTrue(name.strip(), "empty name")
                    self.assertEqual(bare_codes(name), [], name)

    def test_key_map_lines(self):
        with open(os.path.join(TOP, "resources", "keys", "Skyvale.txt"), encoding="utf-8") as f:
            lines = f.read().split("\n")[2:99]
        self.assertEqual(len(lines), 97)
        for i, line in enumerate(lines):
            with self.subTest(binding=i, line=line):
                text = line[1:].strip()
                self.assertTrue(text, "a line without its command's name")
                self.assertEqual(bare_codes(text), [], line)
                self.assertNotIn("(unbound)", text)
                self.assertNotIn("(no command)", text)

    def test_the_rule_sees_a_bare_code(self):
        for text, want in [("heading mode 12", ["12"]), ("view 1511", ["1511"]), ("look back (1511)", []),
                           ("starter engine 3", []), ("NAV 1 MHz down", [])]:
            with self.subTest(text=text):
                self.assertEqual(bare_codes(text), want)


if __name__ == "__main__":
    unittest.main()
