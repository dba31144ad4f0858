#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Keeps of Qt's own translation only the texts the game's window can show.

    qt_texts.py LCONVERT IN.qm OUT.qm OUT.ts

A web page carries Qt's translations in its download, and whole they are
far larger than the game. The window shows of Qt's texts only the boxes'
buttons and details toggle, the text fields' menu and the layout direction
a language is written in: the texts below (the boxes' About Qt and the
command line's options are never shown). OUT.ts holds the same texts
as a translation source, whose characters the page's faces are cut to
(packaging/web/page_faces.py). The same input gives the same bytes.
"""
import subprocess
import sys
import xml.etree.ElementTree as ElementTree

# Each context's shown texts, by their English source; None: all of them.
SHOWN = {
    "QPlatformTheme": None,
    "QLineEdit": None,
    "QMessageBox": {"Show Details...", "Hide Details..."},
    "QGuiApplication": {"QT_LAYOUT_DIRECTION"},
}


def main(arguments):
    if len(arguments) != 4:
        sys.exit(__doc__)
    lconvert, source, target, target_texts = arguments
    ts = subprocess.run([lconvert, "-i", source, "-of", "ts", "-o", "-"], check=True, capture_output=True).stdout
    root = ElementTree.fromstring(ts)
    for context in list(root.findall("context")):
        name = context.findtext("name")
        if name not in SHOWN:
            root.remove(context)
            continue
        for message in list(context.findall("message")):
            if SHOWN[name] is not None and message.findtext("source") not in SHOWN[name]:
                context.remove(message)
    kept = ElementTree.tostring(root, encoding="utf-8", xml_declaration=True)
    subprocess.run([lconvert, "-if", "ts", "-i", "-", "-of", "qm", "-o", target], input=kept, check=True)
    with open(target_texts, "wb") as texts:
        texts.write(kept)


if __name__ == "__main__":
    main(sys.argv[1:])
