#!/usr/bin/env python3
"""Reduces a font to the glyphs the app can draw, with Debian's fonttools.

    font-subset.py --font IN.ttf --output OUT.ttf [--legacy-kerning] [--text-list FILE]
                   [SOURCE ...]

The characters are collected from text sources: the string and character literals of C++ files
(.cpp, .h, with their escapes decoded), the messages of gettext catalogues (.po), and every
character of any other file. --text-list names a file that lists more sources, one path a line.
Printable ASCII is always kept, since numbers and other texts are also made at run time.

The reduction keeps what drawing the kept characters needs: the hinting instructions, every
layout feature (kerning, ligatures, the forms of joined scripts) and the outline of the
missing-glyph box; with --legacy-kerning also the old kerning table, for a renderer that reads
kerning from it instead of shaping the text. The same inputs give the same bytes.
"""

import argparse
import re
import sys
import unicodedata
from pathlib import Path

PRINTABLE_ASCII = "".join(chr(code) for code in range(0x20, 0x7F))

# A C++ literal: an optional encoding prefix, then a raw string, a string or a character. Comments
# are matched too, so that quotes inside them are skipped.
CPP_TOKEN = re.compile(
    r"""//[^\n]*
      | /\*.*?\*/
      | (?:u8|u|U|L)?R"(?P<delimiter>[^()\\\s]{0,16})\((?P<raw>.*?)\)(?P=delimiter)"
      | (?:u8|u|U|L)?"(?P<string>(?:[^"\\\n]|\\.)*)"
      | (?:u8|u|U|L)?'(?P<character>(?:[^'\\\n]|\\.)+)'
    """,
    re.DOTALL | re.VERBOSE,
)
ESCAPE = re.compile(
    r"""\\(?:x(?P<hex>[0-9a-fA-F]+)
          | u(?P<u16>[0-9a-fA-F]{4})
          | U(?P<u32>[0-9a-fA-F]{8})
          | (?P<octal>[0-7]{1,3})
          | (?P<simple>.))""",
    re.VERBOSE | re.DOTALL,
)
SIMPLE_ESCAPES = {"n": "\n", "t": "\t", "r": "\r", "a": "\a", "b": "\b", "f": "\f", "v": "\v"}


def decode_escapes(text):
    """The characters a C or C++ literal's body stands for. Bytes given as \\x or octal escapes
    are read together as UTF-8, as the source's own characters are."""
    pieces = []
    pending = bytearray()

    def flush():
        if pending:
            pieces.append(pending.decode("utf-8", errors="ignore"))
            pending.clear()

    position = 0
    for match in ESCAPE.finditer(text):
        if match.start() > position:
            flush()
            pieces.append(text[position:match.start()])
        position = match.end()
        if match.group("hex") is not None:
            pending.append(int(match.group("hex"), 16) & 0xFF)
        elif match.group("octal") is not None:
            pending.append(int(match.group("octal"), 8) & 0xFF)
        else:
            flush()
            code = match.group("u16") or match.group("u32")
            if code is not None:
                value = int(code, 16)
                if value <= 0x10FFFF and not 0xD800 <= value <= 0xDFFF:
                    pieces.append(chr(value))
            else:
                simple = match.group("simple")
                pieces.append(SIMPLE_ESCAPES.get(simple, simple))
    flush()
    pieces.append(text[position:])
    return "".join(pieces)


def cpp_text(source):
    collected = []
    for match in CPP_TOKEN.finditer(source):
        if match.group("raw") is not None:
            collected.append(match.group("raw"))
        elif match.group("string") is not None:
            collected.append(decode_escapes(match.group("string")))
        elif match.group("character") is not None:
            collected.append(decode_escapes(match.group("character")))
    return "".join(collected)


# A catalogue's quoted pieces: msgid, msgid_plural, msgstr and msgstr[N] lines and the continued
# lines below them. Comments (#) hold no message.
PO_STRING = re.compile(r'^\s*(?:msgid|msgid_plural|msgstr(?:\[\d+\])?|msgctxt)?\s*"(.*)"\s*$')


def po_text(source):
    collected = []
    for line in source.splitlines():
        if line.lstrip().startswith("#"):
            continue
        match = PO_STRING.match(line)
        if match:
            collected.append(decode_escapes(match.group(1)))
    return "".join(collected)


def text_of(path):
    source = path.read_text(encoding="utf-8", errors="replace")
    if path.suffix in (".cpp", ".h", ".hpp", ".cc"):
        return cpp_text(source)
    if path.suffix == ".po":
        return po_text(source)
    return source


def characters(sources):
    """Every character the sources hold, printable ASCII always, control characters never (the
    joiners and other format characters stay: joined scripts are shaped with them)."""
    found = set(PRINTABLE_ASCII)
    for source in sources:
        found.update(text_of(source))
    return "".join(sorted(c for c in found if unicodedata.category(c) not in ("Cc", "Cs")))


def subset(font_file, output, text, legacy_kerning):
    # Imported here so that the text collection above needs nothing beyond the standard library.
    from fontTools import subset as fonttools_subset

    options = fonttools_subset.Options()
    options.layout_features = ["*"]
    options.hinting = True
    options.notdef_outline = True
    options.legacy_kern = legacy_kerning
    options.recalc_timestamp = False
    # Tables the reducer cannot reduce (a font editor's time stamps) are dropped, not warned of.
    options.drop_tables = options.drop_tables + ["FFTM"]
    font = fonttools_subset.load_font(str(font_file), options)
    subsetter = fonttools_subset.Subsetter(options)
    subsetter.populate(text=text)
    subsetter.subset(font)
    output.parent.mkdir(parents=True, exist_ok=True)
    # In place only once whole, so an interrupted build never leaves half a font behind.
    partial = output.with_name(output.name + ".partial")
    fonttools_subset.save_font(font, str(partial), options)
    partial.replace(output)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--font", required=True, type=Path)
    parser.add_argument("--output", required=True, type=Path)
    parser.add_argument("--legacy-kerning", action="store_true")
    parser.add_argument("--text-list", type=Path, action="append", default=[])
    parser.add_argument("sources", nargs="*", type=Path)
    arguments = parser.parse_args()

    sources = list(arguments.sources)
    for listing in arguments.text_list:
        sources.extend(Path(line) for line in listing.read_text(encoding="utf-8").splitlines()
                       if line.strip())
    subset(arguments.font, arguments.output, characters(sources), arguments.legacy_kerning)


if __name__ == "__main__":
    main()
