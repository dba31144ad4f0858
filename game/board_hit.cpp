// SPDX-License-Identifier: MIT
#include "board_hit.h"

#include "int_text.h"
#include "score.h"
#include "wrapping.h"

namespace game {

// Maps a press to its cell, scores it by divisibility, and on a hit updates the best score and the
// cell.
void BoardHit(GameState& state, ScoreBox& scoreBox, int x, int y)
{
    if (!OnBoard(x, y)) return;
    const int column = ColumnAt(x);
    const int slot = SlotAt(y, state.ScrollOffset);
    if (slot >= Slots) return;  // only with an offset past 100, which play never reaches

    std::string& cell = state.CellText[column][slot];
    // Throws on an empty text, before any score changes.
    const std::int32_t value = StrToInt(cell);
    if (Remainder(value, state.Factor) != 0) {
        AddToScore(scoreBox, -1);
        return;
    }
    AddToScore(scoreBox, +1);
    const std::int32_t score = ReadScore(scoreBox);
    if (score > state.BestScore) state.BestScore = score;
    // With factor 2, 12 becomes 6 and can score again.
    cell = IntToStr(Quotient(value, state.Factor));
}

} // namespace game
