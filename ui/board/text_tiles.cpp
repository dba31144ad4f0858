// SPDX-License-Identifier: MIT
#include "text_tiles.h"

#include "carried_faces.h"
#include "shown_digits.h"

#include <QFontMetrics>
#include <QPainter>
#include <cmath>
#include <stdexcept>

namespace {

constexpr int Margin = 16;              // room around the cell for ink that spills over
constexpr QRgb Untouched = 0xFF00FF00;  // pure green: no blend of a text colour with white
constexpr std::size_t MaxTiles = 64;    // a board shows 21 texts at most

} // namespace

void DrawOpaqueText(QPainter& painter, int x, int y, const QString& text, const QColor& color)
{
    painter.setPen(color);
    painter.setBackgroundMode(Qt::OpaqueMode);
    painter.setBackground(Qt::white);
    painter.drawText(QPoint(x, y + painter.fontMetrics().ascent()), text);
}

QFont BoardFont()
{
    // A face of the program's own, so the numbers look alike on every
    // system rather than in whatever face the system gives by default.
    static const QString family = [] {
        const QString name = QStringLiteral("Liberation Sans");
        if (!LoadCarriedFaces().contains(name)) throw std::runtime_error("The board's font is missing from the program.");
        return name;
    }();
    QFont font(family);
    font.setBold(true);
    font.setPointSize(22);
    return font;
}

void SetDesignedDpi(QImage& image)
{
    constexpr int DotsPerMeterAt96Dpi = 3780;
    image.setDotsPerMeterX(DotsPerMeterAt96Dpi);
    image.setDotsPerMeterY(DotsPerMeterAt96Dpi);
}

TextTiles::TextTiles(QFont font, double scale)
    : font_(std::move(font))
    , scale_(scale)
{
}

const TextTile& TextTiles::Get(const std::string& text, QColor color)
{
    std::string key = text;
    key += static_cast<char>(color.red());
    key += static_cast<char>(color.green());
    key += static_cast<char>(color.blue());
    auto found = tiles_.find(key);
    if (found == tiles_.end()) found = tiles_.emplace(key, Render(ShownDigits(text), color)).first;
    found->second.used = true;
    return found->second;
}

void TextTiles::Trim()
{
    if (tiles_.size() > MaxTiles) std::erase_if(tiles_, [](const auto& entry) { return !entry.second.used; });
    for (auto& entry : tiles_) entry.second.used = false;
}

TextTile TextTiles::Render(const QString& text, QColor color) const
{
    // Drawn on green with room to spare; whatever is no longer green is what
    // the text paints.
    QImage probe(1, 1, QImage::Format_RGB32);
    SetDesignedDpi(probe);
    const QFontMetrics metrics(font_, &probe);
    const QSizeF size(metrics.horizontalAdvance(text) + 2 * Margin, metrics.height() + 2 * Margin);
    QImage canvas(static_cast<int>(std::ceil(size.width() * scale_)), static_cast<int>(std::ceil(size.height() * scale_)),
                  QImage::Format_RGB32);
    SetDesignedDpi(canvas);
    canvas.setDevicePixelRatio(scale_);
    canvas.fill(Untouched);
    {
        QPainter painter(&canvas);
        painter.setFont(font_);
        DrawOpaqueText(painter, Margin, Margin, text, color);
    }

    QRect painted;
    for (int y = 0; y < canvas.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(canvas.constScanLine(y));
        for (int x = 0; x < canvas.width(); ++x)
            if (row[x] != Untouched) painted |= QRect(x, y, 1, 1);
    }
    bool opaque = true;
    for (int y = painted.top(); y <= painted.bottom() && opaque; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(canvas.constScanLine(y));
        for (int x = painted.left(); x <= painted.right() && opaque; ++x) opaque = row[x] != Untouched;
    }
    // Ink touching the canvas's edge may have been cut: draw such a text as it comes.
    if (painted.left() == 0 || painted.top() == 0 || painted.right() == canvas.width() - 1 ||
        painted.bottom() == canvas.height() - 1)
        opaque = false;

    const int corner = static_cast<int>(std::lround(Margin * scale_));  // the cell's corner on the canvas
    TextTile tile{text, color, painted.translated(-corner, -corner), opaque, {}, false};
    if (opaque) {
        // Between the screen's pixels the text's white cell has soft edges,
        // half green on the probe's canvas: there the pixels come from a
        // canvas of white, the colour a number's cell stands on.
        if (scale_ != 1) {
            canvas.fill(Qt::white);
            QPainter painter(&canvas);
            painter.setFont(font_);
            DrawOpaqueText(painter, Margin, Margin, text, color);
        }
        tile.pixels = canvas.copy(painted);
        tile.pixels.setDevicePixelRatio(1);  // copied pixel for pixel
    }
    return tile;
}
