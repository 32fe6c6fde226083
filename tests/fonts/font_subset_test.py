"""Tests of scripts/font-subset.py: which characters it collects from the text sources, and what
the reduced font keeps.

    python3 tests/fonts/font_subset_test.py
"""

import hashlib
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
SCRIPT = ROOT / "scripts" / "font-subset.py"
FONT = Path("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")
sys.path.insert(0, str(SCRIPT.parent))
font_subset = __import__("font-subset")

CPP_SOURCE = r'''
// A comment with a quote " and "ü" in it is not text.
/* Nor is "ö" in a block comment. */
const char* title = "Caf\u00e9 \"qu\303\266te\"";
const char* tick = "\xe2\x9c\x93 done";
const char* raw = R"text(ñ and "quotes")text";
const char wide = L'\U0001F3B2';
const char* close = u8"\u2715";
std::string joined = "a" "ß";
'''

PO_SOURCE = r'''# A translator's comment: "ø" is not a message.
msgid ""
msgstr ""
"Content-Type: text/plain; charset=UTF-8\n"

#: scenes/ludo_scene.cpp:10
msgid "Roll"
msgstr "Würfeln"

msgid "Two lines"
msgstr ""
"Жизнь "
"\u0646"
'''


class CollectsTheTextsTheAppDraws(unittest.TestCase):
    def collected(self, name, source):
        with tempfile.TemporaryDirectory() as folder:
            path = Path(folder) / name
            path.write_text(source, encoding="utf-8")
            return set(font_subset.characters([path])) - set(font_subset.PRINTABLE_ASCII)

    def test_cpp_literals_with_their_escapes_and_no_comments(self):
        self.assertEqual(self.collected("text.cpp", CPP_SOURCE),
                         set("éö✓ñ\U0001F3B2✕ß"))

    def test_catalogue_messages_and_no_comments(self):
        self.assertEqual(self.collected("de.po", PO_SOURCE), set("üЖизнь\u0646"))

    def test_other_files_whole_and_printable_ascii_always(self):
        with tempfile.TemporaryDirectory() as folder:
            path = Path(folder) / "notes.txt"
            path.write_text("Ελληνικά\n\t", encoding="utf-8")
            found = font_subset.characters([path])
        self.assertEqual(set(found) - set(font_subset.PRINTABLE_ASCII), set("Ελληνικά"))
        self.assertTrue(set(font_subset.PRINTABLE_ASCII) <= set(found))
        self.assertNotIn("\n", found)
        self.assertNotIn("\t", found)


@unittest.skipUnless(FONT.is_file(), "needs fonts-dejavu-core")
class KeepsWhatDrawingNeeds(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        from fontTools.ttLib import TTFont

        cls.TTFont = TTFont
        cls.folder = tempfile.TemporaryDirectory()
        folder = Path(cls.folder.name)
        source = folder / "text.cpp"
        source.write_text('const char* t = "Yé\\u2715";', encoding="utf-8")
        cls.outputs = {}
        for name, options in {"plain": [], "again": [], "legacy": ["--legacy-kerning"]}.items():
            output = folder / f"{name}.ttf"
            subprocess.run([sys.executable, str(SCRIPT), "--font", str(FONT), "--output",
                            str(output), str(source), *options], check=True)
            cls.outputs[name] = output

    @classmethod
    def tearDownClass(cls):
        cls.folder.cleanup()

    def test_only_the_collected_characters_are_mapped(self):
        font = self.TTFont(str(self.outputs["plain"]))
        mapped = {chr(code) for code in font.getBestCmap()}
        self.assertEqual(mapped, set(font_subset.PRINTABLE_ASCII) | set("é✕"))
        self.assertLess(self.outputs["plain"].stat().st_size, FONT.stat().st_size / 10)

    def test_hinting_layout_and_the_missing_glyph_box_survive(self):
        font = self.TTFont(str(self.outputs["plain"]))
        for table in ("fpgm", "prep", "cvt ", "gasp", "GPOS", "GSUB", "GDEF"):
            self.assertIn(table, font)
        self.assertGreater(font["glyf"][".notdef"].numberOfContours, 0)
        whole = self.TTFont(str(FONT))
        for glyph in ("A", "V", "eacute"):
            self.assertEqual(font["hmtx"][glyph], whole["hmtx"][glyph])
        # Each simple glyph's own instructions, as the whole font has them.
        for glyph in ("A", "V", "e"):
            self.assertEqual(font["glyf"][glyph].program.getBytecode(),
                             whole["glyf"][glyph].program.getBytecode())

    def test_the_old_kerning_table_only_when_asked_for(self):
        self.assertNotIn("kern", self.TTFont(str(self.outputs["plain"])))
        kept = self.TTFont(str(self.outputs["legacy"]))["kern"].kernTables[0]
        whole = self.TTFont(str(FONT))["kern"].kernTables[0]
        self.assertEqual(kept[("A", "V")], whole[("A", "V")])

    def test_the_same_inputs_give_the_same_bytes(self):
        digest = lambda path: hashlib.sha256(path.read_bytes()).hexdigest()
        self.assertEqual(digest(self.outputs["plain"]), digest(self.outputs["again"]))


if __name__ == "__main__":
    unittest.main()
