// The board surface over a QImage: a 640 x 480 white picture, of which the
// board shows the top-left 300 x 400 pixels.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <vector>

#include "board_surface.h"
#include "text_tiles.h"

// A drawing pass is kept as a list and painted when Finish() closes it. What
// a later figure paints over entirely is left out, and numbers are copied
// from tiles rendered once: the picture is the one the calls in their order
// would paint, pixel for pixel, at a fraction of the cost.
class ImageSurface : public game::BoardSurface {
public:
    ImageSurface();
    // Paints into the given 640 x 480 RGB32 picture, which must outlive the
    // surface, instead of one of its own.
    explicit ImageSurface(QImage picture);

    void SetFont(const QFont& font);
    const QFont& Font() const { return tiles_.Font(); }

    void SetPenColor(game::Color color) override;
    void SetFontColor(game::Color color) override;
    void Rectangle(int x1, int y1, int x2, int y2) override;
    void TextOut(int x, int y, const std::string& text) override;

    bool HasPass() const { return !pass_.empty(); }
    // Paints the pass onto the picture. Returns whether anything was drawn.
    bool Finish();

    const QImage& Image() const { return image_; }

private:
    struct Figure {
        QRect area;                      // the pixels it changes
        QRgb color;                      // a rectangle's outline
        const TextTile* text = nullptr;  // or a text, with its cell's corner
        QPoint at;
        bool opaque() const { return !text || text->opaque; }
    };

    enum class Shown { Nothing, Outline, Whole };

    void MarkCovered();
    void PaintRectangle(const Figure& figure, bool withInside);
    void PaintText(const Figure& figure);
    QRgb* Row(int y) { return bits_ + static_cast<std::ptrdiff_t>(y) * SurfaceWidth; }

public:
    static constexpr int SurfaceWidth = 640;
    static constexpr int SurfaceHeight = 480;

private:

    QImage image_;
    TextTiles tiles_;
    QColor penColor_ = Qt::black;
    QColor fontColor_ = Qt::black;
    std::vector<Figure> pass_;
    std::vector<Shown> shown_;
    std::vector<QRect> cover_;
    QRgb* bits_ = nullptr;
};
