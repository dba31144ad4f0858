// SPDX-License-Identifier: MIT
#include "row_bands.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

constexpr QRgb White = 0xFFFFFFFF;

// Joins an area to the last one where they meet, so that a presenter has a few to show.
void Note(std::vector<QRect>& changed, const QRect& area)
{
    if (!changed.empty() && changed.back().bottom() + 1 == area.top())
        changed.back() |= area;
    else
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
    const auto first = std::partition_point(row_.begin(), row_.end(), [from](const Piece& p) { return p.to < from; });
    auto last = first;
    while (last != row_.end() && last->from <= to) ++last;
    // The pieces it lies over keep what sticks out on either side.
    std::array<Piece, 3> replacement;
    std::ptrdiff_t count = 0;
    if (first != last && first->from < from) {
        replacement[count] = *first;
        replacement[count++].to = from - 1;
    }
    replacement[count] = look;
    replacement[count].from = from;
    replacement[count++].to = to;
    if (first != last && std::prev(last)->to > to) {
        replacement[count] = *std::prev(last);
        replacement[count++].from = to + 1;
    }
    const std::ptrdiff_t at = first - row_.begin();
    const std::ptrdiff_t removed = last - first;
    if (count > removed)
        row_.insert(first, static_cast<std::size_t>(count - removed), Piece{});
    else
        row_.erase(first + count, last);
    std::copy_n(replacement.begin(), count, row_.begin() + at);
}

bool RowBands::LookAlike(const Piece& a, const Piece& b)
{
    return a.tile == b.tile && (a.tile ? a.tileAt == b.tileAt : a.color == b.color);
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
            FindSpans(Pieces(band), then);
            if (!spans_.empty()) {
                PaintSpans(bits, stride, y, end);
                Note(changed, QRect(QPoint(spans_.front().from, y), QPoint(spans_.back().to, end)));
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
            bool alike = false;
            if (old != before.end() && old->from <= x) {
                end = std::min(end, old->to);
                alike = LookAlike(*old, piece);
            } else if (old != before.end()) {
                end = std::min(end, old->from - 1);
            }
            if (!alike) {
                if (!spans_.empty() && spans_.back().piece == &piece && spans_.back().to + 1 == x)
                    spans_.back().to = end;
                else
                    spans_.push_back({x, end, &piece});
            }
            x = end + 1;
        }
    }
}

void RowBands::PaintSpans(QRgb* bits, std::ptrdiff_t stride, int top, int bottom)
{
    for (Span& span : spans_) {
        const Piece& piece = *span.piece;
        if (!piece.tile) continue;
        const QImage& pixels = piece.tile->pixels;
        span.sourceStride = pixels.bytesPerLine();
        span.source = pixels.constBits() + (top - piece.tileAt.y()) * span.sourceStride +
                      (span.from - piece.tileAt.x()) * static_cast<std::ptrdiff_t>(sizeof(QRgb));
    }
    for (int y = top; y <= bottom; ++y) {
        QRgb* row = bits + y * stride;
        for (Span& span : spans_) {
            if (span.source) {
                const auto bytes = static_cast<std::size_t>(span.to - span.from + 1) * sizeof(QRgb);
                std::memcpy(row + span.from, span.source, bytes);
                span.source += span.sourceStride;
            } else if (span.from == span.to) {
                row[span.from] = span.piece->color;  // an edge one pixel wide, as most are
            } else {
                std::fill(row + span.from, row + span.to + 1, span.piece->color);
            }
        }
    }
}
