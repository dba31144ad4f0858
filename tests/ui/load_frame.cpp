// SPDX-License-Identifier: MIT
// The roaming frame as the program draws it from the state it loads with:
// builds the window as the program does (which seeds the generator), presses
// "Go!" and runs two animation ticks by hand, reading the frame's corner from
// the board's picture after each. Prints "x0 y0 x1 y1", the same on every run.
// Fails unless the state it loaded with is what the generator gives from its
// fixed start, before any seeding.
//   load_frame  (needs a platform, such as QT_QPA_PLATFORM=offscreen)
#include <QApplication>
#include <QPushButton>
#include <algorithm>
#include <cstdio>

#include "board/board_image.h"
#include "cells.h"
#include "random_draw.h"

namespace {

// The top-left corner of the frame's red outline, the only pure red that
// reaches so far up and left: the factor stands inside it.
QPoint FrameCorner(const QImage& picture)
{
    QPoint corner(picture.width(), picture.height());
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if ((picture.pixel(x, y) & 0xFFFFFF) == 0xFF0000) {
                corner.setX(std::min(corner.x(), x));
                corner.setY(std::min(corner.y(), y));
            }
    return corner;
}

} // namespace

int main(int argc, char* argv[])
{
    const game::GameState loaded = gameState;
    QApplication application(argc, argv);
    TForm1 form;
    Form1 = &form;
    form.show();
    form.Button2->click();
    QPoint drawn[2];
    for (QPoint& corner : drawn) {
        form.Timer1Timer();
        corner = FrameCorner(form.Image1->Surface().Image());
    }
    std::printf("%d %d %d %d\n", drawn[0].x(), drawn[0].y(), drawn[1].x(), drawn[1].y());

    game::RestartRandom();
    const game::GameState unseeded = game::InitialGameState();
    if (loaded.FrameX != unseeded.FrameX || loaded.FrameY != unseeded.FrameY || loaded.FrameDX != unseeded.FrameDX ||
        loaded.FrameDY != unseeded.FrameDY) {
        std::fprintf(stderr, "the frame loaded at %d, %d stepping %d, %d; unseeded, the generator gives %d, %d, %d, %d\n",
                     loaded.FrameX, loaded.FrameY, loaded.FrameDX, loaded.FrameDY, unseeded.FrameX, unseeded.FrameY,
                     unseeded.FrameDX, unseeded.FrameDY);
        return 1;
    }
    if (drawn[0] != QPoint(loaded.FrameX, loaded.FrameY)) {
        std::fprintf(stderr, "the first frame was drawn at %d, %d, not where the state loaded it\n", drawn[0].x(),
                     drawn[0].y());
        return 1;
    }
    return 0;
}
