// SPDX-License-Identifier: MIT
#include "row_bands.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr QRgb White = 0xFFFFFFFF;

// Columns apart by no more than this are written as one area: fewer areas for
// a presenter to show, at little more to copy.
constexpr int Gap = 16;

// Joins an area to one it meets above and shares columns with, so that a
// presenter has a few to show and little more than what changed.
void Note(std::vector<QRect>& changed, const QRect& area)
{
    constexpr std::size_t Recent = 8;  // the areas of the rows just above, as a rule
    for (std::size_t i = changed.size(); i-- > 0 && i + Recent >= changed.size();) {
        QRect& above = changed[i];
        if (above.bottom() + 1 == area.top() && above.left() <= area.right() + Gap && area.left() <= above.right() + Gap) {
            above.setCoords(std::min(above.left(), area.left()), above.top(), std::max(above.right(), area.right()), area.bottom());
            return;
        }
    }
    changed.push_back(area);
}

} // namespace

void RowBands::Clear()
{
    bands_.clear();
    pieces_.clear();
}

void RowBands::Build(std::span<const Figure> figures, QSize picture)
{
    Clear();
    width_ = picture.width();
    const QRect bounds(QPoint(0, 0), picture);
    clipped_.clear();
    edges_.clear();
    // A band ends wherever a figure begins or ends, or its outline's sides do.
    for (const Figure& figure : figures) {
        if (figure.shown == Figure::Shown::Nothing) continue;
        const QRect clipped = figure.area & bounds;
        if (clipped.isEmpty()) continue;
        clipped_.emplace_back(&figure, clipped);
        const int end = clipped.bottom() + 1;
        edges_.push_back(clipped.top());
        edges_.push_back(end);
        if (figure.text) continue;
        edges_.push_back(std::clamp(figure.inside.top(), clipped.top(), end));
        edges_.push_back(std::clamp(figure.inside.bottom() + 1, clipped.top(), end));
    }
    std::sort(edges_.begin(), edges_.end());
    edges_.erase(std::unique(edges_.begin(), edges_.end()), edges_.end());
    for (std::size_t k = 0; k + 1 < edges_.size(); ++k) {
        const int top = edges_[k];
        row_.clear();
        for (const auto& [figure, clipped] : clipped_)
            if (clipped.top() <= top && top <= clipped.bottom()) AddFigure(*figure, clipped, top);
        if (row_.empty()) continue;
        bands_.push_back({top, edges_[k + 1] - 1, pieces_.size(), pieces_.size() + row_.size()});
        pieces_.insert(pieces_.end(), row_.begin(), row_.end());
    }
}

// What the figure paints on row y, as the pass paints it: a rectangle's
// left side, inside and right side in this order, for they overlap where
// the rectangle is too narrow to have an inside.
void RowBands::AddFigure(const Figure& figure, const QRect& clipped, int y)
{
    if (figure.text) {
        Put(clipped.left(), clipped.right(), {0, 0, 0, figure.text, figure.area.topLeft()});
        return;
    }
    const QRect& r = figure.area;
    const QRect& in = figure.inside;
    const Piece outline{0, 0, figure.color, nullptr, {}};
    if (y < in.top() || y > in.bottom()) {
        Put(clipped.left(), clipped.right(), outline);
        return;
    }
    Put(r.left(), std::min(in.left() - 1, r.right()), outline);
    if (figure.shown == Figure::Shown::Whole) Put(in.left(), in.right(), {0, 0, White, nullptr, {}});
    Put(std::max(in.right() + 1, r.left()), r.right(), outline);
}

// Lays the look over columns from..to of the band's row, over what lies there.
void RowBands::Put(int from, int to, const Piece& look)
{
    from = std::max(from, 0);
    to = std::min(to, width_ - 1);
    if (from > to) return;
    Piece piece = look;
    piece.from = from;
    piece.to = to;
    // The pieces it lies over, [first, last); most figures land near the row's end.
    std::size_t first = row_.size();
    while (first > 0 && row_[first - 1].to >= from) --first;
    std::size_t last = first;
    while (last < row_.size() && row_[last].from <= to) ++last;
    if (first == last) {
        row_.insert(row_.begin() + static_cast<std::ptrdiff_t>(first), piece);
        return;
    }
    // They keep what sticks out on either side.
    const bool keepRight = row_[last - 1].to > to;
    Piece right = row_[last - 1];
    right.from = to + 1;
    if (row_[first].from < from) row_[first++].to = from - 1;
    const std::size_t had = last - first;
    const std::size_t needs = keepRight ? 2 : 1;
    const auto begin = row_.begin();
    if (had < needs)
        row_.insert(begin + static_cast<std::ptrdiff_t>(last), needs - had, Piece{});
    else
        row_.erase(begin + static_cast<std::ptrdiff_t>(first + needs), begin + static_cast<std::ptrdiff_t>(last));
    row_[first] = piece;
    if (keepRight) row_[first + 1] = right;
}

