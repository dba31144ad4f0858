// SPDX-License-Identifier: MIT
// The faces the program carries under :/faces, so that the board and the
// captions look alike on every system: Liberation Sans in bold (the board's
// numbers, and the captions' bold) and regular. Each carried face of another
// family stands in for Liberation Sans wherever that lacks a character; a
// language's own face (language_face.h) only behind all the others, but in
// its language.
#pragma once

#include <QStringList>

// Adds them to the font database on the first call; gives their families.
const QStringList& LoadCarriedFaces();
