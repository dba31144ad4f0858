// SPDX-License-Identifier: MIT
// One call of a drawing pass placed in the picture's pixels, ready to paint.
#pragma once

#include <QRect>
#include <QRgb>

#include "text_tiles.h"

struct Figure {
    // How much of it a later figure leaves to be seen.
    enum class Shown { Nothing, Outline, Whole };

    QRect area;                      // the pixels it changes
    QRect inside;                    // a rectangle's pixels within its outline
    QRgb color;
    const TextTile* text = nullptr;
    QPoint at;                       // a text's cell corner, in board pixels
    Shown shown = Shown::Whole;

    bool opaque() const { return !text || text->opaque; }
};
