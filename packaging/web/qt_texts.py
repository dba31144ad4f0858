#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Keeps of Qt's own translation only the texts the game's window can show.

    qt_texts.py LCONVERT IN.qm OUT.qm

A web page carries Qt's translations in its download, and whole they are
far larger than the game. The window shows of Qt's texts only the boxes'
buttons and details toggle, the text fields' menu and the layout direction
a language is written in: the contexts below. The same input gives the same
bytes.
"""
import subprocess
import sys
import xml.etree.ElementTree as ElementTree

SHOWN_CONTEXTS = {"QPlatformTheme", "QMessageBox", "QLineEdit", "QGuiApplication"}


def main(arguments):
    if len(arguments) != 3:
        sys.exit(__doc__)
    lconvert, source, target = arguments
    ts = subprocess.run([lconvert, "-i", source, "-of", "ts", "-o", "-"], check=True, capture_output=True).stdout
    root = ElementTree.fromstring(ts)
    for context in list(root.findall("context")):
        if context.findtext("name") not in SHOWN_CONTEXTS:
            root.remove(context)
    kept = ElementTree.tostring(root, encoding="utf-8", xml_declaration=True)
    subprocess.run([lconvert, "-if", "ts", "-i", "-", "-of", "qm", "-o", target], input=kept, check=True)


if __name__ == "__main__":
    main(sys.argv[1:])
