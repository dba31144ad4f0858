#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Cuts the faces a web page carries down to the characters the game shows.

    page_faces.py OUT_DIR TS_FILES... -- NAME=FONT[#INDEX]...

Each face NAME is written to OUT_DIR/NAME holding the glyphs of every
character the window's texts use, in English and in each translation, and of
printable ASCII and Latin-1 (what a player most likely types); a face keeps
only those of them it has. The same inputs give the same bytes.
"""
import sys
import xml.etree.ElementTree as ElementTree
from pathlib import Path

from fontTools import subset
from fontTools.ttLib import TTFont


def shown_characters(ts_files):
    characters = {chr(c) for c in range(0x20, 0x7F)} | {chr(c) for c in range(0xA0, 0x100)}
    for ts in ts_files:
        for element in ElementTree.parse(ts).getroot().iter():
            if element.tag in ("source", "translation", "numerusform") and element.text:
                characters.update(element.text)
    return "".join(sorted(c for c in characters if c.isprintable()))


def cut(font_spec, text, out):
    path, _, index = font_spec.partition("#")
    font = TTFont(path, fontNumber=int(index or 0), lazy=False, recalcTimestamp=False)
    options = subset.Options()
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.notdef_outline = True
    options.drop_tables += ["FFTM"]  # a font editor's time stamps
    subsetter = subset.Subsetter(options)
    subsetter.populate(text=text)
    subsetter.subset(font)
    font.save(out)


def main(arguments):
    if "--" not in arguments or len(arguments) < 3:
        sys.exit(__doc__)
    split = arguments.index("--")
    out_dir, ts_files, faces = Path(arguments[0]), arguments[1:split], arguments[split + 1:]
    out_dir.mkdir(parents=True, exist_ok=True)
    text = shown_characters(ts_files)
    for face in faces:
        name, _, font_spec = face.partition("=")
        cut(font_spec, text, out_dir / name)


if __name__ == "__main__":
    main(sys.argv[1:])
