#!/usr/bin/env python3
"""The scene picture generator refuses a picture the loader would box or refuse: a side
that is not a power of two, or one past the texture limit.

Usage: make_scene_textures_test.py <source folder>"""
import os
import sys
import tempfile
import unittest

TOP = sys.argv.pop(1) if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..")
sys.path.insert(0, os.path.join(TOP, "tools"))
import make_scene_textures  # noqa: E402
from PIL import Image  # noqa: E402


class Sides(unittest.TestCase):
    def test_each_saver_refuses_what_the_loader_cannot_take_whole(self):
        cases = [((64, 512), True), ((1024, 1), True), ((1, 1), True),
                 ((64, 576), False), ((1, 4096), False), ((2048, 2048), False), ((100, 64), False)]
        with tempfile.TemporaryDirectory() as out:
            for save, mode in ((make_scene_textures.save, "RGB"), (make_scene_textures.save_rgba_png, "RGBA")):
                for size, ok in cases:
                    with self.subTest(saver=save.__name__, size=size):
                        path = os.path.join(out, "world", "%s_%dx%d" % (save.__name__, size[0], size[1]))
                        if ok:
                            save(Image.new(mode, size), path)
                            with Image.open(path) as img:
                                self.assertEqual(img.size, size)
                        else:
                            with self.assertRaises(SystemExit):
                                save(Image.new(mode, size), path)
                            self.assertFalse(os.path.exists(path))


if __name__ == "__main__":
    unittest.main()
