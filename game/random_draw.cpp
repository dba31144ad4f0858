// SPDX-License-Identifier: MIT
#include "random_draw.h"

#include <ctime>
#include <random>

#include "wrapping.h"

namespace game {

namespace {

std::mt19937& Generator()
{
    static std::mt19937 generator;
    return generator;
}

} // namespace

std::int32_t RandomBelow(std::int32_t n)
{
    if (n == 0) return 0;
    // A non-negative 31-bit draw, the same on every platform; its remainder by
    // a negative n is still non-negative, and it is never -2147483648.
    const auto draw = static_cast<std::int32_t>(Generator()() >> 1);
    return Remainder(draw, n);
}

void SeedRandom()
{
    Generator().seed(static_cast<std::mt19937::result_type>(std::time(nullptr)));
}

void RestartRandom()
{
    Generator().seed(std::mt19937::default_seed);
}

} // namespace game
