// SPDX-License-Identifier: MIT
#include "game_state.h"

#include "random_draw.h"

namespace game {

GameState InitialGameState()
{
    GameState state;
    // 325, not 225: the frame may start partly past the board's right edge.
    state.FrameX = RandomBelow(325);
    state.FrameY = RandomBelow(300);
    state.FrameDX = RandomBelow(4) + 1;
    state.FrameDY = RandomBelow(4) + 1;
    return state;
}

} // namespace game
