#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Cuts the faces a web page carries down to the characters the game shows.

    page_faces.py OUT_DIR TS_FILES... -- NAME=FONT[#INDEX][@LANGUAGE[+LANGUAGE...]]...

Each face NAME is written to OUT_DIR/NAME holding the glyphs of every
character the window's texts use, in English and in each translation, with
the game's numbers in them, and of Latin-1 and Latin Extended-A with the
general punctuation (what a player most likely types: the page has no other
faces). TS_FILES are the game's translations and the texts of Qt's own the
page carries (packaging/web/qt_texts.py).

A face keeps only those of them it has, and a face of another family than
the faces before it only those that they lack; but the texts' characters of
no script of their own (spaces, digits, punctuation, symbols, combining
marks) every face keeps that has them. A language whose numbers are shown
in digits of its own has them too. Qt draws such a character in the face
of the script run it stands in: a Devanagari or Bengali run goes whole to
the first face that shapes that script, and in a box, whose face is Liberation
Sans alone, the fallbacks Qt gives that face hold no Liberation Sans, so it
must have the run's spaces and full stops itself. A face that would hold
none of the texts' letters (its script's language is not shipped) holds a
space alone, unhinted.

A face named with languages is theirs (ui/language_face.h): shown in one of
them, the program asks for it ahead of the others, and elsewhere behind
them all. It holds every character of its languages' texts, whatever the
faces before it have, and is passed over when the others are cut.

The same inputs give the same bytes.
"""
import sys
import xml.etree.ElementTree as ElementTree
from pathlib import Path

from fontTools import subset, unicodedata
from fontTools.ttLib import TTFont


# The digits a language's numbers are shown in where they are not 0-9, as
# Qt's numbering gives them for the language the browser names (Arabic with
# no place: Egypt's).
NATIVE_DIGITS = {"ar": "٠١٢٣٤٥٦٧٨٩", "fa": "۰۱۲۳۴۵۶۷۸۹", "bn": "০১২৩৪৫৬৭৮৯", "mr": "०१२३४५६७८९"}


def ts_language(ts):
    """The language a .ts file is of, by its name: tessmara_zh_CN.ts, qtbase_ja.ts."""
    return Path(ts).stem.partition("_")[2]


def text_characters(ts_files):
    characters = set("0123456789-")  # the game's numbers, put into its texts
    for ts in ts_files:
        root = ElementTree.parse(ts).getroot()
        characters.update(NATIVE_DIGITS.get(root.get("language", ""), ""))
        for element in root.iter():
            if element.tag in ("source", "translation", "numerusform") and element.text:
                characters.update(element.text)
    return characters


def shown_characters(texts):
    typed = [(0x20, 0x7E), (0xA0, 0x17F), (0x2000, 0x206F)]
    characters = texts | {chr(c) for first, last in typed for c in range(first, last + 1)}
    return "".join(sorted(c for c in characters if c.isprintable()))


def of_no_script(character):
    return unicodedata.script(character) in ("Zyyy", "Zinh")  # Common, Inherited


def load(font_spec):
    path, _, index = font_spec.partition("#")
    return TTFont(path, fontNumber=int(index or 0), lazy=False, recalcTimestamp=False)


def cut(font, text, out, hinted=True):
    options = subset.Options()
    options.hinting = hinted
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
    for old in out_dir.glob("*.ttf"):  # a face the page no longer carries
        old.unlink()
    texts = text_characters(ts_files)
    text = shown_characters(texts)
    everywhere = {c for c in text if c in texts and of_no_script(c)}
    covered = {}  # family: the characters its faces have
    for face in faces:
        name, _, spec = face.partition("=")
        font_spec, _, languages = spec.partition("@")
        font = load(font_spec)
        if languages:
            own = [ts for ts in ts_files if ts_language(ts) in languages.split("+")]
            cut(font, "".join(sorted(c for c in text_characters(own) if c.isprintable())), out_dir / name)
            continue
        family = font["name"].getDebugName(1)
        has = set(map(chr, font.getBestCmap()))
        lacking = {c for other, chars in covered.items() if other != family for c in chars}
        kept = "".join(c for c in text if c not in lacking or c in everywhere)
        # A face for a script no text is written in (yet) would hold only
        # the punctuation every face keeps: it holds a space alone, unhinted.
        bare = not any(c in has and c in texts and not of_no_script(c) for c in kept)
        cut(font, " " if bare else kept, out_dir / name, hinted=not bare)
        covered.setdefault(family, set()).update(has & set(text))


if __name__ == "__main__":
    main(sys.argv[1:])
