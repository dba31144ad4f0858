// SPDX-License-Identifier: MIT
// Texts rendered once and kept: each number is drawn the way the painter
// draws it, opaque on white, then only copied onto the board.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <string>
#include <unordered_map>

struct TextTile {
    QString text;
    QColor color;
    QRect area;     // every pixel the text changes, relative to its cell's top-left corner, in the picture's pixels
    bool opaque;    // the text paints each pixel of its area, whatever lay beneath
    QImage pixels;  // the area's pixels, when opaque
    mutable bool used;  // since the last Trim()
};

// At a scale above 1 the tiles hold scale times as many pixels each way.
class TextTiles {
public:
    explicit TextTiles(QFont font, double scale = 1);

    const QFont& Font() const { return font_; }
    // The tile stays valid until Trim() or the tiles are replaced.
    const TextTile& Get(const std::string& text, QColor color);
    // A tile got before and not trimmed since, kept as Get() keeps it.
    const TextTile& Keep(const TextTile& tile)
    {
        tile.used = true;
        return tile;
    }
    // Once there are more tiles than a few boards' worth, forgets those not
    // asked for since the last call.
    void Trim();

private:
    TextTile Render(const QString& text, QColor color) const;

    QFont font_;
    double scale_;
    std::unordered_map<std::string, TextTile> tiles_;
};

// Text as the surface draws it: in the font colour, the first character
// cell's top-left corner at (x, y), opaque on white.
void DrawOpaqueText(QPainter& painter, int x, int y, const QString& text, const QColor& color);

// The board's numbers: the user interface's own face, bold, 22 points.
QFont BoardFont();

// Pictures whose fonts are sized for the designed 96 dpi.
void SetDesignedDpi(QImage& image);
