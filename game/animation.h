// SPDX-License-Identifier: MIT
// The moving board: the columns slide a pixel per tick, advance a whole slot
// when one has passed, and a red frame roams over them.
#pragma once

#include "board_surface.h"
#include "game_state.h"
#include "window.h"

namespace game {

// One tick of the animation timer: a row advance once a whole slot has slid
// past (nothing drawn), otherwise a full repaint one step further down; then
// the frame moves.
void AnimationTick(GameState& state, BoardSurface& surface, ScoreBox& scoreBox);

// One tick of the re-aim timer: new random steps for the frame.
void ReaimFrame(GameState& state);

// The parts of a tick, in the order AnimationTick runs them.
void AdvanceRow(GameState& state, ScoreBox& scoreBox);
void DrawBoard(const GameState& state, BoardSurface& surface);
void MoveFrame(GameState& state);

} // namespace game
