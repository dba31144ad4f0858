// SPDX-License-Identifier: MIT
#include "image_surface.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr QRgb White = 0xFFFFFFFF;

QRgb ToRgb(game::Color c) { return qRgb(c.r, c.g, c.b); }

bool Contains(const QRect& outer, const QRect& inner)
{
    return outer.left() <= inner.left() && inner.right() <= outer.right() && outer.top() <= inner.top() &&
           inner.bottom() <= outer.bottom();
}

} // namespace

QSize ImageSurface::PictureSize(double scale)
{
    return {static_cast<int>(std::ceil(SurfaceWidth * scale)), static_cast<int>(std::ceil(SurfaceHeight * scale))};
}

ImageSurface::ImageSurface(double scale, QImage picture)
    : scale_(scale)
    , tiles_(QFont(), scale)
{
    UsePicture(std::move(picture));
}

void ImageSurface::UsePicture(QImage picture)
{
    // 32 bits a pixel, though 24 would do: it is painted and shown many times faster.
    image_ = picture.isNull() ? QImage(PictureSize(scale_), QImage::Format_RGB32) : std::move(picture);
    Q_ASSERT(image_.size() == PictureSize(scale_) && image_.format() == QImage::Format_RGB32);
    SetDesignedDpi(image_);
    image_.setDevicePixelRatio(scale_);
    image_.fill(Qt::white);
    stride_ = image_.bytesPerLine() / static_cast<int>(sizeof(QRgb));
}

void ImageSurface::SetFont(const QFont& font)
{
    Finish();  // texts already in the pass keep the font they were given in
    tiles_ = TextTiles(font, scale_);
}

void ImageSurface::SetScale(double scale, QImage picture)
{
    Finish();
    scale_ = scale;
    tiles_ = TextTiles(tiles_.Font(), scale_);
    UsePicture(std::move(picture));
    pass_.swap(lastPass_);
    Finish();
}

void ImageSurface::SetPenColor(game::Color color) { penColor_ = ToRgb(color); }

void ImageSurface::SetFontColor(game::Color color) { fontColor_ = ToRgb(color); }

void ImageSurface::Rectangle(int x1, int y1, int x2, int y2)
{
    const QRect area(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1));
    if (!area.isEmpty()) pass_.push_back({area, penColor_, {}, {}, false});
}

void ImageSurface::TextOut(int x, int y, const std::string& text)
{
    pass_.push_back({{}, fontColor_, text, {x, y}, true});
}

// The first of the picture's pixels that a board pixel covers.
int ImageSurface::Device(int boardPixel) const
{
    // Far beyond the picture either way is as good as anywhere there, and fits an int.
    constexpr double Far = 1 << 28;
    if (scale_ == 1) return boardPixel;
    return static_cast<int>(std::clamp(std::floor(boardPixel * scale_), -Far, Far));
}

int ImageSurface::BoardPixel(int picturePixel) const
{
    if (scale_ == 1) return picturePixel;
    // A first guess from the scale, put right by the mapping the picture is painted with.
    auto board = static_cast<int>(std::floor(picturePixel / scale_));
    while (Device(board) > picturePixel) --board;
    while (Device(board + 1) <= picturePixel) ++board;
    return board;
}

ImageSurface::Figure ImageSurface::Place(const Call& call)
{
    if (call.isText) {
        const TextTile& tile = tiles_.Get(call.text, QColor(call.color));
        return {tile.area.translated(Device(call.at.x()), Device(call.at.y())), {}, call.color, &tile, call.at};
    }
    const QRect& r = call.area;
    const QRect area(QPoint(Device(r.left()), Device(r.top())), QPoint(Device(r.right() + 1) - 1, Device(r.bottom() + 1) - 1));
    const QRect inside(QPoint(Device(r.left() + 1), Device(r.top() + 1)), QPoint(Device(r.right()) - 1, Device(r.bottom()) - 1));
    return {area, inside, call.color, nullptr, {}};
}

bool ImageSurface::Finish()
{
    if (pass_.empty()) return false;
    figures_.clear();
    for (const Call& call : pass_) {
        Figure figure = Place(call);
        if (!figure.area.isEmpty()) figures_.push_back(figure);
    }
    MarkCovered();
    bits_ = reinterpret_cast<QRgb*>(image_.bits());  // once a pass: each access to the bits checks for sharing
    for (std::size_t i = 0; i < figures_.size(); ++i) {
        if (shown_[i] == Shown::Nothing) continue;
        if (figures_[i].text)
            PaintText(figures_[i]);
        else
            PaintRectangle(figures_[i], shown_[i] == Shown::Whole);
    }
    lastPass_.swap(pass_);
    pass_.clear();
    tiles_.Trim();
    return true;
}

// What a later opaque figure paints again cannot show: a figure wholly under
// one is left out, and a rectangle whose inside is under one gets only its
// outline (each slot's outer box, under its blue box).
void ImageSurface::MarkCovered()
{
    shown_.assign(figures_.size(), Shown::Whole);
    cover_.clear();
    for (std::size_t i = figures_.size(); i-- > 0;) {
        const Figure& figure = figures_[i];
        for (const QRect& later : cover_) {
            if (Contains(later, figure.area)) {
                shown_[i] = Shown::Nothing;
                break;
            }
            if (!figure.text && Contains(later, figure.inside)) shown_[i] = Shown::Outline;
        }
        if (shown_[i] != Shown::Nothing && figure.opaque()) cover_.push_back(figure.area);
    }
}

// The outline is the part of the area outside the inside: one board pixel,
// however many of the picture's pixels that is.
void ImageSurface::PaintRectangle(const Figure& figure, bool withInside)
{
    const QRect& r = figure.area;
    const QRect clipped = r & image_.rect();
    if (clipped.isEmpty()) return;
    const QRect& in = figure.inside;
    // Each row between the top and bottom edges is the same three spans.
    struct Span {
        int from, to;
    };
    const auto clip = [&](int from, int to) { return Span{std::max(from, clipped.left()), std::min(to, clipped.right())}; };
    const Span left = clip(r.left(), std::min(in.left() - 1, r.right()));
    const Span inside = withInside ? clip(in.left(), in.right()) : Span{0, -1};
    const Span right = clip(std::max(in.right() + 1, r.left()), r.right());
    const auto paint = [](QRgb* row, Span span, QRgb color) {
        if (span.from == span.to)
            row[span.from] = color;  // an edge one pixel wide, as most are
        else if (span.from < span.to)
            std::fill(row + span.from, row + span.to + 1, color);
    };
    for (int y = clipped.top(); y <= clipped.bottom(); ++y) {
        QRgb* row = Row(y);
        if (y < in.top() || y > in.bottom()) {
            std::fill(row + clipped.left(), row + clipped.right() + 1, figure.color);
            continue;
        }
        paint(row, left, figure.color);
        paint(row, inside, White);
        paint(row, right, figure.color);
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
