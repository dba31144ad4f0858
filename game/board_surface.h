// SPDX-License-Identifier: MIT
// The picture the board is drawn on, as the game sees it. Its brush is solid
// white and never changes; its pen is one pixel wide.
#pragma once

#include <cstdint>
#include <string>

namespace game {

struct Color {
    std::uint8_t r, g, b;
    friend constexpr bool operator==(Color, Color) = default;
};

inline constexpr Color clBlack{0, 0, 0};
inline constexpr Color clBlue{0, 0, 255};
inline constexpr Color clRed{255, 0, 0};

class BoardSurface {
public:
    virtual ~BoardSurface() = default;
    virtual void SetPenColor(Color color) = 0;
    virtual void SetFontColor(Color color) = 0;
    // Outlined in the pen colour and filled white, covering columns x1..x2 - 1
    // and rows y1..y2 - 1; whatever lies beyond the surface is clipped.
    virtual void Rectangle(int x1, int y1, int x2, int y2) = 0;
    // The text in the font colour, its first character cell's top-left corner
    // at (x, y), on an opaque white background.
    virtual void TextOut(int x, int y, const std::string& text) = 0;
};

} // namespace game
