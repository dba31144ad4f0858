// SPDX-License-Identifier: MIT
// The score lives as the score box's text and is changed one step at a time.
#pragma once

#include <cstdint>

#include "window.h"

namespace game {

std::int32_t ReadScore(const ScoreBox& box);
void WriteScore(ScoreBox& box, std::int32_t score);
void AddToScore(ScoreBox& box, std::int32_t step);  // read, step (wrapping), write back

} // namespace game
