// SPDX-License-Identifier: MIT
// The board surface painted call by call with QPainter, the plainest reading
// of each figure: the picture the fast surface must match pixel for pixel.
#pragma once

#include <QImage>
#include <QPainter>
#include <utility>

#include "board_surface.h"
#include "board/text_tiles.h"

class LiteralSurface : public game::BoardSurface {
public:
    // Digits, when given, are 0 to 9 as the numbers are to be drawn.
    explicit LiteralSurface(const QFont& boardFont, QString shownDigits = {})
        : image(640, 480, QImage::Format_RGB32), font(boardFont), digits(std::move(shownDigits))
    {
        SetDesignedDpi(image);
        image.fill(Qt::white);
        painter.begin(&image);
        painter.setFont(font);
    }

    void SetPenColor(game::Color c) override { pen = QColor(c.r, c.g, c.b); }
    void SetFontColor(game::Color c) override { fontColor = QColor(c.r, c.g, c.b); }
    void Rectangle(int x1, int y1, int x2, int y2) override
    {
        const QRect outer(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1));
        painter.fillRect(outer, pen);
        painter.fillRect(outer.adjusted(1, 1, -1, -1), Qt::white);
    }
    void TextOut(int x, int y, const std::string& text) override
    {
        QString shown;
        for (const char c : text)
            shown += c >= '0' && c <= '9' && !digits.isEmpty() ? digits[c - '0'] : QChar(QLatin1Char(c));
        DrawOpaqueText(painter, x, y, shown, fontColor);
    }

    const QImage& Finish()
    {
        painter.end();
        painter.begin(&image);
        painter.setFont(font);
        return image;
    }

    QImage image;

private:
    QPainter painter;
    QFont font;
    QString digits;
    QColor pen = Qt::black, fontColor = Qt::black;
};
