// SPDX-License-Identifier: MIT
// A drawing pass as bands of rows that look alike, and the writing of only what differs from the pass before.
#pragma once

#include <QImage>
#include <QRect>
#include <span>
#include <vector>

#include "figure.h"

// Each row of a band is the same pieces: runs of columns in one colour, or
// taken from one text tile standing at one place. A piece that looks the
// same as the last pass's on the same pixels needs no writing, for those
// pixels still hold what that pass wrote; so a tick that moves the boxes by
// a row writes the rows around their edges, the moved texts and the frame's
// edges, not the board.
class RowBands {
public:
    // The opaque figures of a pass, in order, over a picture of the given size.
    void Build(std::span<const Figure> figures, QSize picture);
    void Clear();

    // Writes into the picture what this pass paints and `before`, the pass
    // last painted there, did not; all of it when `before` is empty. Adds the
    // areas written, a few bands of rows, to `changed`.
    void PaintOver(const RowBands& before, QImage& picture, std::vector<QRect>& changed);

private:
    struct Piece {
        int from, to;                   // its columns
        QRgb color;                     // without a tile
        const TextTile* tile = nullptr; // or the tile's pixels, its top-left at tileAt
        QPoint tileAt;
    };
    struct Band {
        int top, bottom;                // its rows
        std::size_t first, end;         // its pieces
    };
    // Columns of a piece that the pass before did not paint alike, over the same rows.
    struct Span {
        int from, to;
        const Piece* piece;
        const Piece* under;             // the same tile standing higher or lower, whose rows may match
        const uchar* source;            // the tiles' pixels for the row being painted
        const uchar* underSource;
        std::ptrdiff_t sourceStride;
        int firstRow, lastRow;          // the rows it wrote, not those whose pixels were already its own
    };

    static bool LookAlike(const Piece& a, const Piece& b)
    {
        return a.tile == b.tile && (a.tile ? a.tileAt == b.tileAt : a.color == b.color);
    }
    static bool SameAs(const Piece& a, const Piece& b) { return a.from == b.from && a.to == b.to && LookAlike(a, b); }
    void AddFigure(const Figure& figure, const QRect& clipped, int y);
    void Put(int from, int to, const Piece& look);
    void FindSpans(std::span<const Piece> now, std::span<const Piece> before);
    void PaintSpans(QRgb* bits, std::ptrdiff_t stride, int top, int bottom);
    void NoteWritten(std::vector<QRect>& changed) const;
    std::span<const Piece> Pieces(const Band& band) const;

    int width_ = 0;
    std::vector<Band> bands_;
    std::vector<Piece> pieces_;
    // Scratch, kept to spare allocations.
    std::vector<int> edges_;
    std::vector<Piece> row_;
    std::vector<std::pair<const Figure*, QRect>> clipped_;
    std::vector<Span> spans_;
};