std::span<const RowBands::Piece> RowBands::Pieces(const Band& band) const
{
    return {pieces_.data() + band.first, band.end - band.first};
}

void RowBands::PaintOver(const RowBands& before, QImage& picture, std::vector<QRect>& changed)
{
    if (bands_.empty()) return;
    auto* bits = reinterpret_cast<QRgb*>(picture.bits());
    const std::ptrdiff_t stride = picture.bytesPerLine() / static_cast<int>(sizeof(QRgb));
    auto old = before.bands_.begin();
    const auto oldEnd = before.bands_.end();
    for (const Band& band : bands_) {
        // Rows by rows over which the band before stays the same, or is missing.
        for (int y = band.top; y <= band.bottom;) {
            while (old != oldEnd && old->bottom < y) ++old;
            int end = band.bottom;
            std::span<const Piece> then;
            if (old != oldEnd && old->top <= y) {
                end = std::min(end, old->bottom);
                then = before.Pieces(*old);
            } else if (old != oldEnd) {
                end = std::min(end, old->top - 1);
            }
            const std::span<const Piece> now = Pieces(band);
            if (std::equal(now.begin(), now.end(), then.begin(), then.end(), SameAs)) {
                y = end + 1;
                continue;  // rows that look as they did, as most of a box's do
            }
            FindSpans(now, then);
            if (!spans_.empty()) {
                PaintSpans(bits, stride, y, end);
                NoteWritten(changed);
            }
            y = end + 1;
        }
    }
}

void RowBands::FindSpans(std::span<const Piece> now, std::span<const Piece> before)
{
    spans_.clear();
    auto old = before.begin();
    for (const Piece& piece : now) {
        for (int x = piece.from; x <= piece.to;) {
            while (old != before.end() && old->to < x) ++old;
            int end = piece.to;
            const Piece* then = nullptr;
            if (old != before.end() && old->from <= x) {
                end = std::min(end, old->to);
                then = &*old;
            } else if (old != before.end()) {
                end = std::min(end, old->from - 1);
            }
            if (!then || !LookAlike(*then, piece)) {
                const bool moved = then && piece.tile && then->tile == piece.tile && then->tileAt.x() == piece.tileAt.x();
                const Piece* under = moved ? then : nullptr;
                if (!spans_.empty() && spans_.back().piece == &piece && spans_.back().under == under &&
                    spans_.back().to + 1 == x)
                    spans_.back().to = end;
                else
                    spans_.push_back({x, end, &piece, under, nullptr, nullptr, 0, -1, -1});
            }
            x = end + 1;
        }
    }
}

void RowBands::PaintSpans(QRgb* bits, std::ptrdiff_t stride, int top, int bottom)
{
    const auto tileRow = [](const Piece& piece, int y, int x) {
        const QImage& pixels = piece.tile->pixels;
        return pixels.constBits() + (y - piece.tileAt.y()) * pixels.bytesPerLine() +
               (x - piece.tileAt.x()) * static_cast<std::ptrdiff_t>(sizeof(QRgb));
    };
    for (Span& span : spans_) {
        if (!span.piece->tile) continue;
        span.sourceStride = span.piece->tile->pixels.bytesPerLine();
        span.source = tileRow(*span.piece, top, span.from);
        if (span.under) span.underSource = tileRow(*span.under, top, span.from);
    }
    for (int y = top; y <= bottom; ++y) {
        QRgb* row = bits + y * stride;
        for (Span& span : spans_) {
            if (span.source) {
                // A text moved by a row writes only its rows that differ from those it leaves.
                const auto bytes = static_cast<std::size_t>(span.to - span.from + 1) * sizeof(QRgb);
                const uchar* source = span.source;
                span.source += span.sourceStride;
                if (span.underSource) {
                    const bool same = std::memcmp(source, span.underSource, bytes) == 0;
                    span.underSource += span.sourceStride;
                    if (same) continue;
                }
                std::memcpy(row + span.from, source, bytes);
            } else if (span.from == span.to) {
                row[span.from] = span.piece->color;  // an edge one pixel wide, as most are
            } else {
                std::fill(row + span.from, row + span.to + 1, span.piece->color);
            }
            if (span.firstRow < 0) span.firstRow = y;
            span.lastRow = y;
        }
    }
}

// The spans just painted, as areas of nearby columns.
void RowBands::NoteWritten(std::vector<QRect>& changed) const
{
    int left = 0, right = -1, top = 0, bottom = 0;
    for (const Span& span : spans_) {
        if (span.firstRow < 0) continue;
        if (right >= 0 && span.from <= right + Gap) {
            right = span.to;
            top = std::min(top, span.firstRow);
            bottom = std::max(bottom, span.lastRow);
            continue;
        }
        if (right >= 0) Note(changed, QRect(QPoint(left, top), QPoint(right, bottom)));
        left = span.from;
        right = span.to;
        top = span.firstRow;
        bottom = span.lastRow;
    }
    if (right >= 0) Note(changed, QRect(QPoint(left, top), QPoint(right, bottom)));
}
