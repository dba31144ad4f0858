// SPDX-License-Identifier: MIT
// The game's two boxes: a plain message and an error, both modal, both with
// the application's title and one OK button.
#pragma once

#include <QString>

class QWidget;

void ShowPlainMessage(QWidget* parent, const QString& text);
void ShowErrorMessage(QWidget* parent, const QString& text);

// What a box shows of a message: a player's text of more than 60 characters
// is cut to its first 60 and "…", so that the box fits on the screen; then
// the whole message goes into the box's details. Shorter messages stand whole.
struct BoxText {
    QString shown;
    QString details;  // empty when nothing was cut
};
BoxText ShortenedForBox(const QString& message);
