// SPDX-License-Identifier: MIT
#include "score_edit.h"

#include "shown_digits.h"

ScoreEdit::ScoreEdit(QWidget* parent)
    : QLineEdit(parent)
{
    setReadOnly(true);
}

std::string ScoreEdit::Text() const
{
    return WesternDigits(text());
}

void ScoreEdit::SetText(const std::string& text)
{
    setText(ShownDigits(text));
}
