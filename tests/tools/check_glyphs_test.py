#!/usr/bin/env python3
"""The glyph check finds the characters of the literals, in every spelling,
and passes on the source tree named by VD_SOURCE_ROOT: every character the
program draws is in a font that scripts/setup installs."""
import os
import pathlib
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import check_glyphs  # noqa: E402


class LiteralCharacters(unittest.TestCase):
    def test_escapes_plain_text_and_prefixes_count_and_comments_do_not(self):
        cases = [
            ('const char* c = "\\u2399";', ["\u2399"]),
            ('auto s = u"\\U0001F5B6 x";', ["\U0001F5B6"]),
            ("QChar c = u'\\u00a0';", ["\u00a0"]),
            ('QString t = "caf\u00e9";', ["\u00e9"]),
            ('// "\u2399" in a comment\n/* "\\u2399" */ int x = 1;', []),
            ('f("plain ascii", \'a\');', []),
        ]
        for text, expected in cases:
            with self.subTest(text=text):
                self.assertEqual([c for _, c in check_glyphs.literal_characters(text)], expected)

    def test_a_character_no_font_has_is_reported_with_its_place(self):
        used = {"\u2399": ["vd/shell/x.cpp:3"], "\u00e9": ["vd/y.cpp:1"]}
        missing = check_glyphs.missing_characters(used, check_glyphs.parse_charset("20-7e a0-17f"))
        self.assertEqual(missing, {"\u2399": ["vd/shell/x.cpp:3"]})


class ProgramSources(unittest.TestCase):
    def test_every_character_of_the_program_is_in_the_installed_fonts(self):
        root = pathlib.Path(os.environ.get("VD_SOURCE_ROOT", os.path.join(HERE, "..", "..")))
        self.assertEqual(check_glyphs.main(["check_glyphs.py", str(root)]), 0)


if __name__ == "__main__":
    unittest.main()
