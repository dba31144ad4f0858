// SPDX-License-Identifier: MIT
#include "image_surface.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <span>

namespace {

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
}

void ImageSurface::SetFont(const QFont& font)
{
    Finish();  // texts already in the pass keep the font they were given in
    tiles_ = TextTiles(font, scale_);
    lastBands_.Clear();  // its pieces point into the tiles that went
}

void ImageSurface::SetScale(double scale, QImage picture)
{
    Finish();
    scale_ = scale;
    tiles_ = TextTiles(tiles_.Font(), scale_);
    UsePicture(std::move(picture));
    lastBands_.Clear();
    pass_.swap(lastPass_);
    Finish();
    changed_.assign(1, image_.rect());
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

Figure ImageSurface::Place(const Call& call)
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
    changed_.clear();
    if (pass_.empty()) return false;
    figures_.clear();
    for (const Call& call : pass_) {
        Figure figure = Place(call);
        if (!figure.area.isEmpty()) figures_.push_back(figure);
    }
    MarkCovered();
    if (std::any_of(figures_.begin(), figures_.end(), Blended)) {
        PaintWithBlendedTexts();
    } else {
        bands_.Build(figures_, image_.size());
        bands_.PaintOver(lastBands_, image_, changed_);
        std::swap(bands_, lastBands_);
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
    cover_.clear();
    for (auto figure = figures_.rbegin(); figure != figures_.rend(); ++figure) {
        for (const QRect& later : cover_) {
            if (Contains(later, figure->area)) {
                figure->shown = Figure::Shown::Nothing;
                break;
            }
            if (!figure->text && Contains(later, figure->inside)) figure->shown = Figure::Shown::Outline;
        }
        if (figure->shown != Figure::Shown::Nothing && figure->opaque()) cover_.push_back(figure->area);
    }
}

// Texts whose ink spills past their cells blend with what lies beneath, so
// the pass is painted in its order: the opaque figures between two such
// texts as bands, each such text as it comes. The next pass is then written
// whole, for the picture no longer holds bands alone.
void ImageSurface::PaintWithBlendedTexts()
{
    lastBands_.Clear();
    const std::span<const Figure> figures(figures_);
    std::size_t begin = 0;
    for (std::size_t i = 0; i <= figures.size(); ++i) {
        if (i < figures.size() && !Blended(figures[i])) continue;
        bands_.Build(figures.subspan(begin, i - begin), image_.size());
        bands_.PaintOver(lastBands_, image_, changed_);
        if (i < figures.size()) PaintBlendedText(figures[i]);
        begin = i + 1;
    }
    changed_.assign(1, image_.rect());
}

void ImageSurface::PaintBlendedText(const Figure& figure)
{
    QPainter painter(&image_);
    painter.setFont(tiles_.Font());
    DrawOpaqueText(painter, figure.at.x(), figure.at.y(), figure.text->text, figure.text->color);
}
