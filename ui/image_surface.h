// The board surface over a QImage: a 640 x 480 white picture, of which the
// board shows the top-left 300 x 400 pixels.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>

#include "board_surface.h"

class ImageSurface : public game::BoardSurface {
public:
    ImageSurface();
    ~ImageSurface() override;

    void SetFont(const QFont& font);
    const QFont& Font() const { return font_; }

    void SetPenColor(game::Color color) override;
    void SetFontColor(game::Color color) override;
    void Rectangle(int x1, int y1, int x2, int y2) override;
    void TextOut(int x, int y, const std::string& text) override;

    // Closes the drawing pass: the picture is complete and may be shown.
    // Returns whether anything was drawn since the last call.
    bool Finish();

    const QImage& Image() const { return image_; }

private:
    QPainter& Painter();

    QImage image_;
    QPainter painter_;  // kept open for a whole drawing pass
    QFont font_;
    QColor penColor_ = Qt::black;
    QColor fontColor_ = Qt::black;
    bool drawn_ = false;
};
