#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Turns the game's translations into the page's texts: one small file a language.

    texts.py OUT_DIR QT_TRANSLATIONS_DIR TS_FILE...

Each OUT_DIR/LANGUAGE.json holds the texts the page shows, by context and
English source, as the desktop's window looks them up, its direction, and
Qt's own texts of its boxes ("OK", "Show Details...") where Qt's
translations have the language. en.json
holds the English sources themselves. A text a translation leaves unfinished
or empty stays English, as on the desktop. The same input gives the same bytes.
"""
import json
import os
import struct
import sys
import xml.etree.ElementTree as ElementTree

# The contexts whose texts the page shows.
SHOWN = {"TForm1", "Messages", "ChoiceBox", "QGuiApplication"}


def translated(message):
    translation = message.find("translation")
    if translation is None or translation.get("type") in ("unfinished", "obsolete", "vanished"):
        return None
    forms = [form.text or "" for form in translation.findall("numerusform")]
    if message.get("numerus") == "yes":
        return forms if forms and all(forms) else None
    return translation.text or None


def texts_of(ts_file, english):
    root = ElementTree.parse(ts_file).getroot()
    texts = {}
    for context in root.findall("context"):
        name = context.findtext("name")
        if name not in SHOWN:
            continue
        for message in context.findall("message"):
            source = message.findtext("source")
            text = [source] if english and message.get("numerus") == "yes" else source if english else translated(message)
            if text is not None:
                texts[f"{name}\u0004{source}"] = text
    return root.get("language"), texts


# Qt's own texts the boxes show, by context and English source.
QT_SHOWN = {(b"QPlatformTheme", b"OK"): "ok", (b"QMessageBox", b"Show Details..."): "details"}


def qt_texts(qm_file):
    """The boxes' texts of Qt's own from a compiled Qt translation: {key: text}."""
    try:
        with open(qm_file, "rb") as file:
            data = file.read()
    except OSError:
        return {}
    at = 16  # the magic number
    while at + 5 <= len(data):
        tag, length = data[at], struct.unpack(">I", data[at + 1:at + 5])[0]
        at += 5
        if tag == 0x69:  # messages
            return shown_in_messages(data[at:at + length])
        at += length
    return {}


def shown_in_messages(messages):
    at = 0
    found = {}
    translation = source = context = None
    while at < len(messages):
        tag = messages[at]
        at += 1
        if tag == 1:  # a message ends
            key = QT_SHOWN.get((context, source))
            if key and translation:
                found[key] = translation
            translation = source = context = None
        elif tag in (3, 6, 7, 8):  # translation (UTF-16), source, context, comment
            length = struct.unpack(">I", messages[at:at + 4])[0]
            at += 4
            if length == 0xFFFFFFFF:
                continue
            value = messages[at:at + length]
            at += length
            if tag == 3:
                translation = value.decode("utf-16-be")
            elif tag == 7:
                context = value
            elif tag == 6:
                source = value
        elif tag == 5:  # obsolete: a hash
            at += 4
        elif tag in (2, 9):  # obsolete, empty
            pass
        else:
            return found
    return found


def write(out_dir, language, texts, qt):
    direction = texts.get("QGuiApplication\u0004QT_LAYOUT_DIRECTION")
    data = {
        "language": language.replace("_", "-"),
        "dir": "rtl" if direction == "RTL" else "ltr",
        "ok": qt.get("ok", "OK"),
        "details": qt.get("details", "Show Details..."),
        "texts": {key: value for key, value in sorted(texts.items()) if not key.startswith("QGuiApplication")},
    }
    with open(os.path.join(out_dir, f"{language.replace('_', '-')}.json"), "w", encoding="utf-8", newline="\n") as file:
        json.dump(data, file, ensure_ascii=False, separators=(",", ":"), sort_keys=True)
        file.write("\n")


def main(arguments):
    if len(arguments) < 3:
        sys.exit(__doc__)
    out_dir, qt_dir, ts_files = arguments[0], arguments[1], arguments[2:]
    os.makedirs(out_dir, exist_ok=True)
    for ts_file in ts_files:
        language, texts = texts_of(ts_file, english=False)
        write(out_dir, language, texts, qt_texts(os.path.join(qt_dir, f"qtbase_{language}.qm")))
    _, sources = texts_of(ts_files[0], english=True)
    write(out_dir, "en", sources, {})


if __name__ == "__main__":
    main(sys.argv[1:])
