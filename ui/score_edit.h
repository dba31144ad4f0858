// SPDX-License-Identifier: MIT
// The read-only box whose text is the score.
#pragma once

#include <QLineEdit>

#include "window.h"

class ScoreEdit : public QLineEdit, public game::ScoreBox {
public:
    explicit ScoreEdit(QWidget* parent);

    std::string Text() const override;
    void SetText(const std::string& text) override;
};
