#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Every character the page shows is in the carried face Qt draws it with.

    faces_test.py FACES_DIR QT_TEXTS_DIR TS_FILES... -- NAME=FONT[@LANGUAGE[+LANGUAGE...]]...

FACES_DIR holds the page's cut faces, QT_TEXTS_DIR the texts of Qt's own the
page carries (qtbase_LANGUAGE.ts), TS_FILES the game's translations. In
English and in each language, every text of the game's, with numbers in its
places (and in the language's own digits, where its numbers are shown in
them), a number alone, and every text of Qt's (the boxes' buttons, the text fields' menu)
is cut into runs of one script as Qt's text layout cuts it, and each run is
looked up in the faces as Qt's font matching picks them for the page's
families: Liberation Sans, then the language's own face where it has one
(the faces given as the cutter takes them, NAME@LANGUAGES), then the other
carried families in the order the program loads them (by file name), the
other languages' own faces last. A language's own face must also be the
one its letters are drawn in.

A run of a script Qt only shapes with a face that has the script's OpenType
tables (Devanagari, Bengali) goes whole to the first face that has them, and
for the boxes' texts, in the application's face (Liberation Sans alone), the
fallbacks Qt gives that face hold no Liberation Sans: all the run's
characters, spaces and punctuation too, must be in that face. A run of any
other script starts in Liberation Sans and takes each character it lacks
from the first other face that has it (a Thai run's digits and colons are
Liberation Sans's: the Thai face has none).
"""
import re
import sys
import unicodedata as characters
import xml.etree.ElementTree as ElementTree
from pathlib import Path

from fontTools import unicodedata
from fontTools.ttLib import TTFont

PRIMARY_FAMILY = "Liberation Sans"
# The scripts for which Qt takes a face only if it has their OpenType tables
# (QFontEngine::scriptRequiresOpenType).
SHAPED_ONLY_WITH_TABLES = {"Syrc", "Thaa", "Deva", "Beng", "Guru", "Gujr", "Orya", "Taml", "Telu", "Knda",
                           "Mlym", "Sinh", "Khmr", "Nkoo"}
NO_SCRIPT = {"Zyyy", "Zinh", "Zzzz"}  # Common, Inherited, Unknown: of the run they stand in
MARKS = {"Mn", "Mc", "Me"}
# A number as the game writes one into a text, or as a player types one.
NUMBER = "-1234567890.5"
# The digits a language's numbers are shown in where they are not 0-9, as
# Qt's numbering gives them for the language the browser names (Arabic with
# no place: Egypt's).
NATIVE_DIGITS = {"ar": "٠١٢٣٤٥٦٧٨٩", "fa": "۰۱۲۳۴۵۶۷۸۹", "bn": "০১২৩৪৫৬৭৮৯", "mr": "०१२३४५६७८९"}


class Face:
    def __init__(self, path):
        font = TTFont(path, lazy=True)
        self.file = path.name
        self.family = font["name"].getDebugName(1)
        self.bold = font["OS/2"].usWeightClass >= 600
        self.characters = set(map(chr, font.getBestCmap()))
        self.scripts = set()
        if "GSUB" in font:
            self.scripts = {record.ScriptTag for record in font["GSUB"].table.ScriptList.ScriptRecord}

    def has(self, character):
        # Qt draws a no-break space with the space of a face that has none.
        return character in self.characters or (character == "\u00a0" and " " in self.characters)

    def shapes(self, script):
        return bool(self.scripts & set(unicodedata.ot_tags_from_script(script)))


def language_faces(face_specs):
    """The file of each face a language has of its own: {language: [file]}."""
    faces = {}
    for spec in face_specs:
        name, _, languages = spec.partition("@")
        for language in filter(None, languages.split("+")):
            faces.setdefault(language, []).append(name.partition("=")[0])
    return faces


def face_chains(faces_dir, own_files, others_files):
    """The faces Qt tries, in order, for a regular and for a bold text, in a
    language whose own faces are own_files."""
    faces = [Face(path) for path in sorted(Path(faces_dir).glob("*.ttf"))]
    if not any(f.family == PRIMARY_FAMILY for f in faces):
        sys.exit("FAIL: no %s among the faces in %s" % (PRIMARY_FAMILY, faces_dir))
    own = [f.family for f in faces if f.file in own_files]
    general = [f.family for f in faces if f.file not in others_files and f.family != PRIMARY_FAMILY]
    last = [f.family for f in faces if f.file in others_files]
    families = list(dict.fromkeys([PRIMARY_FAMILY] + own + general + last))
    chains = {}
    for bold in (False, True):
        chain = []
        for family in families:
            own = [f for f in faces if f.family == family]
            chain.append(next((f for f in own if f.bold == bold), own[0]))
        chains["bold" if bold else "regular"] = chain
    return chains


def script_runs(text):
    """The text cut as QUnicodeTools::initScripts cuts it: characters of no
    script go with the run they stand in, or with the first run when they
    lead it, and a mark never leaves its base."""
    runs = []
    start, script = 0, "Zyyy"
    for i, character in enumerate(text):
        own = unicodedata.script(character)
        if own == script or own in NO_SCRIPT:
            continue
        if script in NO_SCRIPT:
            script = own
            continue
        if characters.category(character) in MARKS:
            continue
        runs.append((script, text[start:i]))
        start, script = i, own
    runs.append((script, text[start:]))
    return runs


def drawn(character):
    # Controls, and the format characters (direction isolates and marks, the
    # zero width non-joiner), which HarfBuzz hides, take no glyph.
    return characters.category(character) not in ("Cc", "Cf", "Zl", "Zp")


def uncovered(script, run, chain):
    """What of the run Qt draws as a box, and the face it is missing from."""
    wanted = [c for c in dict.fromkeys(run) if drawn(c)]
    if script in SHAPED_ONLY_WITH_TABLES:
        face = next((f for f in chain if f.shapes(script)), None)
        if face is None:
            return wanted, "any face (none shapes %s)" % script
        return [c for c in wanted if not face.has(c)], face.file
    return [c for c in wanted if not any(f.has(c) for f in chain)], "every face"


def drawing_family(character, chain):
    return next((f.family for f in chain if f.has(character)), None)


def shown(text):
    """A text as a caption or a menu shows it: each %N a number, and each
    shortcut's & left out."""
    text = re.sub(r"%L?[0-9n]", NUMBER, text)
    return text.replace("&&", "\0").replace("&", "").replace("\0", "&")


def ts_texts(ts):
    """Each message's English source and its translation (the source where
    it has none, as Qt then shows it)."""
    for message in ElementTree.parse(ts).getroot().iter("message"):
        source = message.findtext("source") or ""
        translation = message.find("translation")
        forms = [] if translation is None else [f.text or "" for f in translation.iter("numerusform")]
        if translation is not None and not forms:
            forms = [translation.text or ""]
        yield source, [form for form in forms if form] or [source]


def language_texts(ts_files, qt_texts_dir):
    """English and each language's texts: the game's and Qt's own, which
    stay English in a language Qt does not speak."""
    qt = {ts.stem.partition("_")[2]: list(ts_texts(ts)) for ts in sorted(Path(qt_texts_dir).glob("qtbase_*.ts"))}
    qt_english = [(source, [source]) for texts in qt.values() for source, _ in texts]
    english = {source for texts in qt.values() for source, _ in texts}
    languages = {}
    for ts in ts_files:
        language = Path(ts).stem.partition("_")[2]
        game = list(ts_texts(ts))
        english.update(source for source, _ in game)
        languages[language] = {form for _, forms in game + qt.get(language, qt_english) for form in forms}
    return {"en": english, **languages}


def main(arguments):
    if len(arguments) < 3 or "--" not in arguments:
        sys.exit(__doc__)
    split = arguments.index("--")
    faces_dir, qt_texts_dir, ts_files = arguments[0], arguments[1], arguments[2:split]
    owned = language_faces(arguments[split + 1:])
    owned_files = {file for files in owned.values() for file in files}
    texts = language_texts(ts_files, qt_texts_dir)
    if not list(Path(qt_texts_dir).glob("qtbase_*.ts")):
        sys.exit("FAIL: no texts of Qt's in %s" % qt_texts_dir)
    failures = []
    for language, shown_texts in sorted(texts.items()):
        chains = face_chains(faces_dir, owned.get(language, []), owned_files)
        own_families = {f.family for f in chains["regular"] + chains["bold"] if f.file in owned.get(language, [])}
        # A number alone: the board's, the score, the boxes' lists.
        for text in sorted(shown_texts | {NUMBER}):
            drawn_texts = [shown(text)]
            if language in NATIVE_DIGITS:
                digits = NATIVE_DIGITS[language]
                drawn_texts.append(shown(text).translate({ord("0") + d: digits[d] for d in range(10)}))
            for weight, chain in chains.items():
                for script, run in (run for drawn_text in drawn_texts for run in script_runs(drawn_text)):
                    missing, where = uncovered(script, run, chain)
                    if missing:
                        failures.append("%s, %s: %r: the %s run %r lacks %s in %s" % (
                            language, weight, text, script, run,
                            " ".join("%r U+%04X" % (c, ord(c)) for c in missing), where))
                    elsewhere = [c for c in run if own_families and unicodedata.script(c) not in NO_SCRIPT | {"Latn"}
                                 and drawing_family(c, chain) not in own_families | {None}]
                    if elsewhere:
                        failures.append("%s, %s: %r: %s drawn in another face than the language's own" % (
                            language, weight, text, " ".join("%r U+%04X" % (c, ord(c)) for c in elsewhere)))
    for failure in failures:
        print("FAIL:", failure)
    if failures:
        sys.exit(1)
    print("PASS: %d languages' texts are drawn whole, each language's letters in its own face where it has one" % len(texts))


if __name__ == "__main__":
    main(sys.argv[1:])
