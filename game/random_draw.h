// SPDX-License-Identifier: MIT
// The game's one pseudo-random generator. It starts from the same fixed state
// on every run until SeedRandom() is called.
#pragma once

#include <cstdint>

namespace game {

// 0 for n = 0; otherwise the next draw modulo n (truncating), so 0..|n| - 1.
std::int32_t RandomBelow(std::int32_t n);

// Seeds the generator from the calendar time in whole seconds.
void SeedRandom();

// Puts the generator back to its fixed start, as it is when the program loads.
void RestartRandom();

} // namespace game
