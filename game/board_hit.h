// SPDX-License-Identifier: MIT
// Judging a press on the board: a multiple of the factor earns a point and is
// divided in place; any other number costs a point.
#pragma once

#include "game_state.h"
#include "window.h"

namespace game {

// x, y: the press in board pixels (0 <= x < 300, 0 <= y < 400); a press
// elsewhere hits nothing. Judges whatever number lies there, hidden by the
// frame or not, playing or paused. Draws nothing.
void BoardHit(GameState& state, ScoreBox& scoreBox, int x, int y);

} // namespace game
