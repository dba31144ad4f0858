// SPDX-License-Identifier: MIT
#include "score_edit.h"

ScoreEdit::ScoreEdit(QWidget* parent)
    : QLineEdit(parent)
{
    setReadOnly(true);
}

std::string ScoreEdit::Text() const
{
    return text().toStdString();
}

void ScoreEdit::SetText(const std::string& text)
{
    setText(QString::fromStdString(text));
}
