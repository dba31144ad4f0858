// SPDX-License-Identifier: MIT
#include "image_surface.h"

#include <QPainter>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

constexpr QRgb White = 0xFFFFFFFF;

QRgb ToRgb(game::Color c) { return qRgb(c.r, c.g, c.b); }

bool Contains(const QRect& outer, const QRect& inner)
{
    return outer.left() <= inner.left() && inner.right() <= outer.right() && outer.top() <= inner.top() &&
           inner.bottom() <= outer.bottom();
}

// An intersection, inline, as the pass asks for thousands: empty, not null, when none.
QRect Overlap(const QRect& a, const QRect& b)
{
    return {QPoint(std::max(a.left(), b.left()), std::max(a.top(), b.top())),
            QPoint(std::min(a.right(), b.right()), std::min(a.bottom(), b.bottom()))};
}

// Whether two rectangles, neither empty, share a pixel.
bool Meet(const QRect& a, const QRect& b)
{
    return a.left() <= b.right() && b.left() <= a.right() && a.top() <= b.bottom() && b.top() <= a.bottom();
}

// Both, and what lies between: neither may be empty.
QRect Span(const QRect& a, const QRect& b)
{
    return {QPoint(std::min(a.left(), b.left()), std::min(a.top(), b.top())),
            QPoint(std::max(a.right(), b.right()), std::max(a.bottom(), b.bottom()))};
}

// What of a rectangle lies outside another that meets it: the parts above,
// below, left and right of it, any of them empty.
std::array<QRect, 4> Outside(const QRect& whole, const QRect& cut)
{
    const int top = std::max(whole.top(), cut.top()), bottom = std::min(whole.bottom(), cut.bottom());
    return {QRect(whole.topLeft(), QPoint(whole.right(), cut.top() - 1)),
            QRect(QPoint(whole.left(), cut.bottom() + 1), whole.bottomRight()),
            QRect(QPoint(whole.left(), top), QPoint(cut.left() - 1, bottom)),
            QRect(QPoint(cut.right() + 1, top), QPoint(whole.right(), bottom))};
}

// The rectangle some rows lower, its edges kept within an int, where far off is as good as anywhere there.
QRect Shifted(const QRect& r, int rows)
{
    const auto move = [rows](int y) {
        int moved = 0;
        if (__builtin_add_overflow(y, rows, &moved)) return rows > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
        return moved;
    };
    return {QPoint(r.left(), move(r.top())), QPoint(r.right(), move(r.bottom()))};
}

// Calls that paint alike wherever they stand.
bool Alike(const auto& a, const auto& b)
{
    return a.isText == b.isText && a.color == b.color && a.text == b.text;
}

} // namespace

QSize ImageSurface::PictureSize(double scale)
{
    return {static_cast<int>(std::ceil(SurfaceWidth * scale)), static_cast<int>(std::ceil(SurfaceHeight * scale))};
}

QSize ImageSurface::MemorySize(double scale)
{
    const QSize picture = PictureSize(scale);
    return {picture.width(), picture.height() + picture.height() / 4};
}

ImageSurface::ImageSurface(double scale, QImage memory)
    : scale_(scale)
    , tiles_(QFont(), scale)
{
    UseMemory(std::move(memory));
}

void ImageSurface::UseMemory(QImage memory)
{
    // 32 bits a pixel, though 24 would do: it is painted and shown many times faster.
    memoryImage_ = memory.isNull() ? QImage(MemorySize(scale_), QImage::Format_RGB32) : std::move(memory);
    Q_ASSERT(memoryImage_.size() == MemorySize(scale_) && memoryImage_.format() == QImage::Format_RGB32);
    memoryImage_.fill(Qt::white);
    memory_ = reinterpret_cast<QRgb*>(memoryImage_.bits());
    stride_ = memoryImage_.bytesPerLine() / static_cast<qsizetype>(sizeof(QRgb));
    inked_ = QRect();
    firstRow_ = memoryImage_.height() - PictureSize(scale_).height();  // the room above, for rows that move down
    image_ = View();
}

// An image of the picture, over the memory.
QImage ImageSurface::View()
{
    const QSize size = PictureSize(scale_);
    QImage view(reinterpret_cast<uchar*>(Bits()), size.width(), size.height(), memoryImage_.bytesPerLine(), QImage::Format_RGB32);
    SetDesignedDpi(view);
    view.setDevicePixelRatio(scale_);
    return view;
}

