// The game's two boxes: a plain message and an error, both modal, both with
// the application's title and one OK button.
#pragma once

#include <QString>

class QWidget;

void ShowPlainMessage(QWidget* parent, const QString& text);
void ShowErrorMessage(QWidget* parent, const QString& text);
