// SPDX-License-Identifier: MIT
// The board surface over a QImage: a 640 x 480 white picture, of which the
// board shows the top-left 300 x 400 pixels.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <string>
#include <utility>
#include <vector>

#include "board_surface.h"
#include "text_tiles.h"

// A drawing pass is kept as a list and painted when Finish() closes it. What
// a later figure paints over entirely is left out and numbers are copied from
// tiles rendered once. A pass whose calls are the last pass's moved by whole
// rows of the picture, but for a few, moves the picture's rows and paints
// only where the two passes differ. The picture is the one the calls in their
// order would paint, pixel for pixel, at a fraction of the cost.
//
// The picture lies in a memory with room for a quarter of its height more,
// and its rows move by where it starts there: only the few pixels that must
// stay put are copied, and the whole picture once it reaches the memory's end.
//
// Coordinates are the board's pixels. The picture may hold more pixels than
// that, scale times as many each way, for screens of a higher resolution:
// a board pixel then covers a block of the picture's pixels, the pen stays
// one board pixel wide and the numbers are drawn at the picture's resolution.
class ImageSurface : public game::BoardSurface {
public:
    static constexpr int SurfaceWidth = 640;
    static constexpr int SurfaceHeight = 480;

    // The picture's size for a scale.
    static QSize PictureSize(double scale);
    // The size of the memory the picture moves in: what memory given to the surface must be.
    static QSize MemorySize(double scale);

    // Paints into the given RGB32 memory of MemorySize(scale), which must
    // outlive the surface, or into memory of its own when none is given.
    explicit ImageSurface(double scale = 1, QImage memory = {});

    void SetFont(const QFont& font);
    const QFont& Font() const { return tiles_.Font(); }
    double Scale() const { return scale_; }
    // The board pixel the picture shows at one of its pixels, on either axis:
    // the one whose block holds it, past the board's edges as well.
    int BoardPixel(int picturePixel) const;
    // Paints the last pass again at the new scale into fresh white memory
    // (given or its own): every pass covers the whole board, so the board
    // looks as it did.
    void SetScale(double scale, QImage memory = {});

    void SetPenColor(game::Color color) override;
    void SetFontColor(game::Color color) override;
    void Rectangle(int x1, int y1, int x2, int y2) override;
    void TextOut(int x, int y, const std::string& text) override;

    bool HasPass() const { return !pass_.empty(); }
    // Paints the pass onto the picture. Returns whether anything was drawn.
    bool Finish();

    // The picture keeps what the passes painted: memory given to the
    // surface must hold its pixels from one pass to the next. The image
    // shares the surface's memory: copy() it to keep it as it is now.
    const QImage& Image() const { return image_; }
    // The row of the memory the picture starts at, which a pass may move.
    int FirstRow() const { return firstRow_; }

private:
    // A call as it was made, in board pixels.
    struct Call {
        QRect area;        // a rectangle's columns and rows
        QRgb color;        // its outline, or the text's colour
        std::string text;  // a text's, with its cell's corner
        QPoint at;
        bool isText;
    };

    // A call placed in the picture's pixels, ready to paint.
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

    void UseMemory(QImage memory);
    QImage View();
    int Device(int boardPixel) const;
    Figure Place(const Call& call, const TextTile* known);
    bool MoveLastPass();
    void Scroll(int rows, const QRect& area);
    void Repaint(const QRect& part);
    bool Covered(const QRect& area);
    void Paint(const QRect& clip);
    void PaintFigure(const Figure& figure, const QRect& clip);
    void Fill(const QRect& area, QRgb color);
    QRgb* Bits() { return memory_ + firstRow_ * Stride(); }
    qsizetype Stride() const { return stride_; }

    double scale_;
    QImage memoryImage_;      // owns the memory when none was given
    QRgb* memory_ = nullptr;  // written only through this, so that no image of it ever detaches
    qsizetype stride_ = 0;    // pixels from one row to the next
    int firstRow_ = 0;
    QImage image_;            // the picture within the memory
    QRect inked_;             // holds every pixel of the picture that may not be white
    TextTiles tiles_;
    QRgb penColor_ = qRgb(0, 0, 0);
    QRgb fontColor_ = qRgb(0, 0, 0);
    std::vector<Call> pass_;
    std::vector<Call> lastPass_;
    std::vector<Figure> figures_;      // one per call of the pass
    std::vector<Figure> lastFigures_;  // the last pass's
    bool lastPainted_ = false;         // the picture holds the last pass, painted with these tiles
    // Scratch, kept to spare allocations.
    std::vector<QRect> cover_;
    std::vector<char> moved_;
    std::vector<QRect> repaint_;
    std::vector<QRect> asked_;
    std::vector<Figure*> inClip_;
};
