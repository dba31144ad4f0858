// SPDX-License-Identifier: MIT
#include "animation.h"

#include "int_text.h"
#include "random_draw.h"
#include "score.h"
#include "wrapping.h"

namespace game {

namespace {

// Carries the board from tick to tick through the shared GameState: a tick either paints the
// columns and then slides them, or scores and shifts them by a slot, and the frame moves in both
// cases. The re-aim timer only replaces the frame's steps.
constexpr int FrameWidth = ColumnWidth;
constexpr int FrameHeight = SlotHeight;
constexpr int FrameRightLimit = BoardWidth - FrameWidth;     // 225
constexpr int FrameBottomLimit = BoardHeight - FrameHeight;  // 300

std::string NewNumber(const GameState& state)
{
    return IntToStr(WrapAdd(RandomBelow(state.RangeTop), 1));
}

// Turns before stepping, so the frame may pass a limit by less than one step.
void Bounce(std::int32_t& position, std::int32_t& step, std::int32_t limit)
{
    // The direction is tested too, so a frame past its limit turns once and comes back: at 224
    // with step 4 and limit 225 it goes to 228, then returns to 224.
    if ((step > 0 && position >= limit) || (step <= 0 && position <= 0)) step = WrapNeg(step);
    position = WrapAdd(position, step);
}

} // namespace

void AdvanceRow(GameState& state, ScoreBox& scoreBox)
{
    // Each multiple of the factor left in the bottom slot costs a point. This must precede the
    // shift, which overwrites that slot. An empty text throws here, before the columns or the
    // offset change.
    for (int c = 0; c < Columns; ++c) {
        const std::int32_t lowest = StrToInt(state.CellText[c][Slots - 1]);
        if (Remainder(lowest, state.Factor) == 0) AddToScore(scoreBox, -1);
    }
    state.ScrollOffset = 0;
    for (auto& column : state.CellText) {
        // Runs from the bottom up, so each text is copied before it is overwritten.
        for (int s = Slots - 1; s >= 1; --s) column[s] = column[s - 1];
        column[0] = NewNumber(state);
    }
}

void DrawBoard(const GameState& state, BoardSurface& surface)
{
    // The frame is drawn again after every slot, white inside, so it ends on
    // top of every box and wipes each number under it but the last one drawn.
    const std::string factor = IntToStr(state.Factor);
    for (int c = 0; c < Columns; ++c) {
        const int x0 = ColumnLeft(c);
        for (int s = 0; s < Slots; ++s) {
            const int y0 = SlotTop(s, state.ScrollOffset);
            surface.SetPenColor(clBlack);
            surface.Rectangle(x0, y0, x0 + ColumnWidth, y0 + SlotHeight);
            surface.SetPenColor(clBlue);
            surface.Rectangle(x0 + 1, y0 + 1, x0 + ColumnWidth - 1, y0 + SlotHeight - 1);
            surface.SetPenColor(clRed);
            surface.Rectangle(state.FrameX, state.FrameY, state.FrameX + FrameWidth, state.FrameY + FrameHeight);
            surface.SetFontColor(clRed);
            surface.TextOut(state.FrameX + 25, state.FrameY + 30, factor);
            surface.SetFontColor(clBlue);
            surface.TextOut(x0 + 20, y0 + 30, state.CellText[c][s]);
        }
    }
}

void MoveFrame(GameState& state)
{
    Bounce(state.FrameX, state.FrameDX, FrameRightLimit);
    Bounce(state.FrameY, state.FrameDY, FrameBottomLimit);
}

void AnimationTick(GameState& state, BoardSurface& surface, ScoreBox& scoreBox)
{
    if (state.ScrollOffset >= SlotHeight) {
        AdvanceRow(state, scoreBox);
    } else {
        DrawBoard(state, surface);
        // Stepped after drawing: with a step of 1, offsets 0 to 99 are painted, and the tick that
        // finds 100 advances the row.
        state.ScrollOffset = WrapAdd(state.ScrollOffset, state.FallStep);
    }
    MoveFrame(state);
}

void ReaimFrame(GameState& state)
{
    // From a fall step of 10 on, the frame keeps its steps; at 1, each new step is drawn as
    // RandomBelow(4) + 1.
    if (state.FallStep >= 10) return;
    state.FrameDX = WrapAdd(RandomBelow(WrapAdd(state.FallStep, 3)), 1);
    state.FrameDY = WrapAdd(RandomBelow(WrapAdd(state.FallStep, 3)), 1);
}

} // namespace game
