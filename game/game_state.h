// SPDX-License-Identifier: MIT
// The one record of every game variable. The score is not here: it is the
// text of the score box.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "board_geometry.h"

namespace game {

struct GameState {
    // [column 0..3][slot 0..4]: decimal texts, empty until play first starts.
    std::array<std::array<std::string, Slots>, Columns> CellText{};
    std::int32_t ScrollOffset = 0;  // 0..100 pixels slid since the last row advance
    std::int32_t FallStep = 1;      // pixels per drawing tick
    std::int32_t RangeTop = 100;    // new numbers come from 1..RangeTop
    std::int32_t Factor = 2;        // never 0
    std::int32_t FrameX = 0;        // the roaming frame's top-left corner, in board pixels
    std::int32_t FrameY = 0;
    std::int32_t FrameDX = 1;       // the frame's step per tick
    std::int32_t FrameDY = 1;
    std::int32_t BestScore = 0;
    std::int32_t Minutes = 0;
    std::int32_t Seconds = 0;       // 0..59
};

// The state as the program loads: the frame's place and steps are drawn, in
// the order FrameX, FrameY, FrameDX, FrameDY, from the generator as it stands
// (at load, its fixed start, so every run begins alike).
GameState InitialGameState();

} // namespace game
