// SPDX-License-Identifier: MIT
// The game's two boxes: a plain message and an error, both modal, both with
// the application's title and one OK button.
#pragma once

#include <QString>

#include "message.h"

class QWidget;

void ShowPlainMessage(QWidget* parent, const game::Message& message);
void ShowErrorMessage(QWidget* parent, const game::Message& message);
// A failure that is no game message, in its own words.
void ShowErrorMessage(QWidget* parent, const QString& text);
