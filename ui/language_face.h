// SPDX-License-Identifier: MIT
// The face a language is read in at school, where the face the system would
// take for its script is another: Thai in looped letters,
// Japanese kanji in their Japanese forms (a Chinese face draws some in
// their Chinese ones), Urdu in Naskh, and Chinese and Korean in WenQuanYi
// Micro Hei even where a Japanese face is installed beside it.
#pragma once

#include <QString>
#include <QStringList>

// The faces above, every language's.
const QStringList& LanguageFaces();

// Puts the language's face (a ChosenLanguage's name: "ja", "zh-TW") first
// among the faces the captions' and the boxes' families stand in with, and
// takes another language's out; a language of no face of its own keeps the
// faces the system picks. Takes effect at once.
void UseFaceOf(const QString& language);
