// SPDX-License-Identifier: MIT
// Where the slots of the four columns lie on the board, written once for the
// press test and the drawing alike.
#pragma once

#include <cstdint>

namespace game {

constexpr int Columns = 4;
constexpr int Slots = 5;  // slot 0 above the board, 1..3 on it, 4 reaching past its bottom
constexpr int ColumnWidth = 75;
constexpr int SlotHeight = 100;
constexpr int BoardWidth = Columns * ColumnWidth;  // 300
constexpr int BoardHeight = 4 * SlotHeight;        // 400

constexpr int ColumnAt(int x) { return x / ColumnWidth; }

constexpr int SlotAt(int y, std::int32_t scrollOffset)
{
    // Slot 0 needs its own test: truncating division would put a negative
    // difference into slot 1.
    const std::int64_t below = std::int64_t{y} - scrollOffset;
    if (below < 0) return 0;
    return static_cast<int>(below / SlotHeight) + 1;
}

constexpr int ColumnLeft(int column) { return ColumnWidth * column; }

constexpr int SlotTop(int slot, std::int32_t scrollOffset) { return SlotHeight * (slot - 1) + scrollOffset; }

constexpr bool OnBoard(int x, int y) { return x >= 0 && x < BoardWidth && y >= 0 && y < BoardHeight; }

} // namespace game