void ImageSurface::SetFont(const QFont& font)
{
    Finish();  // texts already in the pass keep the font they were given in
    tiles_ = TextTiles(font, scale_);
    lastPainted_ = false;
}

void ImageSurface::SetScale(double scale, QImage memory)
{
    Finish();
    scale_ = scale;
    tiles_ = TextTiles(tiles_.Font(), scale_);
    UseMemory(std::move(memory));
    lastPainted_ = false;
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

ImageSurface::Figure ImageSurface::Place(const Call& call, const TextTile* known)
{
    if (call.isText) {
        const TextTile& tile = known ? tiles_.Keep(*known) : tiles_.Get(call.text, QColor(call.color));
        return {tile.area.translated(Device(call.at.x()), Device(call.at.y())), {}, call.color, &tile, call.at};
    }
    const QRect& r = call.area;
    if (scale_ == 1) return {r, r.adjusted(1, 1, -1, -1), call.color, nullptr, {}};
    const QRect area(QPoint(Device(r.left()), Device(r.top())), QPoint(Device(r.right() + 1) - 1, Device(r.bottom() + 1) - 1));
    const QRect inside(QPoint(Device(r.left() + 1), Device(r.top() + 1)), QPoint(Device(r.right()) - 1, Device(r.bottom()) - 1));
    return {area, inside, call.color, nullptr, {}};
}

bool ImageSurface::Finish()
{
    if (pass_.empty()) return false;
    figures_.clear();
    for (std::size_t i = 0; i < pass_.size(); ++i) {
        // A text as the last pass's call in the same place has its tile: Trim() kept the tiles that pass used.
        const bool again = lastPainted_ && i < lastPass_.size() && pass_[i].isText && Alike(pass_[i], lastPass_[i]);
        figures_.push_back(Place(pass_[i], again ? lastFigures_[i].text : nullptr));
    }
    if (!MoveLastPass()) Paint(image_.rect());
    for (const Figure& figure : figures_)
        if (!figure.area.isEmpty()) inked_ = inked_.isEmpty() ? figure.area : Span(inked_, figure.area);
    inked_ = Overlap(inked_, image_.rect());
    lastPass_.swap(pass_);
    lastFigures_.swap(figures_);
    pass_.clear();
    lastPainted_ = true;
    tiles_.Trim();
    return true;
}

// When most calls are the last pass's moved by the same rows, the area their
// rectangles cover is moved and only what else differs is painted: the rows
// that come into view, the places then and now of the calls that did not
// move, and what moved calls paint outside the area. Every pixel of the area
// is painted by a moved call, so the pixel as many rows away holds what it
// paints now, unless a call that did not move painted it then or does now.
// A text that blends with what lies beneath blends there with a rectangle
// painted before it, or a rectangle painted after covers it. Such a text is
// drawn by the painter, which only at scale 1 draws it moved by whole rows
// and exactly within a clip; at other scales it leaves the pass to be
// painted whole.
bool ImageSurface::MoveLastPass()
{
    const std::size_t count = figures_.size();
    if (!lastPainted_ || lastPass_.size() != count ||
        (scale_ != 1 && std::any_of(figures_.begin(), figures_.end(), [](const Figure& figure) { return !figure.opaque(); })))
        return false;
    // The rows most alike calls moved by, found by a majority vote, as far as the memory has room.
    const int height = image_.height(), room = memoryImage_.height() - height;
    int shift = 0, votes = 0;
    moved_.assign(count, false);
    for (std::size_t i = 0; i < count; ++i) {
        const qint64 rows = qint64{figures_[i].area.top()} - lastFigures_[i].area.top();
        moved_[i] = Alike(pass_[i], lastPass_[i]) && std::abs(rows) <= room;
        if (!moved_[i]) continue;
        if (votes == 0) shift = static_cast<int>(rows);
        votes += rows == shift ? 1 : -1;
    }
    std::size_t differing = 0;
    QRect area;
    for (std::size_t i = 0; i < count; ++i) {
        const Figure &now = figures_[i], &then = lastFigures_[i];
        moved_[i] = moved_[i] && now.area == Shifted(then.area, shift) && (now.text || now.inside == Shifted(then.inside, shift));
        if (!moved_[i])
            ++differing;
        else if (!now.text && !now.area.isEmpty())
            area = area.isEmpty() ? now.area : Span(area, now.area);
    }
    const QRect picture(QPoint(0, 0), image_.size());
    area = Overlap(area, picture);
    if (differing * 2 > count || !Covered(area)) return false;

    if (shift != 0 && !area.isEmpty()) Scroll(shift, area);

    repaint_.clear();
    if (shift > 0) Repaint(Overlap(area, QRect(QPoint(area.left(), 0), QPoint(area.right(), shift - 1))));
    if (shift < 0) Repaint(Overlap(area, QRect(QPoint(area.left(), height + shift), QPoint(area.right(), height - 1))));
    asked_.clear();
    const auto ask = [this](const QRect& part) {
        // The frame is drawn many times a pass: each of its places once.
        if (std::find(asked_.begin(), asked_.end(), part) != asked_.end()) return;
        asked_.push_back(part);
        Repaint(part);
    };
    for (std::size_t i = 0; i < count; ++i) {
        const QRect part = Overlap(figures_[i].area, picture);
        if (!moved_[i]) {
            ask(part);
            ask(Overlap(Shifted(lastFigures_[i].area, shift), picture));
        } else if (!Contains(area, part)) {
            ask(part);
        }
    }
    for (const QRect& part : repaint_) Paint(part);
    return true;
}

// Moves the picture the rows down (up when negative) by starting it as many
// rows earlier in the memory; at the memory's end the picture is copied to
// the other end first. What lies outside the area stays where it was: the
// pixels there that may not be white are copied back, and those that come
// into view are made white.
void ImageSurface::Scroll(int rows, const QRect& area)
{
    const int height = image_.height(), room = memoryImage_.height() - height;
    const qsizetype stride = Stride();
    if (firstRow_ - rows < 0 || firstRow_ - rows > room) {
        const QRgb* const from = Bits();
        firstRow_ = rows > 0 ? room : 0;
        std::memmove(Bits(), from, static_cast<std::size_t>(height * stride) * sizeof(QRgb));
    }
    firstRow_ -= rows;
    image_ = View();

    const QRect picture = image_.rect();
    const QRect entering = rows > 0 ? QRect(0, 0, picture.width(), rows) : QRect(0, height + rows, picture.width(), -rows);
    for (const QRect& part : Outside(picture, area)) Fill(Overlap(part, entering), White);
    if (inked_.isEmpty()) return;
    const QRect inked = Overlap(Span(inked_, Shifted(inked_, rows)), picture);  // the area lies within it
    const auto [above, below, left, right] = Outside(inked, area);
    // Each row is put back from where it now shows, before that row's own turn.
    for (const QRect& part : rows > 0 ? std::array{above, left, right, below} : std::array{below, left, right, above}) {
        const QRect back = Overlap(part, inked);
        if (back.isEmpty()) continue;
        QRgb* const corner = Bits() + back.left();
        const auto bytes = static_cast<std::size_t>(back.width()) * sizeof(QRgb);
        for (int i = 0; i < back.height(); ++i) {
            const int y = rows > 0 ? back.top() + i : back.bottom() - i;
            std::memcpy(corner + y * stride, corner + (y + rows) * stride, bytes);
        }
    }
}

// Notes an area to paint again, less what is noted already: the frame's
// place then, less its place now.
void ImageSurface::Repaint(const QRect& part)
{
    if (part.isEmpty()) return;
    for (std::size_t i = 0; i < repaint_.size(); ++i) {
        const QRect noted = repaint_[i];
        if (Contains(noted, part)) return;
        if (!Meet(noted, part)) continue;
        for (const QRect& rest : Outside(part, noted)) Repaint(rest);
        return;
    }
    repaint_.push_back(part);
}

// Whether the moved rectangles together cover every pixel of the area: what
// is left of it once each is taken away, kept as a few rectangles, runs out.
// Rectangles that leave it in many pieces are taken for not covering it.
bool ImageSurface::Covered(const QRect& area)
{
    constexpr std::size_t MaxPieces = 64;
    cover_.assign(1, area);
    for (std::size_t i = 0; i < figures_.size() && !cover_.empty(); ++i) {
        const QRect& r = figures_[i].area;
        if (!moved_[i] || figures_[i].text || r.isEmpty()) continue;
        for (std::size_t k = cover_.size(); k-- > 0;) {
            const QRect piece = cover_[k];
            if (!Meet(piece, r)) continue;
            cover_[k] = cover_.back();
            cover_.pop_back();
            for (const QRect& rest : Outside(piece, r))
                if (!rest.isEmpty()) cover_.push_back(rest);
        }
        if (cover_.size() > MaxPieces) return false;
    }
    return cover_.empty();
}

// The pass's figures in their order, within the clip, which lies in the
// picture. What a later figure paints again within the clip cannot show: a
// figure wholly under one is left out, and a rectangle whose inside is under
// one gets only its outline (each slot's outer box, under its blue box; the
// frame, drawn twenty times a pass, once).
void ImageSurface::Paint(const QRect& clip)
{
    inClip_.clear();
    for (Figure& figure : figures_)
        if (!figure.area.isEmpty() && Meet(figure.area, clip)) inClip_.push_back(&figure);
    cover_.clear();
    for (auto figure = inClip_.rbegin(); figure != inClip_.rend(); ++figure) {
        Figure& f = **figure;
        const QRect part = Overlap(f.area, clip), inside = f.text ? QRect() : Overlap(f.inside, clip);
        f.shown = Figure::Shown::Whole;
        for (const QRect& later : cover_) {
            if (Contains(later, part)) {
                f.shown = Figure::Shown::Nothing;
                break;
            }
            if (!f.text && Contains(later, inside)) f.shown = Figure::Shown::Outline;
        }
        if (f.shown != Figure::Shown::Nothing && f.opaque()) cover_.push_back(part);
    }
    for (const Figure* figure : inClip_)
        if (figure->shown != Figure::Shown::Nothing) PaintFigure(*figure, clip);
}

void ImageSurface::PaintFigure(const Figure& figure, const QRect& clip)
{
    if (figure.text && !figure.text->opaque) {
        // Into an image no copy shares, which would make one; in part only at scale 1.
        QImage canvas = View();
        QPainter painter(&canvas);
        if (scale_ == 1) painter.setClipRect(clip);
        painter.setFont(tiles_.Font());
        DrawOpaqueText(painter, figure.at.x(), figure.at.y(), figure.text->text, figure.text->color);
        return;
    }
    const QRect& r = figure.area;
    if (figure.text) {
        const QRect part = Overlap(r, clip);
        const QImage& pixels = figure.text->pixels;
        const qsizetype from = pixels.bytesPerLine();
        const uchar* source = pixels.constBits() + (part.top() - r.top()) * from + (part.left() - r.left()) * 4;
        const auto bytes = static_cast<std::size_t>(part.width()) * sizeof(QRgb);
        QRgb* const bits = Bits();
        const qsizetype stride = Stride();
        for (int y = part.top(); y <= part.bottom(); ++y, source += from) std::memcpy(bits + y * stride + part.left(), source, bytes);
        return;
    }
    const QRect& in = figure.inside;
    if (in.isEmpty()) {
        Fill(Overlap(r, clip), figure.color);
        return;
    }
    Fill(Overlap(QRect(r.topLeft(), QPoint(r.right(), in.top() - 1)), clip), figure.color);
    Fill(Overlap(QRect(QPoint(r.left(), in.bottom() + 1), r.bottomRight()), clip), figure.color);
    Fill(Overlap(QRect(QPoint(r.left(), in.top()), QPoint(in.left() - 1, in.bottom())), clip), figure.color);
    Fill(Overlap(QRect(QPoint(in.right() + 1, in.top()), QPoint(r.right(), in.bottom())), clip), figure.color);
    if (figure.shown == Figure::Shown::Whole) Fill(Overlap(in, clip), White);
}

void ImageSurface::Fill(const QRect& area, QRgb color)
{
    if (area.isEmpty()) return;
    const qsizetype stride = Stride();
    QRgb* const first = Bits() + area.top() * stride + area.left();
    const int width = area.width();
    const int height = area.height();
    if (width <= 4) {  // an outline's side
        for (int y = 0; y < height; ++y) std::fill_n(first + y * stride, width, color);
        return;
    }
    // The first row copied to the others, many times faster than filling each.
    std::fill_n(first, width, color);
    const auto bytes = static_cast<std::size_t>(width) * sizeof(QRgb);
    for (int y = 1; y < height; ++y) std::memcpy(first + y * stride, first, bytes);
}
