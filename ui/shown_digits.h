// SPDX-License-Identifier: MIT
// The digits the window shows numbers in, and the digits the game reads.
// The game itself writes and reads 0-9 alone; the window shows them in the
// digits of the player's locale where its numbering system has its own, as
// its schools teach them (Persian ۰–۹, Egypt's and the Gulf's ٠–٩; 0-9 in
// Morocco, Algeria and Tunisia), and hands the game what a player types in
// any decimal digits as 0-9.
#pragma once

#include <QString>
#include <string>

class QLocale;

// From now on numbers are shown in the locale's digits, unless
// TESSMARA_WESTERN_DIGITS is set to anything but "0" or nothing: a school
// may keep 0-9. Called once, before the window is built.
void ShowDigitsOf(const QLocale& locale);

// The text with each of 0-9 in the digits shown.
QString ShownDigits(const QString& text);
QString ShownDigits(const std::string& text);

// The text as the game reads it: every decimal digit, of whatever script,
// as its 0-9; everything else as it stands.
std::string WesternDigits(const QString& text);
