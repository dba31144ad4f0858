#include "image_surface.h"

#include <QString>

namespace {

constexpr int SurfaceWidth = 640;
constexpr int SurfaceHeight = 480;
constexpr int DotsPerMeterAt96Dpi = 3780;  // so that font points are those of the designed 96 dpi

QColor ToQColor(game::Color c) { return QColor(c.r, c.g, c.b); }

} // namespace

ImageSurface::ImageSurface()
    // 32 bits a pixel, though 24 would do: QPainter draws many times faster on it.
    : image_(SurfaceWidth, SurfaceHeight, QImage::Format_RGB32)
{
    image_.setDotsPerMeterX(DotsPerMeterAt96Dpi);
    image_.setDotsPerMeterY(DotsPerMeterAt96Dpi);
    image_.fill(Qt::white);
}

ImageSurface::~ImageSurface()
{
    Finish();
}

void ImageSurface::SetFont(const QFont& font)
{
    font_ = font;
    if (painter_.isActive()) painter_.setFont(font_);
}

void ImageSurface::SetPenColor(game::Color color) { penColor_ = ToQColor(color); }

void ImageSurface::SetFontColor(game::Color color) { fontColor_ = ToQColor(color); }

QPainter& ImageSurface::Painter()
{
    if (!painter_.isActive()) {
        painter_.begin(&image_);
        painter_.setFont(font_);
        painter_.setBackgroundMode(Qt::OpaqueMode);
        painter_.setBackground(Qt::white);
    }
    drawn_ = true;
    return painter_;
}

void ImageSurface::Rectangle(int x1, int y1, int x2, int y2)
{
    // A one-pixel outline over columns x1..x2 - 1 and rows y1..y2 - 1, white
    // inside: two solid fills give exactly those pixels.
    const QRect outer(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1));
    if (outer.isEmpty()) return;
    QPainter& painter = Painter();
    painter.fillRect(outer, penColor_);
    const QRect inner = outer.adjusted(1, 1, -1, -1);
    if (!inner.isEmpty()) painter.fillRect(inner, Qt::white);
}

void ImageSurface::TextOut(int x, int y, const std::string& text)
{
    QPainter& painter = Painter();
    painter.setPen(fontColor_);
    // Opaque mode fills the text's cell, ascent plus descent, white behind it.
    painter.drawText(QPoint(x, y + painter.fontMetrics().ascent()), QString::fromStdString(text));
}

bool ImageSurface::Finish()
{
    if (painter_.isActive()) painter_.end();
    const bool drawn = drawn_;
    drawn_ = false;
    return drawn;
}
