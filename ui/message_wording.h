// SPDX-License-Identifier: MIT
// The game's messages in the player's language: the one place where each
// kind becomes a sentence, where long player's texts are cut for a box, and
// where they are set apart, so that no direction of theirs turns the sentence.
#pragma once

#include <QString>

#include "message.h"

// What a box shows of a message: a player's text of more than 60 characters
// is cut to its first 60 and "…" before it goes into the sentence, so that
// the box fits on the screen; then the whole message goes into the box's
// details. Messages with shorter texts stand whole.
struct BoxText {
    QString shown;
    QString details;  // empty when nothing was cut
};

BoxText WordedForBox(const game::Message& message);

// A text that is no game message (a failure's own words), cut whole if long.
BoxText ShortenedForBox(const QString& text);
