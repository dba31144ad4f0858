#include "image_surface.h"

#include <QPainter>
#include <algorithm>
#include <cstring>

namespace {

constexpr QRgb White = 0xFFFFFFFF;

QColor ToQColor(game::Color c) { return QColor(c.r, c.g, c.b); }

} // namespace

ImageSurface::ImageSurface()
    // 32 bits a pixel, though 24 would do: it is painted and shown many times faster.
    : ImageSurface(QImage(SurfaceWidth, SurfaceHeight, QImage::Format_RGB32))
{
}

ImageSurface::ImageSurface(QImage picture)
    : image_(std::move(picture))
    , tiles_(QFont())
{
    Q_ASSERT(image_.size() == QSize(SurfaceWidth, SurfaceHeight) && image_.format() == QImage::Format_RGB32);
    SetDesignedDpi(image_);
    image_.fill(Qt::white);
}

void ImageSurface::SetFont(const QFont& font)
{
    Finish();  // texts already in the pass keep the font they were given in
    tiles_ = TextTiles(font);
}

void ImageSurface::SetPenColor(game::Color color) { penColor_ = ToQColor(color); }

void ImageSurface::SetFontColor(game::Color color) { fontColor_ = ToQColor(color); }

void ImageSurface::Rectangle(int x1, int y1, int x2, int y2)
{
    const QRect area(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1));
    if (!area.isEmpty()) pass_.push_back({area, penColor_.rgb(), nullptr, {}});
}

void ImageSurface::TextOut(int x, int y, const std::string& text)
{
    const TextTile& tile = tiles_.Get(text, fontColor_);
    if (!tile.area.isEmpty()) pass_.push_back({tile.area.translated(x, y), 0, &tile, {x, y}});
}

bool ImageSurface::Finish()
{
    if (pass_.empty()) return false;
    MarkCovered();
    bits_ = reinterpret_cast<QRgb*>(image_.bits());  // once a pass: each access to the bits checks for sharing
    for (std::size_t i = 0; i < pass_.size(); ++i) {
        if (shown_[i] == Shown::Nothing) continue;
        if (pass_[i].text)
            PaintText(pass_[i]);
        else
            PaintRectangle(pass_[i], shown_[i] == Shown::Whole);
    }
    pass_.clear();
    tiles_.Trim();
    return true;
}

namespace {

bool Contains(const QRect& outer, const QRect& inner)
{
    return outer.left() <= inner.left() && inner.right() <= outer.right() && outer.top() <= inner.top() &&
           inner.bottom() <= outer.bottom();
}

} // namespace

// What a later opaque figure paints again cannot show: a figure wholly under
// one is left out, and a rectangle whose inside is under one gets only its
// outline (each slot's outer box, under its blue box).
void ImageSurface::MarkCovered()
{
    shown_.assign(pass_.size(), Shown::Whole);
    cover_.clear();
    for (std::size_t i = pass_.size(); i-- > 0;) {
        const Figure& figure = pass_[i];
        const QRect inside = figure.area.adjusted(1, 1, -1, -1);
        for (const QRect& later : cover_) {
            if (Contains(later, figure.area)) {
                shown_[i] = Shown::Nothing;
                break;
            }
            if (!figure.text && Contains(later, inside)) shown_[i] = Shown::Outline;
        }
        if (shown_[i] != Shown::Nothing && figure.opaque()) cover_.push_back(figure.area);
    }
}

void ImageSurface::PaintRectangle(const Figure& figure, bool withInside)
{
    const QRect& r = figure.area;
    const QRect clipped = r & image_.rect();
    if (clipped.isEmpty()) return;
    for (int y = clipped.top(); y <= clipped.bottom(); ++y) {
        QRgb* row = Row(y);
        if (y == r.top() || y == r.bottom()) {
            std::fill(row + clipped.left(), row + clipped.right() + 1, figure.color);
            continue;
        }
        if (r.left() == clipped.left()) row[r.left()] = figure.color;
        const int insideFrom = std::max(r.left() + 1, clipped.left());
        const int insideTo = std::min(r.right() - 1, clipped.right());
        if (withInside && insideFrom <= insideTo) std::fill(row + insideFrom, row + insideTo + 1, White);
        if (r.right() == clipped.right()) row[r.right()] = figure.color;
    }
}

void ImageSurface::PaintText(const Figure& figure)
{
    const TextTile& tile = *figure.text;
    if (!tile.opaque) {
        {
            QPainter painter(&image_);
            painter.setFont(tiles_.Font());
            DrawOpaqueText(painter, figure.at.x(), figure.at.y(), tile.text, tile.color);
        }
        bits_ = reinterpret_cast<QRgb*>(image_.bits());
        return;
    }
    const QRect clipped = figure.area & image_.rect();
    if (clipped.isEmpty()) return;
    const QPoint from = clipped.topLeft() - figure.area.topLeft();
    const auto bytes = static_cast<std::size_t>(clipped.width()) * sizeof(QRgb);
    for (int y = 0; y < clipped.height(); ++y) {
        const auto* source = reinterpret_cast<const QRgb*>(tile.pixels.constScanLine(from.y() + y)) + from.x();
        std::memcpy(Row(clipped.top() + y) + clipped.left(), source, bytes);
    }
}
